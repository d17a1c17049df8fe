// Earned rewards: what a watched advert grants for each request, once, on the main thread, also
// when the player left the menu meanwhile; and what the player hears when no advert plays.

#include "menus/RewardGrant.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "GameTestEngine.h"
#include "ads/GoogleAllAds.h"
#include "engine/ads/HouseAd.h"
#include "engine/core/Engine.h"
#include "engine/services/Network.h"
#include "game/GameManager.h"
#include "game/StoreKeys.h"
#include "menus/DeductionMoney.h"
#include "menus/MainMenuUI.h"

namespace menus {
namespace {

namespace keys = game::keys;
using ads::GoogleAllAds;
using ObjectField = engine::Ref<engine::Object> MainMenuUI::*;

// Watch times in these tests are set around this value: 5.0 + 0.5 = 5.5 seconds earns the reward
// and 5.0 - 1.0 = 4.0 seconds does not. If the advert's own countdown changes, this has to change
// with it.
constexpr double kCountdown = 5.0;

// Pairs each pop-up's object name with the menu field that refers to it, so building the scene and
// looking for the visible pop-up use the same list. The order matters: PopUpShown returns the
// first active entry, and "ADSNotAvailable" comes before the reward pop-ups.
const std::vector<std::pair<const char*, ObjectField>>& PopUps() {
  static const std::vector<std::pair<const char*, ObjectField>> popUps = {
      {"ADSNotAvailable", &MainMenuUI::ADSNotAvailable},
      {"InternetNotConnected", &MainMenuUI::InternetNotConnected},
      {"ThousandCoinsGets", &MainMenuUI::ThousandCoinsGets},
      {"OneHealthGets", &MainMenuUI::OneHealthGets},
      {"OneGrenadeGets", &MainMenuUI::OneGrenadeGets},
  };
  return popUps;
}

// The ads manager of a run with the grant installed, house ads, and a menu with its wallet and
// pop-ups.
class RewardGrantTest : public testing::Test {
 protected:
  RewardGrantTest() {
    // The instance pointer is static and outlives a single test, so it is cleared before this
    // run's manager is created.
    GoogleAllAds::Instance = nullptr;
    engine::Engine& engine = run_.Engine();
    // The outcome handler notes its thread before it grants anything. The size of threads_
    // therefore counts the outcomes delivered, and its entries show where each one ran.
    engine.RegisterScene("Splash", [this](engine::Engine& built) {
      auto& manager = built.CreateObject("GoogleAllAds").AddComponent<GoogleAllAds>();
      manager.rewardedAdUnitId = "ca-app-pub-1111222233334444/2000000002";
      manager.interstitialAdUnitId = "ca-app-pub-1111222233334444/1000000001";
      manager.onRewardOutcome = [this](engine::Engine& on, ads::RewardOutcome outcome) {
        threads_.push_back(std::this_thread::get_id());
        GrantRewardOutcome(on, outcome);
      };
    });
    // Every pop-up starts inactive, so one that is active later was switched on by the code under
    // test.
    engine.RegisterScene("MainMenu", [](engine::Engine& built) {
      auto& menu = built.CreateObject("MainMenuUI").AddComponent<MainMenuUI>();
      for (const auto& [name, field] : PopUps()) {
        engine::Object& popUp = built.CreateObject(name);
        popUp.SetActive(false);
        menu.*field = popUp;
      }
      built.CreateObject("DeductionMoney").AddComponent<DeductionMoney>();
    });
    // This scene has no MainMenuUI, which lets a test leave the menu while an advert is still up.
    engine.RegisterScene("LevelSelection", [](engine::Engine& built) { built.CreateObject("x"); });
    // The order matters: "Splash" creates the manager and gives it two frames to load an advert,
    // and only then is the menu loaded. The tests go on using that manager from the menu, so it
    // has to survive the scene change.
    engine.LoadScene("Splash");
    run_.Frames(2);  // the manager starts and its first rewarded ad loads
    engine.LoadScene("MainMenu");
    run_.Frames(1);
  }

  GoogleAllAds& Ads() { return *GoogleAllAds::Instance; }
  engine::KeyValueStore& Store() { return run_.Store(); }

  /// The pop-up of the menu that is showing, or "none" (several: the first).
  std::string PopUpShown() {
    // Needs a loaded menu, because the instance is dereferenced without a check. Tests that have
    // moved to another scene look at the store or at their own notice instead.
    for (const auto& [name, field] : PopUps()) {
      if ((MainMenuUI::instance.Get()->*field)->ActiveSelf()) {
        return name;
      }
    }
    return "none";
  }

  // Searches the root objects for a rewarded house ad. One already queued for destruction is
  // skipped, so an advert that was just closed does not count as showing while its object still
  // exists. Returns null when there is none.
  engine::HouseAd* ShownAd() {
    for (engine::Object* root : run_.Engine().RootObjects()) {
      auto* ad = root->GetComponent<engine::HouseAd>();
      if (ad && ad->kind == "Rewarded" && !root->IsDestroyQueued()) {
        return ad;
      }
    }
    return nullptr;
  }

