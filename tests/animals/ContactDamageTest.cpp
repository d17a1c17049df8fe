// The contact-damage classes, all 24: the player in the sphere loses `damage` once a frame,
// whatever the number of its colliders, and nothing without a layer mask.

#include <gtest/gtest.h>

#include "AnimalScene.h"
#include "engine/physics/SphereCollider.h"

namespace animaltest {
namespace {

// Built once for each class in Contacts. gtest makes a new fixture for each test, so lost hit
// points never carry over from one type to the next.
template <class C>
class ContactDamage : public ::testing::Test {
 protected:
  // The mask defaults to the player's layer; passing 0 selects no layer at all. The scene owns the
  // object, so the returned reference is good only while the fixture lives.
  C& Point(glm::vec3 at, std::int32_t mask = kPlayerLayerMask) {
    engine::Object& object = scene.Engine().CreateObject("AttackPoint");
    object.GetTransform().SetPosition(at);
    auto& contact = object.AddComponent<C>();
    contact.layermask = mask;
    return contact;
  }
  AnimalScene scene;
};

using animals::GiveDamagPlayer;
using namespace animals;  // the kind tags
using Contacts =
    ::testing::Types<AnimalGiveDamagPlayer, AnimalGiveDamagPlayer2, AnimalGiveDamagPlayer3,
                     BearGiveDamagPlayer, BearGiveDamagPlayer2, BearGiveDamagPlayer3,
                     CowGiveDamagPlayer, CowGiveDamagPlayer2, CowGiveDamagPlayer3,
                     ElephantGiveDamagPlayer, ElephantGiveDamagPlayer2, ElephantGiveDamagPlayer3,
                     LionGiveDamagPlayer, LionGiveDamagPlayer2, LionGiveDamagPlayer3,
                     RhinoGiveDamagPlayer, RhinoGiveDamagPlayer2, RhinoGiveDamagPlayer3,
                     StagGiveDamagPlayer, StagGiveDamagPlayer2, StagGiveDamagPlayer3,
                     WolfGiveDamagPlayer, WolfGiveDamagPlayer2, WolfGiveDamagPlayer3>;
TYPED_TEST_SUITE(ContactDamage, Contacts);

TYPED_TEST(ContactDamage, TakesItsDamageOncePerFrameOfContact) {
  this->Point({0.0f, 1.0f, 0.5f});
  // A second collider of the player inside the sphere too.
  this->scene.playerObject->template AddComponent<engine::SphereCollider>().center = {0, 1, 0};
  this->scene.Frames(1);
  // One frame costs 2 although two colliders lie in the sphere; counting each collider would cost
  // 4 and leave 96.
  EXPECT_FLOAT_EQ(this->scene.player->hitPoints, 98.0f);
  // These two frames come on top of the first: 98 - 2 × 2 = 94.
  this->scene.Frames(2);
  EXPECT_FLOAT_EQ(this->scene.player->hitPoints, 94.0f);
  EXPECT_TRUE(this->scene.Game().Log().Contains("Player Detected"));
}

TYPED_TEST(ContactDamage, TwoPointsEachTakeTheirOwnAndAnEmptyMaskNothing) {
  this->Point({0.0f, 1.0f, 0.5f});
  this->Point({0.0f, 1.0f, -0.5f});
  this->Point({0.5f, 1.0f, 0.0f}, 0);
  this->scene.Frames(1);
  // Two points with the player's mask take 2 each, 100 - 4 = 96. Had the third point, with mask 0,
  // counted too, 94 would be left.
  EXPECT_FLOAT_EQ(this->scene.player->hitPoints, 96.0f);
  // Moving the player and keeping the points shows that the loss depends on present contact, not
  // on an earlier hit.
  this->scene.PlacePlayer({5.0f, 0.0f, 0.0f});
  this->scene.Frames(2);
  EXPECT_FLOAT_EQ(this->scene.player->hitPoints, 96.0f) << "out of reach, no further loss";
}

}  // namespace
}  // namespace animaltest
