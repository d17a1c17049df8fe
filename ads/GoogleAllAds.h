#pragma once
/// The game's one advertisement manager: lives on an object that survives scene changes, starts
/// the ads SDK once and keeps one interstitial, one rewarded ad and one banner. A show request
/// shows a loaded ad, or else starts loading one for a later request.

#include <memory>
#include <string>

#include "engine/ads/AdEvents.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AdsSdk;
class BannerView;
class InterstitialAd;
class RewardedAd;
}  // namespace engine

namespace ads {

class GoogleAllAds : public engine::Behaviour<GoogleAllAds> {
 public:
  /// The live manager; screens call it through this slot and skip their request when empty.
  static inline engine::Ref<GoogleAllAds> Instance;

  /// Ad units served, in the SDK's "<publisher>/<10 digits>" form; the scene sets them from the
  /// game's ad settings.
  std::string interstitialAdUnitId;
  std::string rewardedAdUnitId;
  std::string bannerAdUnitId;

  GoogleAllAds();
  /// A copy serves the same ad units but holds no ads of its own yet.
  GoogleAllAds(const GoogleAllAds& other);
  ~GoogleAllAds() override;

  static void Describe(engine::TypeBuilder<GoogleAllAds>& type);

  void Awake() override;
  void Start() override;

  /// Shows the loaded interstitial, or else starts loading one (nothing is shown then).
  void InterstitialAdPlz();
  /// Shows the loaded rewarded ad, or else starts loading one.
  void ShowRewardedAdPlz();
  /// Same as RequestBanner.
  void ShowBannerAdPlz();
  /// Removes the current banner from the screen; nothing to do before the first banner.
  void HideBanner();
  /// Replaces the interstitial with a new one and starts loading it.
  void RequestInterstitial();
  /// Replaces the rewarded ad with a new one, listens to its events and starts loading it.
  void RequestRewardedVideo();
  /// Replaces the banner with a new one at the bottom edge; it shows once loaded.
  void RequestBanner();

  // The rewarded ad's events, heard on the main thread at the start of the frame after the SDK
  // raised them. They only write the log: an earned reward grants nothing here.
  void HandleRewardedAdLoaded(const engine::AdSender& sender, const engine::AdEventArgs& args);
  void HandleRewardedAdFailedToLoad(const engine::AdSender& sender, const engine::AdError& error);
  void HandleRewardedAdOpening(const engine::AdSender& sender, const engine::AdEventArgs& args);
  void HandleRewardedAdFailedToShow(const engine::AdSender& sender, const engine::AdError& error);
  void HandleRewardedAdClosed(const engine::AdSender& sender, const engine::AdEventArgs& args);
  void HandleUserEarnedReward(const engine::AdSender& sender, const engine::Reward& reward);

 private:
  /// The engine's ads SDK, or null (warned about once per manager).
  engine::AdsSdk* Sdk();

  std::unique_ptr<engine::BannerView> bannerView;
  std::unique_ptr<engine::InterstitialAd> interstitial;
  std::unique_ptr<engine::RewardedAd> rewardedAd;
  bool warnedNoSdk_ = false;
};

}  // namespace ads
