// The keyboard and the mouse as the player's control: what each key, button, wheel notch and
// mouse motion writes into the player's input, in a headless engine fed through its modules.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "GameTestEngine.h"
#include "KitScene.h"
#include "engine/services/Keyboard.h"
#include "engine/services/Mouse.h"
#include "kit/GrenadeThrower.h"
#include "kit/KeyboardMouseInput.h"
#include "kit/PlayerInput.h"
#include "kit/PlayerWeapons.h"

namespace kittest {
namespace {

using engine::Key;
using engine::MouseButton;
using Control = std::variant<Key, MouseButton>;

// Only the input and the keyboard-and-mouse control: nothing else takes what they gather.
class Controls {
 public:
  // The input is added before the control that writes into it, and one frame runs so that both are
  // going before a test presses anything.
  Controls() {
    engine::Object& player = game_.Engine().CreateObject("Player");
    input = &player.AddComponent<kit::PlayerInput>();
    player.AddComponent<kit::KeyboardMouseInput>();
    game_.Frames(1);
  }

  void Press(Control control) {
    // get_if gives null when the variant holds a mouse button, which leaves the button as the only
    // other choice.
    if (const Key* key = std::get_if<Key>(&control)) {
      Keys().Press(*key);
    } else {
      MouseOf().Press(std::get<MouseButton>(control));
    }
  }
  void Release(Control control) {
    if (const Key* key = std::get_if<Key>(&control)) {
      Keys().Release(*key);
    } else {
      MouseOf().Release(std::get<MouseButton>(control));
    }
  }
  engine::Keyboard& Keys() { return game_.Engine().Get<engine::Keyboard>(); }
  engine::Mouse& MouseOf() { return game_.Engine().Get<engine::Mouse>(); }
  void Frames(int frames) { game_.Frames(frames); }

  kit::PlayerInput* input = nullptr;

