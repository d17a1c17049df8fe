// Banners on the scripted provider: create, load, destroy, in every state the ads manager can
// destroy one in.

#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ads/BannerView.h"
#include "tests/engine/ads/AdsFixture.h"

namespace engine {
namespace {

using test::kBannerId;
using A = AdCall::Action;
constexpr AdKind kBanner = AdKind::Banner;

using BannerViewTest = test::ScriptedAdsTest;

TEST_F(BannerViewTest, CreatedWithTheStandardSizeAtTheBottom) {
  BannerView banner(*sdk, kBannerId, kBannerSize, AdPosition::Bottom);
  EXPECT_EQ(banner.Size(), (AdSize{320, 50}));
  EXPECT_EQ(banner.Position(), AdPosition::Bottom);
  EXPECT_EQ(banner.AdUnitId(), kBannerId);
}

// DestroyedTwice also has its load in flight, since every state but NeverLoaded starts with a
// LoadAd that is left unanswered unless the state is Displayed.
enum class DestroyedWhen { NeverLoaded, LoadInFlight, Displayed, DestroyedTwice };

// `calls` is the provider's complete record for the case, in order, from the banner's creation to
// the end of the test.
struct BannerCase {
  const char* name;
  DestroyedWhen when;
  std::vector<AdCall> calls;
};

void PrintTo(const BannerCase& c, std::ostream* out) { *out << c.name; }

class BannerDestroyTest : public test::ScriptedAdsTest,
                          public testing::WithParamInterface<BannerCase> {};

// Each case brings the banner into its state, destroys it, tries to load it again and lets it go
// out of scope. The provider's record must then hold exactly one Destroy and no Load after it. As
// the destructor runs after an explicit Destroy in each case, even the cases with a single Destroy
// call show that the second removal is not passed on.
TEST_P(BannerDestroyTest, DestroyRemovesTheBannerOnceWhateverItsState) {
  const BannerCase& c = GetParam();
  {
    BannerView banner(*sdk, kBannerId, kBannerSize, AdPosition::Bottom);
    if (c.when != DestroyedWhen::NeverLoaded) {
      banner.LoadAd(AdRequest::Default());
    }
    if (c.when == DestroyedWhen::Displayed) {
      // Answers the load and lets the answer arrive before the destroy; in the other loading
      // states the answer comes only after the banner is gone.
      ASSERT_TRUE(scripted->CompleteNextLoad(kBanner));
      Settle();
    }
    banner.Destroy();
    if (c.when == DestroyedWhen::DestroyedTwice) {
      banner.Destroy();
    }
    banner.LoadAd(AdRequest::Default());  // a destroyed banner stays gone
  }
  // A load still out there lands on the destroyed banner and changes nothing.
  scripted->CompleteNextLoad(kBanner);
  // The result of the completion above is deliberately left unchecked, because the NeverLoaded
  // case has no load to complete.
  Settle();
  // Gives work queued for the main thread its chance to run, so that a late display or removal
  // would still get into the record compared below.
  engine.Step(0.016);
  // Compares the whole list, so an extra, missing or reordered call fails as well.
  EXPECT_EQ(scripted->Calls(), c.calls);
}

// The last three lists are the same: neither the answer to a load nor a second Destroy is a call
// to the provider. For DestroyedTwice, Create, Load, Destroy stays three entries even though
// Destroy is called twice and the destructor follows.
INSTANTIATE_TEST_SUITE_P(States, BannerDestroyTest,
                         testing::Values(BannerCase{"NeverLoaded",
                                                    DestroyedWhen::NeverLoaded,
                                                    {{A::Create, kBanner, kBannerId},
                                                     {A::Destroy, kBanner, kBannerId}}},
                                         BannerCase{"LoadInFlight",
                                                    DestroyedWhen::LoadInFlight,
                                                    {{A::Create, kBanner, kBannerId},
                                                     {A::Load, kBanner, kBannerId},
                                                     {A::Destroy, kBanner, kBannerId}}},
                                         BannerCase{"Displayed",
                                                    DestroyedWhen::Displayed,
                                                    {{A::Create, kBanner, kBannerId},
                                                     {A::Load, kBanner, kBannerId},
                                                     {A::Destroy, kBanner, kBannerId}}},
                                         BannerCase{"DestroyedTwice",
                                                    DestroyedWhen::DestroyedTwice,
                                                    {{A::Create, kBanner, kBannerId},
                                                     {A::Load, kBanner, kBannerId},
                                                     {A::Destroy, kBanner, kBannerId}}}));

// The ad-unit id is a good one, so only the zero width can be the cause of the refusal. One
// dimension that is not positive is enough, even with a valid height of 50.
TEST_F(BannerViewTest, ABannerThatCannotHaveASizeFailsItsLoadsWithoutTheProvider) {
  LogCapture log(engine.GetLog());
  BannerView banner(*sdk, kBannerId, AdSize{0, 50}, AdPosition::Bottom);
  // Logged by the constructor, so it can be checked before any load or frame.
  EXPECT_TRUE(log.Contains("the banner size must be positive, found 0x50"));
  banner.LoadAd(AdRequest::Default());
  Settle();
  // The report of the failed load reaches the log during a frame, unlike the constructor's message
  // above.
  engine.Step(0.016);
  // Even the Create call is held back, not just the load.
  EXPECT_TRUE(scripted->Calls().empty());
  EXPECT_TRUE(log.Contains("Banner ad \"" + std::string(kBannerId) + "\" failed to load"));
}

}  // namespace
}  // namespace engine
