// The daily chest: its countdown text, when it is ready (also with a clock set back or a stored
// time that does not read), and what opening it grants.

#include "menus/DailyReward.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "GameTestEngine.h"
#include "engine/core/Engine.h"
#include "engine/services/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/StoreKeys.h"
#include "menus/DeductionMoney.h"
#include "menus/MainMenuUI.h"

namespace menus {
namespace {

namespace keys = game::keys;

struct TextCase {
  float remaining;
  const char* text;
};

// GoogleTest picks this up to print the parameter, so a failing case reads like "4.5 s" and not as
// a dump of bytes.
void PrintTo(const TextCase& c, std::ostream* out) { *out << c.remaining << " s"; }

class CountdownText : public testing::TestWithParam<TextCase> {};

TEST_P(CountdownText, CountsWholeSecondsLikeAClock) {
  EXPECT_EQ(ChestCountdownText(GetParam().remaining), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Texts, CountdownText,
                         testing::Values(TextCase{3725.4f, "1h 02m 05s"},
                                         TextCase{3659.7f, "1h 00m 59s"},
                                         TextCase{5.0f, "0h 00m 05s"}, TextCase{4.5f, "0h 00m 04s"},
                                         TextCase{1.0f, "0h 00m 01s"}, TextCase{0.0f, "0h 00m 00s"},
                                         TextCase{-3.0f, "0h 00m 00s"},
                                         TextCase{86399.9f, "23h 59m 59s"},
                                         TextCase{36000.0f, "10h 00m 00s"}));

constexpr std::uint64_t kNow = 638'500'000'000'000'000;  // a day in 2024
constexpr std::uint64_t kTicksPerMs = 10'000;

// The daily bonus panel with its chest, over the main menu and the wallet.
class DailyRewardTest : public testing::Test {
 protected:
  // The clock is fixed, so the time left depends only on the ticks a test sets. The scene is
  // merely registered here and built on LoadScene, which lets a test change the store or
  // buttonStartsInteractable_ before it calls Enter.
  DailyRewardTest() {
    Clock().SetFixedTicks(kNow);
    run_.Engine().RegisterScene("MainMenu", [this](engine::Engine& engine) {
      auto& menu = engine.CreateObject("MainMenuUI").AddComponent<MainMenuUI>();
      menu.MainmenuPanel = engine.CreateObject("MainmenuPanel");
      engine::Object& bonus = engine.CreateObject("DaiyBonusPanel");
      menu.DaiyBonusPanel = bonus;
      engine.CreateObject("DeductionMoney").AddComponent<DeductionMoney>();
      // The chest and its label are children of the bonus panel, so closing that panel hides both.
      engine::Object& chest = engine.CreateObject("ChestClick", &bonus);
      chest.AddComponent<engine::Button>().interactable = buttonStartsInteractable_;
      auto& reward = chest.AddComponent<DailyReward>();
      reward.ChestTimer = engine.CreateObject("ChestTimer", &bonus).AddComponent<engine::Text>();
      // A text the countdown never produces: a label that reads "Ready!" must have been written by
      // the chest's own code.
      reward.ChestTimer->text = "Open me";
      chest_ = reward;
    });
  }

  engine::WallClock& Clock() { return run_.Engine().Get<engine::WallClock>(); }

  // Builds the scene and runs one frame, so the chest has set its button and label by the time a
  // test looks. chest_ is filled while the scene is built, so Interactable and Label may only be
  // called after this.
  DailyReward& Enter() {
    run_.Engine().LoadScene("MainMenu");
    run_.Frames(1);
    return *chest_;
  }

  bool Interactable() { return chest_->ChestButton->interactable; }
  std::string Label() { return chest_->ChestTimer->text; }

  game::test::GameTestEngine run_;
  engine::Ref<DailyReward> chest_;
  bool buttonStartsInteractable_ = true;
};

TEST_F(DailyRewardTest, AFreshStoreHasTheChestReadyAtOnce) {
  DailyReward& chest = Enter();
  // The scene does not wire ChestButton, so the chest has to find the button on its own object.
  EXPECT_EQ(chest.ChestButton.Get(), chest.GetObject().GetComponent<engine::Button>());
  // 0 stands for "never opened".
  EXPECT_EQ(chest.lastchestopen, 0u);
  EXPECT_TRUE(Interactable());
  EXPECT_EQ(Label(), "Ready!");
}

TEST_F(DailyRewardTest, AReadyChestWhoseButtonStartsLockedIsUnlockedOnTheFirstFrame) {
  buttonStartsInteractable_ = false;
  Enter();
  EXPECT_TRUE(Interactable());
  EXPECT_EQ(Label(), "Ready!");
}

TEST_F(DailyRewardTest, OpeningGrantsTheBonusStoresTheTimeAndReturnsToTheMainPanel) {
  DailyReward& chest = Enter();
  // Set to 50 so that the bonus shows as an addition: 50 + 100 = 150. The packs and grenades start
  // from nothing and end at one each.
  run_.Store().SetInt(keys::kScore, 50);
  chest.ChestClick();
  // The opening time is kept as the clock's ticks in decimal text, the form the later tests write
  // into the store themselves.
  EXPECT_EQ(run_.Store().GetString(keys::kLastChestOpen), std::to_string(kNow));
  EXPECT_FALSE(Interactable());
  EXPECT_EQ(run_.Store().GetInt(keys::kScore), 150);
  EXPECT_EQ(run_.Store().GetInt(keys::kGiveHealth), 1);
  EXPECT_EQ(run_.Store().GetInt(keys::kGrenade), 1);
  EXPECT_TRUE(MainMenuUI::instance->MainmenuPanel->ActiveSelf());
  EXPECT_FALSE(MainMenuUI::instance->DaiyBonusPanel->ActiveSelf());
}

TEST_F(DailyRewardTest, CountsDownTheWaitAndIsReadyOnlyPastZero) {
  DailyReward& chest = Enter();
  // Opening closes the bonus panel, and the label with it, so the panel is shown again before the
  // countdown is read.
  chest.ChestClick();
  MainMenuUI::instance->DailyBonusPan();  // the player comes back to watch the countdown
  run_.Frames(1);
  EXPECT_EQ(Label(), "0h 00m 05s");

  // 2.6 s of the 5 s wait are gone. The 2.4 s left round down to 02.
  Clock().SetFixedTicks(kNow + 2600 * kTicksPerMs);
  run_.Frames(1);
  EXPECT_EQ(Label(), "0h 00m 02s");  // 2.4 s left

  // Exactly the whole wait. The comparison is strict, so 0 s left still counts as waiting, and one
  // millisecond more tips it.
  Clock().SetFixedTicks(kNow + 5000 * kTicksPerMs);
  run_.Frames(1);
  EXPECT_FALSE(chest.isChestReady()) << "exactly 0 s left is not yet ready";
  EXPECT_FALSE(Interactable());
  EXPECT_EQ(Label(), "0h 00m 00s");

  Clock().SetFixedTicks(kNow + 5001 * kTicksPerMs);
  run_.Frames(1);
  EXPECT_TRUE(Interactable());
  EXPECT_EQ(Label(), "Ready!");
  // Four seconds further on, the label must neither count below zero nor start a new wait by
  // itself.
  Clock().SetFixedTicks(kNow + 9000 * kTicksPerMs);
  run_.Frames(3);
  EXPECT_EQ(Label(), "Ready!") << "the label waits for the chest to be opened";
}

TEST_F(DailyRewardTest, AnOpeningStoredInAnEarlierRunLocksTheChestOnArrival) {
  // Opened 1000 ms before the fixed clock, which leaves 4 s of the 5 s wait.
  run_.Store().SetString(keys::kLastChestOpen, std::to_string(kNow - 1000 * kTicksPerMs));
  Enter();
  EXPECT_FALSE(Interactable());
  EXPECT_EQ(Label(), "0h 00m 04s");
}

TEST_F(DailyRewardTest, AClockSetBackBeforeTheLastOpeningMakesTheChestReady) {
  // One hour ahead of the clock, as 3600 * 1000 is the number of milliseconds. The player must not
  // have to sit out that hour on top of the wait.
  run_.Store().SetString(keys::kLastChestOpen, std::to_string(kNow + 3600 * 1000 * kTicksPerMs));
  Enter();
  EXPECT_TRUE(Interactable());
  EXPECT_EQ(Label(), "Ready!");
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one from DailyRewardTest.
class UnreadableOpening : public DailyRewardTest,
                          public testing::WithParamInterface<const char*> {};

TEST_P(UnreadableOpening, CountsAsNeverOpened) {
  run_.Store().SetString(keys::kLastChestOpen, GetParam());
  DailyReward& chest = Enter();
  EXPECT_EQ(chest.lastchestopen, 0u);
  EXPECT_TRUE(Interactable());
  EXPECT_EQ(Label(), "Ready!");
}

// Only plain digits count as a time. Three of the texts hold the digits of kNow with a sign, a
// space or a letter added: a lenient reader would take them as an opening just now and lock the
// chest. The last one is too large for 64 bits.
INSTANTIATE_TEST_SUITE_P(Texts, UnreadableOpening,
                         testing::Values("", "yesterday", "-5", "+638500000000000000",
                                         "638500000000000000x", " 638500000000000000",
                                         "99999999999999999999999"));

}  // namespace
}  // namespace menus
