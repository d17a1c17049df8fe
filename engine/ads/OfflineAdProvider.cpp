#include "engine/ads/OfflineAdProvider.h"

#include <utility>

namespace engine {

void OfflineAdProvider::Attach(const AdProviderContext& context) {
  callbacks_ = &context.callbacks;
}

void OfflineAdProvider::Initialize(std::function<void()> ready) {
  callbacks_->Run(std::move(ready));
}

void OfflineAdProvider::Created(const std::shared_ptr<AdSlot>& /*slot*/) {}

void OfflineAdProvider::Load(const std::shared_ptr<AdSlot>& slot, const AdRequest& /*request*/) {
  callbacks_->Run([weak = std::weak_ptr<AdSlot>(slot)] {
    if (const auto target = weak.lock()) {
      target->LoadFailed(kMessage);
    }
  });
}

// Never called: nothing ever loads, and the SDK refuses to show an ad that has not.
void OfflineAdProvider::Show(const std::shared_ptr<AdSlot>& /*slot*/) {}

void OfflineAdProvider::Destroyed(const std::shared_ptr<AdSlot>& /*slot*/) {}

}  // namespace engine
