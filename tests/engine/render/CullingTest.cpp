// What a pass sees of instanced copies: the frustum test, the spheres around placed boxes, and
// the split of the visible copies by level of detail.

#include <gtest/gtest.h>

#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Culling.h"

namespace engine::test {
namespace {

// A camera at the origin looking down -Z, 90 degrees wide, seeing 1 to 100 m.
glm::mat4 LookingDownMinusZ() { return glm::perspective(glm::radians(90.0f), 1.0f, 1.0f, 100.0f); }

glm::mat4 At(glm::vec3 position, glm::vec3 scale = glm::vec3(1.0f)) {
  return glm::scale(glm::translate(glm::mat4(1.0f), position), scale);
}

TEST(Frustum, SeesWhatIsInsideOrCrossesAPlaneAndNothingWhollyOutside) {
  const Frustum frustum(LookingDownMinusZ());
  const struct {
    const char* what;
    Bounds sphere;
    bool seen;
  } cases[] = {
      {"ahead", {{0, 0, -10}, 1}, true},
      {"behind", {{0, 0, 10}, 1}, false},
      {"behind but reaching past the near plane", {{0, 0, 0.5f}, 2}, true},
      {"beyond the far plane", {{0, 0, -102}, 1}, false},
      {"off to the side", {{-30, 0, -10}, 1}, false},
      {"straddling the side", {{-10.5f, 0, -10}, 1}, true},
      {"above the view", {{0, 30, -10}, 1}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(frustum.Sees(c.sphere), c.seen);
  }
}

TEST(Frustum, TheSunsBoxIsAFrustumToo) {
  const Frustum box(glm::ortho(-10.0f, 10.0f, -10.0f, 10.0f, 0.0f, 50.0f));
  EXPECT_TRUE(box.Sees({{9, 0, -20}, 0.5f}));
  EXPECT_FALSE(box.Sees({{12, 0, -20}, 1.0f}));
  EXPECT_FALSE(box.Sees({{0, 0, -60}, 1.0f}));
}

TEST(SphereAround, TakesThePlacementAndItsLargestScale) {
  const Bounds sphere = SphereAround({-1, 0, -1}, {1, 2, 1}, At({5, 0, 0}, {1, 3, 1}));
  EXPECT_FLOAT_EQ(sphere.centre.x, 5.0f);
  EXPECT_FLOAT_EQ(sphere.centre.y, 3.0f);
  EXPECT_FLOAT_EQ(sphere.radius, glm::length(glm::vec3(2, 2, 2)) * 0.5f * 3.0f);
}

TEST(SelectCopies, DrawsSeenCopiesNearInFullDetailFarSimplifiedAndNoneBeyondTheDrawDistance) {
  const Frustum frustum(LookingDownMinusZ());
  const std::vector<glm::mat4> placements{At({0, 0, -5}), At({0, 0, -40}), At({0, 0, 5}),
                                          At({0, 0, -90})};
  std::vector<Bounds> spheres;
  for (const glm::mat4& placement : placements) {
    spheres.push_back(SphereAround({-1, -1, -1}, {1, 1, 1}, placement));
  }
  const auto depths = [](const std::vector<glm::mat4>& copies) {
    std::vector<float> z;
    for (const glm::mat4& copy : copies) {
      z.push_back(copy[3].z);
    }
    return z;
  };
  VisibleCopies out;
  SelectCopies(frustum, glm::vec3(0), {20.0f, 0.0f}, true, placements, spheres, out);
  EXPECT_EQ(depths(out.near), (std::vector<float>{-5}));
  EXPECT_EQ(depths(out.far), (std::vector<float>{-40, -90}));

  SelectCopies(frustum, glm::vec3(0), {20.0f, 60.0f}, true, placements, spheres, out);
  EXPECT_EQ(depths(out.far), (std::vector<float>{-40})) << "the draw distance leaves out -90";

  SelectCopies(frustum, glm::vec3(0), {20.0f, 0.0f}, false, placements, spheres, out);
  EXPECT_EQ(depths(out.near), (std::vector<float>{-5, -40, -90})) << "no far mesh: all near";
  EXPECT_TRUE(out.far.empty());
}

}  // namespace
}  // namespace engine::test
