// The callback "thread" of a build without threads (the browser page): queued tasks wait in the
// same due-ordered queue and run on the main thread whenever Flush is called, which the host's
// AdCallbackSettler does at the end of every frame. IsCurrent is true while such a task runs.
#include <algorithm>
#include <utility>

#include "engine/ads/CallbackThread.h"
#include "engine/core/Assert.h"

namespace engine {

CallbackThread::CallbackThread() = default;

CallbackThread::~CallbackThread() { Stop(); }

bool CallbackThread::RunsLater(const Task& a, const Task& b) {
  return a.due != b.due ? a.due > b.due : a.order > b.order;
}

void CallbackThread::Run(std::function<void()> task, Clock::duration delay) {
  if (stopping_) {
    return;
  }
  const Clock::time_point due = Clock::now() + std::max(delay, Clock::duration::zero());
  queue_.push_back({due, nextOrder_++, std::move(task)});
  std::push_heap(queue_.begin(), queue_.end(), RunsLater);
}

void CallbackThread::Flush() {
  TG_ASSERT(!IsCurrent(), "the callback thread cannot wait for itself");
  const Clock::time_point now = Clock::now();
  while (!stopping_ && !queue_.empty() && queue_.front().due <= now) {
    std::pop_heap(queue_.begin(), queue_.end(), RunsLater);
    std::function<void()> work = std::move(queue_.back().work);
    queue_.pop_back();
    id_ = std::this_thread::get_id();
    work();
    id_ = std::thread::id();
  }
}

void CallbackThread::Stop() {
  TG_ASSERT(!IsCurrent(), "the callback thread cannot stop itself");
  stopping_ = true;
  queue_.clear();
}

}  // namespace engine
