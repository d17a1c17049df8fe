#pragma once
/// The game's one advertisement manager: lives on an object that survives scene changes, starts
/// the ads SDK once and keeps one interstitial, one rewarded ad and one banner. A show request
/// shows a loaded ad, or else starts loading one for a later request.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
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

/// How a rewarded advert the player asked for ended.
enum class RewardOutcome : std::uint8_t {
  Earned,        ///< watched to the end: the reward is due
  NotAvailable,  ///< none loaded, the show failed, or the player closed it before the reward
  NoInternet,    ///< the device is offline; nothing was shown
};

/// Hears every outcome on the main thread, once per request of ShowRewardedAdPlz.
using RewardOutcomeHandler = std::function<void(engine::Engine& engine, RewardOutcome outcome)>;

class GoogleAllAds : public engine::Behaviour<GoogleAllAds> {
 public:
  /// The live manager; screens call it through this slot and skip their request when empty.
  static inline engine::Ref<GoogleAllAds> Instance;

  /// Ad units served, in the SDK's "<publisher>/<10 digits>" form; the scene sets them from the
  /// game's ad settings.
  std::string interstitialAdUnitId;
  std::string rewardedAdUnitId;
  std::string bannerAdUnitId;
  /// Least seconds of unscaled time from one interstitial shown to the next, >= 0.
  float interstitialMinimumSeconds = 90.0f;
  /// Grants earned rewards and tells the player about the others; the game sets it. The manager
  /// outlives every scene, so a reward earned while the player changes scene is still heard.
  RewardOutcomeHandler onRewardOutcome;

  GoogleAllAds();
  /// A copy serves the same ad units but holds no ads of its own yet.
  GoogleAllAds(const GoogleAllAds& other);
  ~GoogleAllAds() override;

  static void Describe(engine::TypeBuilder<GoogleAllAds>& type);

  void Awake() override;
  void Start() override;

  /// Shows the loaded interstitial, or else starts loading one (nothing is shown then). Within
  /// interstitialMinimumSeconds of the last one shown, or while a full-screen ad is up, it only
  /// keeps one loaded.
  void InterstitialAdPlz();
  /// Shows the loaded rewarded ad, or else starts loading one. Offline nothing is shown. Every
  /// request ends in one outcome for onRewardOutcome, except while a rewarded ad is on screen:
  /// then the request is ignored.
  void ShowRewardedAdPlz();
  /// True when ShowRewardedAdPlz would show an ad now: online, one loaded, none on screen.
  bool CanShowRewardedAd() const;
  /// A full-screen ad (interstitial or rewarded) covers the screen: from the show request until
  /// the ad closed or failed to show.
  bool FullScreenAdShown() const { return interstitialShown_ || rewardedShown_; }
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
  // raised them. They write the log and settle the outcome of the ad on screen.
  void HandleRewardedAdLoaded(const engine::AdSender& sender, const engine::AdEventArgs& args);
  void HandleRewardedAdFailedToLoad(const engine::AdSender& sender, const engine::AdError& error);
  void HandleRewardedAdOpening(const engine::AdSender& sender, const engine::AdEventArgs& args);
  void HandleRewardedAdFailedToShow(const engine::AdSender& sender, const engine::AdError& error);
  void HandleRewardedAdClosed(const engine::AdSender& sender, const engine::AdEventArgs& args);
  void HandleUserEarnedReward(const engine::AdSender& sender, const engine::Reward& reward);
  // The interstitial's events, on the main thread: the screen is free again.
  void HandleInterstitialClosed(const engine::AdSender& sender, const engine::AdEventArgs& args);
  void HandleInterstitialFailedToShow(const engine::AdSender& sender, const engine::AdError& error);

 private:
  /// The engine's ads SDK, or null (warned about once per manager).
  engine::AdsSdk* Sdk();
  bool IsOnline() const;
  /// Tells onRewardOutcome once about the ad on screen, if any is owed an outcome.
  void SettleShownAd(RewardOutcome outcome);
  void Report(RewardOutcome outcome);

  std::unique_ptr<engine::BannerView> bannerView;
  std::unique_ptr<engine::InterstitialAd> interstitial;
  std::unique_ptr<engine::RewardedAd> rewardedAd;
  /// The rewarded ad on screen once a new one replaced it, kept until it closes so that its
  /// events still arrive.
  std::unique_ptr<engine::RewardedAd> shownRewardedAd_;
  bool outcomeOwed_ = false;
  bool interstitialShown_ = false;
  bool rewardedShown_ = false;
  /// Unscaled time of the last interstitial shown, if any.
  std::optional<double> lastInterstitialAt_;
  bool warnedNoSdk_ = false;
};

}  // namespace ads
