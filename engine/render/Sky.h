#pragma once
/// The sky behind the world, the ambient light it gives, and the haze of distance.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {

/// The first active sky is drawn behind the world; without one the picture clears to
/// `horizonColour` of a default sky and nothing is fogged.
class Sky : public Behaviour<Sky> {
 public:
  /// Colour straight up and at the horizon (also the fog's colour), each 0..1.
  glm::vec3 zenithColour{0.25f, 0.47f, 0.80f};
  glm::vec3 horizonColour{0.70f, 0.80f, 0.90f};
  /// Ambient light from below (the ground's bounce), each 0..1.
  glm::vec3 groundColour{0.30f, 0.27f, 0.20f};
  /// Distance fog: none nearer than fogStart, full at fogEnd, metres; fogStart < fogEnd.
  float fogStart = 60.0f;
  float fogEnd = 420.0f;

  static void Describe(TypeBuilder<Sky>& type) {
    type.Name("Sky")
        .Field("zenithColour", &Sky::zenithColour)
        .Field("horizonColour", &Sky::horizonColour)
        .Field("groundColour", &Sky::groundColour)
        .Field("fogStart", &Sky::fogStart)
        .Field("fogEnd", &Sky::fogEnd);
  }

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
