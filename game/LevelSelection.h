#pragma once
/// The level-selection screen: one button per level, locked beyond the highest unlocked level,
/// the mission start dialog, the extra timed level 9 and the way back to the main menu.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Engine;
}

namespace game {

class LevelSelection : public engine::Behaviour<LevelSelection> {
 public:
  /// Click sound of the buttons (kept for the scene; nothing plays it).
  std::string BtnClickClip;
  /// Added to this object before the first frame.
  engine::Ref<engine::AudioSource> srcBtnClick;
  /// Entry k is the button object of level k + 1: it carries a Button and a child "lock" with
  /// an Image that shows the lock while the level is closed.
  std::vector<engine::Ref<engine::Object>> levels;
  /// Sprite of a closed button's lock.
  std::string lockSprite;
  /// Give each closed button its own lock sprite from multipleLockSprite.
  bool multipleLocks = false;
  /// Lock sprite per button (entry k for level k + 1); buttons beyond the list take lockSprite.
  /// A plain member: scripts and level data have no way to set a list of texts, so it is not
  /// declared as a field.
  std::vector<std::string> multipleLockSprite;
  /// The mission start dialog, opened by choosing a level.
  engine::Ref<engine::Object> startmission;
  /// The level last chosen.
  std::int32_t mylevelselect = 0;

  static void Describe(engine::TypeBuilder<LevelSelection>& type) {
    type.Name("LevelSelection")
        .Field("BtnClickClip", &LevelSelection::BtnClickClip)
        .Field("srcBtnClick", &LevelSelection::srcBtnClick)
        .Field("levels", &LevelSelection::levels)
        .Field("lockSprite", &LevelSelection::lockSprite)
        .Field("multipleLocks", &LevelSelection::multipleLocks)
        .Field("startmission", &LevelSelection::startmission)
        .Field("mylevelselect", &LevelSelection::mylevelselect)
        .Operation("btnSelectLevel", &LevelSelection::btnSelectLevel)
        .Operation("playbutton", &LevelSelection::playbutton)
        .Operation("TDM", &LevelSelection::TDM)
        .Operation("btn_back", &LevelSelection::btn_back);
  }

  /// Shows the large busy spinner of `engine` (the splash screen uses it too).
  static void startDialog(engine::Engine& engine);

  void Start() override;

  // Button handlers.
  /// A level button: opens the mission dialog and stores `level` as the level to play.
  void btnSelectLevel(std::int32_t level);
  /// The dialog's play button: stops the dialog's animation and loads the level in 2 s.
  void playbutton();
  /// The extra mission: plays level 9 whether or not it is unlocked.
  void TDM();
  /// Back to the main menu in 1 s.
  void btn_back();

 private:
  void ApplyLocks();
  const std::string& LockSpriteOf(std::size_t button) const;

  engine::Routine LoadLoading();
  engine::Routine LoadLoadings();
  engine::Routine Backtomenu();
};

}  // namespace game
