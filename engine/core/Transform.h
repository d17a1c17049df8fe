#pragma once
/// Position, rotation and scale of an object, local to its parent, with world-space views.

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Object;

/// Axis convention: +Y up, +Z forward, +X right; angles in degrees.
class Transform {
 public:
  explicit Transform(Object& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  glm::vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(glm::vec3 position);
  glm::quat LocalRotation() const { return localRotation_; }
  void SetLocalRotation(glm::quat rotation);
  glm::vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(glm::vec3 scale);

  /// World-space position.
  glm::vec3 Position() const;
  void SetPosition(glm::vec3 position);
  /// World-space rotation.
  glm::quat Rotation() const;
  void SetRotation(glm::quat rotation);
  /// Product of the scales up the parent chain (ignores skew from rotated, non-uniform parents).
  glm::vec3 LossyScale() const;

  /// World rotation as Euler angles in degrees (applied Z, then X, then Y), each in [0, 360).
  glm::vec3 EulerAngles() const;
  void SetEulerAngles(glm::vec3 degrees);
  glm::vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(glm::vec3 degrees);

  glm::vec3 Forward() const;
  glm::vec3 Right() const;
  glm::vec3 Up() const;

  /// Turns so that Forward points at `target` (world space); no change when target is here.
  void LookAt(glm::vec3 target, glm::vec3 worldUp = {0.0f, 1.0f, 0.0f});
  /// Moves by `offset` in world space.
  void Translate(glm::vec3 offset) { SetPosition(Position() + offset); }

  /// Local point to world space.
  glm::vec3 TransformPoint(glm::vec3 local) const;
  /// World point to local space.
  glm::vec3 InverseTransformPoint(glm::vec3 world) const;
  /// Local direction to world space (rotation only).
  glm::vec3 TransformDirection(glm::vec3 local) const;
  /// Local-to-world matrix.
  glm::mat4 LocalToWorld() const;

 private:
  friend class Object;  // tells a transform that its parent changed (Moved)

  // Where the object is in the world, worked out on the first read after a change here or
  // above and kept until the next one.
  struct World {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
  };

  const Transform* ParentTransform() const;
  const World& WorldPlacement() const;
  // Forgets the world placement here and below. A known placement's parent is known too, so
  // the walk stops where it is unknown already.
  void Moved();

  Object& owner_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  mutable World world_;
  mutable bool worldKnown_ = false;
};

/// Rotation whose +Z points along `forward` and +Y as close to `up` as possible.
glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = {0.0f, 1.0f, 0.0f});
/// Spherical interpolation; `t` clamped to [0, 1].
glm::quat Slerp(glm::quat from, glm::quat to, float t);
/// Rotation from Euler angles in degrees (applied Z, then X, then Y).
glm::quat EulerToQuat(glm::vec3 degrees);
/// Euler angles in degrees (Z, then X, then Y order), each in [0, 360).
glm::vec3 QuatToEuler(glm::quat rotation);

}  // namespace engine
