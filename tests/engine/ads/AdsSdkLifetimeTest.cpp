// Ads and engines that go away while the SDK is still busy with them: nothing may crash, run
// late, or touch what is gone.

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ads/RewardedAd.h"
#include "tests/engine/ads/AdsFixture.h"

namespace engine {
namespace {

using test::kRewardedId;

using AdsSdkLifetimeTest = test::ScriptedAdsTest;

TEST_F(AdsSdkLifetimeTest, DestroyingAnAdWaitsForItsRunningHandler) {
  auto ad = std::make_unique<RewardedAd>(*sdk, kRewardedId);
  std::promise<void> entered;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::mutex mutex;
  std::vector<std::string> order;
  auto note = [&](std::string what) {
    std::lock_guard lock(mutex);
    order.push_back(std::move(what));
  };
  ad->OnAdLoaded([&, released](const AdSender&, const AdEventArgs&) {
    entered.set_value();
    released.wait_for(test::kPatience);
    note("handler returned");
  });
  ad->LoadAd(AdRequest::Default());
  ASSERT_TRUE(scripted->CompleteNextLoad(AdKind::Rewarded));
  ASSERT_EQ(entered.get_future().wait_for(test::kPatience), std::future_status::ready);

  std::promise<void> destroyed;
  std::thread destroyer([&] {
    ad.reset();
    note("destroyed");
    destroyed.set_value();
  });
  // A destroy that does not wait finishes within this; one that waits never does, and then
  // this costs a moment. The order below holds either way for a correct SDK.
  destroyed.get_future().wait_for(std::chrono::milliseconds(100));
  release.set_value();
  destroyer.join();
  Settle();
  std::lock_guard lock(mutex);
  EXPECT_EQ(order, (std::vector<std::string>{"handler returned", "destroyed"}));
}

TEST_F(AdsSdkLifetimeTest, ALoadLandingOnADestroyedAdRaisesNothing) {
  LogCapture log(engine.GetLog());
  test::EventLog events;
  {
    RewardedAd ad(*sdk, kRewardedId);
    events.SubscribeAll(ad);
    ad.LoadAd(AdRequest::Default());
  }
  ASSERT_TRUE(scripted->CompleteNextLoad(AdKind::Rewarded));
  {
    RewardedAd other(*sdk, kRewardedId);
    other.LoadAd(AdRequest::Default());
  }
  ASSERT_TRUE(scripted->FailNextLoad(AdKind::Rewarded, "No fill"));
  Settle();
  engine.Step(0.016);
  EXPECT_TRUE(events.Events().empty());
  EXPECT_FALSE(log.Contains("No fill")) << "a destroyed ad's failure was still reported";
}

TEST(HouseAdLifetimeTest, ADelayedLoadLandingOnADestroyedAdRaisesNothing) {
  Engine engine;
  AdsSdk& sdk = engine.AddModule(std::make_unique<AdsSdk>(
      engine, std::make_unique<HouseAdProvider>(HouseAdSettings{0.02, 5.0, {"coins", 1000.0}})));
  test::EventLog events;
  test::EventLog later;
  RewardedAd sibling(sdk, kRewardedId);
  {
    RewardedAd ad(sdk, kRewardedId);
    events.SubscribeAll(ad);
    ad.LoadAd(AdRequest::Default());
  }
  // Queued after the first with the same delay, so its answer comes after the first's.
  later.SubscribeAll(sibling);
  sibling.LoadAd(AdRequest::Default());
  ASSERT_TRUE(later.WaitFor(1));
  EXPECT_EQ(later.Names(), std::vector<std::string>{"loaded"});
  EXPECT_TRUE(events.Events().empty());
}

enum class ProviderKind { Scripted, House };

struct QuitCase {
  const char* name;
  ProviderKind provider;
};

void PrintTo(const QuitCase& c, std::ostream* out) { *out << c.name; }

class EngineQuitTest : public testing::TestWithParam<QuitCase> {};

TEST_P(EngineQuitTest, AnAdOutlivingItsEngineWithALoadInFlightIsHarmless) {
  test::EventLog events;
  std::unique_ptr<RewardedAd> ad;
  {
    Engine engine;
    std::unique_ptr<AdProvider> provider;
    if (GetParam().provider == ProviderKind::Scripted) {
      provider = std::make_unique<ScriptedAdProvider>();
    } else {
      provider = std::make_unique<HouseAdProvider>(HouseAdSettings{0.2, 5.0, {"coins", 1.0}});
    }
    AdsSdk& sdk = engine.AddModule(std::make_unique<AdsSdk>(engine, std::move(provider)));
    ad = std::make_unique<RewardedAd>(sdk, kRewardedId);
    events.SubscribeAll(*ad);
    ad->LoadAd(AdRequest::Default());
  }
  EXPECT_FALSE(ad->IsLoaded());
  ad->LoadAd(AdRequest::Default());
  ad->Show();
  ad->Destroy();
  ad.reset();
  EXPECT_TRUE(events.Events().empty());
}

INSTANTIATE_TEST_SUITE_P(Providers, EngineQuitTest,
                         testing::Values(QuitCase{"ScriptedPending", ProviderKind::Scripted},
                                         QuitCase{"HouseDelayed", ProviderKind::House}));

// Added before the SDK, so its quit hook runs first: it lets a blocked handler go on while
// the engine is already on its way down.
class ReleaseOnQuit final : public Module {
 public:
  explicit ReleaseOnQuit(std::promise<void>& release) : release_(release) {}
  void OnQuit() override { release_.set_value(); }

 private:
  std::promise<void>& release_;
};

TEST(EngineQuitWhileDeliveringTest, TheEngineWaitsForARunningHandlerBeforeItGoes) {
  std::promise<void> entered;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<bool> handlerFinished = false;
  {
    // Outlives the engine: destroying it first would wait for the blocked handler.
    std::unique_ptr<RewardedAd> ad;
    Engine engine;
    engine.AddModule(std::make_unique<ReleaseOnQuit>(release));
    auto provider = std::make_unique<ScriptedAdProvider>();
    ScriptedAdProvider& scripted = *provider;
    AdsSdk& sdk = engine.AddModule(std::make_unique<AdsSdk>(engine, std::move(provider)));
    ad = std::make_unique<RewardedAd>(sdk, kRewardedId);
    ad->OnAdLoaded([&, released](const AdSender&, const AdEventArgs&) {
      entered.set_value();
      released.wait_for(test::kPatience);
      // Still allowed here: the engine is not gone until this handler returned.
      engine.Post([] {});
      handlerFinished = true;
    });
    ad->LoadAd(AdRequest::Default());
    ASSERT_TRUE(scripted.CompleteNextLoad(AdKind::Rewarded));
    ASSERT_EQ(entered.get_future().wait_for(test::kPatience), std::future_status::ready);
    // The engine goes here, with the handler still blocked.
  }
  EXPECT_TRUE(handlerFinished);
}

}  // namespace
}  // namespace engine
