#include "game/sounds/Footsteps.h"

#include <glm/geometric.hpp>

#include "kit/PlayerInput.h"
#include "kit/PlayerMotor.h"

namespace game {

void Footsteps::Describe(engine::TypeBuilder<Footsteps>& type) {
  type.Name("Footsteps").Field("source", &Footsteps::source).Field("steps", &Footsteps::steps);
}

void Footsteps::Start() { last_ = GetTransform().Position(); }

void Footsteps::Update() {
  const glm::vec3 here = GetTransform().Position();
  const glm::vec3 moved = here - last_;
  last_ = here;
  const auto* motor = GetComponent<kit::PlayerMotor>();
  const float metres = glm::length(glm::vec3(moved.x, 0.0f, moved.z));
  if (!source || !motor || !motor->Grounded() || metres > kMostPerFrame) {
    return;
  }
  walked_ += metres;
  if (walked_ < kStride) {
    return;
  }
  walked_ -= kStride;
  const auto* input = GetComponent<kit::PlayerInput>();
  const bool crouched = input && input->crouch;
  source->PlayOneShot(kSteps[static_cast<std::size_t>(steps) % kSteps.size()],
                      crouched ? kCrouchedVolume : 1.0f);
  ++steps;
}

}  // namespace game
