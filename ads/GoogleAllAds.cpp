#include "ads/GoogleAllAds.h"

#include "engine/ads/AdKind.h"
#include "engine/ads/AdRequest.h"
#include "engine/ads/AdsSdk.h"
#include "engine/ads/BannerView.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/RewardedAd.h"
#include "engine/core/Engine.h"
#include "engine/services/Network.h"

namespace ads {
namespace {

using engine::AdSender;

// The SDK raises ad events on its own thread; the engine log may only be written on the main
// thread, so each handler is carried there. A manager destroyed meanwhile hears nothing.
template <class Args>
engine::AdHandler<Args> OnMainThread(const engine::AdsSdk& sdk, GoogleAllAds& manager,
                                     void (GoogleAllAds::*handler)(const AdSender&, const Args&)) {
  return sdk.OnMainThread<Args>([self = engine::Ref<GoogleAllAds>(manager), handler](
                                    const AdSender& sender, const Args& args) {
    if (GoogleAllAds* live = self.Get()) {
      (live->*handler)(sender, args);
    }
  });
}

}  // namespace

GoogleAllAds::GoogleAllAds() = default;

GoogleAllAds::GoogleAllAds(const GoogleAllAds& other)
    : Behaviour(other),
      interstitialAdUnitId(other.interstitialAdUnitId),
      rewardedAdUnitId(other.rewardedAdUnitId),
      bannerAdUnitId(other.bannerAdUnitId),
      interstitialMinimumSeconds(other.interstitialMinimumSeconds),
      onRewardOutcome(other.onRewardOutcome) {}

GoogleAllAds::~GoogleAllAds() = default;

void GoogleAllAds::Describe(engine::TypeBuilder<GoogleAllAds>& type) {
  type.Name("GoogleAllAds")
      .Field("interstitialAdUnitId", &GoogleAllAds::interstitialAdUnitId)
      .Field("rewardedAdUnitId", &GoogleAllAds::rewardedAdUnitId)
      .Field("bannerAdUnitId", &GoogleAllAds::bannerAdUnitId)
      .Field("interstitialMinimumSeconds", &GoogleAllAds::interstitialMinimumSeconds)
      .Operation("InterstitialAdPlz", &GoogleAllAds::InterstitialAdPlz)
      .Operation("ShowRewardedAdPlz", &GoogleAllAds::ShowRewardedAdPlz)
      .Operation("ShowBannerAdPlz", &GoogleAllAds::ShowBannerAdPlz)
      .Operation("HideBanner", &GoogleAllAds::HideBanner)
      .Operation("RequestInterstitial", &GoogleAllAds::RequestInterstitial)
      .Operation("RequestRewardedVideo", &GoogleAllAds::RequestRewardedVideo)
      .Operation("RequestBanner", &GoogleAllAds::RequestBanner);
}

void GoogleAllAds::Awake() {
  GetObject().MarkPersistent();
  if (GetObject().ActiveInHierarchy()) {
    Instance = this;
  }
}

void GoogleAllAds::Start() {
  engine::AdsSdk* sdk = Sdk();
  if (!sdk) {
    return;
  }
  // Nothing waits for the SDK to be ready: ads may be created and loaded before that.
  sdk->Initialize([] {});
  RequestRewardedVideo();
  RequestInterstitial();
}

engine::AdsSdk* GoogleAllAds::Sdk() {
  engine::AdsSdk* sdk = GetEngine().Find<engine::AdsSdk>();
  if (!sdk && !warnedNoSdk_) {
    warnedNoSdk_ = true;
    GetEngine().GetLog().Warning("GoogleAllAds: the engine has no ads SDK; no ads are served");
  }
  return sdk;
}

void GoogleAllAds::InterstitialAdPlz() {
  if (!interstitial || !interstitial->IsLoaded()) {
    RequestInterstitial();
    return;
  }
  const double now = GetEngine().Time().UnscaledNow();
  const bool tooSoon =
      lastInterstitialAt_ && now - *lastInterstitialAt_ < interstitialMinimumSeconds;
  if (tooSoon || FullScreenAdShown()) {
    return;
  }
  lastInterstitialAt_ = now;
  interstitialShown_ = true;
  interstitial->Show();
}

bool GoogleAllAds::IsOnline() const {
  const auto* network = GetEngine().Find<engine::Network>();
  return !network || network->InternetReachability() != engine::Reachability::NotReachable;
}

bool GoogleAllAds::CanShowRewardedAd() const {
  return !outcomeOwed_ && IsOnline() && rewardedAd && rewardedAd->IsLoaded();
}

void GoogleAllAds::ShowRewardedAdPlz() {
  // The player cannot reach another offer while an ad covers the screen; a second request
  // must not take the first ad's reward away.
  if (outcomeOwed_) {
    return;
  }
  if (!IsOnline()) {
    Report(RewardOutcome::NoInternet);
    return;
  }
  if (rewardedAd && rewardedAd->IsLoaded()) {
    outcomeOwed_ = true;
    rewardedShown_ = true;
    rewardedAd->Show();
  } else {
    RequestRewardedVideo();
    Report(RewardOutcome::NotAvailable);
  }
}

void GoogleAllAds::Report(RewardOutcome outcome) {
  if (onRewardOutcome) {
    onRewardOutcome(GetEngine(), outcome);
  }
}

void GoogleAllAds::SettleShownAd(RewardOutcome outcome) {
  if (!outcomeOwed_) {
    return;
  }
  outcomeOwed_ = false;
  Report(outcome);
}

void GoogleAllAds::ShowBannerAdPlz() { RequestBanner(); }

void GoogleAllAds::HideBanner() {
  if (bannerView) {
    bannerView->Destroy();
  }
}

void GoogleAllAds::RequestInterstitial() {
  engine::AdsSdk* sdk = Sdk();
  if (!sdk) {
    return;
  }
  // The interstitial replaced here leaves the screen with it.
  interstitialShown_ = false;
  interstitial = std::make_unique<engine::InterstitialAd>(*sdk, interstitialAdUnitId);
  interstitial->OnAdFailedToShow(
      OnMainThread(*sdk, *this, &GoogleAllAds::HandleInterstitialFailedToShow));
  interstitial->OnAdClosed(OnMainThread(*sdk, *this, &GoogleAllAds::HandleInterstitialClosed));
  interstitial->LoadAd(engine::AdRequest::Default());
}

void GoogleAllAds::RequestRewardedVideo() {
  engine::AdsSdk* sdk = Sdk();
  if (!sdk) {
    return;
  }
  if (outcomeOwed_ && !shownRewardedAd_) {
    // Still on screen: it goes once it closed, so its reward is not lost.
    shownRewardedAd_ = std::move(rewardedAd);
  }
  rewardedAd = std::make_unique<engine::RewardedAd>(*sdk, rewardedAdUnitId);
  rewardedAd->OnAdLoaded(OnMainThread(*sdk, *this, &GoogleAllAds::HandleRewardedAdLoaded));
  rewardedAd->OnAdFailedToLoad(
      OnMainThread(*sdk, *this, &GoogleAllAds::HandleRewardedAdFailedToLoad));
  rewardedAd->OnAdOpening(OnMainThread(*sdk, *this, &GoogleAllAds::HandleRewardedAdOpening));
  rewardedAd->OnAdFailedToShow(
      OnMainThread(*sdk, *this, &GoogleAllAds::HandleRewardedAdFailedToShow));
  rewardedAd->OnUserEarnedReward(OnMainThread(*sdk, *this, &GoogleAllAds::HandleUserEarnedReward));
  rewardedAd->OnAdClosed(OnMainThread(*sdk, *this, &GoogleAllAds::HandleRewardedAdClosed));
  rewardedAd->LoadAd(engine::AdRequest::Default());
}

void GoogleAllAds::RequestBanner() {
  engine::AdsSdk* sdk = Sdk();
  if (!sdk) {
    return;
  }
  // The banner replaced here leaves the screen with it: left up, nothing could hide it any more.
  bannerView = std::make_unique<engine::BannerView>(*sdk, bannerAdUnitId, engine::kBannerSize,
                                                    engine::AdPosition::Bottom);
  bannerView->LoadAd(engine::AdRequest::Default());
}

void GoogleAllAds::HandleRewardedAdLoaded(const AdSender& /*sender*/,
                                          const engine::AdEventArgs& /*args*/) {
  GetEngine().GetLog().Info("HandleRewardedAdLoaded event received");
}

// Load failures stay silent: the next show request simply starts another load.
void GoogleAllAds::HandleRewardedAdFailedToLoad(const AdSender& /*sender*/,
                                                const engine::AdError& /*error*/) {}

void GoogleAllAds::HandleRewardedAdOpening(const AdSender& /*sender*/,
                                           const engine::AdEventArgs& /*args*/) {
  GetEngine().GetLog().Info("HandleRewardedAdOpening event received");
}

void GoogleAllAds::HandleRewardedAdFailedToShow(const AdSender& /*sender*/,
                                                const engine::AdError& error) {
  GetEngine().GetLog().Info("HandleRewardedAdFailedToShow event received with message: " +
                            error.message);
  SettleShownAd(RewardOutcome::NotAvailable);
  rewardedShown_ = false;
  shownRewardedAd_.reset();
}

void GoogleAllAds::HandleRewardedAdClosed(const AdSender& /*sender*/,
                                          const engine::AdEventArgs& /*args*/) {
  GetEngine().GetLog().Info("HandleRewardedAdClosed event received");
  // Closed before the reward: the player gave the reward up.
  SettleShownAd(RewardOutcome::NotAvailable);
  rewardedShown_ = false;
  shownRewardedAd_.reset();
}

void GoogleAllAds::HandleUserEarnedReward(const AdSender& /*sender*/,
                                          const engine::Reward& /*reward*/) {
  GetEngine().GetLog().Info("Ad Completed Successfully");
  SettleShownAd(RewardOutcome::Earned);
}

void GoogleAllAds::HandleInterstitialClosed(const AdSender& /*sender*/,
                                            const engine::AdEventArgs& /*args*/) {
  interstitialShown_ = false;
}

void GoogleAllAds::HandleInterstitialFailedToShow(const AdSender& /*sender*/,
                                                  const engine::AdError& /*error*/) {
  interstitialShown_ = false;
}

}  // namespace ads
