// The player's bindings: the default tables, remapping with two actions on one control refused,
// what survives a restart, what a damaged save falls back to, and a rebinding reaching play at
// once.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "GameTestEngine.h"
#include "ResultText.h"
#include "ScratchFolder.h"
#include "engine/core/Engine.h"
#include "engine/services/Keyboard.h"
#include "engine/store/KeyValueStore.h"
#include "engine/touch/PadProfile.h"
#include "kit/Bindings.h"
#include "kit/KeyboardMouseInput.h"
#include "kit/PlayerInput.h"

namespace kittest {
namespace {

using engine::Key;
using engine::MouseButton;
using engine::touch::PadButton;
using kit::Action;
using kit::Bindings;
using kit::PadControl;

TEST(Bindings, EveryDefaultControlDoesOneThingAndEveryNameReadsBack) {
  const Bindings defaults = Bindings::Defaults();
  std::set<std::string> desktop;
  std::set<std::string> pad;
  for (std::size_t i = 0; i < kit::kActionCount; ++i) {
    const auto action = static_cast<Action>(i);
    for (const kit::DesktopControl& control : defaults.Desktop(action)) {
      EXPECT_TRUE(desktop.insert(kit::DesktopControlName(control)).second)
          << kit::DesktopControlName(control) << " twice";
      EXPECT_EQ(kit::DesktopControlFromName(kit::DesktopControlName(control)), control);
      EXPECT_EQ(defaults.ActionOf(control), action);
    }
    if (const std::optional<PadControl> control = defaults.Pad(action)) {
      EXPECT_TRUE(pad.insert(kit::PadControlName(*control)).second)
          << kit::PadControlName(*control) << " twice";
      EXPECT_EQ(kit::PadControlFromName(kit::PadControlName(*control)), control);
    }
  }
  EXPECT_EQ(defaults.Desktop(Action::Fire).front(), kit::DesktopControl(MouseButton::Left));
  EXPECT_EQ(defaults.Pad(Action::Fire), (PadControl{PadControl::Kind::Trigger, 1}));
  EXPECT_EQ(defaults.Pad(Action::Walk), (PadControl{PadControl::Kind::Stick, 0}));
}

TEST(Bindings, RemappingRefusesAControlAnotherActionHas) {
  Bindings bindings = Bindings::Defaults();
  struct Refused {
    engine::Result<void> result;
    std::string message;
  };
  const Refused cases[] = {
      {bindings.BindDesktop(Action::Reload, Key::Space), "Space is already bound to Jump"},
      {bindings.BindDesktop(Action::Zoom, MouseButton::Left), "MouseLeft is already bound to Fire"},
      {bindings.BindPad(Action::Heal, {PadControl::Kind::Button, 0}), "A is already bound to Jump"},
      {bindings.BindPad(Action::Jump, {PadControl::Kind::Stick, 1}),
       "a stick can only walk or look"},
      {bindings.BindPad(Action::Look, {PadControl::Kind::Trigger, 0}),
       "Look (stick) needs a stick"},
      {bindings.BindDesktop(Action::Walk, Key::W), "Walk (stick) is a pad stick's only"},
  };
  for (const Refused& c : cases) {
    EXPECT_EQ(engine::test::ErrorOf(c.result), c.message);
  }
  EXPECT_EQ(bindings.ActionOf(Key::Space), Action::Jump) << "a refusal changes nothing";

  // Moved away, a key is free for another action; rebinding to its own key is no change.
  ASSERT_TRUE(bindings.BindDesktop(Action::Jump, Key::J));
  EXPECT_TRUE(bindings.BindDesktop(Action::Reload, Key::Space));
  EXPECT_TRUE(bindings.BindDesktop(Action::Reload, Key::Space));
  EXPECT_EQ(bindings.Desktop(Action::Reload), std::vector<kit::DesktopControl>{Key::Space});
  EXPECT_FALSE(bindings.ActionOf(Key::R)) << "the old key is let go";
}

TEST(Bindings, SurviveARestartAndTheResetBringsBackTheDefaults) {
  engine::test::ScratchFolder save;
  {
    game::test::GameTestEngine game(save.Path(), 1);
    Bindings bindings = Bindings::Defaults();
    ASSERT_TRUE(bindings.BindDesktop(Action::Jump, Key::J));
    ASSERT_TRUE(bindings.BindDesktop(Action::Fire, Key::F));
    // Jump and Grenade trade their face buttons, Y and A, by way of the d-pad.
    ASSERT_TRUE(bindings.BindPad(Action::Grenade, {PadControl::Kind::Button, 11}));
    ASSERT_TRUE(bindings.BindPad(Action::Jump, {PadControl::Kind::Button, 3}));
    ASSERT_TRUE(bindings.BindPad(Action::Grenade, {PadControl::Kind::Button, 0}));
    bindings.Save(game.Store());
    ASSERT_TRUE(game.Store().Save());
  }
  game::test::GameTestEngine game(save.Path(), 1);
  const Bindings loaded = Bindings::Load(game.Store(), game.Engine().GetLog());
  EXPECT_EQ(loaded.ActionOf(Key::J), Action::Jump);
  EXPECT_EQ(loaded.ActionOf(Key::F), Action::Fire);
  EXPECT_FALSE(loaded.ActionOf(MouseButton::Left));
  EXPECT_EQ(loaded.Pad(Action::Jump), (PadControl{PadControl::Kind::Button, 3}));
  EXPECT_EQ(loaded.Pad(Action::Grenade), (PadControl{PadControl::Kind::Button, 0}));
  EXPECT_EQ(loaded.ActionOf(Key::W), Action::MoveForward) << "the rest as they were";

  Bindings::ResetStored(game.Store());
  EXPECT_EQ(Bindings::Load(game.Store(), game.Engine().GetLog()).DesktopText(),
            Bindings::Defaults().DesktopText());
  EXPECT_FALSE(game.Store().Find(engine::touch::kPadProfileKey));
}

TEST(Bindings, ThePadProfileIsWrittenOnlyOnceThePadIsRemapped) {
  game::test::GameTestEngine game;
  Bindings::Defaults().Save(game.Store());
  EXPECT_FALSE(game.Store().Find(engine::touch::kPadProfileKey));
  Bindings remapped = Bindings::Defaults();
  ASSERT_TRUE(remapped.BindPad(
      Action::Reload, {PadControl::Kind::Button, static_cast<std::uint8_t>(PadButton::DpadUp)}));
  remapped.Save(game.Store());
  EXPECT_NE(game.Store().GetString(engine::touch::kPadProfileKey).find("Reload=DpadUp"),
            std::string::npos);
}

TEST(Bindings, ADamagedSaveKeepsTheDefaultsForWhatItCannotRead) {
  game::test::GameTestEngine game;
  // An unknown action, an unknown key, and two actions on one key.
  game.Store().SetString(kit::kDesktopBindingsKey, "Fly=F;Jump=Hyper;Reload=K;Grenade=K;junk");
  const Bindings loaded = Bindings::Load(game.Store(), game.Engine().GetLog());
  EXPECT_EQ(loaded.ActionOf(Key::K), Action::Reload);
  EXPECT_TRUE(loaded.Desktop(Action::Grenade).empty()) << "the second claim on K is dropped";
  EXPECT_TRUE(loaded.Desktop(Action::Jump).empty());
  EXPECT_EQ(loaded.ActionOf(Key::W), Action::MoveForward);
  EXPECT_TRUE(game.Log().Contains("Controls: 'Fly' in ControlsKeyboardMouse skipped"));
}

TEST(Bindings, ARebindingReachesPlayAtOnce) {
  game::test::GameTestEngine game;
  engine::Object& player = game.Engine().CreateObject("Player");
  auto& input = player.AddComponent<kit::PlayerInput>();
  player.AddComponent<kit::KeyboardMouseInput>();
  game.Frames(1);
  Bindings bindings = Bindings::Defaults();
  ASSERT_TRUE(bindings.BindDesktop(Action::Jump, Key::J));
  bindings.Save(game.Store());
  auto& keys = game.Engine().Get<engine::Keyboard>();
  keys.Press(Key::Space);
  game.Frames(1);
  EXPECT_FALSE(input.TakeJump()) << "Space no longer jumps";
  keys.Press(Key::J);
  game.Frames(1);
  EXPECT_TRUE(input.TakeJump());
}

}  // namespace
}  // namespace kittest
