#pragma once
/// A movable control on the gameplay screen: held at the position the player stored for it.

#include <cstddef>

#include "controls/MovableControl.h"

namespace controls {

template <std::size_t Index>
class ControlDrop : public MovableControl<ControlDrop<Index>, engine::Component, Index> {
  using Shared = MovableControl<ControlDrop<Index>, engine::Component, Index>;

 public:
  static void Describe(engine::TypeBuilder<ControlDrop>& type) {
    Shared::DescribeControl(type, "_Drop");
    type.Operation("GetKey", &ControlDrop::GetKey);
  }
  static void Apply(ControlDrop& self) { self.GetKey(); }

  /// Puts the control at its stored position, if the player has moved it (and logs the flag).
  void GetKey() { this->PlaceFromStore(true); }
};

using Fire_Drop = ControlDrop<0>;
using Zoom_Drop = ControlDrop<1>;
using GunChange_Drop = ControlDrop<2>;
using GunPickup_Drop = ControlDrop<3>;
using GunDrop_Drop = ControlDrop<4>;
using Jump_Drop = ControlDrop<5>;
using Movement_Drop = ControlDrop<6>;
using Reload_Drop = ControlDrop<7>;
using Run_Drop = ControlDrop<8>;
using Crouch_Drop = ControlDrop<9>;
using Gernade_Drop = ControlDrop<10>;

}  // namespace controls
