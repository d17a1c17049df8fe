// Support probes of building pieces: on and off the ground, the piece's own colliders, turned
// pieces and triggers.

#include <gtest/gtest.h>

#include "SurvivalScene.h"
#include "survival/building/BuildingPiece.h"
#include "survival/building/StabilityPoint.h"

namespace Thornvale::Building {
namespace {

// The heights and the plate and ceiling distances decide whether a surface lies within the probe's
// short reach: 0.1 is inside it, 0.3 is not.
struct ProbeCase {
  const char* name;
  float height;    // of the piece's origin above the ground's top
  float ownPlate;  // > 0: a plate of the piece's own this far below its origin
  bool upsideDown;
  bool groundIsTrigger;
  float ceiling;  // > 0: a slab whose underside is this far above the origin
  bool stable;
};

class StabilityPointTest : public test::SurvivalScene,
                           public testing::WithParamInterface<ProbeCase> {};

// The wall is built with its origin on its bottom face, and the probe goes from there along the
// piece's own down direction.
TEST_P(StabilityPointTest, ProbesForSupportThatIsNotThePiece) {
  const ProbeCase& c = GetParam();
  BuildingPiece* piece = nullptr;
  Load([&] {
    engine::Object& ground = Ground();
    ground.GetComponent<engine::BoxCollider>()->isTrigger = c.groundIsTrigger;
    engine::Object& wall = engine.CreateObject("Wall");
    wall.GetTransform().SetPosition({0.0f, c.height, 0.0f});
    if (c.upsideDown) {
      // Half a turn around x leaves the origin where it is but points the piece's down at the sky,
      // so only a slab above can support it.
      wall.GetTransform().SetEulerAngles({180.0f, 0.0f, 0.0f});
    }
    auto& body = wall.AddComponent<engine::BoxCollider>();
    // Lifts the box by half its height, so it spans 0 to 1 above the origin.
    body.center = {0.0f, 0.5f, 0.0f};
    if (c.ownPlate > 0.0f) {
      engine::Object& plate = engine.CreateObject("Plate", &wall);
      // With height 0.1 and a plate 0.03 below, the plate sits at 0.07, between origin and ground.
      // The probe must look past it rather than stop at the first hit.
      plate.GetTransform().SetLocalPosition({0.0f, -c.ownPlate, 0.0f});
      plate.AddComponent<engine::BoxCollider>().size = {1.0f, 0.01f, 1.0f};
    }
    if (c.ceiling > 0.0f) {
      engine::Object& slab = engine.CreateObject("Slab");
      // The extra 0.5 is half the slab: 0.5 + 0.1 + 0.5 puts its centre at 1.1 and its underside
      // at 0.6.
      slab.GetTransform().SetPosition({0.0f, c.height + c.ceiling + 0.5f, 0.0f});
      slab.AddComponent<engine::BoxCollider>();
    }
    piece = &wall.AddComponent<BuildingPiece>();
  });
  const StabilityPoint point;
  // The probe runs on a clone, so cloning must carry over the point's settings too.
  EXPECT_EQ(point.GetClone().IsStable(*piece, engine::kAllLayers), c.stable);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StabilityPointTest,
    testing::Values(ProbeCase{"OnTheGround", 0.1f, 0.0f, false, false, 0.0f, true},
                    ProbeCase{"AboveTheGround", 0.3f, 0.0f, false, false, 0.0f, false},
                    ProbeCase{"OnlyItsOwnPlate", 0.3f, 0.1f, false, false, 0.0f, false},
                    ProbeCase{"ThroughItsOwnPlateToTheGround", 0.1f, 0.03f, false, false, 0.0f,
                              true},
                    ProbeCase{"UpsideDownProbesUp", 0.5f, 0.0f, true, false, 0.1f, true},
                    ProbeCase{"UpsideDownMissesTheGround", 0.1f, 0.0f, true, false, 0.0f, false},
                    ProbeCase{"ATriggerDoesNotSupport", 0.1f, 0.0f, false, true, 0.0f, false}),
    [](const testing::TestParamInfo<ProbeCase>& info) { return info.param.name; });

}  // namespace
}  // namespace Thornvale::Building
