#pragma once
/// Timed steps as C++20 coroutines: `co_await Seconds(2)` waits game time, `co_await NextFrame()`
/// waits one frame. A routine belongs to the component that started it.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

class RoutineScheduler;

/// Identifies a started routine; stale ids are harmless.
struct RoutineId {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;  // 0: no routine
  explicit operator bool() const { return generation != 0; }
  friend bool operator==(RoutineId, RoutineId) = default;
};

/// The return type of a timed step. Created suspended; Component::StartRoutine runs it.
class Routine {
 public:
  struct promise_type {
    RoutineScheduler* scheduler = nullptr;
    RoutineId id;
    std::exception_ptr error;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  /// Hands the coroutine over (the scheduler owns it from then on).
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

/// Waits `seconds` of game time (scaled; stands still at time scale 0). Negative counts as 0;
/// even 0 waits until the next frame's timed steps.
struct Seconds {
  explicit Seconds(double s) : seconds(s) {}
  double seconds;

  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const;
  void await_resume() const noexcept {}
};

/// Waits until the timed steps of the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const;
  void await_resume() const noexcept {}
};

}  // namespace engine
