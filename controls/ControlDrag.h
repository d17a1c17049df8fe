#pragma once
/// The copy of a movable control on a customisation panel: dragging it moves it under the
/// pointer and stores where it is, at every movement of the drag.

#include <cstddef>

#include "controls/ControlLayout.h"
#include "controls/MovableControl.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/EventSystem.h"

namespace controls {

template <std::size_t Index>
class ControlDrag : public MovableControl<ControlDrag<Index>, engine::DragHandler, Index> {
  using Shared = MovableControl<ControlDrag<Index>, engine::DragHandler, Index>;

 public:
  static void Describe(engine::TypeBuilder<ControlDrag>& type) {
    Shared::DescribeControl(type, "_Drag");
    type.Operation("SetKey", &ControlDrag::SetKey);
  }
  static void Apply(ControlDrag& self) { self.SetKey(); }

  /// Puts the control at its stored position, if the player has moved it.
  void SetKey() { this->PlaceFromStore(false); }

  void OnBeginDrag(const engine::PointerEvent& /*event*/) override {}
  /// Follows the pointer without offset or limit, then stores the control's position.
  void OnDrag(const engine::PointerEvent& /*event*/) override {
    engine::Engine& engine = this->GetEngine();
    this->GetTransform().SetPosition(engine.template Get<engine::EventSystem>().PointerPosition());
    if (engine::Object* placed = this->button.Get()) {
      this->ButtonPosition = placed->GetTransform().Position();
    }
    StorePosition(game::StoreOf(*this), Shared::kKeys, this->ButtonPosition);
  }
  void OnEndDrag(const engine::PointerEvent& /*event*/) override {}
};

using Fire_Drag = ControlDrag<0>;
using Zoom_Drag = ControlDrag<1>;
using GunChange_Drag = ControlDrag<2>;
using GunPickup_Drag = ControlDrag<3>;
using GunDrop_Drag = ControlDrag<4>;
using Jump_Drag = ControlDrag<5>;
using Movement_Drag = ControlDrag<6>;
using Reload_Drag = ControlDrag<7>;
using Run_Drag = ControlDrag<8>;
using Crouch_Drag = ControlDrag<9>;
using Gernade_Drag = ControlDrag<10>;

}  // namespace controls