 private:
  game::test::GameTestEngine game_;
};

std::string Name(const Control& control) {
  if (const Key* key = std::get_if<Key>(&control)) {
    return std::string(engine::KeyName(*key));
  }
  static const char* const kButtons[] = {"left button", "right button", "middle button"};
  // Uses the numeric value of the enum as index, so the names must stay in the order of
  // MouseButton's values.
  return kButtons[static_cast<int>(std::get<MouseButton>(control))];
}

// A held control: its value while the key or button is down, and 0 once it comes up.
struct HeldCase {
  Control control;
  // Flags are read as 1 or 0, so one float comparison serves both the axes and the switches.
  std::function<float(const kit::PlayerInput&)> read;
  float whileHeld;
};

TEST(KeyboardMouseInput, HeldKeysAndButtonsHoldTheirControlUntilReleased) {
  const std::vector<HeldCase> cases = {
      {Key::W, [](const kit::PlayerInput& in) { return in.moveY; }, 1.0f},
      {Key::S, [](const kit::PlayerInput& in) { return in.moveY; }, -1.0f},
      {Key::D, [](const kit::PlayerInput& in) { return in.moveX; }, 1.0f},
      {Key::A, [](const kit::PlayerInput& in) { return in.moveX; }, -1.0f},
      {Key::LeftShift, [](const kit::PlayerInput& in) { return in.run ? 1.0f : 0.0f; }, 1.0f},
      {Key::RightShift, [](const kit::PlayerInput& in) { return in.run ? 1.0f : 0.0f; }, 1.0f},
      {Key::C, [](const kit::PlayerInput& in) { return in.crouch ? 1.0f : 0.0f; }, 1.0f},
      {MouseButton::Left, [](const kit::PlayerInput& in) { return in.fire ? 1.0f : 0.0f; }, 1.0f},
      {MouseButton::Right, [](const kit::PlayerInput& in) { return in.zoom ? 1.0f : 0.0f; }, 1.0f},
  };
  for (const HeldCase& c : cases) {
    SCOPED_TRACE(Name(c.control));
    // A fresh engine for each case keeps a key or value of one case from leaking into the next.
    Controls controls;
    controls.Press(c.control);
    // Several frames without a new press show that the value lasts as long as the key is down, and
    // not just for the frame of the press.
    controls.Frames(3);
    EXPECT_FLOAT_EQ(c.read(*controls.input), c.whileHeld);
    controls.Release(c.control);
    controls.Frames(1);
    EXPECT_FLOAT_EQ(c.read(*controls.input), 0.0f);
  }
}

// A press: what the first take after it gives, and a second take gives nothing.
struct PressCase {
  Control control;
  std::function<int(kit::PlayerInput&)> take;
  int taken;
  // What an empty take returns: 0 for the yes-or-no actions, but -1 for the weapon slot, because
  // slot 0 is a real choice made by Digit1.
  int nothing;
};

TEST(KeyboardMouseInput, KeyPressesAskOnceForTheirAction) {
  const auto jump = [](kit::PlayerInput& in) { return in.TakeJump() ? 1 : 0; };
  const auto reload = [](kit::PlayerInput& in) { return in.TakeReload() ? 1 : 0; };
  const auto grenade = [](kit::PlayerInput& in) { return in.TakeGrenade() ? 1 : 0; };
  const auto heal = [](kit::PlayerInput& in) { return in.TakeHealthPack() ? 1 : 0; };
  const auto slot = [](kit::PlayerInput& in) { return in.TakeWeaponSelection(); };
  const auto autoFire = [](kit::PlayerInput& in) { return in.TakeAutoFire() ? 1 : 0; };
  const std::vector<PressCase> cases = {
      {Key::Space, jump, 1, 0},    {Key::R, reload, 1, 0},     {Key::G, grenade, 1, 0},
      {Key::H, heal, 1, 0},        {Key::Digit1, slot, 0, -1}, {Key::Digit2, slot, 1, -1},
      {Key::Digit3, slot, 2, -1},  {Key::Digit4, slot, 3, -1}, {Key::Digit5, slot, 4, -1},
      {Key::Digit6, slot, -1, -1}, {Key::T, autoFire, 1, 0},   {MouseButton::Middle, jump, 0, 0},
  };
  for (const PressCase& c : cases) {
    SCOPED_TRACE(Name(c.control));
    Controls controls;
    controls.Press(c.control);
    controls.Frames(1);
    controls.Release(c.control);
    controls.Frames(2);
    EXPECT_EQ(c.take(*controls.input), c.taken);
    EXPECT_EQ(c.take(*controls.input), c.nothing);
  }
}

TEST(KeyboardMouseInput, MotionTurnsTheViewAndTheWheelStepsThroughWeapons) {
  Controls controls;
  controls.MouseOf().MoveBy({10.0f, -4.0f});  // right and down
  controls.MouseOf().Scroll(-2);              // two notches towards the player
  controls.Frames(1);
  const glm::vec2 look = controls.input->TakeLook();
  // Each unit of motion turns the view by 0.15: 10 gives 1.5 and -4 gives -0.6. The wheel has its
  // sign turned round, so -2 notches become a change of +2.
  EXPECT_FLOAT_EQ(look.x, 1.5f);
  EXPECT_FLOAT_EQ(look.y, -0.6f);
  EXPECT_EQ(controls.input->TakeWeaponChange(), 2) << "towards the player: next weapons";
  controls.MouseOf().Scroll(1);
  // The second frame brings no new wheel motion, so a notch counted again on each frame would give
  // -2 here.
  controls.Frames(2);
  EXPECT_EQ(controls.input->TakeLook(), glm::vec2(0.0f)) << "motion counts once";
  EXPECT_EQ(controls.input->TakeWeaponChange(), -1) << "away: the previous weapon";
}

TEST(KeyboardMouseInput, UntouchedKeysAndButtonsLeaveOtherControlsAlone) {
  Controls controls;
  // Both values are written directly, past the keyboard and mouse. They must survive frames in
  // which other controls, here R and the mouse motion, are active.
  controls.input->fire = true;  // a script's or an on-screen button's
  controls.input->moveX = 0.5f;
  controls.Keys().Press(Key::R);
  controls.MouseOf().MoveBy({3.0f, 0.0f});
  controls.Frames(2);
  EXPECT_TRUE(controls.input->fire);
  EXPECT_FLOAT_EQ(controls.input->moveX, 0.5f);
}

// The player's five weapons as the game lays them out: four guns, then the grenade.
class WeaponSlots : public testing::Test {
 protected:
  // Slots 0 to 3 are the guns, in the same order in guns_ and in the hands' weapon list, and slot
  // 4 is the grenade, which is not in guns_. No weapon is owned at first, so each test sets
  // haveWeapon itself.
  WeaponSlots() {
    // As on the game's player: the control writes before the hands read.
    scene.player->AddComponent<kit::KeyboardMouseInput>();
    hands_ = &scene.player->AddComponent<kit::PlayerWeapons>();
    for (const char* name : {"Pistol", "M416", "Mp5", "Sniper"}) {
      engine::Object& gun = scene.Engine().CreateObject(name, scene.camera);
      guns_.push_back(&gun.AddComponent<kit::WeaponBehavior>());
      hands_->weapons.emplace_back(gun);
    }
    engine::Object& grenade = scene.Engine().CreateObject("Grenade", scene.camera);
    grenade.AddComponent<kit::WeaponBehavior>().ammo = 0;
    grenade.AddComponent<kit::GrenadeThrower>();
    hands_->weapons.emplace_back(grenade);
  }

