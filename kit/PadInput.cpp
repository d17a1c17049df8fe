#include "kit/PadInput.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/store/StoreModule.h"
#include "engine/touch/Gamepad.h"
#include "kit/FPSPlayer.h"
#include "kit/LevelEnd.h"
#include "kit/PlayerInput.h"
#include "kit/PlayerWeapons.h"
#include "kit/WeaponBehavior.h"

namespace kit {
namespace {

using engine::touch::Gamepad;
using engine::touch::PadAxis;
using engine::touch::PadButton;

// A trigger past half way is pulled.
constexpr float kTriggerPulled = 0.5f;

glm::vec2 StickOf(const Gamepad& pad, std::optional<PadControl> stick) {
  if (!stick || stick->kind != PadControl::Kind::Stick) {
    return glm::vec2(0.0f);
  }
  return stick->index == 0 ? glm::vec2{pad.Axis(PadAxis::LeftX), pad.Axis(PadAxis::LeftY)}
                           : glm::vec2{pad.Axis(PadAxis::RightX), pad.Axis(PadAxis::RightY)};
}

float TriggerOf(const Gamepad& pad, std::uint8_t index) {
  return pad.Axis(index == 0 ? PadAxis::LeftTrigger : PadAxis::RightTrigger);
}

// A trigger is a button that is down past half way.
struct PadReader {
  const Gamepad& pad;
  const Bindings& bindings;
  const std::array<bool, kActionCount>& heldBefore;

  bool Held(Action action) const {
    const std::optional<PadControl> control = bindings.Pad(action);
    if (!control) {
      return false;
    }
    switch (control->kind) {
      case PadControl::Kind::Button:
        return pad.GetButton(static_cast<PadButton>(control->index));
      case PadControl::Kind::Trigger:
        return TriggerOf(pad, control->index) >= kTriggerPulled;
      case PadControl::Kind::Stick:
        return false;
    }
    return false;
  }
  // A button's own frame going down; a trigger's first frame past half way, as the pad
  // input remembers it from the frame before.
  bool Pressed(Action action) const {
    const std::optional<PadControl> control = bindings.Pad(action);
    if (!control) {
      return false;
    }
    if (control->kind == PadControl::Kind::Button) {
      return pad.GetButtonDown(static_cast<PadButton>(control->index));
    }
    return Held(action) && !heldBefore[static_cast<std::size_t>(action)];
  }
};

}  // namespace

void PadInput::Describe(engine::TypeBuilder<PadInput>& type) {
  type.Name("PadInput")
      .Field("degreesPerSecond", &PadInput::degreesPerSecond)
      .Field("deadZone", &PadInput::deadZone)
      .Field("curve", &PadInput::curve);
}

// Radial dead zone: the stick's direction is kept, its length rescaled from the dead zone's
// edge to 1 and bent by the curve.
glm::vec2 Shaped(glm::vec2 stick, float deadZone, float curve) {
  const float length = glm::length(stick);
  if (length <= deadZone || deadZone >= 1.0f) {
    return glm::vec2(0.0f);
  }
  const float past = std::min((length - deadZone) / (1.0f - deadZone), 1.0f);
  return stick / length * std::pow(past, curve);
}

void PadInput::Update() {
  PlayerInput* input = GetComponent<PlayerInput>();
  const Gamepad* pad = GetEngine().Find<Gamepad>();
  if (!input || !pad) {
    return;
  }
  if (!pad->Connected()) {
    // Unplugged mid-stride: what the pad held lets go.
    LetGo(*input);
    return;
  }
  auto* stored = GetEngine().Find<engine::StoreModule>();
  const Bindings& bindings =
      bindings_.Current(stored ? &stored->Store() : nullptr, GetEngine().GetLog());
  if (!LevelEnd::HearsPlayer()) {
    // A panel or an advert is up, or the level is over: the pad lets go, and what it presses
    // now (A on a focused button, say) never reaches the hunt once it goes on.
    LetGo(*input);
    const PadReader read{*pad, bindings, heldBefore_};
    for (std::size_t i = 0; i < kActionCount; ++i) {
      heldBefore_[i] = read.Held(static_cast<Action>(i));
    }
    return;
  }
  const glm::vec2 walk = Shaped(StickOf(*pad, bindings.Pad(Action::Walk)), deadZone, curve);
  const bool walking = walk != glm::vec2(0.0f);
  if (walking || walking_) {
    input->moveX = walk.x;
    input->moveY = walk.y;
  }
  walking_ = walking;
  const glm::vec2 turn = Shaped(StickOf(*pad, bindings.Pad(Action::Look)), deadZone, curve);
  if (turn != glm::vec2(0.0f)) {
    input->Look(turn * degreesPerSecond * GetEngine().Time().UnscaledDeltaTime());
  }
  const PadReader read{*pad, bindings, heldBefore_};
  const bool firing = read.Held(Action::Fire);
  if (firing != firing_) {
    input->fire = firing;
  }
  firing_ = firing;
  const bool zooming = read.Held(Action::Zoom);
  if (zooming != zooming_) {
    input->zoom = zooming;
  }
  zooming_ = zooming;
  const bool running = read.Held(Action::Run);
  if (running != running_) {
    input->run = running;
  }
  running_ = running;
  if (read.Pressed(Action::Crouch)) {
    input->crouch = !input->crouch;
  }
  if (read.Pressed(Action::Jump)) {
    input->PressJump();
  }
  if (read.Pressed(Action::Reload)) {
    input->PressReload();
  }
  if (read.Pressed(Action::Grenade)) {
    input->PressGrenade();
  }
  if (read.Pressed(Action::Heal)) {
    input->PressHealthPack();
  }
  if (read.Pressed(Action::NextWeapon)) {
    input->ChangeWeapon(1);
  }
  if (read.Pressed(Action::PreviousWeapon)) {
    input->ChangeWeapon(-1);
  }
  if (read.Pressed(Action::AutoFire)) {
    input->PressAutoFire();
  }
  const Action slots[] = {Action::Weapon1, Action::Weapon2, Action::Weapon3, Action::Weapon4,
                          Action::Weapon5};
  for (std::int32_t slot = 0; slot < 5; ++slot) {
    if (read.Pressed(slots[slot])) {
      input->SelectWeapon(slot);
    }
  }
  for (std::size_t i = 0; i < kActionCount; ++i) {
    heldBefore_[i] = read.Held(static_cast<Action>(i));
  }
  Rumble();
}

void PadInput::LetGo(PlayerInput& input) {
  if (walking_) {
    input.moveX = 0.0f;
    input.moveY = 0.0f;
  }
  if (firing_) {
    input.fire = false;
  }
  if (zooming_) {
    input.zoom = false;
  }
  if (running_) {
    input.run = false;
  }
  walking_ = firing_ = zooming_ = running_ = false;
}

void PadInput::Rumble() {
  auto& pad = GetEngine().Get<Gamepad>();
  if (const FPSPlayer* player = GetComponent<FPSPlayer>()) {
    if (lastHitPoints_ >= 0.0f && player->hitPoints < lastHitPoints_) {
      pad.Rumble(0.8f, 0.3f);
    }
    lastHitPoints_ = player->hitPoints;
  }
  const PlayerWeapons* hands = GetComponent<PlayerWeapons>();
  const WeaponBehavior* weapon = hands ? hands->Current() : nullptr;
  const std::int32_t shots = weapon ? weapon->shotsFired : -1;
  if (weapon && lastShots_ >= 0 && shots > lastShots_) {
    pad.Rumble(0.35f, 0.08f);
  }
  lastShots_ = shots;
}

}  // namespace kit
