#include "kit/KeyboardMouseInput.h"

#include <array>

#include "engine/core/Engine.h"
#include "engine/services/Keyboard.h"
#include "engine/services/Mouse.h"
#include "engine/store/StoreModule.h"
#include "kit/PlayerInput.h"

namespace kit {
namespace {

using engine::Keyboard;
using engine::Mouse;

// The weapon slots, in the order of the player's weapons.
constexpr std::array<Action, 5> kWeaponSlots = {Action::Weapon1, Action::Weapon2, Action::Weapon3,
                                                Action::Weapon4, Action::Weapon5};

struct Desktop {
  const Bindings& bindings;
  const Keyboard* keys;
  const Mouse* mouse;

  bool Held(Action action) const { return kit::Held(bindings, action, keys, mouse); }
  bool Pressed(Action action) const { return kit::Pressed(bindings, action, keys, mouse); }
  bool Touched(Action action) const { return kit::Touched(bindings, action, keys, mouse); }
  float Axis(Action positive, Action negative) const {
    return (Held(positive) ? 1.0f : 0.0f) - (Held(negative) ? 1.0f : 0.0f);
  }
  // A held control that follows its keys or buttons while one of them is touched.
  void Follow(Action action, bool& control) const {
    if (Touched(action)) {
      control = Held(action);
    }
  }
};

void Read(const Desktop& desktop, PlayerInput& input) {
  if (desktop.Touched(Action::MoveForward) || desktop.Touched(Action::MoveBack) ||
      desktop.Touched(Action::MoveLeft) || desktop.Touched(Action::MoveRight)) {
    input.moveX = desktop.Axis(Action::MoveRight, Action::MoveLeft);
    input.moveY = desktop.Axis(Action::MoveForward, Action::MoveBack);
  }
  desktop.Follow(Action::Run, input.run);
  desktop.Follow(Action::Crouch, input.crouch);
  desktop.Follow(Action::Fire, input.fire);
  desktop.Follow(Action::Zoom, input.zoom);
  if (desktop.Pressed(Action::Jump)) {
    input.PressJump();
  }
  if (desktop.Pressed(Action::Reload)) {
    input.PressReload();
  }
  if (desktop.Pressed(Action::Grenade)) {
    input.PressGrenade();
  }
  if (desktop.Pressed(Action::Heal)) {
    input.PressHealthPack();
  }
  if (desktop.Pressed(Action::AutoFire)) {
    input.PressAutoFire();
  }
  if (desktop.Pressed(Action::NextWeapon)) {
    input.ChangeWeapon(1);
  }
  if (desktop.Pressed(Action::PreviousWeapon)) {
    input.ChangeWeapon(-1);
  }
  for (std::size_t slot = 0; slot < kWeaponSlots.size(); ++slot) {
    if (desktop.Pressed(kWeaponSlots[slot])) {
      input.SelectWeapon(static_cast<std::int32_t>(slot));
    }
  }
}

void ReadMotion(const Mouse& mouse, float degreesPerPixel, PlayerInput& input) {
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
  engine::Engine& engine = GetEngine();
  auto* stored = engine.Find<engine::StoreModule>();
  const Bindings& bindings =
      bindings_.Current(stored ? &stored->Store() : nullptr, engine.GetLog());
  const Mouse* mouse = engine.Find<Mouse>();
  Read({bindings, engine.Find<Keyboard>(), mouse}, *input);
  if (mouse) {
    ReadMotion(*mouse, degreesPerPixel, *input);
  }
}

}  // namespace kit
