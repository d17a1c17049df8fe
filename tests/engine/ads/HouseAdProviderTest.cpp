// House ads: overlays above the game's scenes, closed by unscaled time or by the player, with
// the reward before the close.

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ads/BannerView.h"
#include "engine/ads/HouseAd.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/RewardedAd.h"
#include "tests/engine/ads/AdsFixture.h"

namespace engine {
namespace {

using test::HouseAdOverlays;

class HouseAdProviderTest : public testing::Test {
 protected:
  /// Loads are answered at once so that WaitForCallbacks covers them.
  void Build(HouseAdSettings settings) {
    settings.loadingSeconds = 0.0;
    sdk = &engine.AddModule(
        std::make_unique<AdsSdk>(engine, std::make_unique<HouseAdProvider>(settings)));
  }

  void Settle() { sdk->WaitForCallbacks(); }

  HouseAd* OnlyOverlay() {
    const std::vector<Object*> overlays = HouseAdOverlays(engine);
    return overlays.size() == 1 ? overlays[0]->GetComponent<HouseAd>() : nullptr;
  }

  Engine engine;
  AdsSdk* sdk = nullptr;
};

TEST_F(HouseAdProviderTest, AnInterstitialCoversTheScreenForItsUnscaledSeconds) {
  Build({.showSeconds = 3.0});
  engine.Time().SetTimeScale(0.0f);  // the game freezes while an ad is up
  InterstitialAd ad(*sdk, test::kInterstitialId);
  ad.LoadAd(AdRequest::Default());
  Settle();
  ASSERT_TRUE(ad.IsLoaded());

  ad.Show();
  EXPECT_FALSE(ad.IsLoaded());
  const HouseAd* overlay = OnlyOverlay();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->kind, "Interstitial");
  EXPECT_EQ(overlay->placement, "FullScreen");
  EXPECT_EQ(overlay->adUnitId, test::kInterstitialId);

  engine.Step(1.0);
  engine.Step(1.0);
  EXPECT_EQ(HouseAdOverlays(engine).size(), 1u) << "closed before its time";
  engine.Step(1.0);
  EXPECT_TRUE(HouseAdOverlays(engine).empty());
}

TEST_F(HouseAdProviderTest, AnInterstitialShownBeforeASceneChangeStaysUpOverTheNextScene) {
  Build({.showSeconds = 3.0});
  engine.RegisterScene("Elsewhere", [](Engine&) {});
  InterstitialAd ad(*sdk, test::kInterstitialId);
  ad.LoadAd(AdRequest::Default());
  Settle();
  ad.Show();
  engine.LoadScene("Elsewhere");
  engine.Step(1.0);
  EXPECT_NE(OnlyOverlay(), nullptr);
  engine.Step(2.0);
  EXPECT_TRUE(HouseAdOverlays(engine).empty());
}

enum class CloseBy { TimeOut, Player };

struct CloseCase {
  const char* name;
  CloseBy by;
};

void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.name; }

class RewardedHouseAdTest : public HouseAdProviderTest,
                            public testing::WithParamInterface<CloseCase> {};

TEST_P(RewardedHouseAdTest, EveryCloseGrantsTheRewardFirst) {
  const CloseBy by = GetParam().by;
  Build({.showSeconds = by == CloseBy::TimeOut ? 2.0 : 600.0, .reward = {"coins", 1000.0}});
  test::EventLog events;
  RewardedAd ad(*sdk, test::kRewardedId);
  events.SubscribeAll(ad);
  ad.LoadAd(AdRequest::Default());
  Settle();
  ad.Show();
  Settle();
  EXPECT_EQ(events.Names(), (std::vector<std::string>{"loaded", "opening"}));
  HouseAd* overlay = OnlyOverlay();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->kind, "Rewarded");

  engine.Step(1.0);
  Settle();
  ASSERT_EQ(events.Names().size(), 2u) << "closed on its own too early";
  switch (by) {
    case CloseBy::TimeOut:
      break;
    case CloseBy::Player: {
      // The way the close button and scripts reach it.
      const OperationInfo* close = overlay->Type().FindOperation("Close");
      ASSERT_NE(close, nullptr);
      close->invoke(*overlay, 0);
      break;
    }
  }
  engine.Step(1.0);
  Settle();
  EXPECT_TRUE(HouseAdOverlays(engine).empty());
  const std::vector<test::SeenEvent> seen = events.Events();
  EXPECT_EQ(events.Names(),
            (std::vector<std::string>{"loaded", "opening", "earned reward", "closed"}));
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[2].detail, "coins 1000");

  engine.Step(1.0);
  Settle();
  EXPECT_EQ(events.Events().size(), 4u) << "closed twice";
}

