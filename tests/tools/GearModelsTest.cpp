// The weapons, the grenade, the trees and the rocks at the sizes and with the nodes the game
// relies on.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "tests/tools/DataFiles.h"

namespace {

// Loads each weapon, the grenade and each tree and rock through LoadModel and compares the
// measured rest pose with limits in metres. The weapon and scenery checks are parameterised: a
// case struct carries the model's name and limits, the suite at the end of each group supplies the
// rows, and GetParam hands one row to each run. Sizes come from the bounds of the posed triangles,
// while named nodes are looked up in the node list and share their index with the pose.
struct WeaponCase {
  const char* name;
  float minLength;  // metres, butt to muzzle
  float maxLength;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// WeaponCase; without it a failure would print the struct as raw bytes.
void PrintTo(const WeaponCase& weapon, std::ostream* out) { *out << weapon.name; }

class WeaponModel : public testing::TestWithParam<WeaponCase> {};

TEST_P(WeaponModel, PointsAlongZWithTheMuzzleAtTheFrontEnd) {
  const auto model = tools::test::LoadModel(GetParam().name);
  EXPECT_EQ(model.Nodes().at(0).name, GetParam().name);
  const modelview::Bounds bounds = tools::test::RestBounds(model);
  const glm::vec3 size = bounds.Size();
  EXPECT_GE(size.z, GetParam().minLength);
  EXPECT_LE(size.z, GetParam().maxLength);
  EXPECT_GT(size.z, 2.0f * size.x) << "longer than it is wide";
  EXPECT_GT(size.z, size.y) << "longer than it is tall";
  const int muzzle = model.FindNode("Muzzle");
  // Must stop the test here: a negative index cast to size_t below would become a huge one.
  ASSERT_GE(muzzle, 0);
  EXPECT_LT(model.Nodes()[static_cast<std::size_t>(muzzle)].mesh, 0) << "a marker, not a part";
  // Column 3 of the node's matrix is its translation, which is where the marker sits.
  const glm::vec3 tip = glm::vec3(model.Pose()[static_cast<std::size_t>(muzzle)][3]);
  EXPECT_NEAR(tip.z, bounds.high.z, 0.01f) << "the muzzle is the front end";
  EXPECT_NEAR(tip.x, 0.0f, 0.005f);
  EXPECT_GT(tip.y, bounds.low.y);
  EXPECT_LT(tip.y, bounds.high.y);
  EXPECT_GE(model.FindNode("Magazine"), 0);
  EXPECT_TRUE(model.Animations().empty());
}

INSTANTIATE_TEST_SUITE_P(EveryWeapon, WeaponModel,
                         testing::Values(WeaponCase{"Ak47", 0.8f, 1.0f},
                                         WeaponCase{"Pistol", 0.15f, 0.25f},
                                         WeaponCase{"Mp5", 0.55f, 0.8f},
                                         WeaponCase{"M416", 0.8f, 1.0f},
                                         WeaponCase{"Sniper", 1.1f, 1.4f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GrenadeModel, IsHandSizedAroundItsMiddleWithPinAndLever) {
  const auto model = tools::test::LoadModel("Grenade");
  const modelview::Bounds bounds = tools::test::RestBounds(model);
  EXPECT_GE(bounds.Size().y, 0.08f);
  EXPECT_LE(bounds.Size().y, 0.12f);
  EXPECT_LE(bounds.Size().x, 0.1f);
  // The origin must lie strictly inside the grenade's height, not at its base or top.
  EXPECT_LT(bounds.low.y, 0.0f);
  EXPECT_GT(bounds.high.y, 0.0f);
  EXPECT_GE(model.FindNode("Pin"), 0);
  EXPECT_GE(model.FindNode("Lever"), 0);
}

struct SceneryCase {
  const char* name;
  float minHeight;  // metres above the ground
  float maxHeight;
  float rim;  // radius where it meets the ground, metres
};

void PrintTo(const SceneryCase& scenery, std::ostream* out) { *out << scenery.name; }

class SceneryModel : public testing::TestWithParam<SceneryCase> {};

TEST_P(SceneryModel, StandsOnTheGroundAtWorldScaleWithAFootingBelowIt) {
  const auto model = tools::test::LoadModel(GetParam().name);
  EXPECT_EQ(model.Nodes().at(0).name, GetParam().name);
  const auto triangles = model.Triangles(model.Pose());
  const modelview::Bounds bounds = modelview::BoundsOf(triangles);
  EXPECT_GE(bounds.high.y, GetParam().minHeight);
  EXPECT_LE(bounds.high.y, GetParam().maxHeight);
  EXPECT_LT(bounds.low.y, -0.2f) << "reaches into a slope";
  // Widest reach of the surface where it crosses y = 0.
  float rim = 0.0f;
  for (const modelview::Triangle& triangle : triangles) {
    for (int k = 0; k < 3; ++k) {
      const glm::vec3 a = triangle.corner[k];
      const glm::vec3 b = triangle.corner[(k + 1) % 3];
      // One end below ground and the other at or above it means the edge crosses y = 0, and also
      // that the divisor below cannot be zero.
      if ((a.y < 0.0f) != (b.y < 0.0f)) {
        // Linear interpolation to y = 0: with a.y = -0.2 and b.y = 0.3 the factor is -0.2 / -0.5 =
        // 0.4, and -0.2 + 0.5 * 0.4 = 0.
        const glm::vec3 crossing = a + (b - a) * (a.y / (a.y - b.y));
        rim = std::max(rim, std::hypot(crossing.x, crossing.z));
      }
    }
  }
  // A quarter either way: a rim of 0.3 accepts 0.225 to 0.375.
  EXPECT_NEAR(rim, GetParam().rim, 0.25f * GetParam().rim);
  EXPECT_TRUE(model.Animations().empty());
}

INSTANTIATE_TEST_SUITE_P(EveryKind, SceneryModel,
                         testing::Values(SceneryCase{"TreePine", 9.5f, 10.5f, 0.3f},
                                         SceneryCase{"TreeOak", 9.0f, 10.5f, 0.35f},
                                         SceneryCase{"TreeBirch", 9.0f, 10.5f, 0.22f},
                                         SceneryCase{"RockBoulder", 0.6f, 1.0f, 1.0f},
                                         SceneryCase{"RockSlab", 0.3f, 0.6f, 1.0f},
                                         SceneryCase{"RockJagged", 0.6f, 1.1f, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
