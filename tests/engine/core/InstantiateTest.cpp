/*
 * Copies a template tree into live objects and compares the copy with its source. Each test builds
 * a Fixture, whose engine holds one scene object and one template with a child, then calls
 * Instantiate. Body supplies the evidence: its references show which links are redirected into the
 * copy, and its Awake records how often and at what pose the copy woke.
 */
#include <gtest/gtest.h>

#include "Probe.h"

namespace coretest {
namespace {

constexpr int kLionLayer = 20;

// An animal-like template: a body with a child attack point it references.
struct Body : engine::Behaviour<Body> {
  static void Describe(engine::TypeBuilder<Body>& type) {
    type.Name("Body")
        .Field("health", &Body::health)
        .Field("attackPoint", &Body::attackPoint)
        .Field("target", &Body::target)
        .Field("self", &Body::self);
  }
  std::int32_t health = 100;
  engine::Ref<engine::Object> attackPoint;
  engine::Ref<engine::Object> target;
  engine::Ref<Body> self;
  int awakeCount = 0;
  glm::vec3 positionAtAwake{0.0f};
  void Awake() override {
    ++awakeCount;
    // Stored during the wake-up itself, so a test can tell whether the pose was set before Awake
    // or only afterwards.
    positionAtAwake = GetTransform().Position();
  }
};

struct Fixture {
  // Members initialise in declaration order: the engine must come first, and the template before
  // the child and component made from it.
  engine::Engine engine;
  engine::Object& player = engine.CreateObject("Player");
  engine::Object& lion = engine.CreateTemplate("Lion");
  engine::Object& point = engine.CreateObject("AttackPoint", &lion);
  Body& body = lion.AddComponent<Body>();
  Fixture() {
    body.health = 250;
    body.attackPoint = point;
    body.target = player;
    body.self = body;
    point.GetTransform().SetLocalPosition({0, 1, 2});
    lion.SetTag("Lion");
    lion.SetLayer(kLionLayer);
  }
};

TEST(Instantiate, CopiesTheTreeWithFieldsAndPointsInnerReferencesAtTheCopy) {
  Fixture f;
  EXPECT_EQ(f.body.awakeCount, 0) << "a template never wakes";
  engine::Object& copy = f.engine.Instantiate(f.lion);
  auto* body = copy.GetComponent<Body>();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->health, 250);
  EXPECT_EQ(copy.Tag(), "Lion");
  EXPECT_EQ(copy.Layer(), kLionLayer);
  ASSERT_EQ(copy.Children().size(), 1u);
  EXPECT_EQ(body->attackPoint.Get(), copy.Children()[0]) << "inner reference follows the copy";
  EXPECT_EQ(body->target.Get(), &f.player) << "outer reference is kept";
  EXPECT_EQ(body->self.Get(), body);
  EXPECT_EQ(body->awakeCount, 1) << "awoken during the call";
  EXPECT_TRUE(copy.ActiveInHierarchy());
  EXPECT_FALSE(copy.IsTemplate());
  // The two roots are the player and the copy; the template and its child are not counted.
  EXPECT_EQ(f.engine.RootObjects().size(), 2u) << "templates are not scene roots";
}

TEST(Instantiate, AtAPoseWakesWithThatPoseAndCopiesAreIndependent) {
  Fixture f;
  engine::Object& a = f.engine.Instantiate(f.lion, {10, 0, 5}, engine::EulerToQuat({0, 90, 0}));
  engine::Object& b = f.engine.Instantiate(f.lion);
  auto* bodyA = a.GetComponent<Body>();
  EXPECT_EQ(bodyA->positionAtAwake, glm::vec3(10, 0, 5));
  const glm::vec3 pointWorld = a.Children()[0]->GetTransform().Position();
  // The child's local offset (0, 1, 2) turned 90 degrees about y becomes (2, 1, 0); added to (10,
  // 0, 5) that gives (12, 1, 5).
  EXPECT_NEAR(pointWorld.x, 12.0f, 1e-4f);
  EXPECT_NEAR(pointWorld.y, 1.0f, 1e-4f);
  EXPECT_NEAR(pointWorld.z, 5.0f, 1e-4f);
  bodyA->health = 1;
  EXPECT_EQ(b.GetComponent<Body>()->health, 250);
  f.engine.Destroy(a);
  f.engine.Step(0.1);
  // With the first copy destroyed, the second must still refer to its own child.
  EXPECT_EQ(b.GetComponent<Body>()->attackPoint.Get(), b.Children()[0]);
}

TEST(Instantiate, CopyOfAnInactiveObjectStaysAsleepUntilSwitchedOn) {
  Fixture f;
  f.lion.SetActive(false);
  engine::Object& copy = f.engine.Instantiate(f.lion);
  EXPECT_FALSE(copy.ActiveSelf());
  EXPECT_EQ(copy.GetComponent<Body>()->awakeCount, 0);
  copy.SetActive(true);
  EXPECT_EQ(copy.GetComponent<Body>()->awakeCount, 1);
}

}  // namespace
}  // namespace coretest
