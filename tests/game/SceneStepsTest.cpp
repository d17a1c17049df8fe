// The splash and loading scenes: the two automatic steps on the way into play.

#include <gtest/gtest.h>

#include <string>

#include "GameTestEngine.h"
#include "engine/core/Engine.h"
#include "engine/services/BusyIndicator.h"
#include "game/LoadingScene.h"
#include "game/SceneNames.h"
#include "game/SplashScene.h"

namespace {

// Notes whether the large spinner is up during the frame it runs in.
struct SpinnerProbe : engine::Behaviour<SpinnerProbe> {
  static void Describe(engine::TypeBuilder<SpinnerProbe>& type) { type.Name("SpinnerProbe"); }
  // Static, so the result can still be read after a scene change has removed the probe's own
  // scene.
  static inline bool sawLargeSpinner = false;
  void Update() override {
    // When no overlay is found the flag keeps its last value, so it records the latest overlay
    // seen and does not fall back to false by itself.
    for (engine::Object* root : GetEngine().RootObjects()) {
      if (auto* overlay = root->GetComponent<engine::BusyOverlay>()) {
        sawLargeSpinner = !root->IsDestroyQueued() && overlay->style == "Large";
      }
    }
  }
};

class SceneStepsTest : public testing::Test {
 protected:
  SceneStepsTest() {
    // The flag is shared by all tests in the process; without this reset a sighting in one test
    // could satisfy the next.
    SpinnerProbe::sawLargeSpinner = false;
    for (const char* name : {game::scene::kMainMenu, game::scene::kGamePlay}) {
      // The destinations hold one plain object each, so nothing in them moves on to a further
      // scene.
      game.Engine().RegisterScene(name, [name](engine::Engine& e) { e.CreateObject(name); });
    }
    game.Engine().RegisterScene(game::scene::kSplash, [](engine::Engine& e) {
      e.CreateObject("Splash").AddComponent<game::SplashScene>();
      e.CreateObject("Probe").AddComponent<SpinnerProbe>();
    });
    game.Engine().RegisterScene(game::scene::kLoading, [](engine::Engine& e) {
      e.CreateObject("Loading").AddComponent<game::LoadingScene>();
      e.CreateObject("Probe").AddComponent<SpinnerProbe>();
    });
  }

  const std::string& Scene() { return game.Engine().ActiveScene(); }

  game::test::GameTestEngine game;
};

TEST_F(SceneStepsTest, TheSplashShowsTheSpinnerAndOpensTheMainMenuAfterThreeSeconds) {
  game.Engine().LoadScene(game::scene::kSplash);
  game.Frames(1);
  EXPECT_TRUE(SpinnerProbe::sawLargeSpinner);
  // The frame above plus 2.9 s stays short of the 3 s delay, and 0.2 s more passes it.
  game.Seconds(2.9);
  EXPECT_EQ(Scene(), game::scene::kSplash);
  game.Seconds(0.2);
  EXPECT_EQ(Scene(), game::scene::kMainMenu);
  // The spinner must not outlive the splash and cover the main menu.
  EXPECT_FALSE(game.Engine().Get<engine::BusyIndicator>().IsShown());
}

TEST_F(SceneStepsTest, TheLoadingSceneLetsTimeRunAndOpensGamePlayAtOnce) {
  // Time is stopped on arrival, as a paused game would leave it; the scene must open play
  // regardless and set the scale back to 1.
  game.Engine().Time().SetTimeScale(0.0f);
  game.Engine().LoadScene(game::scene::kLoading);
  game.Frames(1);
  // By now GamePlay is already active, so the spinner can be confirmed just through what the probe
  // noted during that single frame.
  EXPECT_TRUE(SpinnerProbe::sawLargeSpinner);
  EXPECT_EQ(Scene(), game::scene::kGamePlay);
  EXPECT_EQ(game.Engine().Time().TimeScale(), 1.0f);
}

}  // namespace
