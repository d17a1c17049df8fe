/*
 * Opens or locks the level buttons from the stored unlock number, and turns presses into a stored
 * level and a delayed scene change. The choice travels through the store: btnSelectLevel and TDM
 * write the level, and the loading routines pass nothing on. playbutton therefore plays whatever
 * level was stored last. Locks are worked out once, in Start, so a later change of the unlock
 * number does not show until the screen starts again.
 */
#include "game/LevelSelection.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/services/BusyIndicator.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/GameStore.h"
#include "game/Preferences.h"
#include "game/SceneNames.h"
#include "game/StoreKeys.h"
#include "game/TimedLevel.h"

namespace game {

namespace {

// Gives the first child with exactly this name, or null, which ApplyLocks takes as a button
// without a lock picture.
engine::Object* LockOf(engine::Object& button) {
  for (engine::Object* child : button.Children()) {
    if (child->Name() == "lock") {
      return child;
    }
  }
  return nullptr;
}

}  // namespace

void LevelSelection::startDialog(engine::Engine& engine) {
  engine.Get<engine::BusyIndicator>().Show(engine::BusyStyle::Large);
}

void LevelSelection::Start() {
  srcBtnClick = GetObject().AddComponent<engine::AudioSource>();
  // Arriving from a paused or finished level leaves time frozen, which would hold the
  // screen's timed steps for good.
  GetEngine().Time().SetTimeScale(1.0f);
  // Reads the raw store value because Preferences raises anything below 1 to 1 and would hide it.
  // This only warns; the stored value stays as it is.
  if (const std::int32_t stored = StoreOf(*this).GetInt(keys::kLevelUnlock, 1); stored < 1) {
    GetEngine().GetLog().Warning("Stored levelUnlock " + std::to_string(stored) +
                                 " is below 1: it reads as 1, so level 1 stays open");
  }
  ApplyLocks();
}

void LevelSelection::ApplyLocks() {
  for (std::size_t k = 0; k < levels.size(); ++k) {
    engine::Object* button = levels[k].Get();
    if (!button) {
      continue;
    }
    const std::int32_t unlocked = Preferences::Instance(StoreOf(*this)).LevelUnlock();
    // Entry k is level k + 1, so with 3 levels unlocked entries 0 to 2 are open and entry 3 is
    // closed.
    const bool open = static_cast<std::int64_t>(k) < unlocked;
    if (auto* press = button->GetComponent<engine::Button>()) {
      press->interactable = open;
    }
    engine::Object* lock = LockOf(*button);
    if (!lock) {
      continue;
    }
    // A closed button's lock only gets its sprite here and is not switched on, so the scene must
    // supply it active.
    if (open) {
      lock->SetActive(false);
    } else if (auto* picture = lock->GetComponent<engine::Image>()) {
      picture->sprite = LockSpriteOf(k);
    }
  }
}

const std::string& LevelSelection::LockSpriteOf(std::size_t button) const {
  // A list shorter than the buttons would leave the last locks without a picture of their own:
  // those share the common lock.
  if (multipleLocks && button < multipleLockSprite.size()) {
    return multipleLockSprite[button];
  }
  return lockSprite;
}

void LevelSelection::btnSelectLevel(std::int32_t level) {
  if (startmission) {
    startmission->SetActive(true);
  }
  mylevelselect = level;
  Preferences::Instance(StoreOf(*this)).SetLevel(level);
}

void LevelSelection::playbutton() {
  if (startmission) {
    if (auto* animator = startmission->GetComponent<engine::Animator>()) {
      animator->SetEnabled(false);
    }
  }
  startDialog(GetEngine());
  StartRoutine(LoadLoading());
}

// Changes the stored level only; mylevelselect keeps the last choice made through a level button.
void LevelSelection::TDM() {
  Preferences::Instance(StoreOf(*this)).SetLevel(kTimedLevel);
  StartRoutine(LoadLoadings());
}

void LevelSelection::btn_back() {
  startDialog(GetEngine());
  StartRoutine(Backtomenu());
}

engine::Routine LevelSelection::LoadLoading() {
  co_await engine::Seconds(2);
  GetEngine().LoadScene(scene::kLoading);
}

engine::Routine LevelSelection::LoadLoadings() {
  co_await engine::Seconds(1);
  GetEngine().LoadScene(scene::kLoading);
}

engine::Routine LevelSelection::Backtomenu() {
  co_await engine::Seconds(1);
  GetEngine().LoadScene(scene::kMainMenu);
}

}  // namespace game
