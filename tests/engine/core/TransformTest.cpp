#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"

namespace {

// The tolerance is absolute and applies to each component. Angles are not wrapped here, so
// 359.9999 would not pass for 0. Tests that compare degrees hand in the looser 1e-3.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Transform, WorldAndLocalThroughARotatedScaledParent) {
  engine::Engine engine;
  engine::Object& parent = engine.CreateObject("Parent");
  parent.GetTransform().SetPosition({10, 0, 0});
  parent.GetTransform().SetEulerAngles({0, 90, 0});
  parent.GetTransform().SetLocalScale({2, 2, 2});
  engine::Object& child = engine.CreateObject("Child", &parent);
  child.GetTransform().SetLocalPosition({0, 0, 1});
  // Yaw 90 turns forward (+Z) to the right (+X); scale 2 doubles the offset.
  ExpectNear(child.GetTransform().Position(), {12, 0, 0});
  ExpectNear(child.GetTransform().Forward(), {1, 0, 0});
  // The way back undoes each step. The world offset from the parent is (0, 0, -4), undoing the yaw
  // turns it into (4, 0, 0), and halving for the scale gives (2, 0, 0).
  child.GetTransform().SetPosition({10, 0, -4});
  ExpectNear(child.GetTransform().LocalPosition(), {2, 0, 0});
}

TEST(Transform, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
  engine::Engine engine;
  engine::Object& a = engine.CreateObject("A");
  a.GetTransform().SetPosition({5, 0, 0});
  engine::Object& b = engine.CreateObject("B");
  b.GetTransform().SetPosition({1, 2, 3});
  // By default the world pose is kept, so the local position becomes (1, 2, 3) - (5, 0, 0) = (-4,
  // 2, 3).
  b.SetParent(&a);
  ExpectNear(b.GetTransform().Position(), {1, 2, 3});
  ExpectNear(b.GetTransform().LocalPosition(), {-4, 2, 3});
  engine::Object& c = engine.CreateObject("C");
  c.GetTransform().SetPosition({1, 0, 0});
  // With false the local position (1, 0, 0) is kept instead, and the object moves in the world to
  // 5 + 1 = 6 on X.
  c.SetParent(&a, false);
  ExpectNear(c.GetTransform().Position(), {6, 0, 0});
}

// World placements are kept between reads: every kind of change above a child that was read
// already must reach it.
TEST(Transform, AChildReadBeforeFollowsEveryChangeAboveIt) {
  struct Change {
    const char* name;
    void (*apply)(engine::Object& grandparent, engine::Object& parent);
    glm::vec3 expected;
  };
  const Change changes[] = {
      {"grandparent moved",
       [](engine::Object& g, engine::Object&) {
         g.GetTransform().SetPosition({0, 5, 0});
       },
       {1, 5, 1}},
      {"grandparent turned",
       [](engine::Object& g, engine::Object&) {
         g.GetTransform().SetEulerAngles({0, 90, 0});
       },
       {11, 0, -1}},
      {"grandparent scaled",
       [](engine::Object& g, engine::Object&) {
         g.GetTransform().SetLocalScale({3, 3, 3});
       },
       {13, 0, 3}},
      {"parent moved locally",
       [](engine::Object&, engine::Object& p) {
         p.GetTransform().SetLocalPosition({2, 0, 0});
       },
       {12, 0, 1}},
      {"parent turned locally",
       [](engine::Object&, engine::Object& p) {
         p.GetTransform().SetLocalEulerAngles({0, 90, 0});
       },
       {12, 0, 0}},
      {"parent taken off",
       [](engine::Object&, engine::Object& p) { p.SetParent(nullptr, false); },
       {1, 0, 1}},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    engine::Engine engine;
    engine::Object& grandparent = engine.CreateObject("Grandparent");
    grandparent.GetTransform().SetPosition({10, 0, 0});
    engine::Object& parent = engine.CreateObject("Parent", &grandparent);
    parent.GetTransform().SetLocalPosition({1, 0, 0});
    engine::Object& child = engine.CreateObject("Child", &parent);
    child.GetTransform().SetLocalPosition({0, 0, 1});
    ExpectNear(child.GetTransform().Position(), {11, 0, 1});
    change.apply(grandparent, parent);
    ExpectNear(child.GetTransform().Position(), change.expected);
  }
}

struct EulerCase {
  glm::vec3 degrees;
};

class EulerRoundTrip : public testing::TestWithParam<EulerCase> {};

TEST_P(EulerRoundTrip, AnglesComeBackAsTheSameRotation) {
  const glm::quat q = engine::EulerToQuat(GetParam().degrees);
  const glm::quat back = engine::EulerToQuat(engine::QuatToEuler(q));
  // A quaternion and its negation are the same rotation, hence the absolute value. The test
  // compares rotations and not angles because different triples can mean the same turn, as 270 and
  // -90 do.
  EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Angles, EulerRoundTrip,
                         testing::Values(EulerCase{{0, 0, 0}}, EulerCase{{30, 45, 60}},
                                         EulerCase{{-20, 270, 10}}, EulerCase{{90, 30, 0}},
                                         EulerCase{{-90, 0, 0}}, EulerCase{{10, 359, 181}}));

TEST(Transform, EulerAnglesAreReportedInZeroTo360) {
  engine::Engine engine;
  engine::Object& o = engine.CreateObject("O");
  o.GetTransform().SetEulerAngles({0, -90, 0});
  ExpectNear(o.GetTransform().EulerAngles(), {0, 270, 0}, 1e-3f);
}

TEST(Transform, LookAtAndLookRotationPointForwardAtTheTarget) {
  engine::Engine engine;
  engine::Object& o = engine.CreateObject("Hunter");
  o.GetTransform().SetPosition({1, 1, 1});
  o.GetTransform().LookAt({1, 1, 11});
  ExpectNear(o.GetTransform().Forward(), {0, 0, 1});
  o.GetTransform().LookAt({4, 5, 1});
  // The target minus the position is (3, 4, 0), whose length is 5, so the unit forward is (0.6,
  // 0.8, 0).
  ExpectNear(o.GetTransform().Forward(), glm::normalize(glm::vec3(3, 4, 0)));
  // Straight up is degenerate for a +Y up vector; it must still give a valid rotation.
  const glm::quat up = engine::LookRotation({0, 1, 0});
  ExpectNear(up * glm::vec3(0, 0, 1), {0, 1, 0});
}

TEST(Transform, SlerpClampsAndPassesTheMidpoint) {
  const glm::quat a = engine::EulerToQuat({0, 0, 0});
  const glm::quat b = engine::EulerToQuat({0, 90, 0});
  ExpectNear(engine::QuatToEuler(engine::Slerp(a, b, 0.5f)), {0, 45, 0}, 1e-3f);
  // The factor is held to 0..1. Without that, 2.0 would carry on to a yaw of 180, and the -1.0
  // below would turn the other way to 270.
  ExpectNear(engine::QuatToEuler(engine::Slerp(a, b, 2.0f)), {0, 90, 0}, 1e-3f);
  ExpectNear(engine::QuatToEuler(engine::Slerp(a, b, -1.0f)), {0, 0, 0}, 1e-3f);
}

}  // namespace
