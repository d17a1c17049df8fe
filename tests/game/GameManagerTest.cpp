// The gameplay manager in a small play scene of its own: how a level ends, what a win unlocks,
// the ways out of the scene and what the player is handed every frame.

#include "game/GameManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "GameTestEngine.h"
#include "ads/GoogleAllAds.h"
#include "engine/ads/HouseAd.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/services/Network.h"
#include "engine/ui/Text.h"
#include "game/LevelManager.h"
#include "game/Preferences.h"
#include "game/SceneNames.h"
#include "game/StoreKeys.h"
#include "kit/WeaponBehavior.h"

namespace {

using game::GameManager;
using game::LevelManager;
using game::Preferences;

// Relies on the log levels being ordered by severity, so that errors count as well as warnings.
int WarningsAndErrors(const engine::LogCapture& log) {
  return static_cast<int>(std::count_if(log.Lines().begin(), log.Lines().end(), [](const auto& l) {
    return l.level >= engine::LogLevel::Warning;
  }));
}

// A play scene with the manager's panels, the five weapons and a level set-up of `levels` groups.
class GameManagerTest : public testing::Test {
 protected:
  // Gives the scene changes the manager asks for somewhere to land: a menu and a loading scene of
  // one object each.
  GameManagerTest() {
    for (const char* name : {game::scene::kMainMenu, game::scene::kLoading}) {
      // The name is captured by value, because the loop variable is gone by the time the scene is
      // loaded.
      game.Engine().RegisterScene(name, [name](engine::Engine& e) { e.CreateObject(name); });
    }
  }

  // Stores the progress, builds the scene and runs its first frame.
  void Play(std::int32_t levels, std::int32_t level = 1, std::int32_t unlocked = 1) {
    // Stored before the scene is loaded, so the manager finds this progress from its first frame
    // on.
    Preferences::Instance(game.Store()).SetLevel(level);
    Preferences::Instance(game.Store()).SetLevelUnlock(unlocked);
    game.Engine().RegisterScene(game::scene::kGamePlay,
                                [this, levels](engine::Engine& e) { Build(e, levels); });
    game.Engine().LoadScene(game::scene::kGamePlay);
    game.Frames(1);
  }

  // Runs as the scene's builder. All references are set here, before the first frame, and the
  // manager and level set-up are kept for the tests.
  void Build(engine::Engine& e, std::int32_t levels) {
    engine::Object& setUp = e.CreateObject("LevelManager");
    auto& levelManager = setUp.AddComponent<LevelManager>();
    for (std::int32_t k = 1; k <= levels; ++k) {
      engine::Object& group = e.CreateObject("Level" + std::to_string(k), &setUp);
      // The groups start switched off; which one is played is left to the level set-up.
      group.SetActive(false);
      levelManager.Levels.emplace_back(group);
    }
    // The scene holds no player that could be respawned.
    levelManager.respawnPlayer = false;
    setUpRef = levelManager;

    engine::Object& canvas = e.CreateObject("Canvas");
    // Makes an object with a given switch state, under the canvas unless another parent is named.
    auto panel = [&](const char* name, bool active, engine::Object* parent = nullptr) {
      engine::Object& made = e.CreateObject(name, parent ? parent : &canvas);
      made.SetActive(active);
      return engine::Ref<engine::Object>(made);
    };
    auto& m = e.CreateObject("GameManager").AddComponent<GameManager>();
    m.pnGamePlay = panel("pnGamePlay", true);
    m.pnPause = panel("pnPause", false);
    m.pnGameOver = panel("pnGameOver", false);
    m.pnLevelComplete = panel("pnLevelComplete", false);
    // These three start as an ordinary win should leave them: next button and levelComp on,
    // GameComp off. Winning the last level therefore has to flip all three.
    m.nextButton = panel("nextButton", true, m.pnLevelComplete.Get());
    m.levelComp = panel("levelComp", true, m.pnLevelComplete.Get());
    m.GameComp = panel("GameComp", false, m.pnLevelComplete.Get());
    // Starts switched on so that a test can see the manager turn it off.
    m.pnPleaseWait = panel("pnPleaseWait", true);
    m.settingPanel = panel("settingPanel", false);
    m.customizationPanel = panel("customizationPanel", false);
    m.AdsNotAvailable = panel("AdsNotAvailable", false);
    m.music = panel("music", true);
    // Fills the manager's slot with a new object that carries a weapon component, which is where
    // the tests read haveWeapon and ammo.
    auto weapon = [&](const char* name, engine::Ref<engine::Object>& slot) {
      engine::Object& gun = e.CreateObject(name);
      gun.AddComponent<kit::WeaponBehavior>();
      slot = gun;
    };
    weapon("Pistol", m.PistolGun);
    weapon("M416", m.M416Gun);
    weapon("Mp5", m.Mp5Gun);
    weapon("Sniper", m.SniperGun);
    weapon("Grenade", m.Grenade);
    m.TotalGrenadeLeft = e.CreateObject("TotalGrenadeLeft", &canvas).AddComponent<engine::Text>();
    manager = m;
  }

