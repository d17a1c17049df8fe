#pragma once
/// The hunter's footsteps: one step each stride of ground walked, so they come faster when he
/// runs and stop when he stands, softer while crouched; the four step clips take turns.

#include <array>
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

/// On the player's object beside its PlayerMotor and PlayerInput.
class Footsteps : public engine::Behaviour<Footsteps> {
 public:
  static constexpr std::array<const char*, 4> kSteps = {"Footstep1", "Footstep2", "Footstep3",
                                                        "Footstep4"};
  /// Metres of ground between two steps.
  static constexpr float kStride = 1.5f;
  /// A move longer than this in one frame is a teleport, not walking.
  static constexpr float kMostPerFrame = 2.0f;
  static constexpr float kCrouchedVolume = 0.35f;

  engine::Ref<engine::AudioSource> source;
  /// Steps taken since the hunt began.
  std::int32_t steps = 0;

  static void Describe(engine::TypeBuilder<Footsteps>& type);

  void Start() override;
  void Update() override;

 private:
  glm::vec3 last_{0.0f};
  float walked_ = 0.0f;
};

}  // namespace game
