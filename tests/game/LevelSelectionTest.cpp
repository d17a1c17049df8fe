// The level-selection screen in a small scene of its own: locks, choosing a level, and the three
// ways out of the screen.

#include "game/LevelSelection.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "GameTestEngine.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/services/BusyIndicator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/Preferences.h"
#include "game/SceneNames.h"
#include "game/StoreKeys.h"

namespace {

using game::LevelSelection;
using game::Preferences;

// Differs from the per-button names l1 to l4, so a test can tell which source a lock sprite came
// from.
constexpr const char* kCommonLock = "lock_common";

// A selection screen with `buttons` level buttons, each bound the way the scene binds them.
class LevelSelectionTest : public testing::Test {
 protected:
  // Registers the scenes that the exits lead to, each with a single plain object. The loading
  // scene has no LoadingScene component here, so it stays active long enough for the tests to see
  // it.
  LevelSelectionTest() {
    for (const char* name :
         {game::scene::kMainMenu, game::scene::kLoading, game::scene::kGamePlay}) {
      game.Engine().RegisterScene(name, [name](engine::Engine& e) { e.CreateObject(name); });
    }
  }

  // Builds the screen, loads it and runs one frame. tune is called once the buttons exist but
  // before that frame, so its settings are in place when the locks are drawn. Progress has to be
  // stored before this call for the same reason.
  void Open(int buttons, const std::function<void(LevelSelection&)>& tune = {}) {
    game.Engine().RegisterScene(game::scene::kLevelSelection, [this, buttons,
                                                               tune](engine::Engine& e) {
      engine::Object& screen = e.CreateObject("LevelSelection");
      auto& selection = screen.AddComponent<LevelSelection>();
      selection.lockSprite = kCommonLock;
      engine::Object& dialog = e.CreateObject("StartMission", &screen);
      // playbutton is expected to switch this animator off, so the dialog needs one.
      dialog.AddComponent<engine::Animator>();
      dialog.SetActive(false);
      selection.startmission = dialog;
      for (int level = 1; level <= buttons; ++level) {
        engine::Object& button = e.CreateObject("Level" + std::to_string(level), &screen);
        // Captures the level by value and the screen through a Ref, since the handler is called
        // long after this builder and its locals are gone.
        button.AddComponent<engine::Button>().onClick.Add(
            [ref = engine::Ref<LevelSelection>(selection), level] { ref->btnSelectLevel(level); });
        e.CreateObject("lock", &button).AddComponent<engine::Image>();
        selection.levels.emplace_back(button);
      }
      if (tune) {
        tune(selection);
      }
      // The local variable hides the fixture's member of the same name, so this-> is needed to
      // assign the member.
      this->selection = selection;
    });
    game.Engine().LoadScene(game::scene::kLevelSelection);
    game.Frames(1);
  }

  // Levels count from 1 and the list from 0: level 3 is levels[2]. The level must lie between 1
  // and the number of buttons opened.
  engine::Object& ButtonObject(int level) const { return *selection->levels[level - 1]; }
  engine::Button& ButtonOf(int level) const {
    return *ButtonObject(level).GetComponent<engine::Button>();
  }
  // The lock is the one child the builder gives each button, so index 0 finds it; another child
  // added before it would break this.
  engine::Object& LockOf(int level) const { return *ButtonObject(level).Children()[0]; }
  std::string LockSpriteOf(int level) const {
    return LockOf(level).GetComponent<engine::Image>()->sprite;
  }
  engine::Object& Dialog() const { return *selection->startmission; }

  // Fetched anew on each call, so a test compares what is in the store now and not values read
  // before the screen wrote.
  Preferences Progress() { return Preferences::Instance(game.Store()); }
  // Answers from the first root object that carries an overlay. One already queued for destruction
  // counts as hidden, although it is still among the roots; with no overlay at all the result is
  // false.
  bool LargeSpinnerShown() {
    for (engine::Object* root : game.Engine().RootObjects()) {
      if (auto* overlay = root->GetComponent<engine::BusyOverlay>()) {
        return !root->IsDestroyQueued() && overlay->style == "Large";
      }
    }
    return false;
  }
  const std::string& Scene() { return game.Engine().ActiveScene(); }

