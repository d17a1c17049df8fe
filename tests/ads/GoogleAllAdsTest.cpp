// The ads manager over a scripted ads provider: what it asks the SDK for and when, and how the
// rewarded ad's events reach the log.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "GameTestEngine.h"
#include "ScratchFolder.h"
#include "ads/GoogleAllAds.h"
#include "app/Product.h"
#include "engine/ads/AdsSdk.h"
#include "engine/ads/HouseAd.h"
#include "engine/ads/HouseAdProvider.h"
#include "engine/ads/ScriptedAdProvider.h"
#include "engine/core/Engine.h"
#include "engine/host/AdCallbackSettler.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/StoreModule.h"

namespace ads {
namespace {

using engine::AdCall;
using engine::AdKind;
using Action = engine::AdCall::Action;

// Each format has its own unit, so a call recorded with another format's id fails the comparison.
constexpr const char* kInterstitialId = "ca-app-pub-1111222233334444/1000000001";
constexpr const char* kRewardedId = "ca-app-pub-1111222233334444/2000000002";
constexpr const char* kBannerId = "ca-app-pub-1111222233334444/3000000003";
constexpr double kFrame = 1.0 / 60.0;

// One log line with the thread that wrote it.
struct WrittenLine {
  std::string text;
  std::thread::id thread;
};

// An engine with a store and the ads SDK on a scripted provider; ad results reach the game in
// the frame after they were raised, as in a headless run.
class GoogleAllAdsTest : public testing::Test {
 protected:
  GoogleAllAdsTest() {
    // Instance is static and shared by the tests of this process, so it is cleared before a new
    // manager can be built.
    GoogleAllAds::Instance = nullptr;
    engine::Result<std::unique_ptr<engine::KeyValueStore>> opened =
        engine::KeyValueStore::Open(save_.Path(), app::StoreOptions(), engine_.GetLog());
    // GoogleTest's ASSERT macros cannot be used in a constructor; throwing fails the test before
    // anything touches a store that did not open.
    if (!opened) {
      throw std::runtime_error(opened.Error());
    }
    store_ = &engine_.AddModule(std::make_unique<engine::StoreModule>(std::move(*opened))).Store();
    auto provider = std::make_unique<engine::ScriptedAdProvider>();
    // Taken before the provider is moved into the SDK, since the unique_ptr is empty afterwards.
    // The SDK owns the provider; this pointer only scripts it and reads its calls.
    scripted_ = provider.get();
    sdk_ = &engine_.AddModule(std::make_unique<engine::AdsSdk>(engine_, std::move(provider)));
    engine_.AddModule(std::make_unique<engine::AdCallbackSettler>(*sdk_));
    // The sink runs on whichever thread writes: a line written off the main thread shows here.
    engine_.GetLog().AddSink([this](const engine::LogLine& line) {
      // Lines() reads the same vector from the test's thread, so both sides take the lock.
      std::lock_guard lock(linesMutex_);
      lines_.push_back({line.text, std::this_thread::get_id()});
    });
  }

  /// Builds a scene holding one manager with our ad units; `active` false builds it switched off.
  /// Interstitials may follow each other at once unless `minimumSeconds` says otherwise.
  GoogleAllAds& BuildManager(bool active = true, float minimumSeconds = 0.0f) {
    engine_.RegisterScene("Ads", [this, active, minimumSeconds](engine::Engine& engine) {
      engine::Object& object = engine.CreateObject("Ads");
      auto& manager = object.AddComponent<GoogleAllAds>();
      manager.interstitialAdUnitId = kInterstitialId;
      manager.rewardedAdUnitId = kRewardedId;
      manager.bannerAdUnitId = kBannerId;
      manager.interstitialMinimumSeconds = minimumSeconds;
      object.SetActive(active);
      built_ = &manager;
    });
    engine_.LoadScene("Ads");
    return *built_;
  }

  void Frame() { engine_.Step(kFrame); }

  /// The calls the manager made since `from`.
  std::vector<AdCall> CallsSince(std::size_t from) const {
    // `from` is a count read from Calls() earlier in the test, so it cannot exceed the present
    // size. With 4 calls at the mark and 7 now, the result is the last three.
    const auto& calls = scripted_->Calls();
    return {calls.begin() + static_cast<std::ptrdiff_t>(from), calls.end()};
  }

