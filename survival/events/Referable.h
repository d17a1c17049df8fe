#pragma once
/// Lets engine::Ref handles point at plain objects that a scene component owns (an inventory's
/// containers and their holders), so such a handle reads null once its target is gone, like a
/// handle to any scene thing.

#include <memory>

#include "engine/core/Ref.h"

namespace Thornvale {

class Referable {
 public:
  /// Shared with every handle to this object; cleared when it is destroyed.
  const std::shared_ptr<engine::detail::LifeCell>& LifeCellOf() const { return m_Cell; }

 protected:
  Referable() = default;
  /// A copy is another object: handles to the original do not see it.
  Referable(const Referable& /*other*/) : Referable() {}
  Referable& operator=(const Referable& /*other*/) { return *this; }
  ~Referable() { m_Cell->alive = false; }

 private:
  std::shared_ptr<engine::detail::LifeCell> m_Cell = std::make_shared<engine::detail::LifeCell>();
};

}  // namespace Thornvale
