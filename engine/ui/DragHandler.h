#pragma once
/// Components that follow a pointer dragged from them (movable on-screen controls).

#include "engine/ui/PointerEvent.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

/// Base for draggable widgets; derive through Behaviour<T, DragHandler>. The nearest one at or
/// above the hit owns the drag. It is also a PointerHandler, so it may hear down and up too.
class DragHandler : public PointerHandler {
 public:
  /// The first move after a press on this widget.
  virtual void OnBeginDrag(const PointerEvent& event) = 0;
  /// Every move of the press, the first included (after OnBeginDrag).
  virtual void OnDrag(const PointerEvent& event) = 0;
  /// The press ended after the drag began.
  virtual void OnEndDrag(const PointerEvent& event) = 0;

 protected:
  DragHandler() = default;
  DragHandler(const DragHandler&) = default;
};

}  // namespace engine