  std::vector<WrittenLine> Lines() {
    // Returns a copy, so the caller can walk the lines after the lock is released while another
    // thread appends.
    std::lock_guard lock(linesMutex_);
    return lines_;
  }

  std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (const WrittenLine& line : Lines()) {
      texts.push_back(line.text);
    }
    return texts;
  }

  // An ordered map makes two snapshots comparable with ==, whatever order the store lists its
  // entries in.
  std::map<std::string, engine::KeyValueStore::Value> StoreSnapshot() const {
    std::map<std::string, engine::KeyValueStore::Value> snapshot;
    for (const auto& entry : store_->Entries()) {
      snapshot.emplace(entry.key, entry.value);
    }
    return snapshot;
  }

  // Members are destroyed in reverse order, so the engine, which holds the store opened in this
  // folder, goes before the folder does.
  engine::test::ScratchFolder save_;
  engine::Engine engine_;
  engine::KeyValueStore* store_ = nullptr;
  engine::ScriptedAdProvider* scripted_ = nullptr;
  engine::AdsSdk* sdk_ = nullptr;
  GoogleAllAds* built_ = nullptr;

 private:
  std::mutex linesMutex_;
  std::vector<WrittenLine> lines_;
};

// Separates two stages: loading the scene publishes the manager and makes it persistent, and the
// first frame asks for the ads.
TEST_F(GoogleAllAdsTest, StartUpInitialisesThenLoadsTheRewardedAdAndTheInterstitialButNoBanner) {
  GoogleAllAds& manager = BuildManager();
  EXPECT_EQ(GoogleAllAds::Instance.Get(), &manager);
  EXPECT_TRUE(manager.GetObject().IsPersistent());
  EXPECT_TRUE(scripted_->Calls().empty()) << "nothing is asked before the first frame";

  Frame();
  EXPECT_TRUE(sdk_->IsInitialized());
  const std::vector<AdCall> expected = {
      {Action::Create, AdKind::Rewarded, kRewardedId},
      {Action::Load, AdKind::Rewarded, kRewardedId},
      {Action::Create, AdKind::Interstitial, kInterstitialId},
      {Action::Load, AdKind::Interstitial, kInterstitialId},
  };
  // Compares the whole record, so a banner call, an extra load or the interstitial coming first
  // would fail.
  EXPECT_EQ(scripted_->Calls(), expected);
}

// The interstitial and the rewarded ad follow the same show-or-load rule.
struct FullScreenCase {
  const char* name;
  AdKind kind;
  const char* unitId;
  // Pointer to the manager's request method, which lets one test body drive both formats.
  void (GoogleAllAds::*show)();
};

void PrintTo(const FullScreenCase& c, std::ostream* out) { *out << c.name; }

// Uses WithParamInterface because TestWithParam brings a testing::Test base of its own, which
// would clash with the one inherited through GoogleAllAdsTest.
class FullScreenRequestTest : public GoogleAllAdsTest,
                              public testing::WithParamInterface<FullScreenCase> {
 protected:
  // The inner parentheses are required: a call binds tighter than .* does.
  void Request(GoogleAllAds& manager) { (manager.*GetParam().show)(); }
  AdCall Call(Action action) const { return {action, GetParam().kind, GetParam().unitId}; }
};

// Covers both answers to a request: a reload while the start-up ad is still loading, and a display
// once a load has come through.
TEST_P(FullScreenRequestTest, FirstRequestShowsOnlyWhenTheStartUpLoadHasCompleted) {
  GoogleAllAds& manager = BuildManager();
  Frame();

  // Start-up load still out: the request replaces the ad with a fresh one and shows nothing.
  std::size_t mark = scripted_->Calls().size();
  Request(manager);
  EXPECT_EQ(CallsSince(mark),
            (std::vector<AdCall>{Call(Action::Create), Call(Action::Destroy), Call(Action::Load)}));

  // Two loads are out by now, the start-up one and the request's, and they complete oldest first.
  // Completing only one would leave the current ad unloaded and the request below would reload.
  ASSERT_TRUE(scripted_->CompleteNextLoad(GetParam().kind));  // the replaced one: ignored
  ASSERT_TRUE(scripted_->CompleteNextLoad(GetParam().kind));
  // Delivers the completion to the manager; before this frame it would still take the ad for a
  // loading one.
  Frame();
  mark = scripted_->Calls().size();
  Request(manager);
  // A lone Show also proves that displaying an ad does not start loading its successor.
  EXPECT_EQ(CallsSince(mark), std::vector<AdCall>{Call(Action::Show)});
}

// An ad serves for one display. After it has closed, a request must fetch a new ad instead of
// showing the used one again.
TEST_P(FullScreenRequestTest, AfterOneDisplayTheNextRequestLoadsAndOnlyALoadedAdIsShown) {
  GoogleAllAds& manager = BuildManager();
  Frame();
  ASSERT_TRUE(scripted_->CompleteNextLoad(GetParam().kind));
  Frame();
  Request(manager);
  Frame();
  Frame();  // the shown ad's events arrive: it has closed

  std::size_t mark = scripted_->Calls().size();
  Request(manager);
  Request(manager);
  // Neither shows: the first starts a load, the second finds it still loading and starts another.
  // Each new ad is made before the one it replaces goes.
  const std::vector<AdCall> reloads = {Call(Action::Create),  Call(Action::Destroy),
                                       Call(Action::Load),    Call(Action::Create),
                                       Call(Action::Destroy), Call(Action::Load)};
  EXPECT_EQ(CallsSince(mark), reloads);

  // The second request's ad is the current one; once it has loaded, the next request shows it.
  ASSERT_TRUE(scripted_->CompleteNextLoad(GetParam().kind));
  // As above, the first completion belongs to the ad that was already replaced, and only this
  // second one makes the current ad ready.
  ASSERT_TRUE(scripted_->CompleteNextLoad(GetParam().kind));
  Frame();
  mark = scripted_->Calls().size();
  Request(manager);
  EXPECT_EQ(CallsSince(mark), std::vector<AdCall>{Call(Action::Show)});
}

TEST_P(FullScreenRequestTest, TheAdCoversTheScreenFromItsShowUntilItHasClosed) {
  GoogleAllAds& manager = BuildManager();
  Frame();
  ASSERT_TRUE(scripted_->CompleteNextLoad(GetParam().kind));
  Frame();
  EXPECT_FALSE(manager.FullScreenAdShown());
  Request(manager);
  EXPECT_TRUE(manager.FullScreenAdShown()) << "from the request on, before any event";
  Frame();
  Frame();  // the shown ad's events arrive: it has closed
  EXPECT_FALSE(manager.FullScreenAdShown());

  // A show that fails leaves the screen free too.
  Request(manager);  // none loaded: starts a load
  ASSERT_TRUE(scripted_->CompleteNextLoad(GetParam().kind));
  Frame();
  scripted_->FailNextShow(GetParam().kind, "no fill");
  Request(manager);
  Frame();
  Frame();
  EXPECT_FALSE(manager.FullScreenAdShown());
}

// The name becomes the last part of the test's name, as in
// Kinds/FullScreenRequestTest.FirstRequestShowsOnlyWhenTheStartUpLoadHasCompleted/Rewarded.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FullScreenRequestTest,
    testing::Values(FullScreenCase{"Interstitial", AdKind::Interstitial, kInterstitialId,
                                   &GoogleAllAds::InterstitialAdPlz},
                    FullScreenCase{"Rewarded", AdKind::Rewarded, kRewardedId,
                                   &GoogleAllAds::ShowRewardedAdPlz}),
    [](const testing::TestParamInfo<FullScreenCase>& info) { return info.param.name; });

