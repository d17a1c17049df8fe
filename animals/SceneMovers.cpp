/*
 * Small behaviours that each act on their own object or on one referenced object, with no shared
 * state. The two rotators work every frame by multiplying a small turn onto the local rotation,
 * one per frame and the other per second. The camera switch acts once in Start, and the collider
 * switch waits for a trigger contact.
 */
#include "animals/SceneMovers.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"

namespace animals {
namespace {

// The turn is multiplied on the right, so it goes about the object's own, already turned axis and
// not the parent's.
void TurnAbout(engine::Transform& transform, glm::vec3 localAxis, float degrees) {
  transform.SetLocalRotation(transform.LocalRotation() *
                             glm::angleAxis(glm::radians(degrees), localAxis));
}

}  // namespace

void WheelMover::Describe(engine::TypeBuilder<WheelMover>& type) {
  type.Name("WheelMover")
      .Field("turnSpeed", &WheelMover::turnSpeed)
      .Field("X", &WheelMover::X)
      .Field("Y", &WheelMover::Y)
      .Field("Z", &WheelMover::Z)
      .Field("direction", &WheelMover::direction);
}

void WheelMover::Update() {
  engine::Transform& transform = GetTransform();
  // No frame time enters: 10 degrees a frame is 600 degrees a second at 60 frames, but 300 at 30.
  const float angle = turnSpeed * direction;
  if (X) {
    TurnAbout(transform, {1.0f, 0.0f, 0.0f}, angle);
  }
  if (Y) {
    TurnAbout(transform, {0.0f, 1.0f, 0.0f}, angle);
  }
  if (Z) {
    TurnAbout(transform, {0.0f, 0.0f, 1.0f}, angle);
  }
}

void CameraRotator::Describe(engine::TypeBuilder<CameraRotator>& type) {
  type.Name("CameraRotator")
      .Field("speedRotatorx", &CameraRotator::speedRotatorx)
      .Field("speedRotatory", &CameraRotator::speedRotatory)
      .Field("speedRotatorz", &CameraRotator::speedRotatorz);
}

void CameraRotator::Update() {
  const float dt = GetEngine().Time().DeltaTime();
  engine::Transform& transform = GetTransform();
  // With speedRotatorx at 90 and a frame of 1/60 s, this frame turns 1.5 degrees about y.
  transform.SetLocalRotation(
      transform.LocalRotation() *
      engine::EulerToQuat({speedRotatory * dt, speedRotatorx * dt, speedRotatorz * dt}));
}

void Ponit::Describe(engine::TypeBuilder<Ponit>& type) {
  type.Name("Ponit").Field("Assigned", &Ponit::Assigned);
}

void carbackcamOn::Describe(engine::TypeBuilder<carbackcamOn>& type) {
  type.Name("carbackcamOn").Field("BackCameraOn", &carbackcamOn::BackCameraOn);
}

void carbackcamOn::Start() {
  if (BackCameraOn) {
    BackCameraOn->SetActive(true);
  }
}

void EdgeClimbTriggerActivate::Describe(engine::TypeBuilder<EdgeClimbTriggerActivate>& type) {
  type.Name("EdgeClimbTriggerActivate")
      .Field("triggerToActivate", &EdgeClimbTriggerActivate::triggerToActivate);
}

void EdgeClimbTriggerActivate::OnTriggerEnter(engine::Object& other) {
  (void)other;
  // Whatever enters counts, and nothing here switches the collider off again.
  if (triggerToActivate) {
    triggerToActivate->SetEnabled(true);
  }
}

}  // namespace animals
