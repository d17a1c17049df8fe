#pragma once
/// Menus played with a gamepad: the d-pad or the left stick moves a focus frame from button to
/// button on screen, A presses the button in focus.

#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace engine::touch {

/// On a screen's canvas. The buttons it moves between are the canvas's that a touch at their
/// centre would press now (shown, interactable, not covered), so a panel opened over the screen
/// takes the focus with it. The frame shows only while the pad is the input in use; A presses
/// through the event system as a finger does.
class PadFocus : public Behaviour<PadFocus> {
 public:
  /// Only while game time stands still (a panel over the hunt): in play the pad's buttons and
  /// d-pad are the player's, not the screen's.
  bool onlyWhileFrozen = false;

  static void Describe(TypeBuilder<PadFocus>& type) {
    type.Name("PadFocus").Field("onlyWhileFrozen", &PadFocus::onlyWhileFrozen);
  }

  /// The button in focus, or null.
  Button* Focused() const { return focused_.Get(); }

  void Awake() override;
  void Update() override;

 private:
  void Move(glm::vec2 direction);
  bool Reachable(const Button& button) const;
  void ShowFrame();

  Ref<Button> focused_;
  Ref<Image> frame_;
  glm::vec2 stickBefore_{0.0f};
};

/// Pointer id of the pad's presses in the event system (clear of the mouse and of fingers).
inline constexpr std::int32_t kPadPointer = 100;

}  // namespace engine::touch
