/*
 * Forwards the module's calls to a shared AdsCore, which ad objects can reference weakly.
 */
#include "engine/ads/AdsSdk.h"

namespace engine {

AdsSdk::AdsSdk(Engine& engine, std::unique_ptr<AdProvider> provider)
    : core_(std::make_shared<detail::AdsCore>(engine, std::move(provider))) {
  // Kept out of the core's constructor, where weak_from_this is still empty and posted work would
  // be dropped.
  core_->Attach();
}

AdsSdk::~AdsSdk() {
  // Joined before the last reference goes, so the core never dies on its own thread.
  core_->Shutdown();
}

void AdsSdk::Initialize(std::function<void()> onComplete) {
  core_->Initialize(std::move(onComplete));
}

bool AdsSdk::IsInitialized() const { return core_->IsInitialized(); }

void AdsSdk::PostToMainThread(std::function<void()> work) const {
  core_->PostToMainThread(std::move(work));
}

void AdsSdk::WaitForCallbacks() { core_->Callbacks().Flush(); }

bool AdsSdk::IsCallbackThread() const { return core_->Callbacks().IsCurrent(); }

AdProvider& AdsSdk::Provider() const { return core_->Provider(); }

// The phase needs no check, as Phases asks for Input alone.
void AdsSdk::RunPhase(Phase, const GameTime&) { core_->OnFrame(); }

void AdsSdk::OnQuit() { core_->Shutdown(); }

}  // namespace engine
