// The main menu on arrival (pointer, sound and clock back to menu state, the visit counter) and
// its play button.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "GameTestEngine.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/services/Cursor.h"
#include "game/SceneNames.h"
#include "game/StoreKeys.h"
#include "menus/MainMenuUI.h"

namespace menus {
namespace {

// The name under which the fixture registers a clip of 0.2 s and which the scene gives to the menu
// as BtnClickClip. The two must agree for the click to play.
constexpr const char* kClick = "click";

class MainMenuUITest : public testing::Test {
 protected:
  MainMenuUITest() {
    // Drops a menu left in the static instance by an earlier test.
    MainMenuUI::instance = nullptr;
    run_.Engine().Get<engine::Audio>().RegisterClip(kClick, 0.2);
    run_.Engine().RegisterScene(game::scene::kMainMenu, [](engine::Engine& engine) {
      engine.CreateObject("MainMenuUI").AddComponent<MainMenuUI>().BtnClickClip = kClick;
    });
    run_.Engine().RegisterScene(game::scene::kLevelSelection,
                                [](engine::Engine& engine) { engine.CreateObject("Levels"); });
  }

  /// Enters the menu scene once and returns its controller.
  MainMenuUI& Enter() {
    // Each call counts as one visit to the menu, so a test that needs a certain stored count sets
    // it before this.
    run_.Engine().LoadScene(game::scene::kMainMenu);
    run_.Frames(1);
    return *MainMenuUI::instance;
  }

  game::test::GameTestEngine run_;
};

TEST_F(MainMenuUITest, ArrivalFreesThePointerAndUndoesAPauseLeftByPlay) {
  engine::Engine& engine = run_.Engine();
  // Leaves the engine as a paused level would: pointer locked, sound paused and time stopped. The
  // menu has to undo all three on arrival, even though the time scale is still 0 when its first
  // frame begins.
  engine.Get<engine::Cursor>().SetLocked(true);
  engine.Get<engine::Audio>().SetPaused(true);
  engine.Time().SetTimeScale(0);

  MainMenuUI& menu = Enter();
  EXPECT_FALSE(engine.Get<engine::Cursor>().IsLocked());
  EXPECT_FALSE(engine.Get<engine::Audio>().IsPaused());
  EXPECT_EQ(engine.Time().TimeScale(), 1.0f);
  // The scene does not wire srcBtnClick, so the menu must provide it, on its own object. ASSERT
  // ends the test here if it is empty, since the next line dereferences it.
  ASSERT_TRUE(menu.srcBtnClick);
  EXPECT_EQ(&menu.srcBtnClick->GetObject(), &menu.GetObject());
}

TEST_F(MainMenuUITest, FirstEntryOnAFreshStoreCountsTheSecondVisit) {
  Enter();
  // Without a stored count the menu starts from 1, so the first entry already stores 2.
  EXPECT_EQ(run_.Store().GetInt(game::keys::kRateUs), 2);
  EXPECT_FALSE(run_.Store().HasPendingChanges()) << "the count is committed at once";
  EXPECT_EQ(run_.Log().Count("2"), 1);
  EXPECT_EQ(run_.Log().Count("in rateus"), 0);
}

TEST_F(MainMenuUITest, TheSeventhEntryIsTheFirstToLogInRateus) {
  // Entry n stores n + 1, so the seventh is the first to reach 8, the count that logs the line.
  // The scene is loaded anew each time while the store carries the count along.
  for (int entry = 1; entry <= 7; ++entry) {
    Enter();
    EXPECT_EQ(run_.Log().Count("in rateus"), entry == 7 ? 1 : 0) << "entry " << entry;
  }
  EXPECT_EQ(run_.Store().GetInt(game::keys::kRateUs), 8);
  EXPECT_EQ(run_.Log().Count("8"), 1);
}

// The count stored before one entry, the count expected after it, and whether that entry logs "in
// rateus".
struct VisitCase {
  const char* name;
  std::int32_t stored;
  std::int32_t counted;
  bool rateUsLine;
};

void PrintTo(const VisitCase& c, std::ostream* out) { *out << c.name; }

class MainMenuVisitTest : public MainMenuUITest, public testing::WithParamInterface<VisitCase> {};

TEST_P(MainMenuVisitTest, CountsOneMoreVisitAndMarksEveryEighth) {
  const VisitCase& c = GetParam();
  run_.Store().SetInt(game::keys::kRateUs, c.stored);
  Enter();
  EXPECT_EQ(run_.Store().GetInt(game::keys::kRateUs), c.counted);
  EXPECT_EQ(run_.Log().Count(std::to_string(c.counted)), 1);
  EXPECT_EQ(run_.Log().Count("in rateus"), c.rateUsLine ? 1 : 0);
}

// The new count decides, not the stored one: 15 becomes 16, a multiple of 8, and logs the line,
// while 16 becomes 17 and does not. The largest count wraps to the smallest, -2147483648, which is
// again a multiple of 8 and so logs it too.
INSTANTIATE_TEST_SUITE_P(
    Counts, MainMenuVisitTest,
    testing::Values(VisitCase{"Sixteenth", 15, 16, true}, VisitCase{"Seventeenth", 16, 17, false},
                    VisitCase{"TwentyThird", 22, 23, false},
                    VisitCase{"PastTheLargestCount", std::numeric_limits<std::int32_t>::max(),
                              std::numeric_limits<std::int32_t>::min(), true}),
    [](const testing::TestParamInfo<VisitCase>& info) { return info.param.name; });

TEST_F(MainMenuUITest, PlaySoundPlaysTheClickClip) {
  MainMenuUI& menu = Enter();
  menu.PlaySound();
  EXPECT_EQ(menu.srcBtnClick->clip, kClick);
  EXPECT_TRUE(menu.srcBtnClick->IsPlaying());
}

TEST_F(MainMenuUITest, PlayClicksAndGoesToTheLevelSelectionAtTheEndOfTheFrame) {
  MainMenuUI& menu = Enter();
  bool clicked = false;
  bool stillInMenu = false;
  // Pressed during a frame, as the event system presses buttons.
  run_.Engine().Post([&] {
    menu.btn_Play();
    clicked = menu.srcBtnClick->IsPlaying() && menu.srcBtnClick->clip == kClick;
    // Asked right after the press: the scene change waits for the end of the frame, so the menu
    // and its click sound are still there at this point.
    stillInMenu = run_.Engine().ActiveScene() == game::scene::kMainMenu;
  });
  run_.Frames(1);
  EXPECT_TRUE(clicked);
  EXPECT_TRUE(stillInMenu);
  EXPECT_EQ(run_.Engine().ActiveScene(), game::scene::kLevelSelection);
  // The reference turns empty once the menu's scene is gone, so code that tests the instance first
  // does not reach a destroyed menu.
  EXPECT_FALSE(MainMenuUI::instance);
}

}  // namespace
}  // namespace menus
