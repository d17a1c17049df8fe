#pragma once
/// The keyboard as one of the player's controls: W A S D walk, Left Shift runs, C crouches,
/// Space jumps, F fires, Z aims through the scope, R reloads, Q and E change weapons, G throws a
/// grenade. It writes the player's PlayerInput like any other control.

#include "engine/core/Component.h"

namespace kit {

/// Beside a PlayerInput, with the engine's Keyboard module (without one it does nothing). Held
/// controls follow their keys only while a key is down or comes up, so other controls (a
/// touch stick, a script) keep what they set while the keyboard is left alone.
class KeyboardInput : public engine::Behaviour<KeyboardInput> {
 public:
  static void Describe(engine::TypeBuilder<KeyboardInput>& type) { type.Name("KeyboardInput"); }

  void Update() override;
};

}  // namespace kit
