#pragma once
/// The sun: one directional light with shadows.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {

/// Shines along its object's forward (+Z). The first active light is the sun.
class Light : public Behaviour<Light> {
 public:
  /// Red, green, blue of the direct light, each >= 0.
  glm::vec3 colour{1.0f, 0.96f, 0.88f};
  /// Scales `colour`, >= 0.
  float intensity = 1.0f;
  /// Casts shadows within `shadowDistance` metres of the camera (0: none).
  float shadowDistance = 70.0f;

  static void Describe(TypeBuilder<Light>& type) {
    type.Name("Light")
        .Field("colour", &Light::colour)
        .Field("intensity", &Light::intensity)
        .Field("shadowDistance", &Light::shadowDistance);
  }

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
