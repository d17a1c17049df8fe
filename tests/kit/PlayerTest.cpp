// The player's death rule, its read-outs and the health packs.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "KitScene.h"
#include "engine/ui/Text.h"
#include "kit/LevelEnd.h"

namespace kittest {
namespace {

class CountingLevelEnd : public engine::Behaviour<CountingLevelEnd>, public kit::LevelEnd {
 public:
  static void Describe(engine::TypeBuilder<CountingLevelEnd>& type) { type.Name("LevelEnd"); }
  void Start() override { kit::LevelEnd::Register(*this); }
  void GameOver() override { ++calls; }
  bool PlayIsLive() const override { return live; }
  int calls = 0;
  bool live = true;
};

TEST(PlayerDeath, OneHitPointLeftLosesTheLevelAndALittleMoreDoesNot) {
  struct Case {
    float hitPoints;
    bool lost;
  };
  // 1.0 already loses and 1.01 does not, which pins the limit from both sides. -30 shows that a
  // lost player's value is brought up to 0 and not left negative.
  for (const Case c : {Case{1.0f, true}, Case{1.01f, false}, Case{-30.0f, true}}) {
    KitScene scene;
    auto& level = scene.Engine().CreateObject("GameManager").AddComponent<CountingLevelEnd>();
    scene.Frames(1);
    scene.fps->hitPoints = c.hitPoints;
    // Two frames give two calls: the rule is tested again on each frame and has no memory of
    // having fired.
    scene.Frames(2);
    EXPECT_EQ(level.calls, c.lost ? 2 : 0) << c.hitPoints << ": every frame while it holds";
    EXPECT_FLOAT_EQ(scene.fps->hitPoints, c.lost ? 0.0f : c.hitPoints) << c.hitPoints;
  }
}

TEST(PlayerReadouts, ShowPacksAndHitPointsRoundedHalfToEven) {
  KitScene scene;
  auto& packs = scene.Engine().CreateObject("TotalHealthLefts").AddComponent<engine::Text>();
  auto& health = scene.Engine().CreateObject("HealthText").AddComponent<engine::Text>();
  scene.fps->TotalHealthLefts = packs;
  scene.fps->HealthText = health;
  scene.Game().Store().SetInt("GiveHealth", 7);
  // A half goes to the even neighbour: 2.5 shows "2" where rounding up would show "3", and 3.5
  // shows "4". 42.4 and 99.6 simply go to the nearest whole number.
  for (const auto& [points, shown] : {std::pair{2.5f, "2"}, std::pair{3.5f, "4"},
                                      std::pair{42.4f, "42"}, std::pair{99.6f, "100"}}) {
    scene.fps->hitPoints = points;
    scene.Frames(1);
    EXPECT_EQ(health.text, shown) << points;
  }
  EXPECT_EQ(packs.text, "7");
}

TEST(PlayerHealthPack, RestoresTheStartingHitPointsForOnePackWhenHurt) {
  struct Case {
    float hitPoints;
    std::int32_t packs;
    float after;
    std::int32_t packsAfter;
  };
  // At full health no pack is used. 40 with two packs goes to 100 and leaves one, 40 without packs
  // stays, and missing a single point is enough to use a pack.
  for (const Case c : {Case{100.0f, 3, 100.0f, 3}, Case{40.0f, 2, 100.0f, 1},
                       Case{40.0f, 0, 40.0f, 0}, Case{99.0f, 1, 100.0f, 0}}) {
    KitScene scene;
    scene.Frames(1);
    EXPECT_FLOAT_EQ(scene.fps->TemporaryHealth, 100.0f);
    // Set apart from the starting 100, so that a refill up to maximumHitPoints would show as 250
    // and fail.
    scene.fps->maximumHitPoints = 250.0f;
    scene.fps->hitPoints = c.hitPoints;
    scene.Game().Store().SetInt("GiveHealth", c.packs);
    scene.fps->GiveHealth();
    EXPECT_FLOAT_EQ(scene.fps->hitPoints, c.after) << c.hitPoints << " with " << c.packs;
    EXPECT_EQ(scene.Game().Store().GetInt("GiveHealth"), c.packsAfter)
        << c.hitPoints << " with " << c.packs;
  }
}

TEST(PlayerInputBehindPanels, NothingThePlayerDoesReachesAHuntThatIsNotLive) {
  for (const bool live : {true, false}) {
    KitScene scene;
    auto& level = scene.Engine().CreateObject("GameManager").AddComponent<CountingLevelEnd>();
    scene.Frames(1);
    level.live = live;
    scene.fps->hitPoints = 40.0f;
    scene.Game().Store().SetInt("GiveHealth", 2);
    const glm::vec3 start = scene.player->GetTransform().Position();
    scene.input->PressHealthPack();
    scene.input->moveY = 1.0f;
    scene.input->fire = true;
    scene.Seconds(0.5);
    EXPECT_EQ(scene.Game().Store().GetInt("GiveHealth"), live ? 1 : 2) << live;
    EXPECT_EQ(scene.gun->shotsFired > 0, live) << live;
    EXPECT_EQ(glm::distance(scene.player->GetTransform().Position(), start) > 0.5f, live) << live;
  }
}

}  // namespace
}  // namespace kittest
