// The player's capsule: walks on the ground at its speeds, turns with the look input, stops at
// what stands in the way, and stays inside the level's area.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "KitScene.h"
#include "engine/services/Keyboard.h"
#include "kit/KeyboardMouseInput.h"

namespace kittest {
namespace {

TEST(PlayerMotor, WalksAndRunsOnTheGroundWhereItLooks) {
  KitScene scene;
  scene.Frames(1);
  scene.input->moveY = 1.0f;
  scene.Seconds(1.0);
  glm::vec3 at = scene.player->GetTransform().Position();
  // One second of full forward input covers about 4 units along z, the starting direction of view.
  EXPECT_NEAR(at.z, 4.0f, 0.2f);
  EXPECT_NEAR(at.y, 0.0f, 0.01f) << "on the ground";
  // A quarter turn to the right makes forward point along x. That coordinate was still 0, so the 7
  // units measured below are the distance run in one second.
  scene.input->Look({90.0f, 0.0f});
  scene.input->run = true;
  scene.Seconds(1.0);
  at = scene.player->GetTransform().Position();
  EXPECT_NEAR(at.x, 7.0f, 0.3f) << "turned right, running";
  scene.input->moveY = 0.0f;
  scene.input->Look({0.0f, 30.0f});
  scene.Frames(1);
  // A pitch of 30 degrees gives the forward vector a height of sin 30 = 0.5, and 0.4 leaves some
  // margin.
  EXPECT_GT(scene.camera->GetTransform().Forward().y, 0.4f) << "looks up";
}

TEST(PlayerMotor, StopsAtAWallAndSlidesAlongIt) {
  KitScene scene;
  scene.Wall({0.0f, 0.0f, 3.0f}, {10.0f, 3.0f, 0.4f});
  scene.Frames(1);
  scene.input->moveY = 1.0f;
  scene.input->moveX = 0.5f;
  scene.Seconds(2.0);
  const glm::vec3 at = scene.player->GetTransform().Position();
  // The wall is 0.4 thick around z = 3, so its near face is at 2.8. The capsule's radius of 0.4
  // keeps its centre at about 2.4, and 0.05 is tolerance.
  EXPECT_LT(at.z, 2.8f - 0.4f + 0.05f) << "not through";
  EXPECT_GT(at.x, 1.0f) << "slid along it";
}

TEST(PlayerMotor, StaysInsideTheArea) {
  KitScene scene;
  scene.motor->areaHalfSize = 5.0f;
  scene.Frames(1);
  scene.input->moveY = 1.0f;
  scene.input->run = true;
  scene.Seconds(3.0);
  // The limit applies to the capsule's edge: a half size of 5 minus the radius of 0.4 leaves 4.6
  // for the centre. Three seconds of running at about 7 units a second would otherwise end far
  // outside.
  EXPECT_NEAR(scene.player->GetTransform().Position().z, 4.6f, 0.01f);
}

TEST(PlayerMotor, JumpsAndLandsAndTeleportsOntoTheGround) {
  KitScene scene;
  scene.Frames(2);
  scene.input->PressJump();
  // Long enough to be clearly in the air, and the 1.5 seconds that follow are enough to come down
  // again.
  scene.Seconds(0.3);
  EXPECT_GT(scene.player->GetTransform().Position().y, 0.5f);
  scene.Seconds(1.5);
  EXPECT_NEAR(scene.player->GetTransform().Position().y, 0.0f, 0.01f);
  scene.motor->Teleport({10.0f, 50.0f, -5.0f});
  // Checked without running a frame: Teleport itself replaces the height of 50 by that of the flat
  // ground and keeps x and z.
  EXPECT_EQ(scene.player->GetTransform().Position(), glm::vec3(10.0f, 0.0f, -5.0f));
}

TEST(KeyboardMouseInput, KeysFeedTheSameInputAndLeaveItAloneWhenUntouched) {
  KitScene scene;
  scene.player->AddComponent<kit::KeyboardMouseInput>();
  auto& keys = scene.Engine().Get<engine::Keyboard>();
  scene.input->moveX = 0.5f;  // a script's or a stick's
  scene.Frames(2);
  EXPECT_FLOAT_EQ(scene.input->moveX, 0.5f) << "untouched keys change nothing";
  keys.Press(engine::Key::W);
  keys.Press(engine::Key::LeftShift);
  keys.Press(engine::Key::Space);
  scene.Frames(1);
  EXPECT_FLOAT_EQ(scene.input->moveY, 1.0f);
  // Pressing W takes over both move axes, so the 0.5 written earlier gives way to 0 although
  // neither A nor D was touched.
  EXPECT_FLOAT_EQ(scene.input->moveX, 0.0f);
  EXPECT_TRUE(scene.input->run);
  keys.Release(engine::Key::W);
  keys.Release(engine::Key::LeftShift);
  keys.Release(engine::Key::Space);
  scene.Frames(1);
  EXPECT_FLOAT_EQ(scene.input->moveY, 0.0f);
  EXPECT_FALSE(scene.input->run);
  // Space is already up again by now, so the jump has to carry on without the key being held.
  scene.Seconds(0.2);
  EXPECT_GT(scene.player->GetTransform().Position().y, 0.1f) << "Space jumped";
}

}  // namespace
}  // namespace kittest
