#pragma once
/// The ads SDK's own callback thread: ad events are raised here, outside the frame loop, the
/// way a phone's ads SDK raises them on its own thread.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

/// One worker thread running queued tasks in due order (equal due times: queue order).
class CallbackThread {
 public:
  using Clock = std::chrono::steady_clock;

  /// Starts the thread.
  CallbackThread();
  /// Stops the thread (see Stop).
  ~CallbackThread();
  CallbackThread(const CallbackThread&) = delete;
  CallbackThread& operator=(const CallbackThread&) = delete;

  /// Queues `task` to run on the callback thread once `delay` of real time (>= 0) has passed.
  /// Any thread; dropped after Stop.
  void Run(std::function<void()> task, Clock::duration delay = Clock::duration::zero());
  /// Blocks until every task already due when called has run. Not on the callback thread.
  void Flush();
  /// Drops the queued tasks, lets a running one finish and joins. Idempotent; not on the
  /// callback thread.
  void Stop();
  /// True when called on the callback thread.
  bool IsCurrent() const { return std::this_thread::get_id() == id_; }

 private:
  struct Task {
    Clock::time_point due;
    std::uint64_t order = 0;
    std::function<void()> work;
  };
  static bool RunsLater(const Task& a, const Task& b);
  void Loop();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<Task> queue_;  // a heap, earliest due on top
  std::uint64_t nextOrder_ = 0;
  // The worker took a task from the queue and it has not returned yet (unused without threads).
  [[maybe_unused]] bool running_ = false;
  bool stopping_ = false;
  std::thread thread_;
  std::thread::id id_;
};

}  // namespace engine