TEST_F(GoogleAllAdsTest, InterstitialsKeepTheirLeastTimeApartAndAWaitingOneStaysLoaded) {
  GoogleAllAds& manager = BuildManager(true, 90.0f);
  const AdCall shown{Action::Show, AdKind::Interstitial, kInterstitialId};
  Frame();
  ASSERT_TRUE(scripted_->CompleteNextLoad(AdKind::Interstitial));
  Frame();
  std::size_t mark = scripted_->Calls().size();
  manager.InterstitialAdPlz();
  EXPECT_EQ(CallsSince(mark), std::vector<AdCall>{shown}) << "the first one shows";
  Frame();
  Frame();
  manager.InterstitialAdPlz();  // none loaded now: one is loaded for later
  ASSERT_TRUE(scripted_->CompleteNextLoad(AdKind::Interstitial));
  engine_.Step(60.0);
  mark = scripted_->Calls().size();
  manager.InterstitialAdPlz();
  EXPECT_EQ(CallsSince(mark), std::vector<AdCall>{}) << "a minute later: kept, not shown";
  engine_.Step(30.0);
  manager.InterstitialAdPlz();
  EXPECT_EQ(CallsSince(mark), std::vector<AdCall>{shown}) << "90 s after the first";
}

TEST_F(GoogleAllAdsTest, RewardedEventsAreLoggedOnTheMainThreadInTheFollowingFrame) {
  GoogleAllAds& manager = BuildManager();
  Frame();
  ASSERT_TRUE(scripted_->CompleteNextLoad(AdKind::Rewarded));
  // Waits for the callbacks without stepping a frame. A handler run on the raising thread would
  // have written its line by now, so the empty log shows that it is held back for the frame and
  // not merely late.
  sdk_->WaitForCallbacks();
  EXPECT_TRUE(Texts().empty()) << "the handler ran where it was raised";
  Frame();
  EXPECT_EQ(Texts(), std::vector<std::string>{"HandleRewardedAdLoaded event received"});

  manager.ShowRewardedAdPlz();
  // One frame is not enough: the show's events, the closing among them, come in over these two.
  Frame();
  Frame();
  manager.ShowRewardedAdPlz();  // nothing loaded: starts the next load
  ASSERT_TRUE(scripted_->CompleteNextLoad(AdKind::Rewarded));
  Frame();
  Frame();
  // Scripted before the request, because it applies to the next show of this kind.
  scripted_->FailNextShow(AdKind::Rewarded, "the ad expired");
  manager.ShowRewardedAdPlz();
  Frame();
  Frame();

  // The first line comes from the start-up load, the next three from the first display with the
  // reward between opening and closing, the fifth from the second load, and the last from the
  // failed show, which neither opens nor closes. The request that only starts a load logs nothing.
  const std::vector<std::string> expected = {
      "HandleRewardedAdLoaded event received",
      "HandleRewardedAdOpening event received",
      "Ad Completed Successfully",
      "HandleRewardedAdClosed event received",
      "HandleRewardedAdLoaded event received",
      "HandleRewardedAdFailedToShow event received with message: the ad expired",
  };
  EXPECT_EQ(Texts(), expected);
  for (const WrittenLine& line : Lines()) {
    // The test body steps the engine itself, so its own thread is the main thread to compare with.
    EXPECT_EQ(line.thread, std::this_thread::get_id()) << line.text;
  }
}

