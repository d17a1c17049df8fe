#include "engine/core/Component.h"

#include "engine/core/Engine.h"

namespace engine {

Component::~Component() { cell_->alive = false; }

Engine& Component::GetEngine() const { return object_->GetEngine(); }

Transform& Component::GetTransform() const { return object_->GetTransform(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) {
    return;
  }
  enabled_ = enabled;
  GetEngine().EnableChanged(*this);
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && object_->ActiveInHierarchy() && !destroyQueued_;
}

RoutineId Component::StartRoutine(Routine routine) {
  if (!object_->ActiveInHierarchy()) {
    GetEngine().GetLog().Warning("Routine not started: " + object_->Path() + " is inactive");
    return {};
  }
  return GetEngine().Routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineId id) {
  // Only our own routines: a stale or foreign id must not end someone else's.
  for (RoutineId own : routines_) {
    if (own == id) {
      GetEngine().Routines().Stop(id);
      return;
    }
  }
}

void Component::StopAllRoutines() {
  const std::vector<RoutineId> running = routines_;
  for (RoutineId id : running) {
    GetEngine().Routines().Stop(id);
  }
}

bool Component::IsRoutineRunning(RoutineId id) const {
  for (RoutineId own : routines_) {
    if (own == id) {
      return GetEngine().Routines().IsRunning(id);
    }
  }
  return false;
}

}  // namespace engine
