#pragma once
/// The reset control of a customisation panel: every movable control returns to its place in
/// the layout.

#include "engine/core/Component.h"

namespace controls {

class LayoutReset : public engine::Behaviour<LayoutReset> {
 public:
  static void Describe(engine::TypeBuilder<LayoutReset>& type);

  /// Deletes the stored flags and positions of the eleven controls; nothing else changes.
  void ResetLayout();
};

}  // namespace controls
