// Interstitials on the scripted provider: the loaded / shown cycle the ads manager relies on,
// failed loads, and shows without an ad.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ads/InterstitialAd.h"
#include "tests/engine/ads/AdsFixture.h"

namespace engine {
namespace {

using test::kInterstitialId;

using InterstitialAdTest = test::ScriptedAdsTest;

// Follows one ad through load, show and load again. The scripted provider leaves a load open until
// CompleteNextLoad answers it, so the state can be checked both before and after the answer.
TEST_F(InterstitialAdTest, ShowingConsumesTheLoadedAdUntilTheNextLoad) {
  InterstitialAd ad(*sdk, kInterstitialId);
  EXPECT_FALSE(ad.IsLoaded());

  ad.LoadAd(AdRequest::Default());
  // Nothing has been answered yet, so this wait only shows that the request alone does not make
  // the ad loaded.
  Settle();
  EXPECT_FALSE(ad.IsLoaded()) << "loaded before the provider answered";
  ASSERT_TRUE(scripted->CompleteNextLoad(AdKind::Interstitial));
  Settle();
  EXPECT_TRUE(ad.IsLoaded());

  ad.Show();
  // Checked without a Settle: Show uses up the loaded ad at once, in the calling thread.
  EXPECT_FALSE(ad.IsLoaded());

  ad.LoadAd(AdRequest::Default());
  ASSERT_TRUE(scripted->CompleteNextLoad(AdKind::Interstitial));
  Settle();
  EXPECT_TRUE(ad.IsLoaded());

  using A = AdCall::Action;
  const AdKind k = AdKind::Interstitial;
  // The constructor accounts for the Create entry. There is no Destroy yet because the ad is still
  // in scope.
  EXPECT_EQ(scripted->Calls(), (std::vector<AdCall>{{A::Create, k, kInterstitialId},
                                                    {A::Load, k, kInterstitialId},
                                                    {A::Show, k, kInterstitialId},
                                                    {A::Load, k, kInterstitialId}}));
}

// A second LoadAd while the first is open is ignored, which leaves 1 pending and not 2. Once the
// answer has arrived a further LoadAd is accepted, and it gives up the ad that was loaded before.
TEST_F(InterstitialAdTest, ALoadInFlightIsNotRequestedTwice) {
  InterstitialAd ad(*sdk, kInterstitialId);
  ad.LoadAd(AdRequest::Default());
  ad.LoadAd(AdRequest::Default());
  EXPECT_EQ(scripted->PendingLoads(AdKind::Interstitial), 1u);

  ASSERT_TRUE(scripted->CompleteNextLoad(AdKind::Interstitial));
  Settle();
  ad.LoadAd(AdRequest::Default());
  EXPECT_EQ(scripted->PendingLoads(AdKind::Interstitial), 1u) << "a new load after the answer";
  EXPECT_FALSE(ad.IsLoaded()) << "a new request replaces the loaded ad";
}

// The failure is known on the callback thread first and written to the log by the main thread in
// the next frame, so the log is checked on both sides of the Step.
TEST_F(InterstitialAdTest, FailedLoadStaysNotLoadedAndIsLogged) {
  LogCapture log(engine.GetLog());
  InterstitialAd ad(*sdk, kInterstitialId);
  ad.LoadAd(AdRequest::Default());
  ASSERT_TRUE(scripted->FailNextLoad(AdKind::Interstitial, "No fill"));
  Settle();
  EXPECT_FALSE(ad.IsLoaded());
  EXPECT_FALSE(log.Contains("No fill")) << "the log was written off the main thread";

  engine.Step(0.016);
  EXPECT_TRUE(log.Contains("Interstitial ad \"" + std::string(kInterstitialId) +
                           "\" failed to load: \"No fill\""));
  // Calling back() on an empty list would be undefined, hence an assert and not an expectation.
  ASSERT_FALSE(log.Lines().empty());
  // A failed load is only a warning, as it can be tried again; a malformed id is logged as an
  // error.
  EXPECT_EQ(log.Lines().back().level, LogLevel::Warning);

  ad.LoadAd(AdRequest::Default());
  EXPECT_EQ(scripted->PendingLoads(AdKind::Interstitial), 1u) << "a failed load can be retried";
}

// The SDK refuses this show itself, so the provider's record holds just the Create from the
// constructor. The refusal appears in the log after the next frame.
TEST_F(InterstitialAdTest, ShowWithoutALoadedAdReachesNoProviderAndIsLogged) {
  LogCapture log(engine.GetLog());
  InterstitialAd ad(*sdk, kInterstitialId);
  ad.Show();
  Settle();
  engine.Step(0.016);
  EXPECT_EQ(scripted->Calls().size(), 1u) << "only the creation";
  EXPECT_TRUE(log.Contains("failed to show: \"The ad is not loaded yet.\""));
}

// Two Destroy calls and the destructor must add up to a single Destroy at the provider, giving two
// calls in all with the Create. The LoadAd in between must not open a new load.
TEST_F(InterstitialAdTest, DestroyingRecordsOnceAndEndsTheAd) {
  {
    InterstitialAd ad(*sdk, kInterstitialId);
    ad.Destroy();
    ad.Destroy();
    ad.LoadAd(AdRequest::Default());
    EXPECT_EQ(scripted->PendingLoads(AdKind::Interstitial), 0u);
  }
  // An assert, because the index below needs the second entry to exist.
  ASSERT_EQ(scripted->Calls().size(), 2u);
  EXPECT_EQ(scripted->Calls()[1].action, AdCall::Action::Destroy);
}

}  // namespace
}  // namespace engine
