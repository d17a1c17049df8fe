// The SDK's callback thread: due order, flushing, and a stop that drops what is queued.

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ads/CallbackThread.h"
#include "tests/engine/ads/AdsFixture.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// The delayed task is queued first on purpose: plain queue order would give late, first, second,
// while due order puts the 30 ms task last and keeps the two undelayed ones as they were queued.
TEST(CallbackThreadTest, RunsTasksOffTheCallerInDueThenQueueOrder) {
  CallbackThread thread;
  std::mutex mutex;
  std::vector<std::string> order;
  std::vector<std::thread::id> threads;
  std::promise<void> lastRan;
  auto record = [&](std::string name) {
    std::lock_guard lock(mutex);
    order.push_back(std::move(name));
    threads.push_back(std::this_thread::get_id());
  };
  thread.Run(
      [&] {
        record("late");
        // Set after the name is recorded, so once the future is ready the entry for the last task
        // is in the list.
        lastRan.set_value();
      },
      30ms);
  thread.Run([&] { record("first"); });
  thread.Run([&] { record("second"); });
  ASSERT_EQ(lastRan.get_future().wait_for(test::kPatience), std::future_status::ready);

  std::lock_guard lock(mutex);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "late"}));
  for (const std::thread::id id : threads) {
    EXPECT_NE(id, std::this_thread::get_id());
  }
}

// The hour-long task is queued ahead of the others. A Flush that waited for it would hang the
// test, and one that stopped at it would leave the count below 200.
TEST(CallbackThreadTest, FlushWaitsForEveryDueTaskButNotForDelayedOnes) {
  CallbackThread thread;
  std::atomic<int> ran = 0;
  std::atomic<bool> delayedRan = false;
  thread.Run([&] { delayedRan = true; }, 1h);
  for (int i = 0; i < 200; ++i) {
    thread.Run([&] { ++ran; });
  }
  thread.Flush();
  EXPECT_EQ(ran, 200);
  EXPECT_FALSE(delayedRan);
}

// With nothing queued the wait is skipped, but a task the thread has already taken off the
// queue is still waited for.
TEST(CallbackThreadTest, FlushWaitsForATaskAlreadyRunning) {
  CallbackThread thread;
  thread.Flush();  // nothing to wait for
  std::promise<void> started;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<bool> finished = false;
  thread.Run([&started, released, &finished] {
    started.set_value();
    released.wait();
    finished = true;
  });
  ASSERT_EQ(started.get_future().wait_for(test::kPatience), std::future_status::ready);
  // Released from another thread once the flush below is under way.
  std::thread releaser([&release] {
    std::this_thread::sleep_for(20ms);
    release.set_value();
  });
  thread.Flush();
  EXPECT_TRUE(finished);
  releaser.join();
}

// The shared pointer's use count shows whether the queue still holds a task: 2 while the test and
// the queued lambda each own a copy, 1 once the lambda has been destroyed.
TEST(CallbackThreadTest, StopDropsQueuedTasksAndRefusesNewOnes) {
  CallbackThread thread;
  auto captured = std::make_shared<int>(0);
  // Captured by value, so that the queued task owns a share of its own.
  thread.Run([captured] { ++*captured; }, 1h);
  ASSERT_EQ(captured.use_count(), 2);

  thread.Stop();
  EXPECT_EQ(captured.use_count(), 1) << "a dropped task still holds what it captured";
  bool ranAfterStop = false;
  thread.Run([&] { ranAfterStop = true; });
  thread.Flush();  // returns at once: nothing can run any more
  // Stopping a second time must be harmless.
  thread.Stop();
  EXPECT_FALSE(ranAfterStop);
  EXPECT_EQ(*captured, 0);
}

TEST(CallbackThreadTest, KnowsItsOwnThread) {
  CallbackThread thread;
  std::atomic<bool> currentInside = false;
  thread.Run([&] { currentInside = thread.IsCurrent(); });
  // Makes sure the task has stored its answer before the test reads it.
  thread.Flush();
  EXPECT_TRUE(currentInside);
  EXPECT_FALSE(thread.IsCurrent());
}

}  // namespace
}  // namespace engine
