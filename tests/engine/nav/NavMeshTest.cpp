// The mesh itself: nearest-point sampling, what counts as walkable, and bad build inputs.

#include <limits>
#include <ostream>
#include <string>

#include <glm/geometric.hpp>

#include "NavScene.h"
#include "NavWorlds.h"
#include "engine/nav/NavMeshBuilder.h"

namespace navtest {
namespace {

using engine::NavMesh;

// Loads small made-up levels into the fixture's module and samples points whose answer follows
// from the geometry. The cases cover reach, area mask, obstacle footprints and slopes. NavScene
// supplies a new engine and an empty module for each test, so a test must call Load before it can
// expect a sample to be found. Input checking and the comparison of thread counts call the builder
// directly and need no engine.
struct SampleCase {
  const char* name;
  glm::vec3 point;
  // Measured in three dimensions: a point at y = 9 is 8 m above the ground at y = 1, so a reach of
  // 3 misses. From x = 25 the mesh at 19.4 is 5.6 m off, outside a reach of 2 and inside one of
  // 10.
  float maxDistance;
  // A mask of 0 allows no area, so even a point right over the mesh finds nothing.
  std::int32_t areaMask;
  bool found;
  glm::vec3 expected;  // where the nearest point lies (when found), to 0.15 m
  friend void PrintTo(const SampleCase& c, std::ostream* os) { *os << c.name; }
};

class Sampling : public NavScene, public ::testing::WithParamInterface<SampleCase> {};

TEST_P(Sampling, FindsTheNearestMeshPointWithinReach) {
  engine::NavBuildInput input = FlatGround(40.0f, 1.0f);
  // The trunk stands well away from the sampled points, the nearest being 7 m off in z, so it does
  // not move any expected position.
  input.cylinders.push_back({{5.0f, 1.0f, 5.0f}, 1.0f, 4.0f});
  nav.Load(input);
  const SampleCase& c = GetParam();
  const engine::NavSample sample = nav.SamplePosition(c.point, c.maxDistance, c.areaMask);
  ASSERT_EQ(sample.found, c.found);
  if (!c.found) {
    // A miss must hand back the queried point unchanged, so `position` alone can't tell a caller
    // that nothing was found.
    EXPECT_EQ(sample.position, c.point);
    return;
  }
  EXPECT_LE(glm::distance(sample.position, c.point), c.maxDistance);
  EXPECT_LT(glm::distance(sample.position, c.expected), 0.15f);
}

// The mesh ends one agent radius (0.5 m, rounded up to whole cells) inside the ground's edge
// at x = 20.
INSTANTIATE_TEST_SUITE_P(
    Points, Sampling,
    ::testing::Values(
        SampleCase{"OnTheMesh", {3.0f, 2.0f, -2.0f}, 2.0f, NavMesh::kAllAreas, true, {3, 1, -2}},
        SampleCase{"GroundAreaOnly",
                   {3.0f, 2.0f, -2.0f},
                   2.0f,
                   NavMesh::kGroundAreaMask,
                   true,
                   {3, 1, -2}},
        SampleCase{"NoAreaAllowed", {3.0f, 2.0f, -2.0f}, 2.0f, 0, false, {}},
        SampleCase{
            "BeyondTheEdgeOutOfReach", {25.0f, 1.0f, 0.0f}, 2.0f, NavMesh::kAllAreas, false, {}},
        SampleCase{"BeyondTheEdgeInReach",
                   {25.0f, 1.0f, 0.0f},
                   10.0f,
                   NavMesh::kAllAreas,
                   true,
                   {19.4f, 1.0f, 0.0f}},
        SampleCase{"HighAbove", {0.0f, 9.0f, 0.0f}, 3.0f, NavMesh::kAllAreas, false, {}},
        SampleCase{"ZeroReach", {3.0f, 1.0f, -2.0f}, 0.0f, NavMesh::kAllAreas, false, {}},
        // The search never looks past the mesh, however far the reach.
        SampleCase{"ReachFarPastTheWorld",
                   {3.0f, 2.0f, -2.0f},
                   std::numeric_limits<float>::max(),
                   NavMesh::kAllAreas,
                   true,
                   {3, 1, -2}},
        SampleCase{
            "BeyondTheWorldLimit", {2.0e4f, 1.0f, 0.0f}, 1.0e30f, NavMesh::kAllAreas, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavScene, SamplingInsideATrunkLandsOutsideIt) {
  engine::NavBuildInput input = FlatGround(40.0f);
  input.cylinders.push_back({{5.0f, 0.0f, 5.0f}, 1.0f, 4.0f});
  nav.Load(input);
  // The reach of 3 leaves room beyond the 1.5 m that trunk and agent radius keep clear, so a miss
  // here is a real failure.
  const engine::NavSample sample = nav.SamplePosition({5.0f, 0.0f, 5.0f}, 3.0f, NavMesh::kAllAreas);
  ASSERT_TRUE(sample.found);
  // Height is left out: only the distance on the ground from the trunk's axis counts.
  EXPECT_GE(glm::distance(glm::vec2(sample.position.x, sample.position.z), glm::vec2(5.0f, 5.0f)),
            1.0f + 0.5f);
}

TEST_F(NavScene, NoMeshNoSample) {
  // The fixture adds the module but loads nothing, so sampling has to cope without a mesh.
  EXPECT_FALSE(nav.HasMesh());
  EXPECT_FALSE(nav.SamplePosition({0.0f, 0.0f, 0.0f}, 100.0f, NavMesh::kAllAreas).found);
}

// However thin, every trunk and rock keeps agents at least their radius off its footprint.
TEST_F(NavScene, EveryFootprintBlocksItsGroundAndTheAgentRadiusAroundIt) {
  const engine::NavBuildInput input = Woodland(11, 80.0f, 120, 30);
  nav.Load(input);
  const float radius = input.agent.radius;
  for (const engine::NavCylinder& trunk : input.cylinders) {
    const engine::NavSample s = nav.SamplePosition(trunk.base, 4.0f, NavMesh::kAllAreas);
    // In dense woods there may be no mesh within 4 m of a trunk; that is no error, so only found
    // points are measured. The 0.05 is slack: a trunk of radius 0.3 and an agent of 0.5 must give
    // at least 0.75.
    if (s.found) {
      EXPECT_GE(glm::distance(glm::vec2(s.position.x, s.position.z),
                              glm::vec2(trunk.base.x, trunk.base.z)),
                trunk.radius + radius - 0.05f);
    }
  }
  for (const engine::NavBox& rock : input.boxes) {
    const engine::NavSample s = nav.SamplePosition(rock.base, 4.0f, NavMesh::kAllAreas);
    // The smaller half size holds however the rock is turned: halves of 1.0 and 0.6 with an agent
    // of 0.5 ask for at least 1.05.
    if (s.found) {
      // Outside the box's inscribed circle at least.
      EXPECT_GE(
          glm::distance(glm::vec2(s.position.x, s.position.z), glm::vec2(rock.base.x, rock.base.z)),
          std::min(rock.halfSize.x, rock.halfSize.y) + radius - 0.05f);
    }
  }
}

struct SlopeCase {
  const char* name;
  float degrees;
  bool walkable;
  friend void PrintTo(const SlopeCase& c, std::ostream* os) { *os << c.name; }
};

class Slopes : public NavScene, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(Slopes, GroundSteeperThanTheAgentsSlopeIsNotWalkable) {
  const engine::NavBuildInput input = FlatThenSlope(GetParam().degrees);
  // The angles are chosen around 45 degrees, with 40 just under and 50 just over; another default
  // slope would make the expected answers wrong.
  ASSERT_EQ(input.agent.maxSlope, 45.0f);
  nav.Load(input);
  // The point lies 8 m up a slope that starts at x = 0, so its height is 8 times the tangent:
  // about 2.9 m at 20 degrees and 9.5 m at 50.
  const float rise = std::tan(glm::radians(GetParam().degrees));
  const glm::vec3 onSlope(8.0f, 8.0f * rise, 0.0f);
  // With a reach of only 0.3 the flat part, 8 m away, can't answer in place of the slope.
  const engine::NavSample s = nav.SamplePosition(onSlope, 0.3f, NavMesh::kAllAreas);
  EXPECT_EQ(s.found, GetParam().walkable);
  // The flat part must be found for each angle; otherwise a level with no mesh at all would pass
  // the steep cases.
  EXPECT_TRUE(nav.SamplePosition({-8.0f, 0.0f, 0.0f}, 0.3f, NavMesh::kAllAreas).found);
}

INSTANTIATE_TEST_SUITE_P(Angles, Slopes,
                         ::testing::Values(SlopeCase{"Gentle", 20.0f, true},
                                           SlopeCase{"JustUnder", 40.0f, true},
                                           SlopeCase{"JustOver", 50.0f, false},
                                           SlopeCase{"Cliff", 70.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct InputCase {
  const char* name;
  void (*spoil)(engine::NavBuildInput&);
  // Part of the expected message, not the whole, so the wording around the field name is free to
  // change.
  const char* field;
  friend void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }
};

class BadInput : public ::testing::TestWithParam<InputCase> {};

TEST_P(BadInput, IsNamedByField) {
  engine::NavBuildInput input = FlatGround(10.0f);
  // An empty answer means the input is good. Checking it first ties the later message to what
  // `spoil` changed.
  EXPECT_EQ(engine::CheckNavBuildInput(input), "");
  GetParam().spoil(input);
  EXPECT_NE(engine::CheckNavBuildInput(input).find(GetParam().field), std::string::npos)
      << engine::CheckNavBuildInput(input);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, BadInput,
    ::testing::Values(
        InputCase{"MissingHeights", [](auto& in) { in.terrain.heights.pop_back(); },
                  "terrain.heights"},
        InputCase{"NotFinite", [](auto& in) { in.terrain.heights[7] = NAN; }, "terrain.heights[7]"},
        InputCase{"NoCellSize", [](auto& in) { in.terrain.cellSize = 0.0f; }, "terrain.cellSize"},
        InputCase{"OneRow", [](auto& in) { in.terrain.rows = 1; }, "terrain.rows"},
        InputCase{"FarAway", [](auto& in) { in.terrain.origin.x = 9990.0f; }, "terrain must lie"},
        InputCase{"HighUp", [](auto& in) { in.terrain.origin.y = 2.0e4f; }, "terrain must lie"},
        InputCase{"NoRadius", [](auto& in) { in.agent.radius = 0.0f; }, "agent.radius"},
        InputCase{"Overhang", [](auto& in) { in.agent.maxSlope = 95.0f; }, "agent.maxSlope"},
        InputCase{"FlatTrunk",
                  [](auto& in) {
                    // Only the height is zero; the radius is valid, so the height alone must get
                    // the trunk refused.
                    in.cylinders.push_back({{0, 0, 0}, 0.3f, 0.0f});
                  },
                  "cylinders[0]"},
        InputCase{"HollowRock",
                  [](auto& in) {
                    // One half size is zero and the other is 1, so both have to be checked.
                    in.boxes.push_back({{0, 0, 0}, {0.0f, 1.0f}, 1.0f, 0.0f});
                  },
                  "boxes[0]"}),
    [](const auto& info) { return std::string(info.param.name); });

// Tiles are built on worker threads in whatever order; the bytes must not depend on it.
TEST(NavMeshBuild, OneAndFourThreadsBuildTheSameMesh) {
  const engine::NavBuildInput input = Woodland(5, 130.0f, 200, 40);
  const engine::NavBuildOutput one = engine::BuildNavMesh(input, 1);
  const engine::NavBuildOutput four = engine::BuildNavMesh(input, 4);
  // A tile that failed in both builds would be missing from both and the meshes would still
  // compare equal, so problems are ruled out first.
  EXPECT_TRUE(one.problems.empty());
  EXPECT_TRUE(four.problems.empty());
  // With nine tiles or more there are over two for each of the four threads, enough for them to
  // finish in a different order.
  ASSERT_GT(one.mesh.tiles.size(), 8u);
  EXPECT_TRUE(one.mesh == four.mesh);
}

}  // namespace
}  // namespace navtest
