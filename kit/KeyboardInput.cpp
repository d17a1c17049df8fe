/*
 * Translates key states into the player's PlayerInput once a frame. Walking and held controls are
 * written while their keys are touched; jumps, reloads, throws and weapon steps are sent on the
 * frame a key goes down.
 */
#include "kit/KeyboardInput.h"

#include <initializer_list>

#include "engine/core/Engine.h"
#include "engine/services/Keyboard.h"
#include "kit/PlayerInput.h"

namespace kit {
namespace {

using engine::Key;
using engine::Keyboard;

// Counts the frame of release too: that is when a control must be written back to false or zero,
// or it would stay on.
bool Touched(const Keyboard& keys, std::initializer_list<Key> watched) {
  for (Key key : watched) {
    if (keys.GetKey(key) || keys.GetKeyUp(key)) {
      return true;
    }
  }
  return false;
}

// Opposite keys held together cancel to 0.
float Axis(const Keyboard& keys, Key positive, Key negative) {
  return (keys.GetKey(positive) ? 1.0f : 0.0f) - (keys.GetKey(negative) ? 1.0f : 0.0f);
}

// A held control that follows its key while the key is touched.
void Follow(const Keyboard& keys, Key key, bool& control) {
  if (Touched(keys, {key})) {
    control = keys.GetKey(key);
  }
}

}  // namespace

void KeyboardInput::Update() {
  const Keyboard* keys = GetEngine().Find<Keyboard>();
  PlayerInput* input = GetComponent<PlayerInput>();
  if (!keys || !input) {
    return;
  }
  if (Touched(*keys, {Key::W, Key::A, Key::S, Key::D})) {
    input->moveX = Axis(*keys, Key::D, Key::A);
    input->moveY = Axis(*keys, Key::W, Key::S);
  }
  Follow(*keys, Key::LeftShift, input->run);
  Follow(*keys, Key::C, input->crouch);
  Follow(*keys, Key::F, input->fire);
  Follow(*keys, Key::Z, input->zoom);
  if (keys->GetKeyDown(Key::Space)) {
    input->PressJump();
  }
  if (keys->GetKeyDown(Key::R)) {
    input->PressReload();
  }
  if (keys->GetKeyDown(Key::G)) {
    input->PressGrenade();
  }
  if (keys->GetKeyDown(Key::E)) {
    input->ChangeWeapon(1);
  }
  if (keys->GetKeyDown(Key::Q)) {
    input->ChangeWeapon(-1);
  }
}

}  // namespace kit
