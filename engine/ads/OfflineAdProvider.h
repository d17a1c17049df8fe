#pragma once
/// Ads as a device without a connection gets them: none. For runs that play the game without
/// advertisements.

#include <optional>

#include "engine/ads/AdProvider.h"

namespace engine {

/// Every load fails (on the callback thread) with kMessage; nothing is ever shown.
class OfflineAdProvider final : public AdProvider {
 public:
  /// The reason every load fails with.
  static constexpr const char* kMessage = "No network connection";

  // AdProvider (see there).
  void Attach(const AdProviderContext& context) override;
  void Initialize(std::function<void()> ready) override;
  void Created(const std::shared_ptr<AdSlot>& slot) override;
  void Load(const std::shared_ptr<AdSlot>& slot, const AdRequest& request) override;
  void Show(const std::shared_ptr<AdSlot>& slot) override;
  void Destroyed(const std::shared_ptr<AdSlot>& slot) override;

 private:
  CallbackThread* callbacks_ = nullptr;
};

}  // namespace engine
