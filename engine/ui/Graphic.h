#pragma once
/// The drawn widgets (Image, Text) as the hit test sees them.

#include "engine/core/Component.h"

namespace engine {

/// Base of every drawn widget; derive through Behaviour<T, Graphic>.
class Graphic : public Component {
 public:
  /// True when this widget catches pointers (and so covers what is drawn below it).
  virtual bool IsRaycastTarget() const = 0;

 protected:
  Graphic() = default;
  Graphic(const Graphic&) = default;
};

}  // namespace engine
