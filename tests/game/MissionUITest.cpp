// The briefing panel freezes play while it is open.

#include "game/MissionUI.h"

#include <gtest/gtest.h>

#include "GameTestEngine.h"
#include "engine/core/Engine.h"
#include "game/SceneNames.h"

namespace {

using game::MissionUI;

// The time scale play had before the briefing opened: running, or paused.
class MissionUITest : public testing::TestWithParam<float> {
 protected:
  // Loads the scene and runs one frame, so the component is in place and briefing is set before a
  // test body changes the time scale.
  MissionUITest() {
    game.Engine().RegisterScene(game::scene::kGamePlay, [this](engine::Engine& e) {
      engine::Object& canvas = e.CreateObject("Canvas");
      auto& ui = canvas.AddComponent<MissionUI>();
      engine::Object& panel = e.CreateObject("PanelMission", &canvas);
      panel.SetActive(false);
      ui.panelMission = panel;
      briefing = ui;
    });
    game.Engine().LoadScene(game::scene::kGamePlay);
    game.Frames(1);
  }

  engine::GameTime& Time() { return game.Engine().Time(); }

  game::test::GameTestEngine game;
  engine::Ref<MissionUI> briefing;
};

// Closing sets the scale to 1 and does not restore the earlier one: in the 0 case play was paused
// before the panel opened, and it still runs afterwards.
TEST_P(MissionUITest, OpeningFreezesTimeAndClosingLetsItRun) {
  Time().SetTimeScale(GetParam());
  briefing->btnOpenBriefing();
  EXPECT_TRUE(briefing->panelMission->ActiveSelf());
  const double openedAt = Time().Now();
  game.Seconds(1.0);
  // Exact equality is right here, because stopped time adds nothing to the clock, however many
  // frames pass.
  EXPECT_EQ(Time().Now(), openedAt);

  briefing->btnCloseBriefing();
  EXPECT_FALSE(briefing->panelMission->ActiveSelf());
  EXPECT_EQ(Time().TimeScale(), 1.0f);
  game.Seconds(1.0);
  // Leaves a margin of 0.1 s, so the check does not hang on how the second divides into frames.
  EXPECT_GT(Time().Now(), openedAt + 0.9);
}

INSTANTIATE_TEST_SUITE_P(Before, MissionUITest, testing::Values(1.0f, 0.0f),
                         [](const testing::TestParamInfo<float>& info) {
                           return info.param > 0.0f ? "Play" : "Pause";
                         });

}  // namespace
