#include "kit/KeyboardMouseInput.h"

#include <array>
#include <initializer_list>

#include "engine/core/Engine.h"
#include "engine/services/Keyboard.h"
#include "engine/services/Mouse.h"
#include "kit/PlayerInput.h"

namespace kit {
namespace {

using engine::Key;
using engine::Keyboard;
using engine::Mouse;
using engine::MouseButton;

// The weapon slots of the top row, in the order of the player's weapons.
constexpr std::array<Key, 5> kWeaponKeys = {Key::Digit1, Key::Digit2, Key::Digit3, Key::Digit4,
                                            Key::Digit5};

bool Touched(const Keyboard& keys, std::initializer_list<Key> watched) {
  for (Key key : watched) {
    if (keys.GetKey(key) || keys.GetKeyUp(key)) {
      return true;
    }
  }
  return false;
}

float Axis(const Keyboard& keys, Key positive, Key negative) {
  return (keys.GetKey(positive) ? 1.0f : 0.0f) - (keys.GetKey(negative) ? 1.0f : 0.0f);
}

// A held control that follows its keys while one of them is touched.
void Follow(const Keyboard& keys, std::initializer_list<Key> watched, bool& control) {
  if (Touched(keys, watched)) {
    control = false;
    for (Key key : watched) {
      control = control || keys.GetKey(key);
    }
  }
}

void Follow(const Mouse& mouse, MouseButton button, bool& control) {
  if (mouse.GetButton(button) || mouse.GetButtonUp(button)) {
    control = mouse.GetButton(button);
  }
}

void ReadKeyboard(const Keyboard& keys, PlayerInput& input) {
  if (Touched(keys, {Key::W, Key::A, Key::S, Key::D})) {
    input.moveX = Axis(keys, Key::D, Key::A);
    input.moveY = Axis(keys, Key::W, Key::S);
  }
  Follow(keys, {Key::LeftShift, Key::RightShift}, input.run);
  Follow(keys, {Key::C}, input.crouch);
  if (keys.GetKeyDown(Key::Space)) {
    input.PressJump();
  }
  if (keys.GetKeyDown(Key::R)) {
    input.PressReload();
  }
  if (keys.GetKeyDown(Key::G)) {
    input.PressGrenade();
  }
  if (keys.GetKeyDown(Key::H)) {
    input.PressHealthPack();
  }
  if (keys.GetKeyDown(Key::T)) {
    input.PressAutoFire();
  }
  for (std::size_t slot = 0; slot < kWeaponKeys.size(); ++slot) {
    if (keys.GetKeyDown(kWeaponKeys[slot])) {
      input.SelectWeapon(static_cast<std::int32_t>(slot));
    }
  }
}

void ReadMouse(const Mouse& mouse, float degreesPerPixel, PlayerInput& input) {
  Follow(mouse, MouseButton::Left, input.fire);
  Follow(mouse, MouseButton::Right, input.zoom);
  if (mouse.Motion() != glm::vec2(0.0f)) {
    input.Look(mouse.Motion() * degreesPerPixel);
  }
  // Turning the wheel towards the player moves on to the next weapon, away goes back.
  if (mouse.Wheel() != 0) {
    input.ChangeWeapon(-mouse.Wheel());
  }
}

}  // namespace

void KeyboardMouseInput::Update() {
  PlayerInput* input = GetComponent<PlayerInput>();
  if (!input) {
    return;
  }
  if (const Keyboard* keys = GetEngine().Find<Keyboard>()) {
    ReadKeyboard(*keys, *input);
  }
  if (const Mouse* mouse = GetEngine().Find<Mouse>()) {
    ReadMouse(*mouse, degreesPerPixel, *input);
  }
}

}  // namespace kit
