// House ads: overlays above the game's scenes that stay up until the player closes them; a
// rewarded one counts down in unscaled time and grants its reward only when the count ends.

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ads/BannerView.h"
#include "engine/ads/HouseAd.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/RewardedAd.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/ads/AdsFixture.h"

namespace engine {
namespace {

using test::HouseAdOverlays;

class HouseAdProviderTest : public testing::Test {
 protected:
  /// Loads are answered at once so that WaitForCallbacks covers them.
  void Build(HouseAdSettings settings) {
    settings.loadingSeconds = 0.0;
    events = &engine.AddModule(std::make_unique<EventSystem>(engine));
    sdk = &engine.AddModule(
        std::make_unique<AdsSdk>(engine, std::make_unique<HouseAdProvider>(settings)));
  }

  // Waits for the callback thread but runs no frame. Work the SDK has queued for the main thread
  // still needs an engine.Step.
  void Settle() { sdk->WaitForCallbacks(); }

  // Null when there is no overlay and also when there are several, so a non-null result proves
  // there is exactly one.
  HouseAd* OnlyOverlay() {
    const std::vector<Object*> overlays = HouseAdOverlays(engine);
    return overlays.size() == 1 ? overlays[0]->GetComponent<HouseAd>() : nullptr;
  }

  /// The object named `name` in the only overlay's tree, or null.
  Object* OverlayChild(std::string_view name) {
    HouseAd* overlay = OnlyOverlay();
    return overlay ? Descendant(overlay->GetObject(), name) : nullptr;
  }

  static Object* Descendant(Object& object, std::string_view name) {
    for (Object* child : object.Children()) {
      if (child->Name() == name) {
        return child;
      }
      if (Object* found = Descendant(*child, name)) {
        return found;
      }
    }
    return nullptr;
  }

  /// Presses the "X" drawn on the overlay as a finger would.
  void PressClose() {
    Object* close = OverlayChild(HouseAdProvider::kCloseName);
    ASSERT_NE(close, nullptr);
    const auto* button = close->GetComponent<Button>();
    ASSERT_NE(button, nullptr);
    ASSERT_EQ(events->ProbeClick(*button).reach, ClickReach::Reaches);
    const glm::vec2 centre = close->GetComponent<RectTransform>()->Centre();
    // What the player sees there, on top of everything, is the X.
    const UiDrawList& drawn = events->BuildDrawList();
    ASSERT_FALSE(drawn.Items().empty());
    const UiDrawItem& top = drawn.Items().back();
    EXPECT_EQ(top.object.Get(), close);
    EXPECT_EQ(top.kind, UiDrawItem::Kind::Text);
    EXPECT_EQ(top.text, "X");
    EXPECT_TRUE(top.Contains(centre));
    events->PointerDown(1, centre);
    events->PointerUp(1, centre);
  }

  /// True when the only overlay is drawn and nothing is drawn after (over) its first item.
  bool OverlayDrawnLast() {
    HouseAd* overlay = OnlyOverlay();
    const UiDrawList& drawn = events->BuildDrawList();
    bool inOverlay = false;
    for (const UiDrawItem& item : drawn.Items()) {
      bool mine = false;
      for (const Object* at = item.object.Get(); at; at = at->Parent()) {
        mine = mine || at == &overlay->GetObject();
      }
      if (inOverlay && !mine) {
        return false;
      }
      inOverlay = inOverlay || mine;
    }
    return inOverlay;
  }

  // The placeholder text makes a missing label readable in a failed comparison, where a null would
  // crash the test.
  std::string Countdown() {
    Object* label = OverlayChild(HouseAdProvider::kCountdownName);
    return label ? label->GetComponent<Text>()->text : "no countdown";
  }

