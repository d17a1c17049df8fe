#pragma once
/// Owns running routines and resumes those whose wait is over, in wake order. A waiting routine
/// costs nothing per frame: wake times sit in a heap and only the earliest is looked at.

#include <cstdint>
#include <exception>
#include <queue>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;

/// A routine that ended by throwing, and the component that started it.
struct RoutineFailure {
  Ref<Component> owner;
  std::exception_ptr error;
};

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  /// Takes the routine, runs it to its first wait, and returns its id (empty if it finished).
  /// What the routine throws before its first wait leaves this call.
  RoutineId Start(Routine routine, Component* owner);
  /// Ends a routine (its coroutine frame is destroyed); stale ids are ignored.
  void Stop(RoutineId id);
  bool IsRunning(RoutineId id) const;

  /// Resumes every routine whose wake time is <= `gameTime` or that waits for the next frame
  /// (registered before this call). Routines that wait again go back to wait. A routine that
  /// throws does not cost the others their turn: the routines that threw are returned (valid
  /// until the next call), in the order they ran.
  const std::vector<RoutineFailure>& ResumeDue(double gameTime);

  /// Game time that Seconds counts from; kept current by the engine.
  void SetNow(double gameTime) { now_ = gameTime; }

  /// Number of routines alive (running or waiting).
  std::size_t Count() const { return alive_; }

  // Called by the awaiters.
  void WaitSeconds(RoutineId id, double seconds);
  void WaitFrame(RoutineId id);

 private:
  struct Slot {
    Routine::Handle handle;
    Component* owner = nullptr;
    std::uint32_t generation = 1;
    bool alive = false;
    bool running = false;        // inside resume(): destroying the frame now would be unsafe
    bool stopRequested = false;  // stopped while running; released once resume() returns
  };
  struct Wake {
    double time;
    std::uint64_t order;  // ties wake in the order they started waiting
    RoutineId id;
    bool operator>(const Wake& other) const {
      return time != other.time ? time > other.time : order > other.order;
    }
  };

  Slot* Find(RoutineId id);
  const Slot* Find(RoutineId id) const;
  /// Null, or what the routine threw (it has ended then).
  std::exception_ptr Resume(RoutineId id);
  void Release(std::uint32_t slot);

  std::vector<Slot> slots_;
  std::vector<std::uint32_t> freeSlots_;
  std::priority_queue<Wake, std::vector<Wake>, std::greater<>> timed_;
  std::vector<RoutineId> nextFrame_;
  std::vector<Wake> dueScratch_;
  std::vector<RoutineId> frameScratch_;
  std::vector<RoutineFailure> failures_;
  std::uint64_t order_ = 0;
  double now_ = 0.0;
  std::size_t alive_ = 0;
};

}  // namespace engine
