/*
 * Passes a component's enable changes and routine calls on to its engine, and keeps the ids of its
 * routines in the cold_ block. That list decides what the component may stop or query. The engine
 * is reached through object_, so the component has to be attached first.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"

#include <algorithm>

namespace engine {

Component::~Component() {
  // A last guard: no routine may outlive the component it belongs to.
  if (object_ && !cold_->routines.empty()) {
    StopAllRoutines();
  }
  // Handles share the cold block and can outlive the component; this flag tells them it is gone.
  cold_->cell.alive = false;
}

Engine& Component::GetEngine() const { return object_->GetEngine(); }

Transform& Component::GetTransform() const { return object_->GetTransform(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) {
    return;
  }
  // Set before the call, because EnableChanged reads the flag to choose between Activate and
  // Deactivate.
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
  if (destroyQueued_) {
    GetEngine().GetLog().Warning("Routine not started: " + object_->Path() + " is being destroyed");
    return {};
  }
  return GetEngine().Routines().Start(std::move(routine), this);
}

bool Component::OwnsRoutine(RoutineId id) const {
  const auto& routines = cold_->routines;
  return std::find(routines.begin(), routines.end(), id) != routines.end();
}

void Component::AddRoutine(RoutineId id) { cold_->routines.push_back(id); }

void Component::ForgetRoutine(RoutineId id) { std::erase(cold_->routines, id); }

void Component::StopRoutine(RoutineId id) {
  // Only our own routines: a stale or foreign id must not end someone else's.
  if (OwnsRoutine(id)) {
    GetEngine().Routines().Stop(id);
  }
}

void Component::StopAllRoutines() {
  if (cold_->routines.empty()) {
    return;
  }
  // The copy keeps the loop valid if ForgetRoutine erases ids while routines are being stopped.
  const std::vector<RoutineId> running = cold_->routines;
  for (RoutineId id : running) {
    GetEngine().Routines().Stop(id);
  }
}

bool Component::IsRoutineRunning(RoutineId id) const {
  return OwnsRoutine(id) && GetEngine().Routines().IsRunning(id);
}

}  // namespace engine
