#pragma once
/// The on-screen controls as one of the player's controls: the stick walks, a drag on free
/// screen looks around, Fire held pulls the trigger (the automatic guns keep firing), Zoom, Run
/// and Crouch toggle, Jump, Reload and Grenade act once per tap, Swap takes the next owned
/// weapon. It writes the player's PlayerInput like any other control.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::touch {
class TouchButton;
class TouchLook;
class TouchStick;
}  // namespace engine::touch

namespace kit {

/// Beside a PlayerInput; the scene points it at the gameplay screen's controls (any may be
/// missing). Like the keyboard, it writes a held control only when its own control changes, so
/// keys and a pad keep what they set while the screen is left alone.
class TouchInput : public engine::Behaviour<TouchInput> {
 public:
  /// View turn per pixel dragged on free screen, degrees.
  float degreesPerPixel = 0.2f;

  engine::Ref<engine::touch::TouchStick> Movement;
  engine::Ref<engine::touch::TouchLook> look;
  engine::Ref<engine::touch::TouchButton> Fire;
  engine::Ref<engine::touch::TouchButton> Zoom;
  engine::Ref<engine::touch::TouchButton> GunChange;
  engine::Ref<engine::touch::TouchButton> Jump;
  engine::Ref<engine::touch::TouchButton> Reload;
  engine::Ref<engine::touch::TouchButton> Run;
  engine::Ref<engine::touch::TouchButton> Crouch;
  engine::Ref<engine::touch::TouchButton> Gernade;

  static void Describe(engine::TypeBuilder<TouchInput>& type);

  void Update() override;

 private:
  bool steering_ = false;
};

}  // namespace kit