  Engine engine;
  EventSystem* events = nullptr;
  AdsSdk* sdk = nullptr;
};

TEST_F(HouseAdProviderTest, AnInterstitialCoversTheScreenUntilItsCloseButtonIsPressed) {
  Build({});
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
  EXPECT_EQ(OverlayChild(HouseAdProvider::kCountdownName), nullptr);
  const glm::vec2 screen = events->ScreenSize();
  for (const glm::vec2 point : {screen * 0.5f, screen * 0.05f, screen * 0.95f}) {
    const Object* hit = events->HitTest(point);
    ASSERT_NE(hit, nullptr);
    EXPECT_NE(hit->GetComponentInParent<HouseAd>(), nullptr)
        << "touches at " << point.x << ", " << point.y << " reach the game under it";
  }

  engine.Step(600.0);
  Settle();
  EXPECT_NE(OnlyOverlay(), nullptr) << "closed itself";

  PressClose();
  engine.Step(0.016);  // the click
  engine.Step(0.016);  // the close at the next input phase
  Settle();
  EXPECT_TRUE(HouseAdOverlays(engine).empty());
}

TEST_F(HouseAdProviderTest, AnInterstitialShownBeforeASceneChangeStaysUpOverTheNextScene) {
  Build({});
  // The next scene covers the whole screen with a panel made after the ad.
  engine.RegisterScene("Elsewhere", [](Engine& built) {
    Object& panel = built.CreateObject("Panel");
    panel.AddComponent<RectTransform>().size = {kDefaultScreenSize, 0.0f};
    panel.GetTransform().SetPosition({kDefaultScreenSize * 0.5f, 0.0f});
    panel.AddComponent<Image>();
  });
  InterstitialAd ad(*sdk, test::kInterstitialId);
  ad.LoadAd(AdRequest::Default());
  Settle();
  ad.Show();
  engine.LoadScene("Elsewhere");
  engine.Step(10.0);
  ASSERT_NE(OnlyOverlay(), nullptr);
  const Object* middle = events->HitTest(kDefaultScreenSize * 0.5f);
  ASSERT_NE(middle, nullptr);
  EXPECT_EQ(middle->GetComponentInParent<HouseAd>(), OnlyOverlay())
      << "the scene loaded after the ad takes the touch";
  EXPECT_TRUE(OverlayDrawnLast()) << "the scene loaded after the ad is drawn over it";
  PressClose();
  engine.Step(0.016);
  engine.Step(0.016);
  EXPECT_TRUE(HouseAdOverlays(engine).empty());
}

// The first two values press the close button, after and before the reward is due; the third
// destroys the overlay's object directly, without a click.
enum class CloseAt { AfterTheCountdown, BeforeTheCountdown, ByTheGameRemovingIt };

// `events` lists everything the ad may raise, from its load to well after its end.
struct CloseCase {
  const char* name;
  CloseAt at;
  std::vector<std::string> events;
};

void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.name; }

class RewardedHouseAdTest : public HouseAdProviderTest,
                            public testing::WithParamInterface<CloseCase> {};

// With a 5 s countdown, the shared part of the test steps 1.5 s and then 2 s, which leaves 1.5 s
// to go. Only AfterTheCountdown steps another 2 s, reaching 5.5 s and so the reward. The other two
// end the ad at 3.5 s and must raise closed without a reward.
TEST_P(RewardedHouseAdTest, TheRewardComesOnlyWithTheEndOfTheCountdown) {
  Build({.rewardSeconds = 5.0, .reward = {"coins", 1000.0}});
  engine.Time().SetTimeScale(0.0f);  // the countdown runs on unscaled time
  test::EventLog seen;
  RewardedAd ad(*sdk, test::kRewardedId);
  seen.SubscribeAll(ad);
  ad.LoadAd(AdRequest::Default());
  Settle();
  ad.Show();
  Settle();
  EXPECT_EQ(seen.Names(), (std::vector<std::string>{"loaded", "opening"}));
  ASSERT_NE(OnlyOverlay(), nullptr);
  EXPECT_EQ(OnlyOverlay()->kind, "Rewarded");
  EXPECT_EQ(Countdown(), "Reward in 5 s");

  engine.Step(1.5);
  // The remaining time is rounded up: 5 - 1.5 = 3.5 s shows as 4.
  EXPECT_EQ(Countdown(), "Reward in 4 s");
  engine.Step(2.0);
  Settle();
  ASSERT_EQ(seen.Names().size(), 2u) << "something came before the countdown ended";
  switch (GetParam().at) {
    case CloseAt::AfterTheCountdown:
      engine.Step(2.0);
      Settle();
      // The label stays with its new text and the ad stays up; the end of the countdown does not
      // close it.
      EXPECT_EQ(Countdown(), "Reward earned");
      ASSERT_EQ(seen.Names().size(), 3u);
      EXPECT_EQ(seen.Events()[2].detail, "coins 1000");
      PressClose();
      engine.Step(0.016);
      break;
    case CloseAt::BeforeTheCountdown:
      PressClose();
      engine.Step(0.016);
      break;
    case CloseAt::ByTheGameRemovingIt:
      // Removing the object without the button still counts as a close for the ad, so closed is
      // expected here too.
      engine.Destroy(OnlyOverlay()->GetObject());
      break;
  }
  // For the two cases that pressed the button this is the second frame, in which the close
  // happens; for the removed overlay it is the first frame since its removal.
  engine.Step(0.016);
  Settle();
  EXPECT_TRUE(HouseAdOverlays(engine).empty());
  EXPECT_EQ(seen.Names(), GetParam().events);

  // Longer than the 1.5 s that were left, so a countdown still running after the close would end
  // here and grant its reward.
  engine.Step(10.0);
  Settle();
  EXPECT_EQ(seen.Names(), GetParam().events) << "something came after the close";
}

// The last argument names the cases after their `name` field, which therefore may hold only
// letters, digits and underscores, and must differ from case to case.
INSTANTIATE_TEST_SUITE_P(
    Ways, RewardedHouseAdTest,
    testing::Values(CloseCase{"AfterTheCountdown",
                              CloseAt::AfterTheCountdown,
                              {"loaded", "opening", "earned reward", "closed"}},
                    CloseCase{"BeforeTheCountdown",
                              CloseAt::BeforeTheCountdown,
                              {"loaded", "opening", "closed"}},
                    CloseCase{"ByTheGameRemovingIt",
                              CloseAt::ByTheGameRemovingIt,
                              {"loaded", "opening", "closed"}}),
    [](const testing::TestParamInfo<CloseCase>& info) { return info.param.name; });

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
  // 320 by 50 density-independent pixels are 320 by 50 pixels on a 720-pixel-high screen.
  const Rect card =
      OverlayChild(HouseAdProvider::kCardName)->GetComponent<RectTransform>()->ScreenRect();
  EXPECT_FLOAT_EQ(card.x, (kDefaultScreenSize.x - 320.0f) * 0.5f);
  EXPECT_FLOAT_EQ(card.y, 0.0f);
  EXPECT_FLOAT_EQ(card.width, 320.0f);
  EXPECT_FLOAT_EQ(card.height, 50.0f);
  EXPECT_EQ(OverlayChild(HouseAdProvider::kTitleName)->GetComponent<Text>()->text, "Advertisement");