  game::test::GameTestEngine game;
  engine::Ref<LevelSelection> selection;
};

TEST_F(LevelSelectionTest, StartAddsTheClickSourceAndLetsTimeRun) {
  // Stopped before the screen opens, so the scale of 1 checked below has to come from the screen
  // itself.
  game.Engine().Time().SetTimeScale(0.0f);
  Open(2);
  ASSERT_TRUE(selection->srcBtnClick);
  EXPECT_EQ(selection->srcBtnClick.Get(),
            selection->GetObject().GetComponent<engine::AudioSource>());
  EXPECT_EQ(game.Engine().Time().TimeScale(), 1.0f);
}

TEST_F(LevelSelectionTest, AFreshStoreOpensOnlyTheFirstLevelAndLockedButtonsIgnorePresses) {
  Open(4);
  EXPECT_TRUE(ButtonOf(1).interactable);
  EXPECT_FALSE(LockOf(1).ActiveSelf());
  for (int level = 2; level <= 4; ++level) {
    SCOPED_TRACE(level);
    EXPECT_FALSE(ButtonOf(level).interactable);
    EXPECT_TRUE(LockOf(level).ActiveSelf());
    EXPECT_EQ(LockSpriteOf(level), kCommonLock);
  }

  // A locked button must swallow the press: no dialog, no level chosen, and the stored level still
  // reads as its default of 1.
  ButtonOf(3).Click();
  EXPECT_FALSE(Dialog().ActiveSelf());
  EXPECT_EQ(Progress().Level(), 1);
  EXPECT_EQ(selection->mylevelselect, 0);
}

// unlocked is the stored progress, buttons the size of the screen, and open the number of buttons
// that should respond, which is the smaller of the two.
struct OpenCase {
  int unlocked;
  int buttons;
  int open;
};

class LevelSelectionOpenTest : public LevelSelectionTest,
                               public testing::WithParamInterface<OpenCase> {};

TEST_P(LevelSelectionOpenTest, ButtonsUpToTheUnlockedLevelAreOpen) {
  Progress().SetLevelUnlock(GetParam().unlocked);
  Open(GetParam().buttons);
  for (int level = 1; level <= GetParam().buttons; ++level) {
    SCOPED_TRACE(level);
    const bool open = level <= GetParam().open;
    EXPECT_EQ(ButtonOf(level).interactable, open);
    EXPECT_EQ(LockOf(level).ActiveSelf(), !open);
  }
}

// With 3 of 5 the boundary falls inside the screen. With 5 unlocked and 4 buttons, progress runs
// past the last button, and all four must open without reaching beyond the list.
INSTANTIATE_TEST_SUITE_P(Unlocked, LevelSelectionOpenTest,
                         testing::Values(OpenCase{1, 4, 1}, OpenCase{3, 5, 3}, OpenCase{5, 4, 4}),
                         [](const testing::TestParamInfo<OpenCase>& info) {
                           return "Level" + std::to_string(info.param.unlocked) + "Of" +
                                  std::to_string(info.param.buttons);
                         });

TEST_F(LevelSelectionTest, AnUnlockedLevelBelowOneReadsAsOneWithAWarning) {
  for (const int stored : {0, -3, std::numeric_limits<std::int32_t>::min()}) {
    SCOPED_TRACE(stored);
    game.Store().SetInt(game::keys::kLevelUnlock, stored);
    Open(3);
    EXPECT_TRUE(ButtonOf(1).interactable);
    EXPECT_FALSE(ButtonOf(2).interactable);
    // The text holds the stored number, so lines from earlier rounds are not counted; one opening
    // of the screen must log it once.
    EXPECT_EQ(game.Log().Count("Stored levelUnlock " + std::to_string(stored) +
                               " is below 1: it reads as 1, so level 1 stays open"),
              1);
  }
}

struct LockCase {
  const char* name;
  bool multipleLocks;
  std::vector<std::string> sprites;
  std::vector<std::string> lockedSprites;  // levels 2, 3, 4 with level 1 open
};

class LevelSelectionLockTest : public LevelSelectionTest,
                               public testing::WithParamInterface<LockCase> {};

TEST_P(LevelSelectionLockTest, LockedButtonsShowTheirLockSprite) {
  Open(4, [](LevelSelection& s) {
    s.multipleLocks = GetParam().multipleLocks;
    s.multipleLockSprite = GetParam().sprites;
  });
  const std::vector<std::string> shown{LockSpriteOf(2), LockSpriteOf(3), LockSpriteOf(4)};
  EXPECT_EQ(shown, GetParam().lockedSprites);
  EXPECT_EQ(LockSpriteOf(1), "");
}

// The list is indexed by level, and l1 belongs to level 1 even while that level is open: level 2
// shows l2, not l1. A list of two covers levels 1 and 2, so levels 3 and 4 take the common sprite,
// as they do when the list is empty or multipleLocks is off.
INSTANTIATE_TEST_SUITE_P(
    Sprites, LevelSelectionLockTest,
    testing::Values(
        LockCase{
            "CommonLock", false, {"l1", "l2", "l3", "l4"}, {kCommonLock, kCommonLock, kCommonLock}},
        LockCase{"OnePerButton", true, {"l1", "l2", "l3", "l4"}, {"l2", "l3", "l4"}},
        LockCase{
            "ShortListFallsBackToCommon", true, {"l1", "l2"}, {"l2", kCommonLock, kCommonLock}},
        LockCase{"EmptyList", true, {}, {kCommonLock, kCommonLock, kCommonLock}}),
    [](const testing::TestParamInfo<LockCase>& info) { return info.param.name; });

TEST_F(LevelSelectionTest, TheLastLevelChosenIsTheOneStored) {
  // Opens levels 1 and 2, so both presses below are accepted.
  Progress().SetLevelUnlock(2);
  Open(4);
  ButtonOf(2).Click();
  EXPECT_TRUE(Dialog().ActiveSelf());
  EXPECT_EQ(Progress().Level(), 2);
  ButtonOf(1).Click();
  EXPECT_EQ(Progress().Level(), 1);
  EXPECT_EQ(selection->mylevelselect, 1);
  // Choosing a level must also commit it, not just set it in memory.
  EXPECT_FALSE(game.Store().HasPendingChanges());
}

TEST_F(LevelSelectionTest, PlayStopsTheDialogShowsTheSpinnerAndLoadsAfterTwoSeconds) {
  Open(4);
  ButtonOf(1).Click();
  selection->playbutton();
  EXPECT_FALSE(Dialog().GetComponent<engine::Animator>()->Enabled());
  EXPECT_TRUE(LargeSpinnerShown());
  // The checks fall 1.9 s and 2.1 s after the press, either side of the 2 s delay.
  game.Seconds(1.9);
  EXPECT_EQ(Scene(), game::scene::kLevelSelection);
  game.Seconds(0.2);
  EXPECT_EQ(Scene(), game::scene::kLoading);
  EXPECT_EQ(Progress().Level(), 1);
}

TEST_F(LevelSelectionTest, TheTimedMissionStoresLevelNineWithoutUnlockingIt) {
  Open(4);
  selection->TDM();
  // Read before time advances, so the level must be stored at the press and not when the scene
  // changes. Level 9 lies beyond the four buttons and the unlocked level, yet the unlocked level
  // has to stay at 1.
  EXPECT_EQ(Progress().Level(), 9);
  EXPECT_EQ(Progress().LevelUnlock(), 1);
  // This exit shows no large spinner, unlike playbutton and btn_back.
  EXPECT_FALSE(LargeSpinnerShown());
  game.Seconds(0.9);
  EXPECT_EQ(Scene(), game::scene::kLevelSelection);
  game.Seconds(0.2);
  EXPECT_EQ(Scene(), game::scene::kLoading);
}

TEST_F(LevelSelectionTest, BackShowsTheSpinnerAndReturnsToTheMainMenuAfterOneSecond) {
  Open(4);
  selection->btn_back();
  EXPECT_TRUE(LargeSpinnerShown());
  // The checks fall 0.9 s and 1.1 s after the press, around the 1 s delay.
  game.Seconds(0.9);
  EXPECT_EQ(Scene(), game::scene::kLevelSelection);
  game.Seconds(0.2);
  EXPECT_EQ(Scene(), game::scene::kMainMenu);
}

}  // namespace
