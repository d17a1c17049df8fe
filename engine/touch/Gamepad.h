#pragma once
/// The gamepad as the game reads it: the standard pad's buttons and axes per frame (whatever
/// the device, its mapping turns it into this pad), whether one is plugged in, and rumble.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Module.h"
#include "engine/services/ButtonStates.h"

namespace engine::touch {

/// The standard pad's buttons: A, B, X, Y as on the bottom, right, left and top face button.
enum class PadButton : std::uint8_t {
  A,
  B,
  X,
  Y,
  Back,
  Guide,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
};
inline constexpr std::size_t kPadButtonCount = static_cast<std::size_t>(PadButton::DpadRight) + 1;

/// Sticks (-1..1, x right and y up) and triggers (0..1).
enum class PadAxis : std::uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };
inline constexpr std::size_t kPadAxisCount = static_cast<std::size_t>(PadAxis::RightTrigger) + 1;

/// "A", "LeftShoulder", "DpadUp"...; the names bindings are stored under.
std::string_view PadButtonName(PadButton button);
std::optional<PadButton> PadButtonFromName(std::string_view name);
/// "LeftX", "RightTrigger"...
std::string_view PadAxisName(PadAxis axis);
std::optional<PadAxis> PadAxisFromName(std::string_view name);

/// One pad at a time (the first plugged in). The host reports it being plugged in and out, its
/// buttons and its axes at any time; they take effect in the next frame's input phase.
class Gamepad final : public Module {
 public:
  /// A pad named `name` was plugged in; `canRumble` when it has motors.
  void Connect(std::string name, bool canRumble);
  /// The pad was unplugged: every button lets go and the axes rest.
  void Disconnect();
  void Press(PadButton button);
  void Release(PadButton button);
  /// The axis moved to `value` (clamped to its range).
  void SetAxis(PadAxis axis, float value);

  bool Connected() const { return connected_; }
  const std::string& Name() const { return name_; }
  bool GetButton(PadButton button) const { return buttons_.Held(Index(button)); }
  bool GetButtonDown(PadButton button) const { return buttons_.Down(Index(button)); }
  bool GetButtonUp(PadButton button) const { return buttons_.Up(Index(button)); }
  float Axis(PadAxis axis) const { return axes_[static_cast<std::size_t>(axis)]; }
  /// True in a frame a button went down or an axis moved well off its rest: the pad is the
  /// input in use.
  bool UsedThisFrame() const { return used_; }

  /// Asks the pad to rumble at `strength` (0..1) for `seconds`; a stronger or longer request
  /// that is still waiting is kept. Nothing happens on a pad without motors.
  void Rumble(float strength, float seconds);
  /// The waiting rumble request, taken once by the host: strength and seconds.
  struct RumbleRequest {
    float strength = 0.0f;
    float seconds = 0.0f;
  };
  std::optional<RumbleRequest> TakeRumble();

  PhaseSet Phases() const override { return {Phase::Input}; }
  void RunPhase(Phase phase, const GameTime& time) override;

 private:
  static std::size_t Index(PadButton button) { return static_cast<std::size_t>(button); }

  bool connected_ = false;
  bool canRumble_ = false;
  std::string name_;
  ButtonStates<kPadButtonCount> buttons_;
  std::array<float, kPadAxisCount> queuedAxes_{};
  std::array<float, kPadAxisCount> axes_{};
  bool used_ = false;
  std::optional<RumbleRequest> rumble_;
};

}  // namespace engine::touch
