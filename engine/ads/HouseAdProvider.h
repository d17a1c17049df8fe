#pragma once
/// House ads: the game's own promotions, served locally on desktop. No network.

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/ads/AdProvider.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
class RectTransform;
class Text;
}  // namespace engine

namespace engine {

/// Tunables of the house-ad provider.
struct HouseAdSettings {
  /// Real seconds a load takes on the callback thread, >= 0 (negative counts as 0).
  double loadingSeconds = 0.5;
  /// Unscaled seconds a rewarded ad counts down before it grants its reward, >= 0.
  double rewardSeconds = 5.0;
  /// What a watched rewarded ad grants.
  Reward reward{"coins", 1000.0};
};

/// Loads house ads after a real-time delay and shows each as an overlay root object named
/// kObjectName (with a HouseAd marker) that outlives scene loads, as a phone's ad view does, so
/// it is drawn over the loaded scene and takes the touches that land on it. The ad is made of
/// widgets: a card (kCardName) with its title (kTitleName). A full-screen ad darkens the whole
/// screen and stays until the player presses the "X" in the card's corner (kCloseName). A
/// rewarded one counts down HouseAdSettings::rewardSeconds on its label (kCountdownName) and
/// raises the earned reward when the countdown ends; closed earlier, it grants nothing.
class HouseAdProvider final : public AdProvider {
 public:
  /// Name of every overlay object.
  static constexpr std::string_view kObjectName = "HouseAd";
  /// Name of the ad's card and of the title on it.
  static constexpr std::string_view kCardName = "HouseAdCard";
  static constexpr std::string_view kTitleName = "HouseAdTitle";
  /// Name of a full-screen ad's close button, the "X".
  static constexpr std::string_view kCloseName = "HouseAdClose";
  /// Name of a rewarded ad's countdown label.
  static constexpr std::string_view kCountdownName = "HouseAdCountdown";

  /// Negative durations in `settings` count as 0.
  explicit HouseAdProvider(HouseAdSettings settings = {});

  // AdProvider (see there).
  void Attach(const AdProviderContext& context) override;
  void Initialize(std::function<void()> ready) override;
  void Created(const std::shared_ptr<AdSlot>& slot) override;
  void Load(const std::shared_ptr<AdSlot>& slot, const AdRequest& request) override;
  void Show(const std::shared_ptr<AdSlot>& slot) override;
  void Destroyed(const std::shared_ptr<AdSlot>& slot) override;
  void OnFrame() override;

 private:
  struct Overlay {
    std::weak_ptr<AdSlot> slot;
    Ref<Object> object;
    double rewardAt = 0.0;   // unscaled seconds; rewarded ads only
    bool rewardDue = false;  // rewarded and the countdown still running
    Ref<Text> countdown;     // rewarded ads only
  };

  /// What Attach gave, which comes before every other call.
  AdProviderContext& Context();
  void DisplayBanner(const std::weak_ptr<AdSlot>& weak);
  Object& AddOverlay(const std::shared_ptr<AdSlot>& slot);
  void AddBanner(Object& object, RectTransform& rect, bool top);
  /// Covers the screen with the ad and its close button; returns the countdown label of a
  /// rewarded ad, or null.
  Text* AddFullScreenControls(Object& object, RectTransform& rect, bool rewarded);
  void RemoveOverlays(const std::shared_ptr<AdSlot>& slot);
  /// Advances a shown full-screen ad; false once it has closed.
  bool KeepFullScreen(Overlay& overlay, double now);
  void Raise(const std::weak_ptr<AdSlot>& weak, bool earned);

  HouseAdSettings settings_;
  std::optional<AdProviderContext> context_;
  std::vector<Overlay> overlays_;
};

}  // namespace engine