INSTANTIATE_TEST_SUITE_P(Ways, RewardedHouseAdTest,
                         testing::Values(CloseCase{"TimeOut", CloseBy::TimeOut},
                                         CloseCase{"Player", CloseBy::Player}));

TEST_F(HouseAdProviderTest, ALoadedBannerSitsAtTheBottomUntilDestroyed) {
  Build({});
  BannerView banner(*sdk, test::kBannerId, kBannerSize, AdPosition::Bottom);
  banner.LoadAd(AdRequest::Default());
  Settle();
  EXPECT_TRUE(HouseAdOverlays(engine).empty()) << "displayed off the main thread";
  engine.Step(0.016);
  const HouseAd* overlay = OnlyOverlay();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->kind, "Banner");
  EXPECT_EQ(overlay->placement, "Bottom");
  EXPECT_EQ(overlay->width, 320);
  EXPECT_EQ(overlay->height, 50);

  engine.Step(60.0);
  EXPECT_EQ(HouseAdOverlays(engine).size(), 1u) << "banners do not time out";
  banner.Destroy();
  EXPECT_TRUE(HouseAdOverlays(engine).empty());
  engine.Step(0.016);
  for (Object* root : engine.RootObjects()) {
    EXPECT_NE(root->Name(), HouseAdProvider::kObjectName);
  }
}

TEST_F(HouseAdProviderTest, ABannerDestroyedBeforeItIsDisplayedNeverAppears) {
  Build({});
  BannerView banner(*sdk, test::kBannerId, kBannerSize, AdPosition::Bottom);
  banner.LoadAd(AdRequest::Default());
  Settle();  // loaded; the display waits for the next frame
  banner.Destroy();
  engine.Step(0.016);
  EXPECT_TRUE(HouseAdOverlays(engine).empty());
}

TEST_F(HouseAdProviderTest, DestroyingAShownAdRemovesItsOverlaySilently) {
  Build({.showSeconds = 600.0});
  test::EventLog events;
  auto ad = std::make_unique<RewardedAd>(*sdk, test::kRewardedId);
  ad->OnAdClosed(events.Handler<AdEventArgs>("closed"));
  ad->LoadAd(AdRequest::Default());
  Settle();
  ad->Show();
  ASSERT_EQ(HouseAdOverlays(engine).size(), 1u);
  ad.reset();
  EXPECT_TRUE(HouseAdOverlays(engine).empty());
  engine.Step(0.016);
  Settle();
  EXPECT_TRUE(events.Events().empty());
}

TEST(HouseAdLoadingTest, ALoadCompletesAfterItsRealTimeDelay) {
  Engine engine;
  AdsSdk& sdk = engine.AddModule(std::make_unique<AdsSdk>(
      engine, std::make_unique<HouseAdProvider>(HouseAdSettings{.loadingSeconds = 0.05})));
  test::EventLog events;
  RewardedAd ad(sdk, test::kRewardedId);
  events.SubscribeAll(ad);
  ad.LoadAd(AdRequest::Default());
  ASSERT_TRUE(events.WaitFor(1));
  EXPECT_EQ(events.Names(), std::vector<std::string>{"loaded"});
  EXPECT_TRUE(ad.IsLoaded());
}

}  // namespace
}  // namespace engine
