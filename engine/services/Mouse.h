#pragma once
/// The mouse as a game control while the pointer is locked to the view: buttons, wheel and
/// relative motion per frame. (With the pointer free, the mouse works the UI through the event
/// system instead.)

#include <cstddef>
#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/core/Module.h"
#include "engine/services/ButtonStates.h"

namespace engine {

/// The mouse buttons the game reads.
enum class MouseButton : std::uint8_t { Left, Right, Middle };

/// Number of mouse buttons.
inline constexpr std::size_t kMouseButtonCount = 3;

/// Mouse state per frame. The host (or a test) reports presses, releases, motion and wheel
/// turns at any time; they take effect in the next frame's input phase.
class Mouse final : public Module {
 public:
  /// The button went down (queued for the next frame).
  void Press(MouseButton button);
  /// The button came up (queued for the next frame).
  void Release(MouseButton button);
  /// Lets go of every button, as when the pointer is freed while one is held.
  void ReleaseAll();
  /// The mouse moved by `pixels`: x to the right, y up.
  void MoveBy(glm::vec2 pixels) { queuedMotion_ += pixels; }
  /// The wheel turned by `notches`: away from the player +, towards the player -.
  void Scroll(std::int32_t notches) { queuedWheel_ += notches; }

  /// True while the button is held.
  bool GetButton(MouseButton button) const { return buttons_.Held(Index(button)); }
  /// True only in the frame the button went down (also when it came up again before that frame).
  bool GetButtonDown(MouseButton button) const { return buttons_.Down(Index(button)); }
  /// True only in the frame the button came up.
  bool GetButtonUp(MouseButton button) const { return buttons_.Up(Index(button)); }
  /// How far the mouse moved since the last frame, pixels (x right, y up).
  glm::vec2 Motion() const { return motion_; }
  /// Wheel notches turned since the last frame (away from the player +).
  std::int32_t Wheel() const { return wheel_; }

  PhaseSet Phases() const override { return {Phase::Input}; }
  /// Applies what was queued.
  void RunPhase(Phase phase, const GameTime& time) override;

 private:
  static std::size_t Index(MouseButton button) { return static_cast<std::size_t>(button); }

  glm::vec2 queuedMotion_{0.0f};
  std::int32_t queuedWheel_ = 0;
  ButtonStates<kMouseButtonCount> buttons_;
  glm::vec2 motion_{0.0f};
  std::int32_t wheel_ = 0;
};

}  // namespace engine