TEST_F(GoogleAllAdsTest, AFailedLoadIsSilentAndNotRetriedUntilTheNextRequest) {
  GoogleAllAds& manager = BuildManager();
  Frame();
  const std::size_t mark = scripted_->Calls().size();
  ASSERT_TRUE(scripted_->FailNextLoad(AdKind::Rewarded, "no fill"));
  // Two frames leave room for a late log line or an automatic retry to appear before the checks.
  Frame();
  Frame();
  EXPECT_TRUE(Texts().empty());
  EXPECT_TRUE(CallsSince(mark).empty());

  manager.ShowRewardedAdPlz();
  // The Destroy shows that the manager still held the ad whose load had failed; the new request
  // replaces it as it would a loading one.
  EXPECT_EQ(CallsSince(mark), (std::vector<AdCall>{{Action::Create, AdKind::Rewarded, kRewardedId},
                                                   {Action::Destroy, AdKind::Rewarded, kRewardedId},
                                                   {Action::Load, AdKind::Rewarded, kRewardedId}}));
}

TEST_F(GoogleAllAdsTest, AnEarnedRewardChangesNothingStored) {
  GoogleAllAds& manager = BuildManager();
  // Gives the store values that a reward could alter, and saves them so that no change is pending
  // when the ad is shown.
  store_->SetInt("score", 250);
  store_->SetInt("WatchaddCoin", 1);
  ASSERT_TRUE(store_->Save());
  Frame();
  ASSERT_TRUE(scripted_->CompleteNextLoad(AdKind::Rewarded));
  Frame();
  // Taken after the load has been delivered and before the show, so the comparison below covers
  // just the display and its reward.
  const auto before = StoreSnapshot();

  manager.ShowRewardedAdPlz();
  Frame();
  Frame();
  const std::vector<std::string> texts = Texts();
  // Without this check the test would also pass if no reward had been earned at all.
  ASSERT_EQ(std::count(texts.begin(), texts.end(), "Ad Completed Successfully"), 1);
  EXPECT_EQ(StoreSnapshot(), before);
  EXPECT_FALSE(store_->HasPendingChanges());
}

