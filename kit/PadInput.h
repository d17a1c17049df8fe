#pragma once
/// The gamepad as one of the player's controls, through the player's bindings (by default the
/// left stick walks and the right one looks, past a dead zone and along a response curve, the
/// right trigger fires and the left one aims through the scope, A jumps, X reloads, Y throws a
/// grenade, B uses a health pack, the shoulders step through the owned weapons, a click of the
/// left stick runs and the d-pad's down crouches). The pad rumbles on a hit taken and a shot.

#include <array>
#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "kit/Bindings.h"

namespace kit {

class PlayerInput;

/// `stick` past a radial dead zone of `deadZone` (0..1), its length rescaled to 0..1 and
/// raised to `curve`; its direction kept.
glm::vec2 Shaped(glm::vec2 stick, float deadZone, float curve);

/// Beside a PlayerInput, with the engine's Gamepad module (nothing happens without one or with
/// no pad plugged in). Like the keyboard, it writes a held control only when its own stick,
/// trigger or button changes.
class PadInput : public engine::Behaviour<PadInput> {
 public:
  /// View turn at full right-stick deflection, degrees per second.
  float degreesPerSecond = 180.0f;
  /// Stick deflections shorter than this (0..1) are the stick resting.
  float deadZone = 0.15f;
  /// Response curve: past the dead zone, deflection d (0..1) turns or walks at d^curve, so a
  /// slight push aims finely and a full one turns fast. 1 is linear.
  float curve = 2.0f;

  static void Describe(engine::TypeBuilder<PadInput>& type);

  void Update() override;

 private:
  void LetGo(PlayerInput& input);
  void Rumble();

  bool walking_ = false;
  bool firing_ = false;
  bool zooming_ = false;
  bool running_ = false;
  StoredBindings bindings_;
  std::array<bool, kActionCount> heldBefore_{};
  float lastHitPoints_ = -1.0f;
  std::int32_t lastShots_ = -1;
};

}  // namespace kit
