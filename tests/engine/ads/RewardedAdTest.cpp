// Rewarded ads on the scripted provider: the events the ads manager subscribes to, their order
// and their data.

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ads/RewardedAd.h"
#include "tests/engine/ads/AdsFixture.h"

namespace engine {
namespace {

using test::kRewardedId;

using RewardedAdTest = test::ScriptedAdsTest;

// Follows one ad through load and show, with Settle called after each so that its events are in
// the log before the log is read.
TEST_F(RewardedAdTest, AWatchedAdOpensRewardsAndCloses) {
  test::EventLog events;
  RewardedAd ad(*sdk, kRewardedId);
  events.SubscribeAll(ad);
  // The reward is scripted before the show and comes back as the detail "coins 1000": the amount
  // 1000.0 is written without decimals.
  scripted->SetReward({"coins", 1000.0});

  ad.LoadAd(AdRequest::Default());
  // A load stays open until the script completes it, and the assert stops the test here if no
  // rewarded load was waiting.
  ASSERT_TRUE(scripted->CompleteNextLoad(AdKind::Rewarded));
  Settle();
  EXPECT_EQ(events.Names(), std::vector<std::string>{"loaded"});
  ASSERT_TRUE(ad.IsLoaded());

  ad.Show();
  // Checked before Settle: showing uses up the ad inside the Show call, not when "closed" arrives.
  EXPECT_FALSE(ad.IsLoaded());
  Settle();
  const std::vector<test::SeenEvent> seen = events.Events();
  EXPECT_EQ(events.Names(),
            (std::vector<std::string>{"loaded", "opening", "earned reward", "closed"}));
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[2].detail, "coins 1000");
  for (const test::SeenEvent& event : seen) {
    EXPECT_EQ(event.sender.Kind(), AdKind::Rewarded);
    EXPECT_EQ(event.sender.AdUnitId(), kRewardedId);
    EXPECT_TRUE(event.sender.IsLive());
  }
}

TEST_F(RewardedAdTest, EveryHandlerOfAnEventRunsInSubscriptionOrder) {
  test::EventLog events;
  RewardedAd ad(*sdk, kRewardedId);
  // Both handlers listen to the same event under different names, so the log itself shows which
  // ran first.
  ad.OnAdLoaded(events.Handler<AdEventArgs>("first"));
  ad.OnAdLoaded(events.Handler<AdEventArgs>("second"));
  scripted->SetAutoComplete(true);
  ad.LoadAd(AdRequest::Default());
  Settle();
  EXPECT_EQ(events.Names(), (std::vector<std::string>{"first", "second"}));
}

// One way for Show to fail. The message is scripted into the provider when scriptedFailure is set;
// otherwise it is just the text expected back.
struct ShowFailureCase {
  const char* name;
  bool loaded;
  bool scriptedFailure;
  const char* message;
};

// GoogleTest finds this overload by its name and signature and prints the case name when a case
// fails.
void PrintTo(const ShowFailureCase& c, std::ostream* out) { *out << c.name; }

class RewardedShowFailureTest : public test::ScriptedAdsTest,
                                public testing::WithParamInterface<ShowFailureCase> {};

TEST_P(RewardedShowFailureTest, OnlyFailedToShowIsRaisedWithTheMessage) {
  const ShowFailureCase& c = GetParam();
  test::EventLog events;
  RewardedAd ad(*sdk, kRewardedId);
  if (c.loaded) {
    scripted->SetAutoComplete(true);
    ad.LoadAd(AdRequest::Default());
    Settle();
    ASSERT_TRUE(ad.IsLoaded());
  }
  // Subscribing after the load keeps "loaded" out of the log, so both cases expect the same single
  // event.
  events.SubscribeAll(ad);
  if (c.scriptedFailure) {
    scripted->FailNextShow(AdKind::Rewarded, c.message);
  }
  ad.Show();
  Settle();
  // An assert, because the next line indexes the first event and must not run on an empty log.
  ASSERT_EQ(events.Names(), std::vector<std::string>{"failed to show"});
  EXPECT_EQ(events.Events()[0].detail, c.message);
  EXPECT_FALSE(ad.IsLoaded());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RewardedShowFailureTest,
    testing::Values(ShowFailureCase{"ProviderFails", true, true, "Video playback failed"},
                    ShowFailureCase{"NothingLoaded", false, false, "The ad is not loaded yet."}));

TEST_F(RewardedAdTest, AShowFailureHitsOnlyTheNextShow) {
  test::EventLog events;
  scripted->SetAutoComplete(true);
  RewardedAd ad(*sdk, kRewardedId);
  events.SubscribeAll(ad);
  // Set once, before either round: the first show uses it up, so the second round runs through to
  // "closed".
  scripted->FailNextShow(AdKind::Rewarded, "Video playback failed");
  for (int i = 0; i < 2; ++i) {
    ad.LoadAd(AdRequest::Default());
    Settle();
    ad.Show();
    Settle();
  }
  EXPECT_EQ(events.Names(), (std::vector<std::string>{"loaded", "failed to show", "loaded",
                                                      "opening", "earned reward", "closed"}));
}

TEST_F(RewardedAdTest, FailedLoadReachesTheHandlerInsteadOfTheLog) {
  LogCapture log(engine.GetLog());
  test::EventLog events;
  RewardedAd ad(*sdk, kRewardedId);
  events.SubscribeAll(ad);
  ad.LoadAd(AdRequest::Default());
  ASSERT_TRUE(scripted->FailNextLoad(AdKind::Rewarded, "Network error"));
  Settle();
  // Runs one more frame before the log is checked, so a line written during that frame would be
  // caught too.
  engine.Step(0.016);
  ASSERT_EQ(events.Names(), std::vector<std::string>{"failed to load"});
  EXPECT_EQ(events.Events()[0].detail, "Network error");
  EXPECT_FALSE(ad.IsLoaded());
  EXPECT_FALSE(log.Contains("Network error")) << "a heard failure is the handler's to log";
}

}  // namespace
}  // namespace engine
