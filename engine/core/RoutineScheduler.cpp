/*
 * Runs coroutines from a table of reusable slots, where an id pairs a slot index with a generation
 * so that old ids miss. Start resumes a routine up to its first wait; the awaiters file its id in
 * the timed heap or the next-frame list, and ResumeDue later takes what is due from both and
 * resumes it. A routine that returns, throws or is stopped ends in Release, which destroys the
 * frame and frees the slot.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/Component.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    // The frame held so far would leak once the handle is overwritten.
    if (handle_) {
      handle_.destroy();
    }
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) {
    handle_.destroy();
  }
}

void Seconds::await_suspend(Routine::Handle handle) const {
  auto& promise = handle.promise();
  TG_ASSERT(promise.scheduler, "a routine must be started through Component::StartRoutine");
  promise.scheduler->WaitSeconds(promise.id, seconds);
}

void NextFrame::await_suspend(Routine::Handle handle) const {
  auto& promise = handle.promise();
  TG_ASSERT(promise.scheduler, "a routine must be started through Component::StartRoutine");
  promise.scheduler->WaitFrame(promise.id);
}

// Destroys the frames still held without calling ForgetRoutine on their owners.
RoutineScheduler::~RoutineScheduler() {
  for (auto& slot : slots_) {
    if (slot.alive && slot.handle) {
      slot.handle.destroy();
    }
  }
}

RoutineScheduler::Slot* RoutineScheduler::Find(RoutineId id) {
  if (!id || id.slot >= slots_.size()) {
    return nullptr;
  }
  Slot& slot = slots_[id.slot];
  // A routine stopped while running is no longer found, although its frame lives until resume()
  // returns.
  return slot.alive && !slot.stopRequested && slot.generation == id.generation ? &slot : nullptr;
}

const RoutineScheduler::Slot* RoutineScheduler::Find(RoutineId id) const {
  return const_cast<RoutineScheduler*>(this)->Find(id);
}

bool RoutineScheduler::IsRunning(RoutineId id) const { return Find(id) != nullptr; }

RoutineId RoutineScheduler::Start(Routine routine, Component* owner) {
  std::uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& slot = slots_[index];
  slot.handle = routine.Release();
  slot.owner = owner;
  slot.alive = true;
  ++alive_;
  const RoutineId id{index, slot.generation};
  // The awaiters read the scheduler and id from the promise, so both must be set before the first
  // resume.
  slot.handle.promise().scheduler = this;
  slot.handle.promise().id = id;
  if (owner) {
    owner->AddRoutine(id);
  }
  // When Resume hands back an error it has already released the slot, so nothing is left to undo
  // before the rethrow.
  if (std::exception_ptr error = Resume(id)) {
    std::rethrow_exception(error);
  }
  return IsRunning(id) ? id : RoutineId{};
}

// The coroutine must be suspended here, because destroy() on an executing one is undefined.
void RoutineScheduler::Release(std::uint32_t index) {
  Slot& slot = slots_[index];
  const RoutineId id{index, slot.generation};
  if (slot.owner) {
    slot.owner->ForgetRoutine(id);
  }
  slot.handle.destroy();
  slot.handle = {};
  slot.owner = nullptr;
  slot.alive = false;
  slot.stopRequested = false;
  // A new generation makes every heap entry and id of the old routine stale.
  ++slot.generation;
  // Generation 0 marks an empty id, so the counter skips it when it wraps.
  if (slot.generation == 0) {
    slot.generation = 1;
  }
  freeSlots_.push_back(index);
  --alive_;
}

void RoutineScheduler::Stop(RoutineId id) {
  Slot* slot = Find(id);
  if (!slot) {
    return;
  }
  // This happens when a routine stops itself, for example. The owner is detached now, so the
  // Release that follows in Resume does not call it.
  if (slot->running) {
    slot->stopRequested = true;
    if (slot->owner) {
      slot->owner->ForgetRoutine(id);
      slot->owner = nullptr;
    }
    return;
  }
  Release(id.slot);
}

std::exception_ptr RoutineScheduler::Resume(RoutineId id) {
  Slot* slot = Find(id);
  if (!slot) {
    return nullptr;
  }
  Routine::Handle handle = slot->handle;
  slot->running = true;
  handle.resume();
  // Routines started meanwhile may have grown the slot table: look the slot up again.
  Slot& after = slots_[id.slot];
  after.running = false;
  if (after.stopRequested) {
    Release(id.slot);
    return nullptr;
  }
  std::exception_ptr error;
  if (handle.done()) {
    // Copied out first, because Release destroys the promise that holds it.
    error = handle.promise().error;
    Release(id.slot);
  }
  return error;
}

void RoutineScheduler::WaitSeconds(RoutineId id, double seconds) {
  // With now_ at 10.0, a wait of 2 wakes at 12.0 and a wait of -3 is due at 10.0.
  timed_.push({now_ + std::max(0.0, seconds), order_++, id});
}

void RoutineScheduler::WaitFrame(RoutineId id) { nextFrame_.push_back(id); }

const std::vector<RoutineFailure>& RoutineScheduler::ResumeDue(double gameTime) {
  // Set before anything is resumed, so a routine that waits again counts from this frame's time.
  now_ = gameTime;
  // Take the due set first: a routine that waits again here wakes no earlier than next frame.
  frameScratch_.clear();
  frameScratch_.swap(nextFrame_);
  dueScratch_.clear();
  // A hair of slack so that sixty steps of 1/60 s count as one full second.
  while (!timed_.empty() && timed_.top().time <= gameTime + 1e-9) {
    dueScratch_.push_back(timed_.top());
    timed_.pop();
  }
  failures_.clear();
  auto resume = [this](RoutineId id) {
    // The owner is read first: a routine that ends forgets it.
    const Slot* slot = Find(id);
    Component* owner = slot ? slot->owner : nullptr;
    if (std::exception_ptr error = Resume(id)) {
      failures_.push_back({owner, std::move(error)});
    }
  };
  // Frame waiters run before timed ones. An id whose routine was stopped earlier in this pass is
  // stale by its turn, and Resume skips it.
  for (RoutineId id : frameScratch_) {
    resume(id);
  }
  for (const Wake& wake : dueScratch_) {
    resume(wake.id);
  }
  return failures_;
}

}  // namespace engine
