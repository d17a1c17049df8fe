#pragma once
/// The touch-controls kit's module: fingers from the screen (or a script, or the mouse played
/// as a finger) into the UI event system, and which input the player used last, which decides
/// whether the on-screen controls show.

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Module.h"
#include "engine/core/Ref.h"

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace engine::touch {

/// What the player played with last.
enum class InputDevice : std::uint8_t { KeyboardMouse, Touch, Gamepad };

/// When the on-screen controls show: following the last input, or pinned.
enum class ShowTouchControls : std::uint8_t { Auto, Always, Never };
/// "auto", "always", "never"; the setting's stored spelling.
std::string_view ShowTouchControlsName(ShowTouchControls mode);
std::optional<ShowTouchControls> ShowTouchControlsFromName(std::string_view name);

/// Added before the event system, so that a finger that brings the controls back lands on them
/// in the same frame. Fingers are numbered from 1 (the event system's touch pointers); each
/// keeps what it went down on until it lifts, as the event system keeps a press.
class TouchControls final : public Module {
 public:
  /// `first`: the input assumed before the player touches anything (a phone: Touch).
  TouchControls(Engine& engine, InputDevice first);

  /// A finger went down at `position` (screen pixels, origin bottom-left); `finger` >= 1. A
  /// finger already down is lifted first.
  void FingerDown(std::int32_t finger, glm::vec2 position);
  /// A finger that is down moved; ignored for one that is not.
  void FingerMove(std::int32_t finger, glm::vec2 position);
  /// A finger lifted where it last was; ignored for one that is not down.
  void FingerUp(std::int32_t finger);
  /// True while `finger` is down.
  bool IsDown(std::int32_t finger) const { return fingers_.contains(finger); }

  InputDevice LastInput() const { return last_; }
  ShowTouchControls Mode() const { return mode_; }
  /// Pins the controls shown or hidden, or lets them follow the last input; applied at once.
  void SetMode(ShowTouchControls mode);
  /// True when the on-screen controls show now.
  bool Shown() const;
  /// `group` (the on-screen controls' parent) is switched on while the controls show and off
  /// while they do not; it is forgotten when destroyed.
  void ShowWith(Object& group);

  PhaseSet Phases() const override { return {Phase::Input}; }
  /// Notes the keyboard, mouse or pad used in the last frame, or a finger since, and shows or
  /// hides the controls to match.
  void RunPhase(Phase phase, const GameTime& time) override;

 private:
  bool DesktopUsed() const;
  void ApplyVisibility();

  Engine& engine_;
  InputDevice last_;
  ShowTouchControls mode_ = ShowTouchControls::Auto;
  bool touchedSinceLastFrame_ = false;
  std::map<std::int32_t, glm::vec2> fingers_;
  std::vector<Ref<Object>> groups_;
};

}  // namespace engine::touch
