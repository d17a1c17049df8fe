#include "engine/ads/CallbackThread.h"

#include <algorithm>
#include <future>
#include <memory>
#include <utility>

#include "engine/core/Assert.h"

namespace engine {

CallbackThread::CallbackThread() : thread_([this] { Loop(); }), id_(thread_.get_id()) {}

CallbackThread::~CallbackThread() { Stop(); }

bool CallbackThread::RunsLater(const Task& a, const Task& b) {
  return a.due != b.due ? a.due > b.due : a.order > b.order;
}

void CallbackThread::Run(std::function<void()> task, Clock::duration delay) {
  const Clock::time_point due = Clock::now() + std::max(delay, Clock::duration::zero());
  {
    std::lock_guard lock(mutex_);
    if (stopping_) {
      return;
    }
    queue_.push_back({due, nextOrder_++, std::move(task)});
    std::push_heap(queue_.begin(), queue_.end(), RunsLater);
  }
  wake_.notify_one();
}

void CallbackThread::Flush() {
  TG_ASSERT(!IsCurrent(), "the callback thread cannot wait for itself");
  {
    // Nothing due and nothing running, as in most frames: no need to wake the thread.
    std::lock_guard lock(mutex_);
    if (!running_ && (queue_.empty() || queue_.front().due > Clock::now())) {
      return;
    }
  }
  // A dropped marker (Stop) breaks the promise, which ends the wait just the same.
  auto marker = std::make_shared<std::promise<void>>();
  std::future<void> reached = marker->get_future();
  Run([marker] { marker->set_value(); });
  marker.reset();
  reached.wait();
}

void CallbackThread::Stop() {
  TG_ASSERT(!IsCurrent(), "the callback thread cannot stop itself");
  std::vector<Task> dropped;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    dropped.swap(queue_);
  }
  wake_.notify_one();
  if (thread_.joinable()) {
    thread_.join();
  }
}

void CallbackThread::Loop() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (queue_.empty()) {
      wake_.wait(lock);
      continue;
    }
    // A copy: the wait reads its deadline again after Run may have grown the queue.
    const Clock::time_point due = queue_.front().due;
    if (due > Clock::now()) {
      wake_.wait_until(lock, due);
      continue;
    }
    std::pop_heap(queue_.begin(), queue_.end(), RunsLater);
    std::function<void()> work = std::move(queue_.back().work);
    queue_.pop_back();
    running_ = true;
    lock.unlock();
    work();
    // Whatever the task captured is released here, not under the lock.
    work = nullptr;
    lock.lock();
    running_ = false;
  }
}

}  // namespace engine
