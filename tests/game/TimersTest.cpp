// The level countdown: what it shows, when it wins the level and that frozen time holds it.

#include "game/Timers.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "GameTestEngine.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "game/SceneNames.h"
#include "game/StoreKeys.h"

namespace {

using game::GameManager;
using game::Timers;

// Play has to run before Shown or either reference is used, since the scene callback fills them.
// Without a manager, `manager` stays empty and must not be dereferenced.
class TimersTest : public testing::Test {
 protected:
  // A scene with a countdown of `seconds` and, when asked, the gameplay manager it reports to.
  void Play(std::int32_t seconds, bool withManager = true) {
    game.Engine().RegisterScene(
        game::scene::kGamePlay, [this, seconds, withManager](engine::Engine& e) {
          if (withManager) {
            manager = e.CreateObject("GameManager").AddComponent<GameManager>();
          }
          engine::Object& object = e.CreateObject("Timer");
          auto& countdown = object.AddComponent<Timers>();
          // Set while the scene is being built, so the countdown already has its start value when
          // its first frame runs.
          countdown.timess = seconds;
          countdown.Timess = e.CreateObject("Time", &object).AddComponent<engine::Text>();
          timer = countdown;
        });
    game.Engine().LoadScene(game::scene::kGamePlay);
  }

  const std::string& Shown() { return timer->Timess->text; }

  game::test::GameTestEngine game;
  engine::Ref<GameManager> manager;
  engine::Ref<Timers> timer;
};

TEST_F(TimersTest, ACountdownOfThreeShowsDownToMinusOneAndWinsOnlyThen) {
  Play(3);
  // Each value shown, with whether the level had been won by the frame it first appeared.
  std::vector<std::pair<std::string, bool>> shown;
  double wonAt = -1.0;
  // 360 frames have to reach past the win at four game seconds, with some left over to catch a
  // value below -1.
  for (int frame = 0; frame < 6 * 60; ++frame) {
    game.Frames(1);
    // Adds an entry only when the text changes, so a value shown for many frames is listed once,
    // paired with the win flag of its first frame.
    if (shown.empty() || shown.back().first != Shown()) {
      shown.emplace_back(Shown(), manager->isCompleted);
    }
    // The negative start value marks that no win has been seen yet, so only the first winning
    // frame sets the time.
    if (wonAt < 0.0 && manager->isCompleted) {
      wonAt = game.Engine().Time().Now();
    }
  }
  const std::vector<std::pair<std::string, bool>> expected = {
      {"3", false}, {"2", false}, {"1", false}, {"0", false}, {"-1", true}};
  EXPECT_EQ(shown, expected);
  // From 3 to -1 there are four steps of one second each, so zero is shown for a full second
  // before the win.
  EXPECT_NEAR(wonAt, 4.0, 0.1) << "game seconds from the start to the win";
  EXPECT_EQ(game.Log().Count("Level Complete Fun"), 1);
}

TEST_F(TimersTest, TheCountdownEndsWithTheWinAndStaysAtMinusOne) {
  Play(0);
  game.Seconds(1.5);
  ASSERT_TRUE(manager->isCompleted);
  manager->SetingBack();  // time runs again behind the level-complete panel
  // Five more seconds would bring five more steps if the countdown were still running, and a
  // second win would show up in the log count.
  game.Seconds(5.0);
  EXPECT_EQ(timer->timess, -1);
  EXPECT_EQ(Shown(), "-1");
  EXPECT_EQ(game.Log().Count("Level Complete Fun"), 1);
}

TEST_F(TimersTest, FrozenTimeHoldsTheCountdown) {
  Play(3);
  game.Seconds(1.5);
  // One step has been taken at 1.0 s, and half a second towards the next one has already passed.
  ASSERT_EQ(timer->timess, 2);
  game.Engine().Time().SetTimeScale(0.0f);
  game.Seconds(10.0);
  EXPECT_EQ(timer->timess, 2);
  EXPECT_EQ(Shown(), "2");
  game.Engine().Time().SetTimeScale(1.0f);
  // Frozen time adds nothing, so this makes 2.5 game seconds in total: the step at 2.0 s has
  // happened and the one at 3.0 s has not.
  game.Seconds(1.0);
  EXPECT_EQ(timer->timess, 1);
}

TEST_F(TimersTest, WithoutAGameplayManagerTheCountdownJustStops) {
  Play(1, false);
  // The steps from 1 to 0 and from 0 to -1 take two seconds, and the rest would reveal further
  // counting.
  game.Seconds(4.0);
  EXPECT_EQ(timer->timess, -1);
  EXPECT_EQ(Shown(), "-1");
}

// The whole timed level: the set-up switches level 9's countdown on and it wins the level.
TEST(TimedLevel, LevelNineIsWonAboutTwoMinutesAfterItStarts) {
  game::test::GameTestEngine game;
  game.Store().SetInt(game::keys::kLevel, 9);
  engine::Ref<GameManager> manager;
  engine::Ref<Timers> countdown;
  game.Engine().RegisterScene(game::scene::kGamePlay, [&](engine::Engine& e) {
    auto& setUp = e.CreateObject("LevelManager").AddComponent<game::LevelManager>();
    // The scene has no player object to place.
    setUp.respawnPlayer = false;
    for (int k = 1; k <= 10; ++k) {
      engine::Object& group = e.CreateObject("Level" + std::to_string(k));
      group.SetActive(false);
      setUp.Levels.emplace_back(group);
    }
    engine::Object& timer = e.CreateObject("Level9Timer");
    // Starts switched off, so the countdown can only run if the level set-up switches this object
    // on for level 9.
    timer.SetActive(false);
    countdown = timer.AddComponent<Timers>();
    setUp.Level9Timer = timer;
    manager = e.CreateObject("GameManager").AddComponent<GameManager>();
  });
  game.Engine().LoadScene(game::scene::kGamePlay);
  // At 120.5 s the display value is 0 but the level is still open. The step to -1, which wins,
  // falls within the next second.
  game.Seconds(120.5);
  EXPECT_FALSE(manager->isCompleted);
  EXPECT_EQ(countdown->timess, 0);
  game.Seconds(1.0);
  EXPECT_TRUE(manager->isCompleted);
}

}  // namespace
