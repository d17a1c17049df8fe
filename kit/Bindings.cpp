#include "kit/Bindings.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/touch/PadProfile.h"

namespace kit {
namespace {

using engine::Key;
using engine::MouseButton;
using engine::touch::PadButton;
using Kind = PadControl::Kind;

struct ActionNames {
  std::string_view name;
  std::string_view caption;
};

constexpr std::array<ActionNames, kActionCount> kActions = {{
    {"MoveForward", "Move forward"},
    {"MoveBack", "Move back"},
    {"MoveLeft", "Move left"},
    {"MoveRight", "Move right"},
    {"Run", "Run"},
    {"Crouch", "Crouch"},
    {"Jump", "Jump"},
    {"Reload", "Reload"},
    {"Grenade", "Throw grenade"},
    {"Heal", "Use health pack"},
    {"AutoFire", "Auto-fire"},
    {"Fire", "Fire"},
    {"Zoom", "Aim through scope"},
    {"NextWeapon", "Next weapon"},
    {"PreviousWeapon", "Previous weapon"},
    {"Weapon1", "AK-47"},
    {"Weapon2", "Pistol"},
    {"Weapon3", "M416"},
    {"Weapon4", "MP5"},
    {"Weapon5", "Sniper"},
    {"Walk", "Walk (stick)"},
    {"Look", "Look (stick)"},
}};

constexpr std::array<std::string_view, engine::kMouseButtonCount> kMouseNames = {
    "MouseLeft", "MouseRight", "MouseMiddle"};
constexpr std::array<std::string_view, 2> kTriggerNames = {"LeftTrigger", "RightTrigger"};
constexpr std::array<std::string_view, 2> kStickNames = {"LeftStickMove", "RightStickMove"};

bool TakesStick(Action action) { return action == Action::Walk || action == Action::Look; }

PadControl Button(PadButton button) { return {Kind::Button, static_cast<std::uint8_t>(button)}; }

std::optional<Action> ActionFromName(std::string_view name) {
  for (std::size_t i = 0; i < kActionCount; ++i) {
    if (kActions[i].name == name) {
      return static_cast<Action>(i);
    }
  }
  return std::nullopt;
}

template <class Each>
void ForEachPair(std::string_view text, Each&& each) {
  while (!text.empty()) {
    const std::size_t end = std::min(text.find(';'), text.size());
    const std::string_view pair = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    const std::size_t equals = pair.find('=');
    if (!pair.empty()) {
      each(pair.substr(0, std::min(equals, pair.size())),
           equals == std::string_view::npos ? std::string_view{} : pair.substr(equals + 1));
    }
  }
}

std::string Skipped(std::string_view key, std::string_view pair, std::string_view why) {
  return "Controls: '" + std::string(pair) + "' in " + std::string(key) +
         " skipped: " + std::string(why);
}

bool Matches(const DesktopControl& control, const engine::Keyboard* keys,
             const engine::Mouse* mouse, bool (*keyTest)(const engine::Keyboard&, Key),
             bool (*buttonTest)(const engine::Mouse&, MouseButton)) {
  if (const Key* key = std::get_if<Key>(&control)) {
    return keys && keyTest(*keys, *key);
  }
  return mouse && buttonTest(*mouse, std::get<MouseButton>(control));
}

}  // namespace

std::string_view ActionName(Action action) {
  return kActions[static_cast<std::size_t>(action)].name;
}

std::string_view ActionCaption(Action action) {
  return kActions[static_cast<std::size_t>(action)].caption;
}

std::string DesktopControlName(const DesktopControl& control) {
  if (const Key* key = std::get_if<Key>(&control)) {
    return std::string(engine::KeyName(*key));
  }
  return std::string(kMouseNames[static_cast<std::size_t>(std::get<MouseButton>(control))]);
}

std::optional<DesktopControl> DesktopControlFromName(std::string_view name) {
  for (std::size_t i = 0; i < kMouseNames.size(); ++i) {
    if (kMouseNames[i] == name) {
      return static_cast<MouseButton>(i);
    }
  }
  if (const std::optional<Key> key = engine::KeyFromName(name)) {
    return *key;
  }
  return std::nullopt;
}

std::string PadControlName(const PadControl& control) {
  switch (control.kind) {
    case Kind::Button:
      return std::string(engine::touch::PadButtonName(static_cast<PadButton>(control.index)));
    case Kind::Trigger:
      return std::string(kTriggerNames[control.index]);
    case Kind::Stick:
      return std::string(kStickNames[control.index]);
  }
  return {};
}

std::optional<PadControl> PadControlFromName(std::string_view name) {
  for (std::uint8_t i = 0; i < 2; ++i) {
    if (kTriggerNames[i] == name) {
      return PadControl{Kind::Trigger, i};
    }
    if (kStickNames[i] == name) {
      return PadControl{Kind::Stick, i};
    }
  }
  if (const std::optional<PadButton> button = engine::touch::PadButtonFromName(name)) {
    return Button(*button);
  }
  return std::nullopt;
}

Bindings Bindings::Defaults() {
  Bindings made;
  const auto set = [&made](Action action, std::vector<DesktopControl> desktop,
                           std::optional<PadControl> pad) {
    made.Of(action) = {std::move(desktop), pad};
  };
  set(Action::MoveForward, {Key::W}, std::nullopt);
  set(Action::MoveBack, {Key::S}, std::nullopt);
  set(Action::MoveLeft, {Key::A}, std::nullopt);
  set(Action::MoveRight, {Key::D}, std::nullopt);
  set(Action::Run, {Key::LeftShift, Key::RightShift}, Button(PadButton::LeftStick));
  set(Action::Crouch, {Key::C}, Button(PadButton::DpadDown));
  set(Action::Jump, {Key::Space}, Button(PadButton::A));
  set(Action::Reload, {Key::R}, Button(PadButton::X));
  set(Action::Grenade, {Key::G}, Button(PadButton::Y));
  set(Action::Heal, {Key::H}, Button(PadButton::B));
  set(Action::AutoFire, {Key::T}, std::nullopt);
  set(Action::Fire, {MouseButton::Left}, PadControl{Kind::Trigger, 1});
  set(Action::Zoom, {MouseButton::Right}, PadControl{Kind::Trigger, 0});
  set(Action::NextWeapon, {Key::E}, Button(PadButton::RightShoulder));
  set(Action::PreviousWeapon, {Key::Q}, Button(PadButton::LeftShoulder));
  set(Action::Weapon1, {Key::Digit1}, std::nullopt);
  set(Action::Weapon2, {Key::Digit2}, std::nullopt);
  set(Action::Weapon3, {Key::Digit3}, std::nullopt);
  set(Action::Weapon4, {Key::Digit4}, std::nullopt);
  set(Action::Weapon5, {Key::Digit5}, std::nullopt);
  set(Action::Walk, {}, PadControl{Kind::Stick, 0});
  set(Action::Look, {}, PadControl{Kind::Stick, 1});
  return made;
}

Bindings Bindings::Load(const engine::KeyValueStore& store, engine::Log& log) {
  Bindings loaded = Defaults();
  // Each stored action first gives up its defaults, so that a control it moved away from is
  // free for the action stored after it.
  const std::string desktop = store.GetString(kDesktopBindingsKey);
  ForEachPair(desktop, [&](std::string_view name, std::string_view) {
    if (const std::optional<Action> action = ActionFromName(name); action && !TakesStick(*action)) {
      loaded.Of(*action).desktop.clear();
    }
  });
  ForEachPair(desktop, [&](std::string_view name, std::string_view controls) {
    const std::optional<Action> action = ActionFromName(name);
    if (!action || TakesStick(*action)) {
      log.Warning(Skipped(kDesktopBindingsKey, name, "no such action"));
      return;
    }
    while (!controls.empty()) {
      const std::size_t end = std::min(controls.find('+'), controls.size());
      const std::string_view controlName = controls.substr(0, end);
      controls.remove_prefix(std::min(end + 1, controls.size()));
      const std::optional<DesktopControl> control = DesktopControlFromName(controlName);
      if (!control) {
        log.Warning(Skipped(kDesktopBindingsKey, controlName, "no such key or button"));
      } else if (loaded.ActionOf(*control)) {
        log.Warning(Skipped(kDesktopBindingsKey, controlName, "already bound"));
      } else {
        loaded.Of(*action).desktop.push_back(*control);
      }
    }
  });
  const std::string pad = store.GetString(engine::touch::kPadProfileKey);
  ForEachPair(pad, [&](std::string_view name, std::string_view) {
    if (const std::optional<Action> action = ActionFromName(name)) {
      loaded.Of(*action).pad.reset();
    }
  });
  ForEachPair(pad, [&](std::string_view name, std::string_view controlName) {
    const std::optional<Action> action = ActionFromName(name);
    const std::optional<PadControl> control = PadControlFromName(controlName);
    if (!action || (!control && !controlName.empty())) {
      log.Warning(Skipped(engine::touch::kPadProfileKey, name, "no such action or control"));
    } else if (control) {
      if (!loaded.BindPad(*action, *control)) {
        log.Warning(Skipped(engine::touch::kPadProfileKey, controlName, "already bound"));
      }
    }
  });
  return loaded;
}

void Bindings::ResetStored(engine::KeyValueStore& store) {
  store.DeleteKey(kDesktopBindingsKey);
  store.DeleteKey(engine::touch::kPadProfileKey);
}

std::optional<Action> Bindings::ActionOf(const DesktopControl& control) const {
  for (std::size_t i = 0; i < kActionCount; ++i) {
    const auto& desktop = rows_[i].desktop;
    if (std::find(desktop.begin(), desktop.end(), control) != desktop.end()) {
      return static_cast<Action>(i);
    }
  }
  return std::nullopt;
}

std::optional<Action> Bindings::ActionOf(const PadControl& control) const {
  for (std::size_t i = 0; i < kActionCount; ++i) {
    if (rows_[i].pad == control) {
      return static_cast<Action>(i);
    }
  }
  return std::nullopt;
}

engine::Result<void> Bindings::BindDesktop(Action action, const DesktopControl& control) {
  if (TakesStick(action)) {
    return engine::Failure{std::string(ActionCaption(action)) + " is a pad stick's only"};
  }
  if (const std::optional<Action> other = ActionOf(control); other && *other != action) {
    return engine::Failure{DesktopControlName(control) + " is already bound to " +
                           std::string(ActionCaption(*other))};
  }
  Of(action).desktop = {control};
  return {};
}

engine::Result<void> Bindings::BindPad(Action action, const PadControl& control) {
  if (TakesStick(action) != (control.kind == Kind::Stick)) {
    return engine::Failure{TakesStick(action)
                               ? std::string(ActionCaption(action)) + " needs a stick"
                               : "a stick can only walk or look"};
  }
  if (const std::optional<Action> other = ActionOf(control); other && *other != action) {
    return engine::Failure{PadControlName(control) + " is already bound to " +
                           std::string(ActionCaption(*other))};
  }
  Of(action).pad = control;
  return {};
}

std::string Bindings::DesktopText() const {
  std::string text;
  for (std::size_t i = 0; i < kActionCount; ++i) {
    const auto action = static_cast<Action>(i);
    if (TakesStick(action)) {
      continue;
    }
    text += std::string(ActionName(action)) + "=";
    for (std::size_t c = 0; c < rows_[i].desktop.size(); ++c) {
      text += (c > 0 ? "+" : "") + DesktopControlName(rows_[i].desktop[c]);
    }
    text += ";";
  }
  return text;
}

std::string Bindings::PadText() const {
  std::string text;
  for (std::size_t i = 0; i < kActionCount; ++i) {
    const std::optional<PadControl>& pad = rows_[i].pad;
    text += std::string(ActionName(static_cast<Action>(i))) + "=" +
            (pad ? PadControlName(*pad) : std::string()) + ";";
  }
  return text;
}

void Bindings::Save(engine::KeyValueStore& store) const {
  store.SetString(kDesktopBindingsKey, DesktopText());
  if (PadText() == Defaults().PadText()) {
    store.DeleteKey(engine::touch::kPadProfileKey);
  } else {
    store.SetString(engine::touch::kPadProfileKey, PadText());
  }
}

bool Held(const Bindings& bindings, Action action, const engine::Keyboard* keys,
          const engine::Mouse* mouse) {
  const auto& controls = bindings.Desktop(action);
  return std::any_of(controls.begin(), controls.end(), [&](const DesktopControl& control) {
    return Matches(
        control, keys, mouse, [](const engine::Keyboard& k, Key key) { return k.GetKey(key); },
        [](const engine::Mouse& m, MouseButton b) { return m.GetButton(b); });
  });
}

bool Pressed(const Bindings& bindings, Action action, const engine::Keyboard* keys,
             const engine::Mouse* mouse) {
  const auto& controls = bindings.Desktop(action);
  return std::any_of(controls.begin(), controls.end(), [&](const DesktopControl& control) {
    return Matches(
        control, keys, mouse, [](const engine::Keyboard& k, Key key) { return k.GetKeyDown(key); },
        [](const engine::Mouse& m, MouseButton b) { return m.GetButtonDown(b); });
  });
}

bool Touched(const Bindings& bindings, Action action, const engine::Keyboard* keys,
             const engine::Mouse* mouse) {
  const auto& controls = bindings.Desktop(action);
  return std::any_of(controls.begin(), controls.end(), [&](const DesktopControl& control) {
    return Matches(
        control, keys, mouse,
        [](const engine::Keyboard& k, Key key) { return k.GetKey(key) || k.GetKeyUp(key); },
        [](const engine::Mouse& m, MouseButton b) { return m.GetButton(b) || m.GetButtonUp(b); });
  });
}

const Bindings& StoredBindings::Current(const engine::KeyValueStore* store, engine::Log& log) {
  if (!store) {
    return bindings_;
  }
  std::string desktop = store->GetString(kDesktopBindingsKey);
  std::string pad = store->GetString(engine::touch::kPadProfileKey);
  if (desktop != desktopText_ || pad != padText_) {
    bindings_ = Bindings::Load(*store, log);
    desktopText_ = std::move(desktop);
    padText_ = std::move(pad);
  }
  return bindings_;
}

}  // namespace kit
