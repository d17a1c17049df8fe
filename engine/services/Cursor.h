#pragma once
/// The pointer's lock state: locked to the view while looking around in play, free on menus.

#include "engine/core/Module.h"

namespace engine {

/// The host reads the state each frame and grabs or releases the system pointer to match.
class Cursor final : public Module {
 public:
  /// Locks the pointer to the view (hidden, relative motion) or frees it.
  void SetLocked(bool locked) { locked_ = locked; }
  /// True while the pointer is locked to the view.
  bool IsLocked() const { return locked_; }

 private:
  bool locked_ = false;
};

}  // namespace engine
