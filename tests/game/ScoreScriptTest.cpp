/*
 * Drives the kill reward through a headless engine and checks the coin balance at three places:
 * the key-value store, the reward's own text and the three coin texts of the statistics read-outs.
 * Load seeds the store, builds the scene and runs a frame, so it has to come before any use of
 * ScoreScript::instance or of the fixture's text references. A test then pays out through the
 * instance, reads the store at once, and runs one more frame before it looks at the texts. Rewards
 * are random, so the checks use ranges or many repetitions instead of exact sums.
 */
#include "game/ScoreScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "GameTestEngine.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/Statistics.h"
#include "game/StoreKeys.h"

namespace {

using game::ScoreScript;

constexpr std::int32_t kMaxBalance = std::numeric_limits<std::int32_t>::max();

// A reward keeper with `rewards` reward objects (switched off) and a balance display.
class KillReward : public ::testing::Test {
 protected:
  // The balance goes into the store before the scene loads, and the closing frame lets the
  // displays pick it up, so a test may call ExpectShown straight after Load.
  void Load(std::int32_t balance, int rewards = 3) {
    game_.Store().SetInt(game::keys::kScore, balance);
    game_.Engine().RegisterScene("T", [this, rewards](engine::Engine& engine) {
      engine::Object& keeper = engine.CreateObject("Reward");
      auto& reward = keeper.AddComponent<ScoreScript>();
      for (int k = 0; k < rewards; ++k) {
        engine::Object& shown = engine.CreateObject("Reward" + std::to_string(k), &keeper);
        shown.SetActive(false);
        reward.scoreobjects.emplace_back(shown);
      }
      balanceShown_ = &engine.CreateObject("Balance", &keeper).AddComponent<engine::Text>();
      reward.textScore = balanceShown_;
      engine::Object& readOuts = engine.CreateObject("ReadOuts");
      auto& statistics = readOuts.AddComponent<game::Statistics>();
      // The reference is both handed to Statistics and kept by the fixture, so ExpectShown can
      // read the same three texts without going through the component.
      for (auto* display : {&statistics.scores, &statistics.scores1, &statistics.scores2}) {
        *display = engine.CreateObject("Coins", &readOuts).AddComponent<engine::Text>();
        readOutsShown_.push_back(*display);
      }
    });
    game_.Engine().LoadScene("T");
    game_.Frames(1);
  }

  std::int32_t Balance() { return game_.Store().GetInt(game::keys::kScore); }

  // Indices of the reward objects switched on.
  static std::vector<std::size_t> Shown() {
    std::vector<std::size_t> on;
    const auto& objects = ScoreScript::instance->scoreobjects;
    for (std::size_t k = 0; k < objects.size(); ++k) {
      if (objects[k]->ActiveSelf()) {
        on.push_back(k);
      }
    }
    return on;
  }

  // Every read-out of the balance shows `balance`.
  void ExpectShown(std::int32_t balance) {
    EXPECT_EQ(balanceShown_->text, std::to_string(balance));
    for (const auto& display : readOutsShown_) {
      EXPECT_EQ(display->text, std::to_string(balance));
    }
  }

  game::test::GameTestEngine game_;
  engine::Ref<engine::Text> balanceShown_;
  std::vector<engine::Ref<engine::Text>> readOutsShown_;
};

TEST_F(KillReward, AKillOnABalanceOf500LeavesBetween600And699OnStoreAndDisplay) {
  Load(500);
  ExpectShown(500);
  ScoreScript::instance->NewRandomObject();
  // The smallest reward gives 500 + 100 = 600 and the largest 500 + 199 = 699.
  EXPECT_GE(Balance(), 600);
  EXPECT_LE(Balance(), 699);
  EXPECT_EQ(ScoreScript::instance->currentscore, 0);
  // The store changes within the call, but the texts are only expected to follow on the next
  // frame.
  game_.Frames(1);
  ExpectShown(Balance());
}

TEST_F(KillReward, EveryKillPaysBetween100And199CoinsBothEndsIncluded) {
  Load(0);
  // Starting at the opposite extremes makes the first payout replace both values.
  std::int32_t fewest = kMaxBalance;
  std::int32_t most = 0;
  // If the 100 amounts are equally likely, the chance of missing a given end in 2000 draws is
  // 0.99^2000, about two in a billion. The total is at most 2000 * 199 = 398000, so the upper
  // limit of the balance never distorts a difference.
  for (int kill = 0; kill < 2000; ++kill) {
    const std::int32_t before = Balance();
    ScoreScript::instance->Coinsadd();
    fewest = std::min(fewest, Balance() - before);
    most = std::max(most, Balance() - before);
  }
  EXPECT_EQ(fewest, 100);
  EXPECT_EQ(most, 199);
}

TEST_F(KillReward, ABalanceNearTheTopStopsThereInsteadOfTurningNegative) {
  struct Case {
    std::int32_t balance;
    std::int32_t lowest;  // after one kill
  };
  // With 50 left to the limit even the smallest reward overshoots, and with 100 left it lands
  // exactly on it. From 2,000,000,000 there is room for 147,483,647 more, so the full reward is
  // paid and the lowest result is 100 higher.
  const Case cases[] = {
      {kMaxBalance - 50, kMaxBalance},
      {kMaxBalance - 100, kMaxBalance},
      {kMaxBalance, kMaxBalance},
      {2'000'000'000, 2'000'000'100},
  };
  Load(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.balance);
    game_.Store().SetInt(game::keys::kScore, c.balance);
    game_.Frames(1);
    ScoreScript::instance->NewRandomObject();
    EXPECT_GE(Balance(), c.lowest);
    EXPECT_LE(Balance(), kMaxBalance);
    game_.Frames(1);
    ExpectShown(Balance());
  }
}

TEST_F(KillReward, EachKillShowsExactlyOneRewardObjectAndEveryOneComesUp) {
  Load(0);
  std::set<std::size_t> seen;
  // With three objects drawn evenly, the chance that a given one stays unseen for 60 kills is
  // (2/3)^60, far below one in a billion.
  for (int kill = 0; kill < 60; ++kill) {
    ScoreScript::instance->NewRandomObject();
    const std::vector<std::size_t> shown = Shown();
    // Has to stop the test on failure, because front() on an empty vector is undefined.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.front(), static_cast<std::size_t>(ScoreScript::instance->curentindex));
    seen.insert(shown.front());
  }
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(KillReward, WithoutRewardObjectsKillsStillPayAndWarnOnce) {
  Load(500, 0);
  ScoreScript::instance->NewRandomObject();
  ScoreScript::instance->NewRandomObject();
  // Two kills add between 200 and 398 coins to the 500.
  EXPECT_GE(Balance(), 700);
  EXPECT_LE(Balance(), 898);
  const auto& lines = game_.Log().Lines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const engine::LogLine& line) {
                            return line.level == engine::LogLevel::Warning &&
                                   line.text.find("ScoreScript") != std::string::npos;
                          }),
            1);
}

TEST_F(KillReward, CoinsStoredElsewhereSinceTheLastFrameAreNotWrittenOver) {
  Load(500);
  // No frame runs between this write and the kill. A payout based on the 500 seen last frame would
  // store 600 to 699 and lose the other coins, so 1100 to 1199 shows that the store is read again
  // when paying.
  game_.Store().SetInt(game::keys::kScore, 1000);
  ScoreScript::instance->NewRandomObject();
  EXPECT_GE(Balance(), 1100);
  EXPECT_LE(Balance(), 1199);
}

}  // namespace
