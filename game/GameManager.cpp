#include "game/GameManager.h"

#include <array>
#include <string>
#include <utility>

#include "ads/GoogleAllAds.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/services/Network.h"
#include "engine/store/KeyValueStore.h"
#include "game/GameStore.h"
#include "game/LevelManager.h"
#include "game/Preferences.h"
#include "game/SceneNames.h"
#include "game/StoreKeys.h"
#include "kit/WeaponBehavior.h"

namespace game {
namespace {

// Arriving in the main menu after levels 1 to 8 opens the elite mission panel.
constexpr std::int32_t kLastLevelWithEliteMission = 8;
constexpr double kEndPanelSeconds = 2.0;
constexpr double kMenuDelaySeconds = 0.5;

void SetActiveIfSet(const engine::Ref<engine::Object>& object, bool active) {
  if (object) {
    object->SetActive(active);
  }
}

kit::WeaponBehavior* WeaponOn(const engine::Ref<engine::Object>& object) {
  return object ? object->GetComponent<kit::WeaponBehavior>() : nullptr;
}

// Shows a loaded interstitial or starts loading one; the button never waits for it.
void RequestInterstitial() {
  if (auto* ads = ads::GoogleAllAds::Instance.Get()) {
    ads->InterstitialAdPlz();
  }
}

bool Shown(const engine::Ref<engine::Object>& object) {
  return object && object->ActiveInHierarchy();
}

bool FullScreenAdShown() {
  const ads::GoogleAllAds* ads = ads::GoogleAllAds::Instance.Get();
  return ads && ads->FullScreenAdShown();
}

// The level set-up may sit anywhere in the scene, also under a group not yet switched on.
LevelManager* FindLevelManager(const engine::Engine& engine) {
  for (engine::Object* root : engine.RootObjects()) {
    const auto found = root->GetComponentsInChildren<LevelManager>(true);
    if (!found.empty()) {
      return found.front();
    }
  }
  return nullptr;
}

}  // namespace

void GameManager::Describe(engine::TypeBuilder<GameManager>& type) {
  type.Name("GameManager")
      .Field("pnLevelComplete", &GameManager::pnLevelComplete)
      .Field("pnGamePlay", &GameManager::pnGamePlay)
      .Field("pnGameOver", &GameManager::pnGameOver)
      .Field("pnPause", &GameManager::pnPause)
      .Field("nextButton", &GameManager::nextButton)
      .Field("pnPleaseWait", &GameManager::pnPleaseWait)
      .Field("levelManager", &GameManager::levelManager)
      .Field("isCompleted", &GameManager::isCompleted)
      .Field("isOver", &GameManager::isOver)
      .Field("levelComp", &GameManager::levelComp)
      .Field("GameComp", &GameManager::GameComp)
      .Field("settingPanel", &GameManager::settingPanel)
      .Field("customizationPanel", &GameManager::customizationPanel)
      .Field("music", &GameManager::music)
      .Field("PistolGun", &GameManager::PistolGun)
      .Field("M416Gun", &GameManager::M416Gun)
      .Field("Mp5Gun", &GameManager::Mp5Gun)
      .Field("SniperGun", &GameManager::SniperGun)
      .Field("Grenade", &GameManager::Grenade)
      .Field("TotalGrenadeLeft", &GameManager::TotalGrenadeLeft)
      .Field("AdsNotAvailable", &GameManager::AdsNotAvailable)
      .Operation("GameOver", &GameManager::GameOver)
      .Operation("LevelComplete", &GameManager::LevelComplete)
      .Operation("btn_pause", &GameManager::btn_pause)
      .Operation("btn_resume", &GameManager::btn_resume)
      .Operation("btn_Next", &GameManager::btn_Next)
      .Operation("btn_Replay", &GameManager::btn_Replay)
      .Operation("btn_MainMenu", &GameManager::btn_MainMenu)
      .Operation("SettingOn", &GameManager::SettingOn)
      .Operation("SetingBack", &GameManager::SetingBack)
      .Operation("CustomizationOn", &GameManager::CustomizationOn)
      .Operation("CustomizationSave", &GameManager::CustomizationSave)
      .Operation("SoundOn", &GameManager::SoundOn)
      .Operation("SoundOff", &GameManager::SoundOff)
      .Operation("WatchAddforCoin", &GameManager::WatchAddforCoin)
      .Operation("WatchAddforHealth", &GameManager::WatchAddforHealth)
      .Operation("LevelSkip", &GameManager::LevelSkip)
      .Operation("AdsNotAvai", &GameManager::AdsNotAvai)
      .Operation("btn_moreFun", &GameManager::btn_moreFun);
}

void GameManager::Start() {
  instance = this;
  kit::LevelEnd::Register(*this);
  // The previous attempt may have left time frozen and sound paused behind its end panel.
  GetEngine().Time().SetTimeScale(1.0f);
  GetEngine().Get<engine::Audio>().SetPaused(false);
  SetActiveIfSet(pnPleaseWait, false);
  if (!levelManager) {
    levelManager = FindLevelManager(GetEngine());
  }
}

void GameManager::Update() {
  FollowAdverts();
  HandOverWeapons();
}

void GameManager::FollowAdverts() {
  const bool covered = FullScreenAdShown();
  if (covered == frozenByAdvert_) {
    return;
  }
  frozenByAdvert_ = covered;
  engine::Audio& audio = GetEngine().Get<engine::Audio>();
  if (covered) {
    timeScaleUnderAdvert_ = GetEngine().Time().TimeScale();
    audioPausedUnderAdvert_ = audio.IsPaused();
    GetEngine().Time().SetTimeScale(0.0f);
    audio.SetPaused(true);
  } else {
    GetEngine().Time().SetTimeScale(timeScaleUnderAdvert_);
    audio.SetPaused(audioPausedUnderAdvert_);
  }
}

void GameManager::SetPlayTimeScale(float scale) {
  // An advert a button has just asked for covers the hunt from now on.
  FollowAdverts();
  if (frozenByAdvert_) {
    timeScaleUnderAdvert_ = scale;
  } else {
    GetEngine().Time().SetTimeScale(scale);
  }
}

bool GameManager::PlayIsLive() const {
  if (isOver || isCompleted) {
    return false;
  }
  return Shown(pnGamePlay) && !Shown(pnPause) && !Shown(pnPleaseWait) && !Shown(settingPanel) &&
         !Shown(customizationPanel) && !Shown(AdsNotAvailable) &&
         GetEngine().Time().TimeScale() > 0.0f && !FullScreenAdShown();
}

void GameManager::HandOverWeapons() {
  engine::KeyValueStore& store = StoreOf(*this);
  const std::array<std::pair<const char*, const engine::Ref<engine::Object>*>, 4> bought = {{
      {keys::kPistol, &PistolGun},
      {keys::kM416, &M416Gun},
      {keys::kMp5, &Mp5Gun},
      {keys::kSniper, &SniperGun},
  }};
  // Ownership only ever grows here: a weapon once handed over stays with the player.
  for (const auto& [key, weapon] : bought) {
    if (store.GetInt(key) != 1) {
      continue;
    }
    if (kit::WeaponBehavior* behaviour = WeaponOn(*weapon)) {
      behaviour->haveWeapon = true;
    }
  }

  if (store.GetInt(keys::kGrenade) <= 0) {
    store.SetInt(keys::kGrenade, 0);
  }
  const std::int32_t grenades = store.GetInt(keys::kGrenade);
  if (kit::WeaponBehavior* grenade = WeaponOn(Grenade)) {
    grenade->ammo = grenades;
  }
  if (TotalGrenadeLeft) {
    TotalGrenadeLeft->text = std::to_string(grenades);
  }
}

void GameManager::GameOver() {
  if (isOver) {
    return;
  }
  isOver = true;
  GetEngine().GetLog().Info("Game Over Fun");
  SetPlayTimeScale(0.0f);
  // Dying behind the level-complete panel does not take the win away.
  if (isCompleted) {
    return;
  }
  StartRoutine(waitGameOver());
}

engine::Routine GameManager::waitGameOver() {
  SetActiveIfSet(pnGameOver, true);
  SetActiveIfSet(pnGamePlay, false);
  co_await engine::Seconds(kEndPanelSeconds);
}

void GameManager::LevelComplete() {
  if (isCompleted) {
    return;
  }
  isCompleted = true;
  GetEngine().GetLog().Info("Level Complete Fun");
  SetPlayTimeScale(0.0f);
  // A level already lost is not won afterwards: no panel and no unlock.
  if (isOver) {
    return;
  }
  StartRoutine(waitlevelComplete());
}

engine::Routine GameManager::waitlevelComplete() {
  GetEngine().GetLog().Info("Level Complete");
  engine::KeyValueStore& store = StoreOf(*this);
  // Only winning the highest open level opens the next one; replays of earlier levels and the
  // last level open nothing.
  Preferences progress = Preferences::Instance(store);
  if (levelManager && progress.Level() == progress.LevelUnlock() &&
      progress.LevelUnlock() < levelManager->LevelCount()) {
    progress.SetLevelUnlock(progress.LevelUnlock() + 1);
  }

  SetActiveIfSet(pnGamePlay, false);
  SetActiveIfSet(pnLevelComplete, true);
  if (levelManager && Preferences::Instance(store).Level() >= levelManager->LevelCount()) {
    SetActiveIfSet(nextButton, false);
    SetActiveIfSet(GameComp, true);
    SetActiveIfSet(levelComp, false);
  }

  // Time stands still behind the panel, so this only ends once something lets time run again.
  co_await engine::Seconds(kEndPanelSeconds);
  GetEngine().Get<engine::Audio>().SetPaused(true);
}

void GameManager::btn_pause() {
  SetPlayTimeScale(0.0f);
  SetActiveIfSet(pnGamePlay, false);
  SetActiveIfSet(pnPause, true);
}

void GameManager::btn_resume() {
  RequestInterstitial();
  // Play goes on once the advert it may have brought up has closed.
  SetPlayTimeScale(1.0f);
  SetActiveIfSet(pnGamePlay, true);
  SetActiveIfSet(pnPause, false);
}

void GameManager::btn_Next() {
  RequestInterstitial();
  engine::KeyValueStore& store = StoreOf(*this);
  Preferences progress = Preferences::Instance(store);
  if (levelManager && progress.Level() < levelManager->LevelCount()) {
    progress.SetLevel(progress.Level() + 1);
  }
  const std::int32_t level = Preferences::Instance(store).Level();
  if (level >= 1 && level <= kLastLevelWithEliteMission) {
    store.SetInt(keys::kEliteMissionPanel, 1);
  }
  GetEngine().LoadScene(scene::kMainMenu);
}

void GameManager::btn_Replay() {
  RequestInterstitial();
  // The loading scene brings "GamePlay" back with the same stored level.
  GetEngine().LoadScene(scene::kLoading);
}

void GameManager::btn_MainMenu() {
  SetPlayTimeScale(1.0f);
  StartRoutine(lateMenuGo());
}

engine::Routine GameManager::lateMenuGo() {
  co_await engine::Seconds(kMenuDelaySeconds);
  GetEngine().LoadScene(scene::kMainMenu);
}

void GameManager::SettingOn() {
  SetActiveIfSet(settingPanel, true);
  SetPlayTimeScale(0.0f);
}

// Closing the settings lets time run even over the pause or an end panel they were opened from.
void GameManager::SetingBack() {
  SetPlayTimeScale(1.0f);
  SetActiveIfSet(settingPanel, false);
  SetActiveIfSet(customizationPanel, false);
}

void GameManager::CustomizationOn() {
  SetActiveIfSet(settingPanel, false);
  SetActiveIfSet(customizationPanel, true);
}

// The dragged buttons stored their places while they moved; leaving only closes the panel.
void GameManager::CustomizationSave() {
  SetActiveIfSet(settingPanel, true);
  SetActiveIfSet(customizationPanel, false);
}

void GameManager::SoundOn() { SetActiveIfSet(music, true); }

void GameManager::SoundOff() { SetActiveIfSet(music, false); }

void GameManager::WatchAddforCoin() { StoreOf(*this).SetInt(keys::kWatchaddCoin, 1); }

void GameManager::WatchAddforHealth() { StoreOf(*this).SetInt(keys::kWatchaddHealth, 1); }

void GameManager::LevelSkip() {
  // Mobile data and a local network both count.
  if (GetEngine().Get<engine::Network>().InternetReachability() !=
      engine::Reachability::NotReachable) {
    StoreOf(*this).SetInt(keys::kSkipLevel, 1);
  }
  // The skip's advert plays unless there is none to show (offline, none loaded).
  const ads::GoogleAllAds* ads = ads::GoogleAllAds::Instance.Get();
  if (!ads || !ads->CanShowRewardedAd()) {
    SetActiveIfSet(AdsNotAvailable, true);
  }
}

void GameManager::AdsNotAvai() { SetActiveIfSet(AdsNotAvailable, false); }

void GameManager::btn_moreFun() {}

}  // namespace game