  // Valid only after Play and while the play scene is loaded. Tests that leave the scene ask the
  // store and the engine afterwards instead.
  GameManager& Manager() { return *manager; }
  bool On(const engine::Ref<engine::Object>& object) { return object->ActiveSelf(); }
  kit::WeaponBehavior& WeaponOf(const engine::Ref<engine::Object>& gun) {
    return *gun->GetComponent<kit::WeaponBehavior>();
  }
  Preferences Progress() { return Preferences::Instance(game.Store()); }
  float TimeScale() { return game.Engine().Time().TimeScale(); }
  bool SoundPaused() { return game.Engine().Get<engine::Audio>().IsPaused(); }
  const std::string& Scene() { return game.Engine().ActiveScene(); }

  // Declared before the references, so it is destroyed after them.
  game::test::GameTestEngine game;
  engine::Ref<GameManager> manager;
  engine::Ref<LevelManager> setUpRef;
};

TEST_F(GameManagerTest, StartPublishesItselfUnfreezesTimeAndSoundAndFindsTheLevelSetUp) {
  // Time and sound are put in the wrong state before loading, so the checks below show the manager
  // resetting them and not just the defaults.
  game.Engine().Time().SetTimeScale(0.0f);
  game.Engine().Get<engine::Audio>().SetPaused(true);
  Play(10);
  EXPECT_EQ(GameManager::instance.Get(), manager.Get());
  EXPECT_EQ(TimeScale(), 1.0f);
  EXPECT_FALSE(SoundPaused());
  EXPECT_FALSE(On(Manager().pnPleaseWait));
  EXPECT_EQ(Manager().levelManager.Get(), setUpRef.Get());
}

// The level played and the highest level open before the win, then the highest open after it. The
// flag says whether the set of objects for the last level is expected.
struct UnlockCase {
  std::int32_t level;
  std::int32_t unlocked;
  std::int32_t unlockedAfter;
  bool lastLevel;
};

class LevelCompleteUnlock : public GameManagerTest,
                            public testing::WithParamInterface<UnlockCase> {};

TEST_P(LevelCompleteUnlock, OpensTheNextLevelOnlyForTheHighestOpenLevelBelowTheLast) {
  const UnlockCase c = GetParam();
  Play(10, c.level, c.unlocked);
  Manager().LevelComplete();
  EXPECT_TRUE(Manager().isCompleted);
  EXPECT_EQ(TimeScale(), 0.0f);
  EXPECT_EQ(game.Log().Count("Level Complete Fun"), 1);
  // Count goes by whole lines: matching parts of lines would give 2 here, since the line checked
  // above contains this text too.
  EXPECT_EQ(game.Log().Count("Level Complete"), 1);
  EXPECT_EQ(Progress().LevelUnlock(), c.unlockedAfter);
  // Winning changes only what is open. The chosen level stays until btn_Next raises it.
  EXPECT_EQ(Progress().Level(), c.level);
  EXPECT_FALSE(On(Manager().pnGamePlay));
  EXPECT_TRUE(On(Manager().pnLevelComplete));
  EXPECT_FALSE(On(Manager().pnGameOver));
  EXPECT_EQ(On(Manager().nextButton), !c.lastLevel);
  EXPECT_EQ(On(Manager().levelComp), !c.lastLevel);
  EXPECT_EQ(On(Manager().GameComp), c.lastLevel);
}

INSTANTIATE_TEST_SUITE_P(OfTenLevels, LevelCompleteUnlock,
                         testing::Values(UnlockCase{3, 3, 4, false},  // highest open level won
                                         UnlockCase{2, 3, 3, false},  // a replay opens nothing
                                         UnlockCase{9, 9, 10, false},
                                         UnlockCase{10, 10, 10, true}));  // the last level

TEST_F(GameManagerTest, SoundPausesTwoSecondsAfterTheWinOnlyOnceTimeRunsAgain) {
  Play(10);
  Manager().LevelComplete();
  // The 2 s wait runs on game time, so 5 s of frames behind the frozen panel bring it no nearer
  // its end.
  game.Seconds(5.0);
  EXPECT_FALSE(SoundPaused()) << "time stands still behind the level-complete panel";
  // Opening and leaving the settings is used here just to set the time scale back to 1. From then
  // on 1.0 s is too short for the wait, and 2.1 s in all is enough.
  Manager().SettingOn();
  Manager().SetingBack();
  game.Seconds(1.0);
  EXPECT_FALSE(SoundPaused());
  game.Seconds(1.1);
  EXPECT_TRUE(SoundPaused());
}

TEST_F(GameManagerTest, GameOverShowsItsPanelFreezesTimeAndActsOnce) {
  Play(10);
  Manager().GameOver();
  // The repeated call must leave no trace, which the single log line below confirms.
  Manager().GameOver();
  EXPECT_TRUE(Manager().isOver);
  EXPECT_FALSE(Manager().isCompleted);
  EXPECT_EQ(game.Log().Count("Game Over Fun"), 1);
  EXPECT_EQ(TimeScale(), 0.0f);
  EXPECT_TRUE(On(Manager().pnGameOver));
  EXPECT_FALSE(On(Manager().pnGamePlay));
  EXPECT_FALSE(On(Manager().pnLevelComplete));
}

TEST_F(GameManagerTest, DeathAfterTheWinKeepsTheLevelCompletePanel) {
  Play(10, 3, 3);
  Manager().LevelComplete();
  Manager().GameOver();
  // The death is still recorded and logged after a win; only the change of panels is held back.
  EXPECT_TRUE(Manager().isOver);
  EXPECT_EQ(game.Log().Count("Game Over Fun"), 1);
  EXPECT_TRUE(On(Manager().pnLevelComplete));
  EXPECT_FALSE(On(Manager().pnGameOver));
  // The win raised the highest open level from 3 to 4, and the death does not take that back.
  EXPECT_EQ(Progress().LevelUnlock(), 4);
}

TEST_F(GameManagerTest, WinAfterTheDeathShowsNoPanelAndUnlocksNothing) {
  Play(10, 3, 3);
  Manager().GameOver();
  Manager().LevelComplete();
  // The win is still recorded after a death, but its effects are not: the second log line, the
  // panel and the unlock are all missing.
  EXPECT_TRUE(Manager().isCompleted);
  EXPECT_EQ(game.Log().Count("Level Complete Fun"), 1);
  EXPECT_EQ(game.Log().Count("Level Complete"), 0);
  EXPECT_FALSE(On(Manager().pnLevelComplete));
  EXPECT_TRUE(On(Manager().pnGameOver));
  EXPECT_EQ(Progress().LevelUnlock(), 3);
}

TEST_F(GameManagerTest, ASecondLevelCompleteDoesNothing) {
  Play(10, 3, 3);
  Manager().LevelComplete();
  Manager().SetingBack();  // lets time run, so a second routine could have finished too
  // Long enough for the 2 s sound wait of the first win to finish, so the second call cannot be
  // ignored merely because that wait is still running.
  game.Seconds(3.0);
  Manager().LevelComplete();
  game.Seconds(3.0);
  EXPECT_EQ(game.Log().Count("Level Complete Fun"), 1);
  EXPECT_EQ(game.Log().Count("Level Complete"), 1);
  // A win that counted twice could open level 5.
  EXPECT_EQ(Progress().LevelUnlock(), 4);
  EXPECT_EQ(TimeScale(), 1.0f) << "the ignored call must not freeze time again";
}

// The number of levels in the scene, the level played, the level stored after btn_Next and whether
// the elite mission flag is expected.
struct NextCase {
  std::int32_t levels;
  std::int32_t level;
  std::int32_t levelAfter;
  bool eliteMission;
};

class NextLevel : public GameManagerTest, public testing::WithParamInterface<NextCase> {};

TEST_P(NextLevel, RaisesTheLevelBelowTheLastFlagsTheEliteMissionAndGoesToTheMenu) {
  const NextCase c = GetParam();
  // The level is passed as the highest open one too, so each case plays the newest level.
  Play(c.levels, c.level, c.level);
  Manager().btn_Next();
  // Lets a scene change that waits for a frame take place. The manager belongs to the scene left
  // behind and is not touched after this.
  game.Frames(1);
  EXPECT_EQ(Scene(), game::scene::kMainMenu);
  EXPECT_EQ(Progress().Level(), c.levelAfter);
  EXPECT_EQ(game.Store().GetInt(game::keys::kEliteMissionPanel), c.eliteMission ? 1 : 0);
}

// Both cases that set the flag end on level 8: one moves up from 7, the other stays because 8 is
// its last level. The flag thus goes with the level stored afterwards, not with having advanced.
INSTANTIATE_TEST_SUITE_P(Levels, NextLevel,
                         testing::Values(NextCase{10, 7, 8, true}, NextCase{10, 8, 9, false},
                                         NextCase{10, 10, 10, false},  // the last stays
                                         NextCase{8, 8, 8, true}));

// The stock written to the store, and the value expected in the store, the weapon and the text one
// frame later.
struct GrenadeCase {
  std::int32_t stored;
  std::int32_t shown;
};

class GrenadeStock : public GameManagerTest, public testing::WithParamInterface<GrenadeCase> {};

TEST_P(GrenadeStock, IsNeverBelowZeroAndBecomesTheGrenadeAmmunitionAndCount) {
  const GrenadeCase c = GetParam();
  Play(10);
  // Written after the first frame has run, so the manager must read the stock again on a later
  // frame to pass.
  game.Store().SetInt(game::keys::kGrenade, c.stored);
  game.Frames(1);
  // The store itself must be corrected, so a stock of -2 is written back as 0. The default of -100
  // matches no case, so a missing key cannot pass for zero.
  EXPECT_EQ(game.Store().GetInt(game::keys::kGrenade, -100), c.shown);
  EXPECT_EQ(WeaponOf(Manager().Grenade).ammo, c.shown);
  EXPECT_EQ(Manager().TotalGrenadeLeft->text, std::to_string(c.shown));
}

INSTANTIATE_TEST_SUITE_P(Stocks, GrenadeStock,
                         testing::Values(GrenadeCase{-2, 0}, GrenadeCase{0, 0}, GrenadeCase{3, 3}));

TEST_F(GameManagerTest, WeaponsBoughtAreHandedOverAndNeverTakenBack) {
  Play(10);
  game.Store().SetInt(game::keys::kPistol, 1);
  game.Store().SetInt(game::keys::kM416, 1);
  game.Store().SetInt(game::keys::kSniper, 2);  // only 1 means owned
  game.Frames(1);
  EXPECT_TRUE(WeaponOf(Manager().PistolGun).haveWeapon);
  EXPECT_TRUE(WeaponOf(Manager().M416Gun).haveWeapon);
  // Nothing was stored for this weapon, so a missing key means not owned.
  EXPECT_FALSE(WeaponOf(Manager().Mp5Gun).haveWeapon);
  EXPECT_FALSE(WeaponOf(Manager().SniperGun).haveWeapon);

  // Ownership is withdrawn in two ways, by a value of 0 and by a deleted key, and neither may take
  // the weapon back.
  game.Store().SetInt(game::keys::kPistol, 0);
  game.Store().DeleteKey(game::keys::kM416);
  // Buying one more weapon in the same step proves that this frame did read the store, so the two
  // kept weapons were not simply left unchecked.
  game.Store().SetInt(game::keys::kMp5, 1);
  game.Frames(1);
  EXPECT_TRUE(WeaponOf(Manager().PistolGun).haveWeapon);
  EXPECT_TRUE(WeaponOf(Manager().M416Gun).haveWeapon);
  EXPECT_TRUE(WeaponOf(Manager().Mp5Gun).haveWeapon);
}

TEST_F(GameManagerTest, PauseFreezesTimeBehindItsPanelAndResumeLetsItRun) {
  Play(10);
  Manager().btn_pause();
  // The time scale is checked straight after the call, without a frame between, so the button
  // itself must freeze time.
  EXPECT_EQ(TimeScale(), 0.0f);
  EXPECT_FALSE(On(Manager().pnGamePlay));
  EXPECT_TRUE(On(Manager().pnPause));
  Manager().btn_resume();
  EXPECT_EQ(TimeScale(), 1.0f);
  EXPECT_TRUE(On(Manager().pnGamePlay));
  EXPECT_FALSE(On(Manager().pnPause));
}

TEST_F(GameManagerTest, LeavingTheSettingsLetsTimeRunBehindThePanelTheyWereOpenedFrom) {
  Play(10);
  Manager().btn_pause();
  Manager().SettingOn();
  // Customization replaces the settings panel rather than opening on top of it.
  Manager().CustomizationOn();
  EXPECT_FALSE(On(Manager().settingPanel));
  EXPECT_TRUE(On(Manager().customizationPanel));
  // One call closes whichever of the two panels is open and sets time running, although the pause
  // panel beneath stays up.
  Manager().SetingBack();
  EXPECT_EQ(TimeScale(), 1.0f);
  EXPECT_FALSE(On(Manager().settingPanel));
  EXPECT_FALSE(On(Manager().customizationPanel));
  EXPECT_TRUE(On(Manager().pnPause));

  Manager().GameOver();
  Manager().SettingOn();
  EXPECT_EQ(TimeScale(), 0.0f);
  Manager().SetingBack();
  // Compares the game clock across ten frames, so it shows time really advancing behind the
  // game-over panel and not just a scale of 1.
  const double before = game.Engine().Time().Now();
  game.Frames(10);
  EXPECT_GT(game.Engine().Time().Now(), before);
  EXPECT_TRUE(On(Manager().pnGameOver));
}

TEST_F(GameManagerTest, MainMenuButtonLetsTimeRunAndLeavesHalfASecondLater) {
  Play(10);
  Manager().btn_pause();
  // Pressed while paused: the button must set time running itself, as the check right after it
  // demands.
  Manager().btn_MainMenu();
  EXPECT_EQ(TimeScale(), 1.0f);
  // 0.4 s is short of the half second and 0.6 s in all is past it, so the two checks bracket the
  // moment of leaving.
  game.Seconds(0.4);
  EXPECT_EQ(Scene(), game::scene::kGamePlay);
  game.Seconds(0.2);
  EXPECT_EQ(Scene(), game::scene::kMainMenu);
}

TEST_F(GameManagerTest, ReplayGoesThroughTheLoadingSceneWithTheSameLevel) {
  Play(10, 4, 4);
  Manager().btn_Replay();
  game.Frames(1);
  // The loading scene of this fixture is a bare object with nothing to load the next scene, so the
  // replay can be caught there.
  EXPECT_EQ(Scene(), game::scene::kLoading);
  EXPECT_EQ(Progress().Level(), 4);
}

// Runs a deed once inside the next frame's updates, the way a button press arrives; a scene
// load it asks for then waits for the end of that frame.
class InFrame : public engine::Behaviour<InFrame> {
 public:
  std::function<void()> deed;
  static void Describe(engine::TypeBuilder<InFrame>& type) { type.Name("InFrame"); }
  void Update() override {
    if (deed) {
      // The deed is emptied before it is called, so it runs once. A new deed set from inside it is
      // kept for the next frame.
      std::exchange(deed, {})();
    }
  }
};

// The ads manager lives on a persistent object of its own and has an interstitial loaded.
class InterstitialRequest : public GameManagerTest,
                            public testing::WithParamInterface<const char*> {
 protected:
  // The ads object is made before the play scene is loaded and has to outlive that load. The two
  // extra frames let the interstitial get ready before a test presses anything.
  void PlayWithAds() {
    engine::Object& ads = game.Engine().CreateObject("Ads");
    ads.AddComponent<ads::GoogleAllAds>().interstitialAdUnitId =
        "ca-app-pub-1111222233334444/1000000001";
    // Shares the persistent object with the ads manager, so it is still there to press buttons
    // once the play scene is loaded.
    presser = ads.AddComponent<InFrame>();
    Play(10, 3, 3);
    game.Frames(2);
  }
  // Looks for a root object that carries an interstitial. One already queued for destruction
  // counts as closed.
  bool InterstitialOnScreen() {
    for (engine::Object* root : game.Engine().RootObjects()) {
      const auto* ad = root->GetComponent<engine::HouseAd>();
      if (ad && ad->kind == "Interstitial" && !root->IsDestroyQueued()) {
        return true;
      }
    }
    return false;
  }

  engine::Ref<InFrame> presser;
};

TEST_P(InterstitialRequest, ShowsTheLoadedInterstitialAtOnce) {
  PlayWithAds();
  // Nothing may be on screen before the press, or the check after it would prove nothing.
  ASSERT_FALSE(InterstitialOnScreen());
  // Found by its declared name, the way a scene's button reaches it; null means no such handler is
  // declared.
  const engine::OperationInfo* handler = Manager().Type().FindOperation(GetParam());
  ASSERT_NE(handler, nullptr);
  bool shown = false;
  // The screen is checked inside the deed, right after the handler returns. btn_Next and
  // btn_Replay also leave the scene, so a look after the frame would not show that the advert came
  // at once.
  presser->deed = [&] {
    handler->invoke(Manager(), 0);
    shown = InterstitialOnScreen();
  };
  game.Frames(1);
  EXPECT_TRUE(shown);
}

INSTANTIATE_TEST_SUITE_P(Buttons, InterstitialRequest,
                         testing::Values("btn_resume", "btn_Next", "btn_Replay"));

// A kind of connection and the skip request expected in the store afterwards, where 0 means none
// was stored.
struct SkipCase {
  engine::Reachability network;
  std::int32_t skipStored;
};

class LevelSkip : public GameManagerTest, public testing::WithParamInterface<SkipCase> {};

TEST_P(LevelSkip, StoresTheRequestOnlyWhenOnlineAndShowsTheNoticeEitherWay) {
  const SkipCase c = GetParam();
  Play(10);
  game.Engine().Get<engine::Network>().SetOverride(c.network);
  Manager().LevelSkip();
  EXPECT_EQ(game.Store().GetInt(game::keys::kSkipLevel), c.skipStored);
  // This scene has no ads manager, so no advert can play and the notice is due even when online.
  EXPECT_TRUE(On(Manager().AdsNotAvailable));
  // The handler behind the notice closes it again.
  Manager().AdsNotAvai();
  EXPECT_FALSE(On(Manager().AdsNotAvailable));
}

INSTANTIATE_TEST_SUITE_P(
    Networks, LevelSkip,
    testing::Values(SkipCase{engine::Reachability::NotReachable, 0},
                    SkipCase{engine::Reachability::ReachableViaCarrierDataNetwork, 1},
                    SkipCase{engine::Reachability::ReachableViaLocalAreaNetwork, 1}));

// With a rewarded advert loaded, the notice is for when the skip's advert cannot play.
TEST_F(GameManagerTest, LevelSkipShowsTheNoticeOnlyWhenNoRewardedAdvertCanBeShown) {
  // Made before the play scene is loaded, so the manager finds it there from the start.
  engine::Object& adsObject = game.Engine().CreateObject("Ads");
  adsObject.AddComponent<ads::GoogleAllAds>().rewardedAdUnitId =
      "ca-app-pub-1111222233334444/2000000002";
  Play(10);
  game.Frames(2);
  // A precondition: without a rewarded advert ready, the first skip would show the notice and the
  // test would say nothing about the advert.
  ASSERT_TRUE(ads::GoogleAllAds::Instance->CanShowRewardedAd());

  Manager().LevelSkip();
  EXPECT_EQ(game.Store().GetInt(game::keys::kSkipLevel), 1);
  EXPECT_FALSE(On(Manager().AdsNotAvailable)) << "the skip's advert plays";

  // The connection is cut only now, after the advert has loaded and the first skip has been
  // checked online.
  game.Engine().Get<engine::Network>().SetOverride(engine::Reachability::NotReachable);
  Manager().LevelSkip();
  EXPECT_TRUE(On(Manager().AdsNotAvailable)) << "offline no advert can play";
}

// A manager placed in a scene with none of its references set, and no level set-up to find.
TEST(GameManagerAlone, SkipsEveryMissingSceneReferenceQuietly) {
  game::test::GameTestEngine game;
  game.Engine().RegisterScene(game::scene::kMainMenu,
                              [](engine::Engine& e) { e.CreateObject("MainMenu"); });
  // Captured by reference in the builder below and therefore declared outside it; the scene is
  // loaded while this is still in scope.
  engine::Ref<GameManager> manager;
  game.Engine().RegisterScene(game::scene::kGamePlay, [&manager](engine::Engine& e) {
    manager = e.CreateObject("GameManager").AddComponent<GameManager>();
  });
  game.Engine().LoadScene(game::scene::kGamePlay);
  game.Frames(2);
  ASSERT_TRUE(manager);
  // With no level set-up in the scene the reference stays empty, which is the state the handlers
  // below must cope with.
  EXPECT_FALSE(manager->levelManager);

  // Through the declared handlers, the way the scene's buttons and scripts reach them.
  for (const char* name :
       {"btn_pause", "btn_resume", "SettingOn", "CustomizationOn", "CustomizationSave",
        "SetingBack", "SoundOn", "SoundOff", "WatchAddforCoin", "WatchAddforHealth", "LevelSkip",
        "AdsNotAvai", "btn_moreFun", "LevelComplete", "GameOver", "btn_Next"}) {
    SCOPED_TRACE(name);
    // btn_Next comes last in the list because it leaves for the main menu, and the manager goes
    // with its scene.
    const engine::OperationInfo* operation = manager->Type().FindOperation(name);
    ASSERT_NE(operation, nullptr);
    operation->invoke(*manager, 0);
    // A frame after each handler lets the per-frame work and any routine it started also meet the
    // missing references.
    game.Frames(1);
  }
  EXPECT_EQ(WarningsAndErrors(game.Log()), 0);
  // Without a level set-up the number of levels is unknown: nothing is unlocked or advanced.
  EXPECT_EQ(Preferences::Instance(game.Store()).LevelUnlock(), 1);
  EXPECT_EQ(Preferences::Instance(game.Store()).Level(), 1);
  // The two advert requests are stored even though there is no ads manager to act on them.
  EXPECT_EQ(game.Store().GetInt(game::keys::kWatchaddCoin), 1);
  EXPECT_EQ(game.Store().GetInt(game::keys::kWatchaddHealth), 1);
  // Leaving through btn_Next still works, although the number of levels is unknown.
  EXPECT_EQ(game.Engine().ActiveScene(), game::scene::kMainMenu);
}

}  // namespace