  /// Lets the shown advert play for `seconds`, then closes it and lets its events arrive.
  void WatchAndClose(double seconds) {
    run_.Seconds(seconds);
    // A failed ASSERT leaves only this helper, which keeps the null advert from being closed; the
    // calling test carries on with its own checks.
    ASSERT_NE(ShownAd(), nullptr);
    ShownAd()->Close();
    run_.Frames(3);
  }

  game::test::GameTestEngine run_;
  std::vector<std::thread::id> threads_;
};

// One kind of request: the method that makes it, the store key that marks it as pending, the store
// key that holds the player's stock, the amount added to that stock and the pop-up that announces
// it.
struct RequestCase {
  const char* name;
  void (DeductionMoney::*request)();
  const char* flag;
  const char* stock;
  std::int32_t granted;
  const char* popUp;
};

// GoogleTest finds this overload by argument lookup and prints the case's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const RequestCase& c, std::ostream* out) { *out << c.name; }

class EarnedReward : public RewardGrantTest, public testing::WithParamInterface<RequestCase> {};

TEST_P(EarnedReward, GrantsWhatWasAskedForOnceClearsTheFlagAndShowsItsPopUp) {
  const RequestCase& c = GetParam();
  // Starting from 7 instead of 0 shows that the reward is added to the stock and does not replace
  // it: coins go from 7 to 1007, health and grenades from 7 to 8.
  Store().SetInt(c.stock, 7);
  (DeductionMoney::instance.Get()->*c.request)();
  Ads().ShowRewardedAdPlz();
  run_.Frames(1);
  ASSERT_NE(ShownAd(), nullptr);
  // The pending flag has to stay at 1 while the advert plays, since it is what tells the grant
  // which reward was asked for.
  EXPECT_EQ(Store().GetInt(c.flag), 1) << "cleared before the reward";

  WatchAndClose(kCountdown + 0.5);
  EXPECT_EQ(Store().GetInt(c.stock), 7 + c.granted);
  EXPECT_EQ(Store().GetInt(c.flag), 0);
  EXPECT_TRUE(Store().HasKey(c.flag)) << "the flag is cleared by storing 0";
  EXPECT_EQ(PopUpShown(), c.popUp);
  // Exactly one outcome may arrive. The ASSERT also guards the access to element 0 on the next
  // line.
  ASSERT_EQ(threads_.size(), 1u);
  EXPECT_EQ(threads_[0], std::this_thread::get_id()) << "granted off the main thread";

  // Ten more seconds leave room for a late or repeated outcome, which would raise the stock a
  // second time.
  run_.Seconds(10);
  EXPECT_EQ(Store().GetInt(c.stock), 7 + c.granted) << "granted twice";
}

INSTANTIATE_TEST_SUITE_P(
    Requests, EarnedReward,
    testing::Values(RequestCase{"Coins", &DeductionMoney::WatchAddforCoin, keys::kWatchaddCoin,
                                keys::kScore, 1000, "ThousandCoinsGets"},
                    RequestCase{"Health", &DeductionMoney::WatchAddforHealth, keys::kWatchaddHealth,
                                keys::kGiveHealth, 1, "OneHealthGets"},
                    RequestCase{"Grenade", &DeductionMoney::WatchAddforGrendae,
                                keys::kWatchaddGrenade, keys::kGrenade, 1, "OneGrenadeGets"}),
    [](const testing::TestParamInfo<RequestCase>& info) { return info.param.name; });

TEST_F(RewardGrantTest, AnAdvertClosedBeforeItsRewardGrantsNothing) {
  DeductionMoney::instance->WatchAddforCoin();
  Ads().ShowRewardedAdPlz();
  // Closes after 4.0 of the 5 seconds. The request is still used up: its flag returns to 0, and
  // the player sees the same notice as when no advert is available.
  WatchAndClose(kCountdown - 1.0);
  EXPECT_EQ(Store().GetInt(keys::kScore), 0);
  EXPECT_EQ(Store().GetInt(keys::kWatchaddCoin), 0);
  EXPECT_EQ(PopUpShown(), "ADSNotAvailable");
}

TEST_F(RewardGrantTest, NoAdvertLoadedGrantsNothingAndSaysSo) {
  DeductionMoney::instance->WatchAddforHealth();
  Ads().ShowRewardedAdPlz();
  WatchAndClose(kCountdown + 0.5);
  ASSERT_EQ(Store().GetInt(keys::kGiveHealth), 1);

  // The watched ad was the only one: the next request finds none loaded and starts a load.
  DeductionMoney::instance->WatchAddforGrendae();
  Ads().ShowRewardedAdPlz();
  // Checked without running a frame, so the notice has to appear within the call itself. It is
  // found even if the health pop-up is still open, because it comes first in the list.
  EXPECT_EQ(PopUpShown(), "ADSNotAvailable");
  EXPECT_EQ(Store().GetInt(keys::kWatchaddGrenade), 0);
  // Two frames let the new advert finish loading. It must not open by itself for the request that
  // has already failed.
  run_.Frames(2);
  EXPECT_EQ(ShownAd(), nullptr);
  EXPECT_EQ(Store().GetInt(keys::kGrenade), 0);

  // A request that came to nothing is not granted by the next advert watched.
  DeductionMoney::instance->WatchAddforCoin();
  Ads().ShowRewardedAdPlz();
  WatchAndClose(kCountdown + 0.5);
  EXPECT_EQ(Store().GetInt(keys::kScore), 1000);
  EXPECT_EQ(Store().GetInt(keys::kGrenade), 0);
}

TEST_F(RewardGrantTest, OfflineNothingIsShownAndTheNoInternetNoticeShows) {
  // The fixture has already loaded an advert, so it is the missing connection and not an empty
  // slot that has to refuse the request here.
  run_.Engine().Get<engine::Network>().SetOverride(engine::Reachability::NotReachable);
  DeductionMoney::instance->WatchAddforCoin();
  EXPECT_FALSE(Ads().CanShowRewardedAd());
  Ads().ShowRewardedAdPlz();
  run_.Frames(1);
  EXPECT_EQ(ShownAd(), nullptr);
  EXPECT_EQ(PopUpShown(), "InternetNotConnected");
  EXPECT_EQ(Store().GetInt(keys::kWatchaddCoin), 0);
  EXPECT_EQ(Store().GetInt(keys::kScore), 0);
}

TEST_F(RewardGrantTest, ARewardEarnedAfterThePlayerLeftTheMenuIsStillGrantedOnce) {
  DeductionMoney::instance->WatchAddforCoin();
  Ads().ShowRewardedAdPlz();
  run_.Frames(1);
  run_.Engine().LoadScene("LevelSelection");
  run_.Frames(1);
  // Confirms that the menu is really gone, so the grant that follows has to work from the stored
  // flag without any pop-up to show.
  ASSERT_FALSE(MainMenuUI::instance);
  WatchAndClose(kCountdown + 0.5);
  EXPECT_EQ(Store().GetInt(keys::kScore), 1000);
  EXPECT_EQ(Store().GetInt(keys::kWatchaddCoin), 0);
  run_.Seconds(2);
  EXPECT_EQ(Store().GetInt(keys::kScore), 1000);
}

TEST_F(RewardGrantTest, ASecondRequestWhileTheAdvertIsUpDoesNotTakeItsRewardAway) {
  DeductionMoney::instance->WatchAddforCoin();
  Ads().ShowRewardedAdPlz();
  run_.Frames(1);
  // Both calls arrive while the first advert is still up. The score must end at 1000: 0 would mean
  // the reward was lost, 2000 that it was granted twice.
  Ads().ShowRewardedAdPlz();
  Ads().RequestRewardedVideo();
  WatchAndClose(kCountdown + 0.5);
  EXPECT_EQ(Store().GetInt(keys::kScore), 1000);
}

// In play the level skip's advert completes the level as won.
TEST_F(RewardGrantTest, AWatchedSkipAdvertWinsTheLevelInPlay) {
  // A small stand-alone play scene, with just the manager and its notice, is enough for the skip.
  // The notice starts hidden so that a later change can be seen.
  run_.Engine().RegisterScene("GamePlay", [](engine::Engine& built) {
    auto& manager = built.CreateObject("GameManager").AddComponent<game::GameManager>();
    engine::Object& notice = built.CreateObject("AdsNotAvailable");
    notice.SetActive(false);
    manager.AdsNotAvailable = notice;
  });
  run_.Engine().LoadScene("GamePlay");
  run_.Frames(1);
  game::GameManager& play = *game::GameManager::instance;
  play.LevelSkip();
  // LevelSkip stores the request, and the advert is opened by the separate call below, so at this
  // point the flag is set and nothing has been won.
  EXPECT_EQ(Store().GetInt(keys::kSkipLevel), 1);
  EXPECT_FALSE(play.AdsNotAvailable->ActiveSelf());
  Ads().ShowRewardedAdPlz();
  WatchAndClose(kCountdown + 0.5);
  EXPECT_TRUE(play.isCompleted);
  EXPECT_EQ(Store().GetInt(keys::kSkipLevel), 0);
  EXPECT_FALSE(play.AdsNotAvailable->ActiveSelf());

  // The next skip finds no advert loaded yet: the notice, and nothing won.
  play.isCompleted = false;
  // The completed mark was reset by hand just before this, so the last check can tell a second win
  // from the first one.
  play.LevelSkip();
  Ads().ShowRewardedAdPlz();
  EXPECT_TRUE(play.AdsNotAvailable->ActiveSelf());
  EXPECT_EQ(Store().GetInt(keys::kSkipLevel), 0);
  run_.Frames(2);
  EXPECT_FALSE(play.isCompleted);
}

}  // namespace
}  // namespace menus
