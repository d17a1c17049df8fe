/*
 * Checks the count of animals left: what text it shows after each kill, and when reaching zero
 * completes the level. The KillTally tests load a scene with one tally, lower its count through
 * the static instance and step frames, because text and completion follow only when frames run.
 * The remaining tests put two tallies under separate groups and check which of them becomes that
 * instance.
 */
#include "game/EnemyLeft.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "GameTestEngine.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/Statistics.h"

namespace {

using game::EnemyLeft;

// A level with a manager, the read-outs and one tally; kills are reported the way a dying
// animal does, through the live tally.
class KillTally : public ::testing::Test {
 protected:
  // Runs one frame after loading, so the read-outs are filled when a test first looks. That frame
  // also sees a total of 0 and begins the countdown.
  void Load(std::int32_t total, bool withManager = true) {
    game_.Engine().RegisterScene("T", [this, total, withManager](engine::Engine& engine) {
      if (withManager) {
        manager_ = &engine.CreateObject("Manager").AddComponent<game::GameManager>();
      }
      engine::Object& readOuts = engine.CreateObject("ReadOuts");
      auto& statistics = readOuts.AddComponent<game::Statistics>();
      totalShown_ = &engine.CreateObject("Total", &readOuts).AddComponent<engine::Text>();
      statistics.TotalEnemiess = totalShown_;
      engine::Object& tallyObject = engine.CreateObject("Tally");
      auto& tally = tallyObject.AddComponent<EnemyLeft>();
      tally.enterTotalEnimes = total;
      leftShown_ = &engine.CreateObject("Left", &tallyObject).AddComponent<engine::Text>();
      tally.finalEnemyShowText = leftShown_;
    });
    game_.Engine().LoadScene("T");
    game_.Frames(1);
  }

  // Lowers the count and nothing else, and needs a registered tally. Two calls without a frame
  // between them reach the tally as one change.
  static void Kill() { EnemyLeft::instance->myenemiesleft -= 1; }

  // Not to be called after loading without a manager, as the reference is then empty.
  bool Completed() const { return manager_->isCompleted; }

  // A countdown begun in the last frame completes the level 2 s of game time later, not before.
  void ExpectCompletionTwoSecondsLater() {
    // At 60 frames a second 2 s take 120 frames. Checking after 118 and again after 122 leaves a
    // little room for rounding and for the frame the countdown began in.
    game_.Frames(118);
    EXPECT_FALSE(Completed()) << "completed before 2 s of game time";
    game_.Frames(4);
    EXPECT_TRUE(Completed());
    EXPECT_EQ(game_.Log().Count("Level Complete Fun"), 1);
  }

