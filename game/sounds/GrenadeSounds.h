#pragma once
/// A thrown grenade knocking on the ground: a bounce each time its fall is turned upward or
/// sharply aside.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace game {

/// On the grenade's look, under the thrown grenade's body, beside the spatial source it plays on.
class GrenadeBounce : public engine::Behaviour<GrenadeBounce> {
 public:
  static constexpr const char* kClip = "GrenadeBounce";
  /// Change of velocity in one frame, metres per second, that only a knock gives.
  static constexpr float kKnock = 2.5f;

  static void Describe(engine::TypeBuilder<GrenadeBounce>& type);

  void Update() override;

 private:
  glm::vec3 lastVelocity_{0.0f};
  bool seen_ = false;
};

}  // namespace game
