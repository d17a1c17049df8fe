#pragma once
/// Small scene components beside the animals: two prop rotators, a marker flag, a rear camera
/// switch and a trigger that enables another collider.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"

namespace animals {

/// Turns its object a fixed angle every frame about its own axes (x, then y, then z), whatever
/// the time scale.
class WheelMover : public engine::Behaviour<WheelMover> {
 public:
  /// Degrees per frame.
  float turnSpeed = 10.0f;
  bool X = false;
  bool Y = false;
  bool Z = false;
  /// -1 turns the other way.
  float direction = 1.0f;

  static void Describe(engine::TypeBuilder<WheelMover>& type);
  void Update() override;
};

/// Turns its object at a speed in degrees per second of game time; the x turn comes from
/// `speedRotatory` and the y turn from `speedRotatorx`, crossed as the props were set up.
class CameraRotator : public engine::Behaviour<CameraRotator> {
 public:
  float speedRotatorx = 0.0f;
  float speedRotatory = 0.0f;
  float speedRotatorz = 0.0f;

  static void Describe(engine::TypeBuilder<CameraRotator>& type);
  void Update() override;
};

/// A marker with one flag, cleared before the first frame.
class Ponit : public engine::Behaviour<Ponit> {
 public:
  bool Assigned = false;

  static void Describe(engine::TypeBuilder<Ponit>& type);
  void Start() override { Assigned = false; }
};

/// Switches the rear camera object on before the first frame.
class carbackcamOn : public engine::Behaviour<carbackcamOn> {
 public:
  engine::Ref<engine::Object> BackCameraOn;

  static void Describe(engine::TypeBuilder<carbackcamOn>& type);
  void Start() override;
};

/// When anything enters this object's trigger, enables another collider for good.
class EdgeClimbTriggerActivate : public engine::Behaviour<EdgeClimbTriggerActivate> {
 public:
  engine::Ref<engine::BoxCollider> triggerToActivate;

  static void Describe(engine::TypeBuilder<EdgeClimbTriggerActivate>& type);
  void OnTriggerEnter(engine::Object& other) override;
};

}  // namespace animals