  // Declared first so that it is destroyed last, after the references to its objects.
  game::test::GameTestEngine game_;
  engine::Ref<game::GameManager> manager_;
  engine::Ref<engine::Text> totalShown_;
  engine::Ref<engine::Text> leftShown_;
};

TEST_F(KillTally, TenKillsCountDownToZeroAndCompleteTwoSecondsAfterTheLast) {
  Load(10);
  EXPECT_EQ(totalShown_->text, "10");
  EXPECT_EQ(leftShown_->text, "10/10");
  for (int left = 9; left >= 0; --left) {
    EXPECT_FALSE(Completed());
    Kill();
    game_.Frames(1);
    EXPECT_EQ(leftShown_->text, std::to_string(left) + "/10");
  }
  // The last pass of the loop already ran the frame that saw zero, so the countdown is under way.
  ExpectCompletionTwoSecondsLater();
  EXPECT_EQ(leftShown_->text, "0/10");
}

TEST_F(KillTally, AKillPastTheTotalIsShownAsZeroAndTheLevelStillCompletes) {
  Load(10);
  for (int kill = 1; kill <= 9; ++kill) {
    Kill();
    game_.Frames(1);
  }
  // Nine kills left 1. Two more within one frame take the count to -1, which that frame must bring
  // back to 0.
  Kill();
  Kill();
  game_.Frames(1);
  EXPECT_EQ(leftShown_->text, "0/10");
  EXPECT_EQ(EnemyLeft::instance->myenemiesleft, 0);
  // The clamped count starts the countdown on the following frame.
  game_.Frames(1);
  ExpectCompletionTwoSecondsLater();
}

TEST_F(KillTally, PausedRightAfterTheLastKillTheLevelCompletesTwoSecondsAfterPlayResumes) {
  Load(1);
  Kill();
  // Time stops before any frame has seen the zero count, so none of the 2 s can pass until the
  // scale is 1 again.
  game_.Engine().Time().SetTimeScale(0.0f);
  game_.Frames(1);
  // Taken after the first frozen frame as the baseline: a tally that began a countdown on each
  // frame spent at zero would raise it.
  const std::size_t waiting = game_.Engine().Routines().Count();
  game_.Seconds(30);
  EXPECT_FALSE(Completed());
  EXPECT_EQ(game_.Engine().Routines().Count(), waiting)
      << "frozen frames must not pile up countdowns";
  game_.Engine().Time().SetTimeScale(1.0f);
  ExpectCompletionTwoSecondsLater();
}

TEST_F(KillTally, ALevelWithNoAnimalsToKillCompletesTwoSecondsAfterItStarts) {
  Load(0);
  EXPECT_EQ(leftShown_->text, "0/0");
  ExpectCompletionTwoSecondsLater();
}

TEST_F(KillTally, WithoutAManagerTheCountdownEndsWithoutCompletingAnything) {
  Load(0, false);
  // 3 s outlast the countdown. There is no manager to ask, so the log has to show that nothing was
  // completed.
  game_.Seconds(3);
  EXPECT_FALSE(game_.Log().Contains("Level Complete"));
}

// Every level keeps its tally under its own group, and only the played level's group is on.
struct TwoLevels {
  std::array<engine::Ref<engine::Object>, 2> groups;
  std::array<engine::Ref<EnemyLeft>, 2> tallies;
  std::array<engine::Ref<engine::Text>, 2> shown;
};

// The scene builder writes into a local by reference, so LoadScene has to run it before this
// function returns. No frame is run here; the caller decides when.
TwoLevels LoadTwoLevels(game::test::GameTestEngine& game, std::array<bool, 2> groupOn) {
  TwoLevels levels;
  game.Engine().RegisterScene("T", [&levels, groupOn](engine::Engine& engine) {
    for (std::size_t k = 0; k < 2; ++k) {
      engine::Object& group = engine.CreateObject("Level" + std::to_string(k + 1));
      // Switched before the tally is added, so a tally in an inactive group is not under an active
      // one even briefly.
      group.SetActive(groupOn[k]);
      engine::Object& tallyObject = engine.CreateObject("Tally", &group);
      auto& tally = tallyObject.AddComponent<EnemyLeft>();
      // Totals of 5 and 6 let the shown text tell the two tallies apart.
      tally.enterTotalEnimes = static_cast<std::int32_t>(5 + k);
      auto& shown = engine.CreateObject("Left", &tallyObject).AddComponent<engine::Text>();
      tally.finalEnemyShowText = shown;
      levels.groups[k] = group;
      levels.tallies[k] = tally;
      levels.shown[k] = shown;
    }
  });
  game.Engine().LoadScene("T");
  return levels;
}

TEST(KillTallyOfTheLevelPlayed, OnlyTheTallyUnderTheActiveGroupRegisters) {
  // Trying both groups rules out that creation order decides which tally registers.
  for (const std::size_t active : {0u, 1u}) {
    SCOPED_TRACE("active group " + std::to_string(active + 1));
    game::test::GameTestEngine game;
    TwoLevels levels = LoadTwoLevels(game, {active == 0, active == 1});
    game.Frames(2);
    EXPECT_EQ(EnemyLeft::instance, levels.tallies[active]);
    EXPECT_EQ(levels.shown[1 - active]->text, "") << "a tally of another level ran";
  }
}

TEST(KillTallyOfTheLevelPlayed, SwitchingALevelGroupOnRegistersItsTally) {
  game::test::GameTestEngine game;
  TwoLevels levels = LoadTwoLevels(game, {false, false});
  game.Frames(1);
  EXPECT_FALSE(EnemyLeft::instance);
  levels.groups[1]->SetActive(true);
  // Registration has to happen within SetActive, before a frame runs; the text below does need a
  // frame.
  EXPECT_EQ(EnemyLeft::instance, levels.tallies[1]);
  game.Frames(1);
  EXPECT_EQ(levels.shown[1]->text, "6/6");
}

}  // namespace