TEST_F(GoogleAllAdsTest, BannersAreMadeOnRequestReplacedByTheNextAndHiddenOnDemand) {
  GoogleAllAds& manager = BuildManager();
  Frame();
  // Leaves the four start-up calls out of the comparisons that follow.
  std::size_t mark = scripted_->Calls().size();
  manager.HideBanner();  // no banner yet: nothing to destroy
  EXPECT_TRUE(CallsSince(mark).empty());

  const AdCall create{Action::Create, AdKind::Banner, kBannerId};
  const AdCall load{Action::Load, AdKind::Banner, kBannerId};
  const AdCall destroy{Action::Destroy, AdKind::Banner, kBannerId};
  manager.ShowBannerAdPlz();
  EXPECT_EQ(CallsSince(mark), (std::vector<AdCall>{create, load}));

  mark = scripted_->Calls().size();
  manager.RequestBanner();
  // The replacement is created before the old banner is destroyed, the same order as for the
  // full-screen ads.
  EXPECT_EQ(CallsSince(mark), (std::vector<AdCall>{create, destroy, load}))
      << "a replaced banner must leave the screen: nothing could hide it later";

  mark = scripted_->Calls().size();
  manager.HideBanner();
  manager.HideBanner();
  // Two HideBanner calls give one Destroy: the second finds no banner left.
  EXPECT_EQ(CallsSince(mark), std::vector<AdCall>{destroy});
}

// A switched-off manager neither publishes itself nor asks for ads, even when a frame passes.
// Switching it on publishes it at once, while its ad requests wait for the next frame.
TEST_F(GoogleAllAdsTest, AManagerBuiltSwitchedOffIsNotPublishedUntilItIsSwitchedOn) {
  GoogleAllAds& manager = BuildManager(false);
  Frame();
  EXPECT_FALSE(GoogleAllAds::Instance);
  EXPECT_TRUE(scripted_->Calls().empty());

  manager.GetObject().SetActive(true);
  EXPECT_EQ(GoogleAllAds::Instance.Get(), &manager);
  Frame();
  // Two ads with a Create and a Load each, as in the ordinary start-up.
  EXPECT_EQ(scripted_->Calls().size(), 4u);
}

TEST_F(GoogleAllAdsTest, TheManagerAndItsAdsSurviveASceneLoad) {
  GoogleAllAds& manager = BuildManager();
  Frame();
  ASSERT_TRUE(scripted_->CompleteNextLoad(AdKind::Interstitial));
  engine_.RegisterScene("Next", [](engine::Engine& engine) { engine.CreateObject("Other"); });
  // No frame has run since the load completed, so its result has to find the manager after the
  // scene has changed.
  engine_.LoadScene("Next");
  Frame();

  ASSERT_EQ(GoogleAllAds::Instance.Get(), &manager);
  const std::size_t mark = scripted_->Calls().size();
  manager.InterstitialAdPlz();
  // Had the manager or its ad been lost with the old scene, the request would have recorded a
  // Create and a Load instead of a Show.
  EXPECT_EQ(CallsSince(mark),
            (std::vector<AdCall>{{Action::Show, AdKind::Interstitial, kInterstitialId}}));
}