  engine.Step(60.0);
  EXPECT_EQ(HouseAdOverlays(engine).size(), 1u) << "banners do not time out";
  banner.Destroy();
  EXPECT_TRUE(HouseAdOverlays(engine).empty());
  engine.Step(0.016);
  for (Object* root : engine.RootObjects()) {
    EXPECT_NE(root->Name(), HouseAdProvider::kObjectName);
  }
}

// Destroys the banner in the gap between its load being answered and the frame that would display
// it. The display already queued must then come to nothing.
TEST_F(HouseAdProviderTest, ABannerDestroyedBeforeItIsDisplayedNeverAppears) {
  Build({});
  BannerView banner(*sdk, test::kBannerId, kBannerSize, AdPosition::Bottom);
  banner.LoadAd(AdRequest::Default());
  Settle();  // loaded; the display waits for the next frame
  banner.Destroy();
  engine.Step(0.016);
  EXPECT_TRUE(HouseAdOverlays(engine).empty());
}

// Destroying the ad differs from closing its overlay: the overlay goes, but closed is not raised,
// whereas removing only the overlay's object does raise it.
TEST_F(HouseAdProviderTest, DestroyingAShownAdRemovesItsOverlaySilently) {
  Build({});
  // Hides the fixture's `events`, which is the event system and not a log.
  test::EventLog events;
  auto ad = std::make_unique<RewardedAd>(*sdk, test::kRewardedId);
  ad->OnAdClosed(events.Handler<AdEventArgs>("closed"));
  ad->LoadAd(AdRequest::Default());
  Settle();
  ad->Show();
  ASSERT_EQ(HouseAdOverlays(engine).size(), 1u);
  ad.reset();
  EXPECT_TRUE(HouseAdOverlays(engine).empty());
  // A frame and a wait give a late closed event every chance to arrive before the log is checked.
  engine.Step(0.016);
  Settle();
  EXPECT_TRUE(events.Events().empty());
}

// Makes its own engine because the fixture's Build forces the delay to zero. No Step is called
// here, so the 0.05 s must pass in real time and not in frames.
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
  // The ad already counts as loaded by the time its loaded event has been seen.
  EXPECT_TRUE(ad.IsLoaded());
}

}  // namespace
}  // namespace engine
