// Ad events arrive on the SDK's callback thread, outside the frame; a wrapped handler is
// carried to the main thread and runs at the start of the next frame.

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ads/RewardedAd.h"
#include "tests/engine/ads/AdsFixture.h"

namespace engine {
namespace {

using test::kRewardedId;

using AdsSdkThreadingTest = test::ScriptedAdsTest;

// One load and one show raise four events: loaded, opening, earned reward and closed. Each records
// the thread it ran on, and none may be the test's.
TEST_F(AdsSdkThreadingTest, HandlersRunOnTheCallbackThread) {
  test::EventLog events;
  // Atomic because the handler adds to it on the callback thread while the test reads it on its
  // own.
  std::atomic<int> onCallbackThread = 0;
  scripted->SetAutoComplete(true);
  RewardedAd ad(*sdk, kRewardedId);
  events.SubscribeAll(ad);
  // This is a second handler for the loaded event. Both must run: the log still counts four events
  // and this counter reaches 1.
  ad.OnAdLoaded([&](const AdSender&, const AdEventArgs&) {
    onCallbackThread += sdk->IsCallbackThread() ? 1 : 0;
  });

  ad.LoadAd(AdRequest::Default());
  Settle();
  ad.Show();
  Settle();
  ASSERT_EQ(events.Events().size(), 4u);
  for (const test::SeenEvent& event : events.Events()) {
    EXPECT_NE(event.thread, std::this_thread::get_id()) << event.name;
  }
  EXPECT_EQ(onCallbackThread, 1);
  EXPECT_FALSE(sdk->IsCallbackThread());
}

// Events take two hops here: the SDK raises them on the callback thread, where the wrapper only
// queues the real handler, and the next Step runs the queue on the main thread. The checks before
// the first Step cover the first hop, those after it the second.
TEST_F(AdsSdkThreadingTest, WrappedHandlersRunOnTheMainThreadAtTheNextStep) {
  test::EventLog events;
  LogCapture log(engine.GetLog());
  scripted->SetAutoComplete(true);
  RewardedAd ad(*sdk, kRewardedId);
  ad.OnAdLoaded(sdk->OnMainThread(events.Handler<AdEventArgs>("loaded")));
  ad.OnAdOpening(sdk->OnMainThread(events.Handler<AdEventArgs>("opening")));
  ad.OnUserEarnedReward(sdk->OnMainThread(events.Handler<Reward>("earned reward")));
  ad.OnAdClosed(sdk->OnMainThread<AdEventArgs>([&](const AdSender&, const AdEventArgs&) {
    // What the game does in its handlers: write the log, which only the main thread may.
    engine.GetLog().Info("Rewarded ad closed, in frame " +
                         std::to_string(engine.InFrame() ? 1 : 0));
  }));

  ad.LoadAd(AdRequest::Default());
  Settle();
  ASSERT_TRUE(ad.IsLoaded());
  ad.Show();
  // Waits for the callback thread only. By now the wrapped handlers are queued, but no frame has
  // run them.
  Settle();
  EXPECT_TRUE(events.Events().empty()) << "ran before the frame";
  EXPECT_FALSE(log.Contains("closed"));

  engine.Step(0.016);
  EXPECT_EQ(events.Names(), (std::vector<std::string>{"loaded", "opening", "earned reward"}));
  for (const test::SeenEvent& event : events.Events()) {
    EXPECT_EQ(event.thread, std::this_thread::get_id()) << event.name;
  }
  // Three and not four, because the closed handler writes to the log instead of to `events`. The
  // assert also guards the index used next.
  ASSERT_EQ(events.Events().size(), 3u);
  EXPECT_EQ(events.Events()[2].detail, "coins 1000");
  // The 1 stands for InFrame() being true; it is not a frame number.
  EXPECT_EQ(log.Count("Rewarded ad closed, in frame 1"), 1);

  engine.Step(0.016);
  EXPECT_EQ(events.Events().size(), 3u) << "a posted handler ran twice";
}

// Queueing a wrapped handler does not keep its ad alive, and the handler must not run for an ad
// that has gone by the time the frame starts.
TEST_F(AdsSdkThreadingTest, WrappedCallsOfAnAdDestroyedBeforeTheFrameAreDropped) {
  test::EventLog events;
  scripted->SetAutoComplete(true);
  {
    RewardedAd ad(*sdk, kRewardedId);
    ad.OnAdLoaded(sdk->OnMainThread(events.Handler<AdEventArgs>("loaded")));
    ad.LoadAd(AdRequest::Default());
    // Without this wait the ad could go before its load was answered, and the test would pass with
    // no wrapped call ever queued.
    Settle();
  }
  engine.Step(0.016);
  EXPECT_TRUE(events.Events().empty());
}

}  // namespace
}  // namespace engine
