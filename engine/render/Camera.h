#pragma once
/// The eye the world is drawn from.

#include <glm/mat4x4.hpp>

#include "engine/core/Component.h"

namespace engine {

/// Looks along its object's forward (+Z) with +Y up. The renderer draws through the active
/// camera with the highest `depth` (the first made among equals); without one, only the UI.
class Camera : public Behaviour<Camera> {
 public:
  /// Vertical field of view in degrees, 1..170 (lowered by the scope to zoom).
  float fieldOfView = 60.0f;
  /// Nearest and farthest drawn distance, metres; 0 < nearClip < farClip.
  float nearClip = 0.1f;
  float farClip = 600.0f;
  /// Among several active cameras, the highest draws.
  float depth = 0.0f;

  static void Describe(TypeBuilder<Camera>& type) {
    type.Name("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClip", &Camera::nearClip)
        .Field("farClip", &Camera::farClip)
        .Field("depth", &Camera::depth);
  }

  /// World to view space: the inverse of the object's rotation and position, looking down -Z
  /// of view space as the projection expects.
  glm::mat4 ViewMatrix() const;
  /// View to clip space for a picture `aspect` = width / height wide.
  glm::mat4 ProjectionMatrix(float aspect) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
