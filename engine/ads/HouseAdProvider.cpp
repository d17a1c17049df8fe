#include "engine/ads/HouseAdProvider.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>

#include "engine/ads/HouseAd.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {

constexpr std::string_view kFullScreen = "FullScreen";

CallbackThread::Clock::duration RealSeconds(double seconds) {
  return std::chrono::duration_cast<CallbackThread::Clock::duration>(
      std::chrono::duration<double>(std::max(seconds, 0.0)));
}

bool IsOnScreen(const Object* object) { return object && !object->IsDestroyQueued(); }

}  // namespace

HouseAdProvider::HouseAdProvider(HouseAdSettings settings) : settings_(std::move(settings)) {
  settings_.loadingSeconds = std::max(settings_.loadingSeconds, 0.0);
  settings_.showSeconds = std::max(settings_.showSeconds, 0.0);
}

void HouseAdProvider::Attach(const AdProviderContext& context) { context_.emplace(context); }

void HouseAdProvider::Initialize(std::function<void()> ready) {
  context_->callbacks.Run(std::move(ready));
}

void HouseAdProvider::Created(const std::shared_ptr<AdSlot>& /*slot*/) {}

void HouseAdProvider::Load(const std::shared_ptr<AdSlot>& slot, const AdRequest& /*request*/) {
  // `this` is safe in both steps: the callback thread stops, and posted work is dropped,
  // before the provider goes.
  context_->callbacks.Run(
      [this, weak = std::weak_ptr<AdSlot>(slot)] {
        const auto target = weak.lock();
        if (!target) {
          return;
        }
        target->LoadCompleted();
        if (target->Kind() == AdKind::Banner) {
          context_->postToMainThread([this, weak] { DisplayBanner(weak); });
        }
      },
      RealSeconds(settings_.loadingSeconds));
}

void HouseAdProvider::DisplayBanner(const std::weak_ptr<AdSlot>& weak) {
  const auto slot = weak.lock();
  if (!slot || slot->IsDestroyed() || !slot->IsLoaded()) {
    return;
  }
  RemoveOverlays(slot);
  AddOverlay(slot, 0.0);
}

Object& HouseAdProvider::AddOverlay(const std::shared_ptr<AdSlot>& slot, double closeAt) {
  // Like a phone SDK's ad view, the overlay sits above the game's scenes: an interstitial shown
  // just before a scene change stays up over the next scene.
  Object& object = context_->engine.CreateObject(std::string(kObjectName));
  object.MarkPersistent();
  auto& marker = object.AddComponent<HouseAd>();
  marker.kind = std::string(AdKindName(slot->Kind()));
  marker.adUnitId = slot->AdUnitId();
  if (slot->Kind() == AdKind::Banner) {
    marker.placement = std::string(AdPositionName(slot->Position()));
    marker.width = slot->Size().width;
    marker.height = slot->Size().height;
  } else {
    marker.placement = std::string(kFullScreen);
  }
  overlays_.push_back({slot, object, closeAt});
  return object;
}

void HouseAdProvider::Show(const std::shared_ptr<AdSlot>& slot) {
  if (slot->Kind() == AdKind::Banner) {
    return;
  }
  RemoveOverlays(slot);
  AddOverlay(slot, context_->engine.Time().UnscaledNow() + settings_.showSeconds);
  context_->callbacks.Run([weak = std::weak_ptr<AdSlot>(slot)] {
    if (const auto target = weak.lock()) {
      target->Opening();
    }
  });
}

void HouseAdProvider::CloseFullScreen(const std::weak_ptr<AdSlot>& weak) {
  context_->callbacks.Run([weak, reward = settings_.reward] {
    const auto target = weak.lock();
    if (!target) {
      return;
    }
    if (target->Kind() == AdKind::Rewarded) {
      target->RewardEarned(reward);
    }
    target->Closed();
  });
}

void HouseAdProvider::Destroyed(const std::shared_ptr<AdSlot>& slot) { RemoveOverlays(slot); }

void HouseAdProvider::RemoveOverlays(const std::shared_ptr<AdSlot>& slot) {
  std::erase_if(overlays_, [&](const Overlay& overlay) {
    if (overlay.slot.lock() != slot) {
      return false;
    }
    if (Object* object = overlay.object.Get(); IsOnScreen(object)) {
      context_->engine.Destroy(*object);
    }
    return true;
  });
}

void HouseAdProvider::OnFrame() {
  const double now = context_->engine.Time().UnscaledNow();
  std::erase_if(overlays_, [&](const Overlay& overlay) {
    Object* object = overlay.object.Get();
    const bool shown = IsOnScreen(object);
    const auto slot = overlay.slot.lock();
    if (!slot) {
      if (shown) {
        context_->engine.Destroy(*object);
      }
      return true;
    }
    if (slot->Kind() == AdKind::Banner) {
      // Something other than the ad removed the banner; the game reloads it when it wants one.
      return !shown;
    }
    // A full-screen ad also ends when something else removed it: the game must still hear
    // that it closed.
    const HouseAd* marker = shown ? object->GetComponent<HouseAd>() : nullptr;
    if (shown && now < overlay.closeAt && !(marker && marker->closeRequested)) {
      return false;
    }
    if (shown) {
      context_->engine.Destroy(*object);
    }
    CloseFullScreen(overlay.slot);
    return true;
  });
}

}  // namespace engine
