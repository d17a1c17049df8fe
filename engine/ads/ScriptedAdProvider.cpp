/*
 * Records the calls made on each slot and lets a script decide how loads and shows end. Load
 * either completes at once or parks the slot in a queue for its kind, from which CompleteNextLoad
 * and FailNextLoad take the oldest entry. Slot events run through the callback thread, so Attach
 * has to come first. Slots are held weakly throughout: one that has gone is still taken from its
 * queue but hears nothing.
 */
#include "engine/ads/ScriptedAdProvider.h"

#include <utility>

namespace engine {

std::string_view AdCallActionName(AdCall::Action action) {
  switch (action) {
    case AdCall::Action::Create:
      return "Create";
    case AdCall::Action::Load:
      return "Load";
    case AdCall::Action::Show:
      return "Show";
    case AdCall::Action::Destroy:
      return "Destroy";
  }
  // Reached only by a value outside the enum.
  return "Create";
}

void ScriptedAdProvider::Attach(const AdProviderContext& context) {
  callbacks_ = &context.callbacks;
}

void ScriptedAdProvider::Initialize(std::function<void()> ready) {
  callbacks_->Run(std::move(ready));
}

void ScriptedAdProvider::Record(AdCall::Action action, const AdSlot& slot) {
  calls_.push_back({action, slot.Kind(), slot.AdUnitId()});
}

void ScriptedAdProvider::Created(const std::shared_ptr<AdSlot>& slot) {
  Record(AdCall::Action::Create, *slot);
}

void ScriptedAdProvider::Load(const std::shared_ptr<AdSlot>& slot, const AdRequest& /*request*/) {
  Record(AdCall::Action::Load, *slot);
  if (autoComplete_) {
    callbacks_->Run([weak = std::weak_ptr<AdSlot>(slot)] {
      if (const auto target = weak.lock()) {
        target->LoadCompleted();
      }
    });
    return;
  }
  pending_[Index(slot->Kind())].push_back(slot);
}

std::optional<std::weak_ptr<AdSlot>> ScriptedAdProvider::TakePending(AdKind kind) {
  auto& queue = pending_[Index(kind)];
  if (queue.empty()) {
    return std::nullopt;
  }
  std::weak_ptr<AdSlot> oldest = std::move(queue.front());
  queue.pop_front();
  return oldest;
}

bool ScriptedAdProvider::CompleteNextLoad(AdKind kind) {
  auto weak = TakePending(kind);
  if (!weak) {
    return false;
  }
  callbacks_->Run([weak = std::move(*weak)] {
    if (const auto target = weak.lock()) {
      target->LoadCompleted();
    }
  });
  return true;
}

bool ScriptedAdProvider::FailNextLoad(AdKind kind, std::string message) {
  auto weak = TakePending(kind);
  if (!weak) {
    return false;
  }
  callbacks_->Run([weak = std::move(*weak), message = std::move(message)]() mutable {
    if (const auto target = weak.lock()) {
      target->LoadFailed(std::move(message));
    }
  });
  return true;
}

// Holds one message per kind: arming the same kind twice before a show keeps only the later one.
void ScriptedAdProvider::FailNextShow(AdKind kind, std::string message) {
  showFailures_[Index(kind)] = std::move(message);
}

void ScriptedAdProvider::Show(const std::shared_ptr<AdSlot>& slot) {
  Record(AdCall::Action::Show, *slot);
  // Takes the armed failure and clears it in one step, so the show after this one plays normally.
  std::optional<std::string> failure = std::exchange(showFailures_[Index(slot->Kind())], {});
  // Failure and reward travel inside the task, so a SetReward made after this call affects later
  // shows only.
  callbacks_->Run([weak = std::weak_ptr<AdSlot>(slot), failure = std::move(failure),
                   reward = reward_]() mutable {
    const auto target = weak.lock();
    if (!target) {
      return;
    }
    if (failure) {
      target->ShowFailed(std::move(*failure));
      return;
    }
    // All events come from one task, back to back, so a rewarded show always reports its reward
    // before it closes.
    target->Opening();
    if (target->Kind() == AdKind::Rewarded) {
      target->RewardEarned(reward);
    }
    target->Closed();
  });
}

void ScriptedAdProvider::Destroyed(const std::shared_ptr<AdSlot>& slot) {
  Record(AdCall::Action::Destroy, *slot);
}

}  // namespace engine
