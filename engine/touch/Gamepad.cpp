#include "engine/touch/Gamepad.h"

#include <algorithm>
#include <cmath>

namespace engine::touch {
namespace {

constexpr std::array<std::string_view, kPadButtonCount> kButtonNames = {"A",
                                                                        "B",
                                                                        "X",
                                                                        "Y",
                                                                        "Back",
                                                                        "Guide",
                                                                        "Start",
                                                                        "LeftStick",
                                                                        "RightStick",
                                                                        "LeftShoulder",
                                                                        "RightShoulder",
                                                                        "DpadUp",
                                                                        "DpadDown",
                                                                        "DpadLeft",
                                                                        "DpadRight"};
constexpr std::array<std::string_view, kPadAxisCount> kAxisNames = {
    "LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger"};

// An axis this far off its rest is the player's hand, not a worn stick's drift.
constexpr float kUsedAxis = 0.5f;

template <class Enum, std::size_t N>
std::optional<Enum> FromName(const std::array<std::string_view, N>& names, std::string_view name) {
  const auto found = std::find(names.begin(), names.end(), name);
  if (found == names.end()) {
    return std::nullopt;
  }
  return static_cast<Enum>(found - names.begin());
}

bool IsTrigger(std::size_t axis) {
  return axis == static_cast<std::size_t>(PadAxis::LeftTrigger) ||
         axis == static_cast<std::size_t>(PadAxis::RightTrigger);
}

}  // namespace

std::string_view PadButtonName(PadButton button) {
  return kButtonNames[static_cast<std::size_t>(button)];
}

std::optional<PadButton> PadButtonFromName(std::string_view name) {
  return FromName<PadButton>(kButtonNames, name);
}

std::string_view PadAxisName(PadAxis axis) { return kAxisNames[static_cast<std::size_t>(axis)]; }

std::optional<PadAxis> PadAxisFromName(std::string_view name) {
  return FromName<PadAxis>(kAxisNames, name);
}

void Gamepad::Connect(std::string name, bool canRumble) {
  connected_ = true;
  canRumble_ = canRumble;
  name_ = std::move(name);
}

void Gamepad::Disconnect() {
  connected_ = false;
  canRumble_ = false;
  name_.clear();
  for (std::size_t i = 0; i < kPadButtonCount; ++i) {
    buttons_.Release(i);
  }
  queuedAxes_.fill(0.0f);
  rumble_.reset();
}

void Gamepad::Press(PadButton button) { buttons_.Press(Index(button)); }

void Gamepad::Release(PadButton button) { buttons_.Release(Index(button)); }

void Gamepad::SetAxis(PadAxis axis, float value) {
  const auto i = static_cast<std::size_t>(axis);
  queuedAxes_[i] = std::clamp(value, IsTrigger(i) ? 0.0f : -1.0f, 1.0f);
}

void Gamepad::Rumble(float strength, float seconds) {
  if (!canRumble_ || strength <= 0.0f || seconds <= 0.0f) {
    return;
  }
  RumbleRequest asked{std::min(strength, 1.0f), seconds};
  if (rumble_) {
    asked.strength = std::max(asked.strength, rumble_->strength);
    asked.seconds = std::max(asked.seconds, rumble_->seconds);
  }
  rumble_ = asked;
}

std::optional<Gamepad::RumbleRequest> Gamepad::TakeRumble() {
  std::optional<RumbleRequest> taken = rumble_;
  rumble_.reset();
  return taken;
}

void Gamepad::RunPhase(Phase, const GameTime&) {
  buttons_.Apply();
  used_ = false;
  for (std::size_t i = 0; i < kPadButtonCount; ++i) {
    used_ = used_ || buttons_.Down(i);
  }
  for (std::size_t i = 0; i < kPadAxisCount; ++i) {
    const bool wasOff = std::abs(axes_[i]) >= kUsedAxis;
    axes_[i] = queuedAxes_[i];
    used_ = used_ || (!wasOff && std::abs(axes_[i]) >= kUsedAxis);
  }
}

}  // namespace engine::touch
