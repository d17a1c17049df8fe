#include "kit/PlayerMotor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "kit/PlayerInput.h"

namespace kit {
namespace {

// A hair of room kept between the capsule and what it meets, metres.
constexpr float kSkin = 0.02f;
// How far below the feet the ground still counts as under them when walking down, metres.
constexpr float kGroundSnap = 0.3f;
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
// How far down the ground is looked for under a walking or falling player, metres.
constexpr float kFallReach = 100.0f;
// A teleport looks for the ground from this height down, metres.
constexpr float kTeleportDrop = 1000.0f;

glm::vec3 Horizontal(glm::vec3 v) { return {v.x, 0.0f, v.z}; }

}  // namespace

void PlayerMotor::Describe(engine::TypeBuilder<PlayerMotor>& type) {
  type.Name("PlayerMotor")
      .Field("walkSpeed", &PlayerMotor::walkSpeed)
      .Field("runSpeed", &PlayerMotor::runSpeed)
      .Field("crouchSpeed", &PlayerMotor::crouchSpeed)
      .Field("jumpSpeed", &PlayerMotor::jumpSpeed)
      .Field("radius", &PlayerMotor::radius)
      .Field("height", &PlayerMotor::height)
      .Field("eyeHeight", &PlayerMotor::eyeHeight)
      .Field("crouchEyeHeight", &PlayerMotor::crouchEyeHeight)
      .Field("stepHeight", &PlayerMotor::stepHeight)
      .Field("maxSlope", &PlayerMotor::maxSlope)
      .Field("areaHalfSize", &PlayerMotor::areaHalfSize)
      .Field("areaCentre", &PlayerMotor::areaCentre)
      .Field("maxPitch", &PlayerMotor::maxPitch)
      .Field("invertLook", &PlayerMotor::invertLook)
      .Field("mainCamTransform", &PlayerMotor::mainCamTransform);
}

void PlayerMotor::Start() {
  // The level set-up may have turned the player to its spawn heading.
  const glm::vec3 forward = GetTransform().Forward();
  // Takes over the heading as degrees from +z towards +x: forward (1, 0, 0) gives 90. Without
  // this, the ApplyLook below would turn the player back to yaw 0.
  yaw_ = glm::degrees(std::atan2(forward.x, forward.z));
  ApplyLook(0.0f, 0.0f);
}

void PlayerMotor::Update() {
  PlayerInput* input = GetComponent<PlayerInput>();
  if (!input) {
    return;
  }
  input->DropUnlessHeard();
  const glm::vec2 look = input->TakeLook();
  ApplyLook(look.x, invertLook ? -look.y : look.y);
  if (mainCamTransform) {
    mainCamTransform->GetTransform().SetLocalPosition(
        {0.0f, input->crouch ? crouchEyeHeight : eyeHeight, 0.0f});
  }

  const float dt = GetEngine().Time().DeltaTime();
  const bool jump = input->TakeJump();
  if (dt <= 0.0f) {
    return;
  }
  engine::Transform& transform = GetTransform();
  glm::vec3 feet = transform.Position();

  glm::vec2 wish(input->moveX, input->moveY);
  if (glm::length(wish) > 1.0f) {
    wish = glm::normalize(wish);
  }
  const float speed = input->crouch ? crouchSpeed : input->run ? runSpeed : walkSpeed;
  const glm::vec3 forward = Horizontal(transform.Forward());
  const glm::vec3 right = Horizontal(transform.Right());
  const glm::vec3 move = (right * wish.x + forward * wish.y) * speed * dt;
  if (glm::length(move) > 0.0f) {
    glm::vec3 moved = ClampToArea(SlideHorizontally(feet, move));
    if (!TooSteep(feet, moved) && (!Overlaps(moved) || Overlaps(feet))) {
      feet = moved;
    }
  }

  if (grounded_ && jump) {
    verticalSpeed_ = jumpSpeed;
    grounded_ = false;
  }
  verticalSpeed_ -= engine::Physics::kGravity * dt;
  feet.y += verticalSpeed_ * dt;
  float ground = 0.0f;
  const float reach = grounded_ ? kGroundSnap : 0.0f;
  if (GroundUnder(feet, stepHeight + std::max(0.0f, -verticalSpeed_ * dt), kFallReach, ground,
                  nullptr) &&
      verticalSpeed_ <= 0.0f && feet.y <= ground + reach) {
    feet.y = ground;
    verticalSpeed_ = 0.0f;
    grounded_ = true;
  } else {
    grounded_ = false;
  }
  transform.SetPosition(feet);
}

// The ray runs from world height 1000 down to -1000 whatever the height of `point`, so under a
// roof the player lands on the roof. With no ground found, the height of `point` is kept. Clearing
// the vertical speed ends a fall in progress.
void PlayerMotor::Teleport(glm::vec3 point) {
  glm::vec3 feet = ClampToArea(point);
  float ground = 0.0f;
  // From high above: whatever the player stood on before does not matter.
  if (GroundUnder(feet, kTeleportDrop - feet.y, kTeleportDrop * 2.0f, ground, nullptr)) {
    feet.y = ground;
  } else {
    feet.y = point.y;
  }
  GetTransform().SetPosition(feet);
  verticalSpeed_ = 0.0f;
  grounded_ = true;
}

void PlayerMotor::FaceTowards(glm::vec3 target) {
  // Measured from where the eye is now, so a caller that also teleports must do that first.
  const glm::vec3 eye = mainCamTransform ? mainCamTransform->GetTransform().Position()
                                         : GetTransform().Position() + kUp * eyeHeight;
  const glm::vec3 to = target - eye;
  const float flat = glm::length(Horizontal(to));
  if (flat <= 0.0f && to.y == 0.0f) {
    return;
  }
  yaw_ = glm::degrees(std::atan2(to.x, to.z));
  // ApplyLook adds to the pitch, so it starts from 0 here. A target 10 m ahead and 10 m above the
  // eye gives 45 degrees.
  pitch_ = 0.0f;
  ApplyLook(0.0f, glm::degrees(std::atan2(to.y, flat)));
}

void PlayerMotor::ApplyLook(float yawDegrees, float pitchDegrees) {
  // Yaw wraps, 350 + 20 giving 10, while pitch stops at the limit. Yaw turns the body and pitch
  // just the camera, so looking up or down does not slow the walk.
  yaw_ = std::fmod(yaw_ + yawDegrees, 360.0f);
  pitch_ = std::clamp(pitch_ + pitchDegrees, -maxPitch, maxPitch);
  GetTransform().SetEulerAngles({0.0f, yaw_, 0.0f});
  if (mainCamTransform) {
    // A positive turn about x tips the view down.
    mainCamTransform->GetTransform().SetLocalEulerAngles({-pitch_, 0.0f, 0.0f});
  }
}

glm::vec3 PlayerMotor::SlideHorizontally(glm::vec3 feet, glm::vec3 move) const {
  auto& physics = GetEngine().Get<engine::Physics>();
  // The rays start inside the player, so its own layer is masked out. Other objects on that layer
  // are passed through too.
  const engine::LayerMask mask = engine::kDefaultRaycastLayers & ~(1u << GetObject().Layer());
  // Two passes: up to what is in the way, then along it.
  for (int pass = 0; pass < 2; ++pass) {
    const float length = glm::length(move);
    if (length <= 1e-6f) {
      break;
    }
    const glm::vec3 direction = move / length;
    const glm::vec3 side = glm::cross(kUp, direction);
    float allowed = length;
    glm::vec3 wall(0.0f);
    // The lowest rays run just above step height, so a lower ledge does not stop the move and the
    // ground check can lift the feet onto it.
    const std::array<float, 3> heights = {stepHeight + kSkin, height * 0.5f, height - kSkin};
    for (float rise : heights) {
      for (float offset : {-radius, 0.0f, radius}) {
        const glm::vec3 origin = feet + kUp * rise + side * offset;
        // The side rays reach less far because the capsule is round: with radius 0.4, 0.4 m in the
        // middle and 0.28 m at the sides.
        const float ahead = radius - (offset == 0.0f ? 0.0f : radius * 0.3f);
        const auto hit = physics.Raycast(origin, direction, length + ahead + kSkin, mask,
                                         engine::TriggerQuery::Ignore);
        // The nearest obstacle wins. A middle ray that hits at 0.92 m leaves 0.92 - 0.4 - 0.02 =
        // 0.5 m to go; a hit closer than the body's edge gives 0, never a push back.
        if (hit && hit->distance - ahead - kSkin < allowed) {
          allowed = std::max(0.0f, hit->distance - ahead - kSkin);
          wall = Horizontal(hit->normal);
        }
      }
    }
    feet += direction * allowed;
    // A level surface has no sideways normal, so there is nothing to slide along and normalizing
    // it would divide by zero.
    if (allowed >= length || glm::length(wall) <= 0.0f) {
      break;
    }
    wall = glm::normalize(wall);
    const glm::vec3 rest = direction * (length - allowed);
    // Drops the part that heads into the wall: (0.3, 0, 0.4) against normal (0, 0, -1) leaves
    // (0.3, 0, 0).
    move = rest - wall * glm::dot(rest, wall);
  }
  return feet;
}

bool PlayerMotor::Overlaps(glm::vec3 feet) const {
  auto& physics = GetEngine().Get<engine::Physics>();
  const engine::LayerMask mask = engine::kDefaultRaycastLayers & ~(1u << GetObject().Layer());
  const float inner = radius - kSkin;
  // Two spheres catch what slips between the rays. With the default sizes they sit at 0.8 and 1.4
  // m, and the lower one ends 0.42 m above the feet, so floor and steps do not count.
  for (float rise : {stepHeight + radius, height - radius}) {
    for (engine::Collider* collider :
         physics.OverlapSphere(feet + kUp * rise, inner, mask, engine::TriggerQuery::Ignore)) {
      if (&collider->GetObject() != &GetObject()) {
        return true;
      }
    }
  }
  return false;
}

bool PlayerMotor::TooSteep(glm::vec3 from, glm::vec3 to) const {
  float ground = 0.0f;
  glm::vec3 normal(0.0f, 1.0f, 0.0f);
  if (!GroundUnder(to, stepHeight, kFallReach, ground, &normal)) {
    return false;
  }
  // Refuses a climb only when the rise is more than a quarter of the step height (0.1 m by
  // default) and the surface is steeper than `maxSlope`. The level top of a ledge has an upright
  // normal and passes.
  const bool uphill = ground > from.y + 1e-4f;
  return uphill && ground - from.y > stepHeight * 0.25f &&
         normal.y < std::cos(glm::radians(maxSlope));
}

bool PlayerMotor::GroundUnder(glm::vec3 feet, float reachAbove, float reachBelow, float& ground,
                              glm::vec3* normal) const {
  auto& physics = GetEngine().Get<engine::Physics>();
  const engine::LayerMask mask = engine::kDefaultRaycastLayers & ~(1u << GetObject().Layer());
  const glm::vec3 origin = feet + kUp * reachAbove;
  const auto hit =
      physics.Raycast(origin, -kUp, reachAbove + reachBelow, mask, engine::TriggerQuery::Ignore);
  if (!hit) {
    return false;
  }
  // Both results are written only on a hit; after false they hold what the caller put there.
  ground = hit->point.y;
  if (normal) {
    *normal = hit->normal;
  }
  return true;
}

glm::vec3 PlayerMotor::ClampToArea(glm::vec3 feet) const {
  // Shrunk by the radius so that the body's edge stays inside, not just its centre: 1000 - 0.4 =
  // 999.6. An area smaller than the body pins the player to its centre, and the clamp bounds never
  // cross.
  const float half = std::max(0.0f, areaHalfSize - radius);
  feet.x = std::clamp(feet.x, areaCentre.x - half, areaCentre.x + half);
  feet.z = std::clamp(feet.z, areaCentre.z - half, areaCentre.z + half);
  return feet;
}

}  // namespace kit
