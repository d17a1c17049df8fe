#pragma once
/// Walks and turns the player from its input: an upright capsule on the ground that climbs
/// gentle slopes and steps, slides along what it meets (trees, rocks, animals, walls) without
/// passing through, jumps, crouches, and never leaves the level's area.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace kit {

class PlayerInput;

/// On the player's object, beside a PlayerInput; `mainCamTransform` is the camera child that
/// pitches. Moves in game time (it stands still at time scale 0); looking turns at once.
class PlayerMotor : public engine::Behaviour<PlayerMotor> {
 public:
  /// Metres per second.
  float walkSpeed = 4.0f;
  float runSpeed = 7.0f;
  float crouchSpeed = 2.0f;
  /// Upward speed of a jump, metres per second.
  float jumpSpeed = 5.0f;
  /// The capsule, metres.
  float radius = 0.4f;
  float height = 1.8f;
  /// Eye height above the feet, standing and crouched, metres.
  float eyeHeight = 1.7f;
  float crouchEyeHeight = 1.0f;
  /// Ledges up to this height are stepped onto, metres.
  float stepHeight = 0.4f;
  /// Steepest ground walked up, degrees from level.
  float maxSlope = 40.0f;
  /// The player stays inside the square of this half side around `areaCentre`, metres.
  float areaHalfSize = 1000.0f;
  glm::vec3 areaCentre{0.0f};
  /// Steepest look up or down, degrees.
  float maxPitch = 85.0f;
  /// Looking up and down the other way round (a player's setting), for every control.
  bool invertLook = false;
  /// The camera: its local pitch is the look up and down.
  engine::Ref<engine::Object> mainCamTransform;

  static void Describe(engine::TypeBuilder<PlayerMotor>& type);

  /// Puts the feet on the ground under `point` (x and z; height from the ground there).
  void Teleport(glm::vec3 point);
  /// Turns to face `target` (yaw of the body, pitch of the camera).
  void FaceTowards(glm::vec3 target);
  /// Degrees up (+) or down (-) the camera looks.
  float Pitch() const { return pitch_; }
  /// On the ground since the last step.
  bool Grounded() const { return grounded_; }

  void Start() override;
  void Update() override;

 private:
  glm::vec3 SlideHorizontally(glm::vec3 feet, glm::vec3 move) const;
  bool Overlaps(glm::vec3 feet) const;
  bool TooSteep(glm::vec3 from, glm::vec3 to) const;
  /// The ground from `reachAbove` over the feet to `reachBelow` under them: false when none.
  bool GroundUnder(glm::vec3 feet, float reachAbove, float reachBelow, float& ground,
                   glm::vec3* normal) const;
  glm::vec3 ClampToArea(glm::vec3 feet) const;
  void ApplyLook(float yawDegrees, float pitchDegrees);

  float yaw_ = 0.0f;
  float pitch_ = 0.0f;
  float verticalSpeed_ = 0.0f;
  bool grounded_ = false;
};

}  // namespace kit
