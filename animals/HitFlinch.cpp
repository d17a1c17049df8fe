#include "animals/HitFlinch.h"

#include <glm/gtc/quaternion.hpp>

namespace animals {

void HitFlinch::Describe(engine::TypeBuilder<HitFlinch>& type) {
  type.Name("HitFlinch").Field("flinches", &HitFlinch::flinches);
}

void HitFlinch::Flinch() {
  Turn(-turned_);
  StopAllRoutines();
  const float degrees = flinches % 2 == 0 ? kDegrees : -kDegrees;
  ++flinches;
  Turn(degrees);
  StartRoutine(TurnBack(degrees));
}

void HitFlinch::OnDisable() { Turn(-turned_); }

void HitFlinch::Turn(float degrees) {
  if (degrees == 0.0f) {
    return;
  }
  engine::Transform& transform = GetTransform();
  transform.SetRotation(transform.Rotation() *
                        glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)));
  turned_ += degrees;
}

engine::Routine HitFlinch::TurnBack(float degrees) {
  co_await engine::Seconds(kSeconds);
  Turn(-degrees);
}

}  // namespace animals
