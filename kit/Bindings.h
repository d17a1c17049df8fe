#pragma once
/// Which key, mouse button or pad control does what: the player's bindings as data, with the
/// game's defaults, stored, remappable one action at a time and never two actions on one
/// control.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Result.h"
#include "engine/services/Keyboard.h"
#include "engine/services/Mouse.h"
#include "engine/touch/Gamepad.h"

namespace engine {
class KeyValueStore;
class Log;
}  // namespace engine

namespace kit {

/// What the player can do with a control, in the order the controls page lists them.
enum class Action : std::uint8_t {
  MoveForward,
  MoveBack,
  MoveLeft,
  MoveRight,
  Run,
  Crouch,
  Jump,
  Reload,
  Grenade,
  Heal,
  AutoFire,
  Fire,
  Zoom,
  NextWeapon,
  PreviousWeapon,
  Weapon1,
  Weapon2,
  Weapon3,
  Weapon4,
  Weapon5,
  Walk,
  Look,
};
inline constexpr std::size_t kActionCount = static_cast<std::size_t>(Action::Look) + 1;

/// "MoveForward", the name stored; and "Move forward", the name shown.
std::string_view ActionName(Action action);
std::string_view ActionCaption(Action action);

/// A key or a mouse button.
using DesktopControl = std::variant<engine::Key, engine::MouseButton>;

/// A pad button, a trigger (pulled past half way) or a whole stick.
struct PadControl {
  enum class Kind : std::uint8_t { Button, Trigger, Stick };
  Kind kind = Kind::Button;
  /// The PadButton for a button; for a trigger or a stick, 0 is the left one and 1 the right.
  std::uint8_t index = 0;

  friend bool operator==(const PadControl&, const PadControl&) = default;
};

/// "W", "MouseLeft"; "A", "RightTrigger", "LeftStickMove": the names stored and shown.
std::string DesktopControlName(const DesktopControl& control);
std::optional<DesktopControl> DesktopControlFromName(std::string_view name);
std::string PadControlName(const PadControl& control);
std::optional<PadControl> PadControlFromName(std::string_view name);

/// Stored text, new keys of their own: the keys and mouse buttons, "Action=Name+Name;...".
inline constexpr const char* kDesktopBindingsKey = "ControlsKeyboardMouse";

class Bindings {
 public:
  /// The game's defaults: W A S D, Shift runs, C crouches, Space jumps, R reloads, G throws, H
  /// heals, T turns auto-fire on and off, the left mouse button fires and the right one aims, E
  /// and Q step through the weapons, 1 (the AK-47) to 5 take one in hand; on the pad the left stick
  /// walks and the right one looks, the right trigger fires and the left one aims, A jumps, X
  /// reloads, Y throws, B heals, the shoulders step through the weapons, a click of the left stick
  /// runs and the d-pad's down crouches.
  static Bindings Defaults();
  /// The defaults with what the store holds on top. Names the game does not know (an older or
  /// edited save) are skipped with a log line, and so is a control already taken by an earlier
  /// action, so a loaded set never has two actions on one control.
  static Bindings Load(const engine::KeyValueStore& store, engine::Log& log);
  /// Deletes both stored entries: back to the defaults at the next Load.
  static void ResetStored(engine::KeyValueStore& store);

  const std::vector<DesktopControl>& Desktop(Action action) const { return Of(action).desktop; }
  std::optional<PadControl> Pad(Action action) const { return Of(action).pad; }
  /// The action `control` is bound to, if any.
  std::optional<Action> ActionOf(const DesktopControl& control) const;
  std::optional<Action> ActionOf(const PadControl& control) const;

  /// Makes `control` the one key or button of `action`. Refused, with a message naming the
  /// other action, when another action has it.
  engine::Result<void> BindDesktop(Action action, const DesktopControl& control);
  /// Makes `control` the pad control of `action`. Refused when another action has it, and when
  /// a stick is given to anything but walking or looking, or anything but a stick to those.
  engine::Result<void> BindPad(Action action, const PadControl& control);

  /// Writes the keys and mouse buttons; the pad profile only when it differs from the defaults
  /// (it is deleted otherwise).
  void Save(engine::KeyValueStore& store) const;

  std::string DesktopText() const;
  std::string PadText() const;

 private:
  struct Row {
    std::vector<DesktopControl> desktop;
    std::optional<PadControl> pad;
  };
  const Row& Of(Action action) const { return rows_[static_cast<std::size_t>(action)]; }
  Row& Of(Action action) { return rows_[static_cast<std::size_t>(action)]; }

  std::array<Row, kActionCount> rows_;
};

/// The player's bindings as the store holds them now, parsed again only when the stored text
/// changed (the controls page rebinds while the hunt is paused, and it takes at once).
class StoredBindings {
 public:
  /// The current bindings; the defaults without a store.
  const Bindings& Current(const engine::KeyValueStore* store, engine::Log& log);

 private:
  Bindings bindings_ = Bindings::Defaults();
  std::optional<std::string> desktopText_;
  std::string padText_;
};

/// True while any key or button of `action` is held.
bool Held(const Bindings& bindings, Action action, const engine::Keyboard* keys,
          const engine::Mouse* mouse);
/// True in the frame a key or button of `action` went down.
bool Pressed(const Bindings& bindings, Action action, const engine::Keyboard* keys,
             const engine::Mouse* mouse);
/// True while a key or button of `action` is held and in the frame one came up: the frames in
/// which the keyboard and mouse have a say in a held control.
bool Touched(const Bindings& bindings, Action action, const engine::Keyboard* keys,
             const engine::Mouse* mouse);

}  // namespace kit
