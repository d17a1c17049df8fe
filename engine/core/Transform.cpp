#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Object.h"

namespace engine {
namespace {

float WrapDegrees(float degrees) {
  // fmod keeps the sign of its input: -90 stays -90 and then becomes 270, while 725 becomes 5.
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) {
    wrapped += 360.0f;
  }
  // fmod of a tiny negative value can round up to exactly 360.
  return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

glm::quat EulerToQuat(glm::vec3 degrees) {
  const glm::vec3 r = glm::radians(degrees);
  // The rightmost factor acts on a vector first. QuatToEuler reads its matrix entries for this
  // same order, so the two must change together.
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 QuatToEuler(glm::quat rotation) {
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  // m[column][row]; R = Ry * Rx * Rz, so row 1 column 2 holds -sin(x).
  const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
  const float x = std::asin(sinX);
  float y = 0.0f;
  float z = 0.0f;
  // The four entries read here all carry a factor cos(x), which vanishes at 90 degrees and would
  // leave atan2 only rounding noise. The limit is reached at about 89.7 degrees.
  if (std::abs(sinX) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: yaw and roll share one axis; put it all in yaw.
    y = std::atan2(-m[0][2], m[0][0]);
  }
  // asin yields -90 to 90, so a pitch of -30 returns as 330, and (100, 0, 0) returns as (80, 180,
  // 180), the same rotation in other angles.
  return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

glm::quat LookRotation(glm::vec3 forward, glm::vec3 up) {
  // A direction of almost no length cannot be normalized, so it gives the identity rotation.
  if (glm::dot(forward, forward) < 1e-12f) {
    return {1.0f, 0.0f, 0.0f, 0.0f};
  }
  const glm::vec3 z = glm::normalize(forward);
  glm::vec3 x = glm::cross(up, z);
  if (glm::dot(x, x) < 1e-12f) {
    // Forward parallel to up: any perpendicular right axis will do.
    x = glm::cross(std::abs(z.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0), z);
  }
  x = glm::normalize(x);
  // Already of unit length, since z and x are perpendicular unit vectors. The order z, x keeps the
  // basis right-handed, as quat_cast needs.
  const glm::vec3 y = glm::cross(z, x);
  return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

glm::quat Slerp(glm::quat from, glm::quat to, float t) {
  return glm::normalize(glm::slerp(from, to, std::clamp(t, 0.0f, 1.0f)));
}

const Transform* Transform::ParentTransform() const {
  const Object* parent = owner_.Parent();
  return parent ? &parent->GetTransform() : nullptr;
}

const Transform::World& Transform::WorldPlacement() const {
  if (!worldKnown_) {
    if (const Transform* parent = ParentTransform()) {
      const World& above = parent->WorldPlacement();
      world_.position = above.position + above.rotation * (above.scale * localPosition_);
      world_.rotation = glm::normalize(above.rotation * localRotation_);
      world_.scale = above.scale * localScale_;
    } else {
      world_ = {localPosition_, localRotation_, localScale_};
    }
    worldKnown_ = true;
  }
  return world_;
}

void Transform::Moved() {
  if (!worldKnown_) {
    return;
  }
  worldKnown_ = false;
  for (Object* child : owner_.Children()) {
    child->GetTransform().Moved();
  }
}

void Transform::SetLocalPosition(glm::vec3 position) {
  localPosition_ = position;
  Moved();
}

void Transform::SetLocalRotation(glm::quat rotation) {
  localRotation_ = glm::normalize(rotation);
  Moved();
}

void Transform::SetLocalScale(glm::vec3 scale) {
  localScale_ = scale;
  Moved();
}

glm::vec3 Transform::Position() const { return WorldPlacement().position; }

void Transform::SetPosition(glm::vec3 position) {
  const Transform* parent = ParentTransform();
  SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

glm::quat Transform::Rotation() const { return WorldPlacement().rotation; }

void Transform::SetRotation(glm::quat rotation) {
  const Transform* parent = ParentTransform();
  localRotation_ = glm::normalize(parent ? glm::inverse(parent->Rotation()) * rotation : rotation);
  Moved();
}

glm::vec3 Transform::LossyScale() const { return WorldPlacement().scale; }

glm::vec3 Transform::EulerAngles() const { return QuatToEuler(Rotation()); }
void Transform::SetEulerAngles(glm::vec3 degrees) { SetRotation(EulerToQuat(degrees)); }
glm::vec3 Transform::LocalEulerAngles() const { return QuatToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
  localRotation_ = EulerToQuat(degrees);
  Moved();
}

glm::vec3 Transform::Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::Right() const { return Rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::Up() const { return Rotation() * glm::vec3(0, 1, 0); }

void Transform::LookAt(glm::vec3 target, glm::vec3 worldUp) {
  const glm::vec3 direction = target - Position();
  if (glm::dot(direction, direction) < 1e-12f) {
    return;
  }
  SetRotation(LookRotation(direction, worldUp));
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
  // Scale, then rotate, then move: with scale 2, yaw 90 and position (5, 0, 0), the local point
  // (1, 0, 0) lands at (5, 0, -2). InverseTransformPoint undoes these steps in reverse.
  return Position() + Rotation() * (LossyScale() * local);
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
  const glm::vec3 scale = LossyScale();
  const glm::vec3 unrotated = glm::inverse(Rotation()) * (world - Position());
  // A zero scale flattens its axis, so the local coordinate cannot be recovered; 0 keeps
  // infinities and NaN from the division out of the result.
  auto safeDivide = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
  return {safeDivide(unrotated.x, scale.x), safeDivide(unrotated.y, scale.y),
          safeDivide(unrotated.z, scale.z)};
}

glm::vec3 Transform::TransformDirection(glm::vec3 local) const { return Rotation() * local; }

glm::mat4 Transform::LocalToWorld() const {
  // Each factor is multiplied on the right, so a point is scaled first and moved last, as in
  // TransformPoint.
  glm::mat4 m = glm::translate(glm::mat4(1.0f), Position());
  m *= glm::mat4_cast(Rotation());
  return glm::scale(m, LossyScale());
}

}  // namespace engine
