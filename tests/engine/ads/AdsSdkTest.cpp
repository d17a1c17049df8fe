// The SDK's front door: initialisation and malformed ad-unit ids, which must fail loudly and
// harmlessly for every ad format.

#include <chrono>
#include <future>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ads/AdUnitId.h"
#include "engine/ads/BannerView.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/RewardedAd.h"
#include "tests/engine/ads/AdsFixture.h"

namespace engine {
namespace {

using AdsSdkTest = test::ScriptedAdsTest;

// The callback puts the id of the thread it runs on into a promise, so the test can wait for the
// answer, bounded by kPatience, and then compare that thread with its own.
TEST_F(AdsSdkTest, InitialisationCompletesOnTheCallbackThread) {
  EXPECT_FALSE(sdk->IsInitialized());
  std::promise<std::thread::id> completedOn;
  sdk->Initialize([&] { completedOn.set_value(std::this_thread::get_id()); });
  // Asking for the future after Initialize loses nothing: the promise keeps its value even if the
  // callback has already run.
  std::future<std::thread::id> thread = completedOn.get_future();
  ASSERT_EQ(thread.wait_for(test::kPatience), std::future_status::ready);
  EXPECT_NE(thread.get(), std::this_thread::get_id());
  EXPECT_TRUE(sdk->IsInitialized());
}

TEST_F(AdsSdkTest, InitialisingWithoutACallbackIsFine) {
  sdk->Initialize({});
  Settle();
  EXPECT_TRUE(sdk->IsInitialized());
}

// One bad id with the two texts its log lines must contain: `reason` is matched as a fragment of
// the message, `quoted` as the whole id with its quotes and escapes.
struct MalformedCase {
  const char* name;
  std::string id;
  const char* reason;
  const char* quoted;  // how the id appears in the log
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MalformedCase; without it a failing case would be printed as raw bytes.
void PrintTo(const MalformedCase& c, std::ostream* out) { *out << c.name; }

class MalformedIdTest : public test::ScriptedAdsTest,
                        public testing::WithParamInterface<MalformedCase> {};

// A bad id is reported twice over: once as an error when the ad object is constructed, and again
// for each load that is tried. The log is cleared in between so that the two reports are checked
// apart.
TEST_P(MalformedIdTest, EveryFormatLogsOnceAndFailsItsLoadsWithoutTheProvider) {
  const MalformedCase& c = GetParam();
  LogCapture log(engine.GetLog());
  test::EventLog events;
  // With answers given automatically, a load that did slip through to the provider would show up
  // as a loaded ad instead of hanging unnoticed.
  scripted->SetAutoComplete(true);

  InterstitialAd interstitial(*sdk, c.id);
  RewardedAd rewarded(*sdk, c.id);
  BannerView banner(*sdk, c.id, kBannerSize, AdPosition::Bottom);
  // One line for each of the three constructors, before any load or frame.
  ASSERT_EQ(log.Lines().size(), 3u);
  for (const LogLine& line : log.Lines()) {
    EXPECT_EQ(line.level, LogLevel::Error);
    EXPECT_NE(line.text.find(std::string(c.quoted) + " cannot load: "), std::string::npos)
        << line.text;
    EXPECT_NE(line.text.find(c.reason), std::string::npos) << line.text;
    // Matters for the LineBreakInId case, whose id holds a real line break; the log has to show it
    // as the four characters \x0a.
    EXPECT_EQ(line.text.find('\n'), std::string::npos) << "the id forged a log line";
  }
  log.Clear();

  // Only the rewarded ad is subscribed, so the two names expected below are its failed load and
  // its failed show, with nothing mixed in from the other formats.
  events.SubscribeAll(rewarded);
  interstitial.LoadAd(AdRequest::Default());
  rewarded.LoadAd(AdRequest::Default());
  banner.LoadAd(AdRequest::Default());
  Settle();
  interstitial.Show();
  rewarded.Show();
  Settle();
  // Failed loads are written to the log by the main thread during a frame, so the log checks below
  // need this step.
  engine.Step(0.016);

  EXPECT_TRUE(scripted->Calls().empty()) << "a malformed id reached the provider";
  EXPECT_FALSE(interstitial.IsLoaded());
  EXPECT_FALSE(rewarded.IsLoaded());
  ASSERT_EQ(events.Names(), (std::vector<std::string>{"failed to load", "failed to show"}));
  EXPECT_NE(events.Events()[0].detail.find(c.reason), std::string::npos);
  EXPECT_EQ(log.Count("Ads: Interstitial ad " + std::string(c.quoted) + " failed to load: \"" +
                      AdUnitIdError(c.id) + "\""),
            1);
  EXPECT_TRUE(log.Contains("Ads: Banner ad " + std::string(c.quoted) + " failed to load"));
}

// Each id breaks a different rule. The ShortUnitNumber case has 5 digits after the slash where 10
// are required, while LineBreakInId has a correct 10-digit number and is refused for the
// characters before the slash.
INSTANTIATE_TEST_SUITE_P(
    Ids, MalformedIdTest,
    testing::Values(MalformedCase{"Empty", "", "empty", "\"\""},
                    MalformedCase{"NoUnitNumber", "ca-app-pub-0000000000000000", "no '/'",
                                  "\"ca-app-pub-0000000000000000\""},
                    MalformedCase{"ShortUnitNumber", "ca-app-pub-0000000000000000/12345",
                                  "exactly 10 digits", "\"ca-app-pub-0000000000000000/12345\""},
                    MalformedCase{"LineBreakInId", "ca-app-pub-0\nerror: x/0000000000",
                                  "letters, digits and '-'",
                                  "\"ca-app-pub-0\\x0aerror: x/0000000000\""}));

}  // namespace
}  // namespace engine
