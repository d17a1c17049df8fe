#include "kit/PadInput.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/touch/Gamepad.h"
#include "kit/FPSPlayer.h"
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

glm::vec2 Stick(const Gamepad& pad, PadAxis x, PadAxis y) { return {pad.Axis(x), pad.Axis(y)}; }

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
  const glm::vec2 walk = Shaped(Stick(*pad, PadAxis::LeftX, PadAxis::LeftY), deadZone, curve);
  const bool walking = walk != glm::vec2(0.0f);
  if (walking || walking_) {
    input->moveX = walk.x;
    input->moveY = walk.y;
  }
  walking_ = walking;
  const glm::vec2 turn = Shaped(Stick(*pad, PadAxis::RightX, PadAxis::RightY), deadZone, curve);
  if (turn != glm::vec2(0.0f)) {
    input->Look(turn * degreesPerSecond * GetEngine().Time().UnscaledDeltaTime());
  }
  const bool firing = pad->Axis(PadAxis::RightTrigger) >= kTriggerPulled;
  if (firing != firing_) {
    input->fire = firing;
  }
  firing_ = firing;
  const bool zooming = pad->Axis(PadAxis::LeftTrigger) >= kTriggerPulled;
  if (zooming != zooming_) {
    input->zoom = zooming;
  }
  zooming_ = zooming;
  if (pad->GetButtonDown(PadButton::A)) {
    input->PressJump();
  }
  if (pad->GetButtonDown(PadButton::X)) {
    input->PressReload();
  }
  if (pad->GetButtonDown(PadButton::Y)) {
    input->PressGrenade();
  }
  if (pad->GetButtonDown(PadButton::B)) {
    input->PressHealthPack();
  }
  if (pad->GetButtonDown(PadButton::RightShoulder)) {
    input->ChangeWeapon(1);
  }
  if (pad->GetButtonDown(PadButton::LeftShoulder)) {
    input->ChangeWeapon(-1);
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
  walking_ = firing_ = zooming_ = false;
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
