// The SDK's callback queue of a build without threads (the browser page): tasks run on the
// caller, at Flush, in due then queue order; a stop drops what is queued.

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ads/CallbackThread.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

TEST(CallbackThreadMainLoopTest, RunsDueTasksOnTheCallerAtFlushInDueThenQueueOrder) {
  CallbackThread queue;
  std::vector<std::string> order;
  std::vector<std::thread::id> threads;
  auto record = [&](std::string name) {
    order.push_back(std::move(name));
    threads.push_back(std::this_thread::get_id());
  };
  queue.Run([&] { record("later"); }, 2ms);
  queue.Run([&] { record("first"); });
  queue.Run([&] { record("second"); });
  queue.Run([&] { record("next hour"); }, 1h);
  EXPECT_TRUE(order.empty()) << "nothing runs before the flush";

  std::this_thread::sleep_for(5ms);
  queue.Flush();
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "later"}));
  for (const std::thread::id id : threads) {
    EXPECT_EQ(id, std::this_thread::get_id());
  }
}

TEST(CallbackThreadMainLoopTest, ATaskQueuedByATaskWaitsForTheNextFlush) {
  CallbackThread queue;
  int ran = 0;
  queue.Run([&] {
    ++ran;
    queue.Run([&] { ++ran; });
  });
  queue.Flush();
  EXPECT_EQ(ran, 1) << "one flush is a finite piece of a frame";
  std::this_thread::sleep_for(1ms);
  queue.Flush();
  EXPECT_EQ(ran, 2);
}

TEST(CallbackThreadMainLoopTest, StopDropsQueuedTasksAndRefusesNewOnes) {
  CallbackThread queue;
  auto captured = std::make_shared<int>(0);
  queue.Run([captured] { ++*captured; }, 1h);
  ASSERT_EQ(captured.use_count(), 2);

  queue.Stop();
  EXPECT_EQ(captured.use_count(), 1) << "a dropped task still holds what it captured";
  bool ranAfterStop = false;
  queue.Run([&] { ranAfterStop = true; });
  queue.Flush();
  queue.Stop();
  EXPECT_FALSE(ranAfterStop);
  EXPECT_EQ(*captured, 0);
}

TEST(CallbackThreadMainLoopTest, IsCurrentOnlyWhileOneOfItsTasksRuns) {
  CallbackThread queue;
  bool currentInside = false;
  queue.Run([&] { currentInside = queue.IsCurrent(); });
  EXPECT_FALSE(queue.IsCurrent());
  queue.Flush();
  EXPECT_TRUE(currentInside);
  EXPECT_FALSE(queue.IsCurrent());
}

}  // namespace
}  // namespace engine