  // Press and release each get a frame of their own, so the control sees the key come up before
  // the next tap.
  void Tap(Key key) {
    scene.Engine().Get<engine::Keyboard>().Press(key);
    scene.Frames(1);
    scene.Engine().Get<engine::Keyboard>().Release(key);
    scene.Frames(1);
  }
  void Wheel(std::int32_t notches) {
    scene.Engine().Get<engine::Mouse>().Scroll(notches);
    scene.Frames(1);
  }

  KitScene scene;
  kit::PlayerWeapons* hands_ = nullptr;
  std::vector<kit::WeaponBehavior*> guns_;
};

TEST_F(WeaponSlots, NumberKeysTakeOwnedWeaponsOnlyAndTheWheelSkipsTheRest) {
  guns_[0]->haveWeapon = true;  // pistol
  guns_[3]->haveWeapon = true;  // sniper
  // Lets the hands run once with the owned weapons set, to show that owning a gun does not put it
  // in hand.
  scene.Frames(1);
  EXPECT_EQ(hands_->current, -1) << "empty hands at first";
  Tap(Key::Digit4);
  EXPECT_EQ(hands_->current, 3);
  Tap(Key::Digit2);
  EXPECT_EQ(hands_->current, 3) << "the M416 is not owned: the sniper stays in hand";
  Tap(Key::Digit1);
  EXPECT_EQ(hands_->current, 0);
  EXPECT_TRUE(hands_->weapons[0]->ActiveSelf());
  EXPECT_FALSE(hands_->weapons[3]->ActiveSelf());

  // A negative notch moves forward through the list: from slot 0 past 1 and 2, which are not
  // owned, to 3.
  Wheel(-1);
  EXPECT_EQ(hands_->current, 3) << "past the unowned M416 and MP5";
  // Forward from 3 comes the grenade in slot 4. It is passed over because none is stored, and the
  // list wraps round to 0.
  Wheel(-1);
  EXPECT_EQ(hands_->current, 0) << "no grenades in stock: round to the pistol";
  // Backwards from 0 wraps to slot 4, which is skipped again, and ends at 3.
  Wheel(1);
  EXPECT_EQ(hands_->current, 3) << "back";

  guns_[2]->haveWeapon = true;
  // With slots 0, 2 and 3 owned, two steps back from 3 go to 2 and then to 0. Stopping at 2 would
  // mean that only one of the notches had counted.
  Wheel(2);
  EXPECT_EQ(hands_->current, 0) << "two notches in one frame move two owned weapons back";
}

}  // namespace
}  // namespace kittest
