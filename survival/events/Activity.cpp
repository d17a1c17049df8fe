#include "survival/events/Activity.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "survival/events/FrameworkLog.h"

namespace Thornvale {

bool Activity::TryStart() {
  if (active_) {
    return false;
  }
  if (!AnyAlive(m_StartTryers)) {
    if (owner_) {
      LogWarning(owner_->GetEngine().GetLog(), "Activity",
                 "You tried to start an activity which has no tryer (if no one checks if the "
                 "activity can start, it won't start).");
    }
    return false;
  }
  if (!CallStartApprovers()) {
    return false;
  }
  active_ = true;
  m_OnStart.Invoke();
  return true;
}

bool Activity::TryStop() {
  if (!active_ || !AnyAlive(m_StopTryers) || !CallStopApprovers()) {
    return false;
  }
  active_ = false;
  m_OnStop.Invoke();
  return true;
}

void Activity::ForceStart() {
  if (active_) {
    return;
  }
  active_ = true;
  m_OnStart.Invoke();
}

void Activity::ForceStop() {
  if (!active_) {
    return;
  }
  active_ = false;
  m_OnStop.Invoke();
}

bool Activity::AnyAlive(const std::vector<Tryer<>>& tryers) {
  return std::any_of(tryers.begin(), tryers.end(),
                     [](const Tryer<>& tryer) { return tryer.Alive(); });
}

bool Activity::CallApprovers(const std::vector<Tryer<>>& tryers) {
  // Iterate over a copy: an approver may register another one while it is asked.
  // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): the original may grow meanwhile
  const std::vector<Tryer<>> snapshot = tryers;
  for (const auto& tryer : snapshot) {
    if (tryer.Alive() && !tryer()) {
      return false;
    }
  }
  // Reached for an empty list too, which is why both Try methods test for missing tryers
  // themselves.
  return true;
}

}  // namespace Thornvale
