#pragma once
/// The free part of the screen: a finger dragged anywhere no control or button catches turns
/// the view.

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/DragHandler.h"

namespace engine::touch {

/// On a full-screen widget that is a raycast target, drawn beneath every other control so that
/// it gets exactly the touches nothing else takes. Each finger's own moves count; several
/// fingers dragging at once add up.
class TouchLook : public Behaviour<TouchLook, DragHandler> {
 public:
  static void Describe(TypeBuilder<TouchLook>& type) { type.Name("TouchLook"); }

  /// The drag gathered since the last take, pixels (x right, y up).
  glm::vec2 TakeDrag();

  void OnBeginDrag(const PointerEvent& event) override { (void)event; }
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override { (void)event; }
  /// Switched off, it forgets what it gathered (the view does not jump when it comes back).
  void OnDisable() override { drag_ = glm::vec2(0.0f); }

 private:
  glm::vec2 drag_{0.0f};
};

}  // namespace engine::touch
