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
}

namespace engine {

/// Tunables of the house-ad provider.
struct HouseAdSettings {
  /// Real seconds a load takes on the callback thread, >= 0 (negative counts as 0).
  double loadingSeconds = 0.5;
  /// Unscaled seconds a full-screen ad stays up before it closes itself, >= 0.
  double showSeconds = 5.0;
  /// What a watched rewarded ad grants.
  Reward reward{"coins", 1000.0};
};

/// Loads house ads after a real-time delay and shows each as an overlay root object named
/// kObjectName (with a HouseAd marker) that outlives scene loads, as a phone's ad view does. A
/// full-screen ad closes after HouseAdSettings::showSeconds or when its marker is closed; a
/// rewarded one raises the earned reward before closed.
class HouseAdProvider final : public AdProvider {
 public:
  /// Name of every overlay object.
  static constexpr std::string_view kObjectName = "HouseAd";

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
    double closeAt = 0.0;  // unscaled seconds; full-screen ads only
  };

  void DisplayBanner(const std::weak_ptr<AdSlot>& weak);
  Object& AddOverlay(const std::shared_ptr<AdSlot>& slot, double closeAt);
  void RemoveOverlays(const std::shared_ptr<AdSlot>& slot);
  void CloseFullScreen(const std::weak_ptr<AdSlot>& weak);

  HouseAdSettings settings_;
  std::optional<AdProviderContext> context_;
  std::vector<Overlay> overlays_;
};

}  // namespace engine