TEST_F(GoogleAllAdsTest, ACopyServesTheSameUnitsWithAdsOfItsOwn) {
  GoogleAllAds& manager = BuildManager();
  Frame();
  // Gives the original a loaded interstitial, which the copy could wrongly show if the two shared
  // it.
  ASSERT_TRUE(scripted_->CompleteNextLoad(AdKind::Interstitial));
  Frame();

  engine::Object& copy = engine_.Instantiate(manager.GetObject());
  auto* copied = copy.GetComponent<GoogleAllAds>();
  ASSERT_NE(copied, nullptr);
  const std::size_t mark = scripted_->Calls().size();
  copied->InterstitialAdPlz();  // before its Start: it has no ad, so it loads one
  // No Show means the copy does not use the original's ad, and no Destroy means it does not
  // replace it either.
  EXPECT_EQ(CallsSince(mark),
            (std::vector<AdCall>{{Action::Create, AdKind::Interstitial, kInterstitialId},
                                 {Action::Load, AdKind::Interstitial, kInterstitialId}}));
}

// The engine here has no AdsSdk module. The manager still publishes itself, and its requests must
// do nothing instead of failing.
TEST(GoogleAllAdsWithoutSdkTest, WarnsOnceAndServesNothing) {
  GoogleAllAds::Instance = nullptr;
  engine::Engine engine;
  engine::LogCapture log(engine.GetLog());
  engine.RegisterScene(
      "Ads", [](engine::Engine& built) { built.CreateObject("Ads").AddComponent<GoogleAllAds>(); });
  engine.LoadScene("Ads");
  engine.Step(kFrame);
  GoogleAllAds* manager = GoogleAllAds::Instance.Get();
  ASSERT_NE(manager, nullptr);
  manager->InterstitialAdPlz();
  manager->ShowRewardedAdPlz();
  manager->ShowBannerAdPlz();
  manager->HideBanner();
  engine.Step(kFrame);

  // Start-up and four calls together leave one line, so the warning is not repeated for each
  // request.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
  EXPECT_NE(log.Lines()[0].text.find("no ads SDK"), std::string::npos) << log.Lines()[0].text;
}

// With the house ads of a headless run: the banner really sits at the bottom edge, one at a time.
TEST(GoogleAllAdsHouseAdsTest, OneStandardBannerAtTheBottomUntilHidden) {
  game::test::GameTestEngine run;
  run.Engine().RegisterScene("Ads", [](engine::Engine& engine) {
    auto& manager = engine.CreateObject("Ads").AddComponent<GoogleAllAds>();
    manager.bannerAdUnitId = kBannerId;
    manager.interstitialAdUnitId = kInterstitialId;
    manager.rewardedAdUnitId = kRewardedId;
  });
  run.Engine().LoadScene("Ads");
  run.Frames(2);
  GoogleAllAds& manager = *GoogleAllAds::Instance;
  const auto banners = [&run] {
    std::vector<engine::HouseAd*> found;
    for (engine::Object* root : run.Engine().RootObjects()) {
      auto* ad = root->GetComponent<engine::HouseAd>();
      // A destroyed object can still be among the roots until the engine removes it, so those
      // already queued are not counted as shown.
      if (ad && !root->IsDestroyQueued() && ad->kind == "Banner") {
        found.push_back(ad);
      }
    }
    return found;
  };

  manager.ShowBannerAdPlz();
  run.Frames(2);
  // Asks again while the first banner is up; the single banner found below proves that the second
  // took its place.
  manager.ShowBannerAdPlz();
  run.Frames(2);
  const auto shown = banners();
  // Stops the test here if the list is empty, as the lines below index its first element.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->placement, "Bottom");
  EXPECT_EQ(shown[0]->width, 320);
  EXPECT_EQ(shown[0]->height, 50);
  EXPECT_EQ(shown[0]->adUnitId, kBannerId);

  manager.HideBanner();
  run.Frames(1);
  EXPECT_TRUE(banners().empty());
}

}  // namespace
}  // namespace ads
