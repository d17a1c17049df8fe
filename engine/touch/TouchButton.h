#pragma once
/// An on-screen button held by a finger (fire, jump, reload...): held while any finger that
/// went down on it stays down, wherever that finger moves.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

namespace engine::touch {

/// On a widget whose rect is a raycast target; the event system hands it the presses that land
/// on it, so it is touched exactly where it is drawn.
class TouchButton : public Behaviour<TouchButton, PointerHandler> {
 public:
  static void Describe(TypeBuilder<TouchButton>& type) { type.Name("TouchButton"); }

  /// True while a finger that went down on the button is still down.
  bool Held() const { return fingers_ > 0; }
  /// True in the frame a finger first went down on the button (also for a tap that already
  /// ended within that frame).
  bool Down() const;
  /// True in the frame the last finger holding it came up.
  bool Up() const;

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  /// A button switched off mid-press lets go: its fingers no longer reach it.
  void OnDisable() override;

 private:
  std::uint64_t FrameNow() const;

  std::int32_t fingers_ = 0;
  // Frames are counted from 1, so 0 means never.
  std::uint64_t downFrame_ = 0;
  std::uint64_t upFrame_ = 0;
};

}  // namespace engine::touch
