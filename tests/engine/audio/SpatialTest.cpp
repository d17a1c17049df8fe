// The pan law and the fall-off with distance that place a sound between the ears.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/audio/Spatial.h"

namespace engine {
namespace {

// Checks the functions that turn a pan, a distance or a listener's pose into gains for the two
// ears. PanGains and DistanceGain are tested alone, by sweeps and tables of cases; SpatialGains is
// then expected to combine them for sounds placed around a listener. In this first sweep the
// squares of both gains must add up to 1 at each pan, so a sound keeps its power as it crosses
// over.
TEST(PanLaw, KeepsThePowerConstantFromLeftToRight) {
  float previousRight = -1.0f;
  // 0.125 is a power of two, so the float steps are exact and the loop does reach 1.0, after 17
  // pans in all.
  for (float pan = -1.0f; pan <= 1.0f; pan += 0.125f) {
    const StereoGains gains = PanGains(pan);
    EXPECT_NEAR(gains.left * gains.left + gains.right * gains.right, 1.0f, 1e-5f) << pan;
    EXPECT_GT(gains.right, previousRight) << "louder on the right as the sound moves right";
    previousRight = gains.right;
  }
}

struct PanCase {
  const char* name;
  float pan;
  float left;
  float right;
};

void PrintTo(const PanCase& c, std::ostream* out) { *out << c.name; }

class PanGainsOf : public testing::TestWithParam<PanCase> {};

TEST_P(PanGainsOf, Pan) {
  const StereoGains gains = PanGains(GetParam().pan);
  EXPECT_NEAR(gains.left, GetParam().left, 1e-5f);
  EXPECT_NEAR(gains.right, GetParam().right, 1e-5f);
}

// About 0.7071, the gain whose square is one half, so two such ears carry the full power.
const float kHalf = std::sqrt(0.5f);

// The last two rows cover odd input: 7 is held at 1, and NaN, which slips through a plain clamp
// because it compares false with both limits, must give the centre.
INSTANTIATE_TEST_SUITE_P(Pans, PanGainsOf,
                         testing::Values(PanCase{"HardLeft", -1.0f, 1.0f, 0.0f},
                                         PanCase{"Centre", 0.0f, kHalf, kHalf},
                                         PanCase{"HardRight", 1.0f, 0.0f, 1.0f},
                                         PanCase{"BeyondRightIsClamped", 7.0f, 0.0f, 1.0f},
                                         PanCase{"NaNIsTheCentre", std::nanf(""), kHalf, kHalf}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DistanceCase {
  const char* name;
  float distance;
  float gain;
};

void PrintTo(const DistanceCase& c, std::ostream* out) { *out << c.name; }

class DistanceGainAt : public testing::TestWithParam<DistanceCase> {};

// Full volume to 2 m, silent from 22 m.
TEST_P(DistanceGainAt, Distance) {
  EXPECT_NEAR(DistanceGain(GetParam().distance, 2.0f, 22.0f), GetParam().gain, 1e-6f);
}

// Halfway is 2/12 x (22 - 12) / 20, about 0.083. The inverse distance never reaches zero by
// itself; the fade factor does so at 22 m, which lets the sound end without a step.
INSTANTIATE_TEST_SUITE_P(Distances, DistanceGainAt,
                         testing::Values(DistanceCase{"AtTheEars", 0.0f, 1.0f},
                                         DistanceCase{"InsideMin", 1.5f, 1.0f},
                                         DistanceCase{"AtMin", 2.0f, 1.0f},
                                         // inverse distance 2/4, faded by (22 - 4) / 20
                                         DistanceCase{"TwiceMin", 4.0f, 0.5f * 0.9f},
                                         DistanceCase{"Halfway", 12.0f, 2.0f / 12.0f * 0.5f},
                                         DistanceCase{"AtMax", 22.0f, 0.0f},
                                         DistanceCase{"BeyondMax", 500.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DistanceGain, FallsWithoutAStepAllTheWayOut) {
  float previous = 1.0f;
  for (float distance = 1.0f; distance <= 30.0f; distance += 0.01f) {
    const float gain = DistanceGain(distance, 1.0f, 30.0f);
    EXPECT_LE(gain, previous) << distance;
    // The curve is steepest at 1 m, where one step of 1 cm costs about 0.0103, so 0.02 leaves room
    // for the slope but not for a jump.
    EXPECT_LT(previous - gain, 0.02f) << "no jump at " << distance;
    previous = gain;
  }
}

TEST(SpatialGains, PlaceTheSoundOnTheSideOfTheListenersRight) {
  // The listener faces +X after turning 90° about +Y, so its right is -Z.
  const ListenerPose listener{{10.0f, 0.0f, 0.0f},
                              glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0))};
  const SpatialSettings onRight{{10.0f, 0.0f, -1.0f}, 1.0f, 50.0f};
  const StereoGains right = SpatialGains(listener, onRight);
  EXPECT_NEAR(right.left, 0.0f, 1e-5f);
  EXPECT_NEAR(right.right, 1.0f, 1e-5f);

  // 4 m straight ahead is pan 0, so both ears get kHalf times the distance gain, 1/4 x 46/49.
  const SpatialSettings ahead{{14.0f, 0.0f, 0.0f}, 1.0f, 50.0f};
  const StereoGains front = SpatialGains(listener, ahead);
  const float expected = kHalf * DistanceGain(4.0f, 1.0f, 50.0f);
  EXPECT_NEAR(front.left, expected, 1e-5f);
  EXPECT_NEAR(front.right, expected, 1e-5f);

  // Zero distance has no direction to take a pan from; the result must be the centre at full
  // volume.
  const SpatialSettings atTheEars{{10.0f, 0.0f, 0.0f}, 1.0f, 50.0f};
  const StereoGains here = SpatialGains(listener, atTheEars);
  EXPECT_NEAR(here.left, kHalf, 1e-5f);
  EXPECT_NEAR(here.right, kHalf, 1e-5f);
}

}  // namespace
}  // namespace engine
