/*
 * Stands between the game's ad objects and the provider: it validates new ads, filters calls by
 * slot state and passes the rest on. Load and Show run on the main thread, and their outcome
 * arrives later as a slot event on the callback thread, even for failures found here. Slots with
 * an invalid reason are never passed to the provider. After Shutdown the provider gets no further
 * calls from here.
 */
#include "engine/ads/AdsCore.h"

#include <utility>

#include "engine/ads/AdUnitId.h"
#include "engine/core/Assert.h"
#include "engine/core/Engine.h"

namespace engine::detail {
namespace {

constexpr const char* kNotLoaded = "The ad is not loaded yet.";

std::string SizeError(AdKind kind, AdSize size) {
  // Full-screen ads skip the check because their size is {0, 0}; a 320x0 banner is refused.
  if (kind != AdKind::Banner || (size.width > 0 && size.height > 0)) {
    return {};
  }
  return "the banner size must be positive, found " + std::to_string(size.width) + "x" +
         std::to_string(size.height);
}

}  // namespace

AdsCore::AdsCore(Engine& engine, std::unique_ptr<AdProvider> provider)
    : engine_(engine), provider_(std::move(provider)) {
  TG_ASSERT(provider_ != nullptr, "the ads SDK needs a provider");
}

// Joins the callback thread before any member is destroyed, since its tasks may still use them.
AdsCore::~AdsCore() { Shutdown(); }

void AdsCore::Attach() {
  provider_->Attach(AdProviderContext{engine_, callbacks_, [this](std::function<void()> work) {
                                        PostToMainThread(std::move(work));
                                      }});
}

void AdsCore::AssertMainThread() const {
  TG_ASSERT(!callbacks_.IsCurrent(), "ads are driven from the main thread, not from handlers");
}

// The queued work holds only a weak reference, so it does not keep the core alive.
void AdsCore::PostToMainThread(std::function<void()> work) {
  // Checked on the main thread, where the core is destroyed, so the answer cannot go stale.
  engine_.Post([alive = weak_from_this(), work = std::move(work)] {
    if (!alive.expired()) {
      work();
    }
  });
}

void AdsCore::Initialize(std::function<void()> onComplete) {
  AssertMainThread();
  if (shutDown_) {
    return;
  }
  provider_->Initialize([this, onComplete = std::move(onComplete)] {
    // Set first, so IsInitialized is already true inside onComplete.
    initialized_ = true;
    if (onComplete) {
      onComplete();
    }
  });
}

std::shared_ptr<AdSlot> AdsCore::CreateSlot(AdKind kind, std::string adUnitId, AdSize size,
                                            AdPosition position) {
  AssertMainThread();
  std::string reason = AdUnitIdError(adUnitId);
  if (reason.empty()) {
    reason = SizeError(kind, size);
  }
  if (!reason.empty()) {
    engine_.GetLog().Error("Ads: " + std::string(AdKindName(kind)) + " ad " +
                           QuoteForLog(adUnitId) + " cannot load: " + reason);
  }
  // The slot warns from the callback thread, where the engine log must not be touched.
  Engine& engine = engine_;
  // The core is locked only inside the posted work, so the callback thread never holds its last
  // reference, whose release would make the thread join itself.
  AdWarning warn = [&engine, alive = weak_from_this()](std::string text) {
    engine.Post([alive, text = std::move(text)] {
      if (const auto core = alive.lock()) {
        core->GetEngine().GetLog().Warning(text);
      }
    });
  };
  // Read before reason is moved into the slot.
  const bool valid = reason.empty();
  auto slot = std::make_shared<AdSlot>(kind, std::move(adUnitId), std::move(reason), size, position,
                                       std::move(warn));
  if (valid && !shutDown_) {
    provider_->Created(slot);
  }
  return slot;
}

void AdsCore::Load(const std::shared_ptr<AdSlot>& slot, const AdRequest& request) {
  AssertMainThread();
  // BeginLoad comes last because it marks the slot as loading; an earlier refusal must leave the
  // slot unchanged.
  if (shutDown_ || slot->IsDestroyed() || !slot->BeginLoad()) {
    return;
  }
  if (!slot->InvalidReason().empty()) {
    // Failed like any other load: later, on the callback thread.
    callbacks_.Run([weak = std::weak_ptr<AdSlot>(slot)] {
      if (const auto target = weak.lock()) {
        target->LoadFailed(target->InvalidReason());
      }
    });
    return;
  }
  provider_->Load(slot, request);
}

void AdsCore::Show(const std::shared_ptr<AdSlot>& slot) {
  AssertMainThread();
  if (shutDown_ || slot->IsDestroyed()) {
    return;
  }
  // Taking the ad uses it up: a second Show without a new load ends in ShowFailed.
  if (!slot->TakeLoaded()) {
    callbacks_.Run([weak = std::weak_ptr<AdSlot>(slot)] {
      if (const auto target = weak.lock()) {
        target->ShowFailed(kNotLoaded);
      }
    });
    return;
  }
  provider_->Show(slot);
}

void AdsCore::Destroy(const std::shared_ptr<AdSlot>& slot) {
  AssertMainThread();
  // Silenced first, so no handler runs once the provider starts removing the ad.
  slot->MarkDestroyed();
  // While the engine quits its objects are torn down anyway; the provider stays out of it.
  if (!shutDown_ && slot->InvalidReason().empty()) {
    provider_->Destroyed(slot);
  }
}

void AdsCore::OnFrame() {
  if (!shutDown_) {
    provider_->OnFrame();
  }
}

void AdsCore::Shutdown() {
  // Repeated calls are harmless, which matters because OnQuit and both destructors end up here.
  shutDown_ = true;
  callbacks_.Stop();
}

}  // namespace engine::detail
