#pragma once
/// Lays the rows below its object out one under another from the top, in sibling order (the
/// crafting queue puts its newest row first), so queued rows never sit on top of each other.

#include "engine/core/Component.h"

namespace scenes {

class StackedRows : public engine::Behaviour<StackedRows> {
 public:
  /// Pixels between two rows.
  float gap = 6.0f;

  static void Describe(engine::TypeBuilder<StackedRows>& type) {
    type.Name("StackedRows").Field("gap", &StackedRows::gap);
  }

  /// Anchors every active child rect to the top of this one, each below the one before, at the
  /// size it was given.
  void Update() override;
};

}  // namespace scenes
