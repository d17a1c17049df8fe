#pragma once
/// The keyboard and mouse as one of the player's controls, through the player's bindings (by
/// default W A S D walk, Shift runs, C crouches, Space jumps, R reloads, G throws a grenade, H
/// uses a health pack, E and Q and the wheel step through the owned weapons, 1 to 4 take one in
/// hand, the left button fires and the right one aims through the scope); the mouse looks
/// around. It writes the player's PlayerInput like any other control.

#include "engine/core/Component.h"
#include "kit/Bindings.h"

namespace kit {

/// Beside a PlayerInput, with the engine's Keyboard and Mouse modules (either may be missing).
/// The bindings are the store's (the defaults without one). Held controls follow their keys
/// and buttons only while one is down or comes up, so other
/// controls (a touch stick, a script) keep what they set while these are left alone. The mouse
/// only reaches the game while the pointer is locked to the view (the host sees to that).
class KeyboardMouseInput : public engine::Behaviour<KeyboardMouseInput> {
 public:
  /// View turn per pixel of mouse motion, degrees.
  float degreesPerPixel = 0.15f;

  static void Describe(engine::TypeBuilder<KeyboardMouseInput>& type) {
    type.Name("KeyboardMouseInput").Field("degreesPerPixel", &KeyboardMouseInput::degreesPerPixel);
  }

  void Update() override;

 private:
  StoredBindings bindings_;
};

}  // namespace kit
