#include "game/sounds/GrenadeSounds.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void GrenadeBounce::Describe(engine::TypeBuilder<GrenadeBounce>& type) {
  type.Name("GrenadeBounce");
}

void GrenadeBounce::Update() {
  const auto* body = GetObject().GetComponentInParent<engine::Rigidbody>();
  auto* source = GetComponent<engine::AudioSource>();
  if (!body || !source) {
    return;
  }
  const glm::vec3 velocity = body->Velocity();
  // Gravity alone changes a frame's velocity by a fraction of this.
  if (seen_ && glm::length(velocity - lastVelocity_) > kKnock) {
    source->PlayOneShot(kClip, std::min(1.0f, glm::length(lastVelocity_) / 8.0f + 0.3f));
  }
  lastVelocity_ = velocity;
  seen_ = true;
}

}  // namespace game
