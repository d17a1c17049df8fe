#pragma once
/// Components told when a pointer goes down on them and when that press ends.

#include "engine/core/Component.h"
#include "engine/ui/PointerEvent.h"

namespace engine {

/// Base for widgets that react to being held (on-screen fire buttons, sticks). Derive through
/// Behaviour<T, PointerHandler>; the nearest one at or above the hit gets the press.
class PointerHandler : public Component {
 public:
  /// A pointer went down on this widget or one of its children.
  virtual void OnPointerDown(const PointerEvent& event) { (void)event; }
  /// The press that went down here ended, wherever the pointer is now.
  virtual void OnPointerUp(const PointerEvent& event) { (void)event; }

 protected:
  PointerHandler() = default;
  PointerHandler(const PointerHandler&) = default;
};

}  // namespace engine
