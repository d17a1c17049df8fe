// The engine's nearest-point search finds what Detour's own search finds, polygon and point, for
// points on the ground, a little and far above and below it, among trunks and off the mesh, at
// reaches small and large.

#include <gtest/gtest.h>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <array>
#include <memory>
#include <random>
#include <string>

#include <glm/vec3.hpp>

#include "NavWorlds.h"
#include "engine/nav/DetourMesh.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavQuery.h"

namespace navtest {
namespace {

struct QueryFree {
  void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};

TEST(NearestOnMesh, FindsWhatDetoursOwnSearchFinds) {
  const engine::NavBuildInput input = Woodland(7, 80.0f, 60, 20);
  const engine::NavBuildOutput built = engine::BuildNavMesh(input, 4);
  ASSERT_TRUE(built.problems.empty());
  std::string whyNot;
  const engine::detail::DetourMeshPtr mesh = engine::detail::LoadDetourMesh(built.mesh, whyNot);
  ASSERT_TRUE(mesh) << whyNot;
  const std::unique_ptr<dtNavMeshQuery, QueryFree> query(dtAllocNavMeshQuery());
  ASSERT_EQ(query->init(mesh.get(), engine::detail::kQueryNodes), DT_SUCCESS);
  const engine::detail::MeshBox box = engine::detail::BoxOf(*mesh);
  const dtQueryFilter filter;

  // Heights from the ground: on it, near it, round the smaller searches' edges and their climb,
  // far above and below; the points reach past the world's edge.
  const std::array<float, 15> rises{0.0f, 0.05f, 0.3f, -0.3f, 1.0f,  1.15f, 1.25f, 1.35f,
                                    1.6f, -2.0f, 3.9f, 6.0f,  12.0f, 17.0f, 30.0f};
  const std::array<float, 5> reaches{0.5f, 1.5f, 5.0f, 20.0f, 60.0f};
  std::mt19937 random(11);
  std::uniform_real_distribution<float> across(-46.0f, 46.0f);
  int found = 0;
  for (int i = 0; i < 3000; ++i) {
    const float x = across(random);
    const float z = across(random);
    const float rise = rises[static_cast<std::size_t>(i) % rises.size()];
    const float reach = reaches[static_cast<std::size_t>(i / 7) % reaches.size()];
    const glm::vec3 point(x, input.terrain.HeightAt(x, z) + rise, z);
    SCOPED_TRACE(testing::Message()
                 << "(" << x << ", " << point.y << ", " << z << ") reach " << reach);

    dtPolyRef ref = 0;
    glm::vec3 nearest(0.0f);
    const bool ours =
        engine::detail::NearestOnMesh(*query, filter, box, point, reach, ref, nearest);
    const float extents[3] = {reach, reach, reach};
    dtPolyRef detourRef = 0;
    float detourNearest[3] = {0.0f, 0.0f, 0.0f};
    ASSERT_EQ(query->findNearestPoly(&point.x, extents, &filter, &detourRef, detourNearest),
              DT_SUCCESS);
    ASSERT_EQ(ours, detourRef != 0);
    if (ours) {
      ++found;
      ASSERT_EQ(ref, detourRef);
      ASSERT_EQ(nearest, glm::vec3(detourNearest[0], detourNearest[1], detourNearest[2]));
    }
  }
  EXPECT_GT(found, 2000) << "most points have a polygon within reach";
  EXPECT_LT(found, 3000) << "some do not";
}

}  // namespace
}  // namespace navtest
