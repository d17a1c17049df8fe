#include "kit/TouchInput.h"

#include "engine/touch/TouchButton.h"
#include "engine/touch/TouchLook.h"
#include "engine/touch/TouchStick.h"
#include "kit/PlayerInput.h"

namespace kit {
namespace {

using engine::touch::TouchButton;

bool Tapped(const engine::Ref<TouchButton>& button) {
  const TouchButton* held = button.Get();
  return held && held->Down();
}

// A held control that follows its button while the button is pressed or let go.
void Follow(const engine::Ref<TouchButton>& button, bool& control) {
  const TouchButton* held = button.Get();
  if (held && (held->Down() || held->Up())) {
    // A tap within one frame still pulls the trigger for that frame.
    control = held->Held() || held->Down();
  }
}

void Toggle(const engine::Ref<TouchButton>& button, bool& control) {
  if (Tapped(button)) {
    control = !control;
  }
}

}  // namespace

void TouchInput::Describe(engine::TypeBuilder<TouchInput>& type) {
  type.Name("TouchInput")
      .Field("degreesPerPixel", &TouchInput::degreesPerPixel)
      .Field("Movement", &TouchInput::Movement)
      .Field("look", &TouchInput::look)
      .Field("Fire", &TouchInput::Fire)
      .Field("Zoom", &TouchInput::Zoom)
      .Field("GunChange", &TouchInput::GunChange)
      .Field("Jump", &TouchInput::Jump)
      .Field("Reload", &TouchInput::Reload)
      .Field("Run", &TouchInput::Run)
      .Field("Crouch", &TouchInput::Crouch)
      .Field("Gernade", &TouchInput::Gernade);
}

void TouchInput::Update() {
  PlayerInput* input = GetComponent<PlayerInput>();
  if (!input) {
    return;
  }
  const engine::touch::TouchStick* stick = Movement.Get();
  const bool steering = stick && stick->Held();
  if (steering || steering_) {
    const glm::vec2 walk = steering ? stick->Value() : glm::vec2(0.0f);
    input->moveX = walk.x;
    input->moveY = walk.y;
  }
  steering_ = steering;
  if (engine::touch::TouchLook* drag = look.Get()) {
    if (const glm::vec2 turn = drag->TakeDrag(); turn != glm::vec2(0.0f)) {
      input->Look(turn * degreesPerPixel);
    }
  }
  Follow(Fire, input->fire);
  Toggle(Zoom, input->zoom);
  Toggle(Run, input->run);
  Toggle(Crouch, input->crouch);
  if (Tapped(GunChange)) {
    input->ChangeWeapon(1);
  }
  if (Tapped(Jump)) {
    input->PressJump();
  }
  if (Tapped(Reload)) {
    input->PressReload();
  }
  if (Tapped(Gernade)) {
    input->PressGrenade();
  }
}

}  // namespace kit
