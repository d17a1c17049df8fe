#include "game/hud/TutorialHints.h"

#include <cctype>
#include <string_view>
#include <vector>

#include "engine/touch/Gamepad.h"

namespace game {
namespace {

using engine::touch::InputDevice;
using kit::Action;

// "LeftShift" as "Left Shift", "DpadDown" as "Dpad Down".
std::string Words(std::string_view name) {
  std::string words;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (i > 0 && std::isupper(static_cast<unsigned char>(name[i])) != 0) {
      words += ' ';
    }
    words += name[i];
  }
  return words;
}

std::string Lower(std::string text) {
  for (char& c : text) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return text;
}

// Every key and button of `action`, "R" or "Left Shift or Right Shift".
std::string DesktopOf(const kit::Bindings& bindings, Action action) {
  const std::vector<kit::DesktopControl>& controls = bindings.Desktop(action);
  if (controls.empty()) {
    return "no key set (Settings, Controls)";
  }
  std::string spoken;
  for (const kit::DesktopControl& control : controls) {
    spoken += (spoken.empty() ? "" : " or ") + SpokenControl(control);
  }
  return spoken;
}

// The first key of each walking direction, "W A S D".
std::string WalkingKeys(const kit::Bindings& bindings) {
  std::string keys;
  for (const Action action :
       {Action::MoveForward, Action::MoveLeft, Action::MoveBack, Action::MoveRight}) {
    const std::vector<kit::DesktopControl>& controls = bindings.Desktop(action);
    keys += (keys.empty() ? "" : " ") + (controls.empty() ? "?" : SpokenControl(controls.front()));
  }
  return keys;
}

std::string PadOf(const kit::Bindings& bindings, Action action) {
  const std::optional<kit::PadControl> control = bindings.Pad(action);
  return control ? SpokenControl(*control) : "nothing on the pad (Settings, Controls)";
}

// "Reload: R", "Reload: tap Reload", "Reload: X".
std::string Press(std::string_view what, Action action, std::string_view onScreen,
                  InputDevice device, const kit::Bindings& bindings) {
  std::string hint(what);
  hint += ": ";
  switch (device) {
    case InputDevice::KeyboardMouse:
      return hint + DesktopOf(bindings, action);
    case InputDevice::Touch:
      return hint + "tap " + std::string(onScreen);
    case InputDevice::Gamepad:
      return hint + PadOf(bindings, action);
  }
  return hint;
}

}  // namespace

std::string SpokenControl(const kit::DesktopControl& control) {
  if (const auto* button = std::get_if<engine::MouseButton>(&control)) {
    switch (*button) {
      case engine::MouseButton::Left:
        return "the left mouse button";
      case engine::MouseButton::Right:
        return "the right mouse button";
      case engine::MouseButton::Middle:
        return "the middle mouse button";
    }
  }
  const std::string_view name = engine::KeyName(std::get<engine::Key>(control));
  constexpr std::string_view kDigit = "Digit";
  if (name.starts_with(kDigit)) {
    return std::string(name.substr(kDigit.size()));
  }
  return Words(name);
}

std::string SpokenControl(const kit::PadControl& control) {
  const std::string side = control.index == 0 ? "left" : "right";
  switch (control.kind) {
    case kit::PadControl::Kind::Trigger:
      return "the " + side + " trigger";
    case kit::PadControl::Kind::Stick:
      return "the " + side + " stick";
    case kit::PadControl::Kind::Button:
      break;
  }
  using engine::touch::PadButton;
  const auto button = static_cast<PadButton>(control.index);
  switch (button) {
    case PadButton::LeftStick:
      return "a click of the left stick";
    case PadButton::RightStick:
      return "a click of the right stick";
    case PadButton::LeftShoulder:
      return "the left shoulder button";
    case PadButton::RightShoulder:
      return "the right shoulder button";
    case PadButton::DpadUp:
    case PadButton::DpadDown:
    case PadButton::DpadLeft:
    case PadButton::DpadRight:
      return "d-pad " + Lower(std::string(engine::touch::PadButtonName(button).substr(4)));
    default:
      return std::string(engine::touch::PadButtonName(button));
  }
}

std::string TutorialHint(TutorialStep step, InputDevice device, const kit::Bindings& bindings,
                         bool hurt) {
  switch (step) {
    case TutorialStep::Look:
      switch (device) {
        case InputDevice::KeyboardMouse:
          return "Look around: move the mouse";
        case InputDevice::Touch:
          return "Look around: drag on the right of the screen";
        case InputDevice::Gamepad:
          return "Look around: " + PadOf(bindings, Action::Look);
      }
      break;
    case TutorialStep::Move:
      switch (device) {
        case InputDevice::KeyboardMouse:
          return "Walk: " + WalkingKeys(bindings);
        case InputDevice::Touch:
          return "Walk: the Move stick";
        case InputDevice::Gamepad:
          return "Walk: " + PadOf(bindings, Action::Walk);
      }
      break;
    case TutorialStep::Aim:
      return "Aim: put the crosshair on an animal";
    case TutorialStep::Fire:
      return Press("Fire", Action::Fire, "Fire", device, bindings);
    case TutorialStep::Reload:
      return Press("Reload", Action::Reload, "Reload", device, bindings);
    case TutorialStep::Zoom:
      return Press("Zoom", Action::Zoom, "Zoom", device, bindings);
    case TutorialStep::Grenade:
      return Press("Throw a grenade", Action::Grenade, "Grenade", device, bindings);
    case TutorialStep::Heal:
      // At full health a pack is kept, so the hint says when it helps.
      return Press(hurt ? "Heal with a health pack" : "Heal with a health pack when hurt",
                   Action::Heal, "Heal", device, bindings);
    case TutorialStep::Hunt:
      return "Hunt the three animals";
    case TutorialStep::Done:
      break;
  }
  return "";
}

}  // namespace game
