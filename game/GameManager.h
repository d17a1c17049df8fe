#pragma once
/// Runs one attempt at one level of "GamePlay": owns the scene's panels, decides how the level
/// ends (lost or won, the first end event wins), records progress on a win and leads out of the
/// scene. Every frame it hands the player the weapons bought and the grenades in stock, and
/// freezes the hunt while a full-screen advert covers it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "kit/LevelEnd.h"

namespace game {

class LevelManager;

class GameManager : public engine::Behaviour<GameManager>, public kit::LevelEnd {
 public:
  /// The live manager.
  static inline engine::Ref<GameManager> instance;

  engine::Ref<engine::Object> pnLevelComplete;
  /// The play controls: on-screen buttons and read-outs.
  engine::Ref<engine::Object> pnGamePlay;
  engine::Ref<engine::Object> pnGameOver;
  engine::Ref<engine::Object> pnPause;
  /// The level-complete panel's next-level button.
  engine::Ref<engine::Object> nextButton;
  /// Waiting overlay, switched off when play begins.
  engine::Ref<engine::Object> pnPleaseWait;
  /// Source of the number of levels; the scene's level set-up when left unset.
  engine::Ref<LevelManager> levelManager;
  /// The level has been won.
  bool isCompleted = false;
  /// The level has been lost.
  bool isOver = false;
  /// Level-complete heading of the level-complete panel.
  engine::Ref<engine::Object> levelComp;
  /// Game-complete heading, shown instead after the last level.
  engine::Ref<engine::Object> GameComp;
  engine::Ref<engine::Object> settingPanel;
  engine::Ref<engine::Object> customizationPanel;
  /// Background music source object.
  engine::Ref<engine::Object> music;
  // The player's weapons; each carries a kit::WeaponBehavior.
  engine::Ref<engine::Object> PistolGun;
  engine::Ref<engine::Object> M416Gun;
  engine::Ref<engine::Object> Mp5Gun;
  engine::Ref<engine::Object> SniperGun;
  engine::Ref<engine::Object> Grenade;
  /// Shows the grenades in stock.
  engine::Ref<engine::Text> TotalGrenadeLeft;
  /// Notice that no advertisement is available.
  engine::Ref<engine::Object> AdsNotAvailable;

  static void Describe(engine::TypeBuilder<GameManager>& type);

  void Start() override;
  void Update() override;

  /// The player's hit points are used up: the level is lost, unless it was already won.
  void GameOver() override;
  /// True while the player is hunting: the play controls are up, time runs, the level has not
  /// ended, and no panel, notice or full-screen advert is in front.
  bool PlayIsLive() const override;
  /// Every animal is down or the countdown ran out: the level is won, unless already lost.
  void LevelComplete();

  // Button handlers of the gameplay screen.
  void btn_pause();
  void btn_resume();
  void btn_Next();
  void btn_Replay();
  void btn_MainMenu();
  void SettingOn();
  void SetingBack();
  void CustomizationOn();
  void CustomizationSave();
  void SoundOn();
  void SoundOff();
  void WatchAddforCoin();
  void WatchAddforHealth();
  void LevelSkip();
  void AdsNotAvai();
  /// The more-games button; this game has nothing to show there.
  void btn_moreFun();

 private:
  engine::Routine waitGameOver();
  engine::Routine waitlevelComplete();
  engine::Routine lateMenuGo();
  /// Every frame: weapons bought in the shop and the grenade stock go to the player.
  void HandOverWeapons();
  /// A full-screen advert freezes the hunt as the pause does (time, sound); when it closes the
  /// hunt goes on as it was.
  void FollowAdverts();
  /// The time scale the hunt runs at; under an advert it is where the hunt resumes.
  void SetPlayTimeScale(float scale);

  bool frozenByAdvert_ = false;
  float timeScaleUnderAdvert_ = 1.0f;
  bool audioPausedUnderAdvert_ = false;
};

}  // namespace game
