// The first hunt's tips in the words of each device, with the default and rebound controls.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/hud/TutorialHints.h"

namespace game {
namespace {

using engine::touch::InputDevice;
using kit::Action;
using kit::Bindings;
using Kind = kit::PadControl::Kind;

struct HintCase {
  TutorialStep step;
  InputDevice device;
  bool hurt;
  std::function<void(Bindings&)> rebind;
  std::string expected;
};

void Defaults(Bindings&) {}

TEST(TutorialHints, NameTheControlsOfTheDeviceInHand) {
  const HintCase cases[] = {
      {TutorialStep::Look, InputDevice::KeyboardMouse, false, Defaults,
       "Look around: move the mouse"},
      {TutorialStep::Look, InputDevice::Touch, false, Defaults,
       "Look around: drag on the right of the screen"},
      {TutorialStep::Look, InputDevice::Gamepad, false, Defaults, "Look around: the right stick"},
      {TutorialStep::Move, InputDevice::KeyboardMouse, false, Defaults, "Walk: W A S D"},
      {TutorialStep::Move, InputDevice::Touch, false, Defaults, "Walk: the Move stick"},
      {TutorialStep::Move, InputDevice::Gamepad, false, Defaults, "Walk: the left stick"},
      {TutorialStep::Aim, InputDevice::Gamepad, false, Defaults,
       "Aim: put the crosshair on an animal"},
      {TutorialStep::Fire, InputDevice::KeyboardMouse, false, Defaults,
       "Fire: the left mouse button"},
      {TutorialStep::Fire, InputDevice::Touch, false, Defaults, "Fire: tap Fire"},
      {TutorialStep::Fire, InputDevice::Gamepad, false, Defaults, "Fire: the right trigger"},
      {TutorialStep::Reload, InputDevice::Gamepad, false, Defaults, "Reload: X"},
      {TutorialStep::Zoom, InputDevice::KeyboardMouse, false, Defaults,
       "Zoom: the right mouse button"},
      {TutorialStep::Zoom, InputDevice::Gamepad, false, Defaults, "Zoom: the left trigger"},
      {TutorialStep::Grenade, InputDevice::Touch, false, Defaults, "Throw a grenade: tap Grenade"},
      {TutorialStep::Grenade, InputDevice::Gamepad, false, Defaults, "Throw a grenade: Y"},
      {TutorialStep::Heal, InputDevice::KeyboardMouse, true, Defaults,
       "Heal with a health pack: H"},
      {TutorialStep::Heal, InputDevice::KeyboardMouse, false, Defaults,
       "Heal with a health pack when hurt: H"},
      {TutorialStep::Heal, InputDevice::Gamepad, true, Defaults, "Heal with a health pack: B"},
      {TutorialStep::Hunt, InputDevice::Touch, false, Defaults, "Hunt the three animals"},
      {TutorialStep::Done, InputDevice::KeyboardMouse, false, Defaults, ""},
      // Rebound controls are named as they now are.
      {TutorialStep::Fire, InputDevice::KeyboardMouse, false,
       [](Bindings& b) { ASSERT_TRUE(b.BindDesktop(Action::Fire, engine::Key::F)); }, "Fire: F"},
      {TutorialStep::Move, InputDevice::KeyboardMouse, false,
       [](Bindings& b) { ASSERT_TRUE(b.BindDesktop(Action::MoveForward, engine::Key::UpArrow)); },
       "Walk: Up Arrow A S D"},
      {TutorialStep::Reload, InputDevice::KeyboardMouse, false,
       [](Bindings& b) { ASSERT_TRUE(b.BindDesktop(Action::Reload, engine::Key::Digit9)); },
       "Reload: 9"},
      {TutorialStep::Reload, InputDevice::Gamepad, false,
       [](Bindings& b) {
         ASSERT_TRUE(b.BindPad(
             Action::Reload,
             {Kind::Button, static_cast<std::uint8_t>(engine::touch::PadButton::DpadUp)}));
       },
       "Reload: d-pad up"},
      {TutorialStep::Zoom, InputDevice::Gamepad, false,
       [](Bindings& b) {
         ASSERT_TRUE(b.BindPad(
             Action::Zoom,
             {Kind::Button, static_cast<std::uint8_t>(engine::touch::PadButton::DpadLeft)}));
       },
       "Zoom: d-pad left"},
      {TutorialStep::Zoom, InputDevice::Gamepad, false,
       [](Bindings& b) {
         ASSERT_TRUE(
             b.BindPad(Action::PreviousWeapon,
                       {Kind::Button, static_cast<std::uint8_t>(engine::touch::PadButton::Back)}));
         ASSERT_TRUE(b.BindPad(
             Action::Zoom,
             {Kind::Button, static_cast<std::uint8_t>(engine::touch::PadButton::LeftShoulder)}));
       },
       "Zoom: the left shoulder button"},
  };
  for (const HintCase& c : cases) {
    Bindings bindings = Bindings::Defaults();
    c.rebind(bindings);
    EXPECT_EQ(TutorialHint(c.step, c.device, bindings, c.hurt), c.expected)
        << "step " << static_cast<int>(c.step) << ", device " << static_cast<int>(c.device);
  }
}

}  // namespace
}  // namespace game
