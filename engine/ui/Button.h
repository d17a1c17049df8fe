#pragma once
/// A pressable widget: a pointer down and up on it while interactable runs its click list.

#include "engine/core/Component.h"
#include "engine/ui/ClickList.h"

namespace engine {

/// Clicked through the event system when a press goes down and comes up on it (on its own or
/// its children's raycast targets), interactable at both ends; or by calling Click. Needs a
/// RectTransform and a raycast target (usually an Image) to be hit.
class Button : public Behaviour<Button> {
 public:
  /// Off: pointers still stop at this button but nothing runs.
  bool interactable = true;
  /// Handlers run on every click, in bind order.
  ClickList onClick;

  static void Describe(TypeBuilder<Button>& type) {
    type.Name("Button")
        .Field("interactable", &Button::interactable)
        .Operation("Click", &Button::Click);
  }

  /// Runs the click list when interactable; does nothing otherwise.
  void Click();
};

}  // namespace engine
