#pragma once
/// The ads provider for tests and headless scripts: loads end only when told, shows can be
/// made to fail, and every call is recorded. Events still arrive on the callback thread.

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ads/AdProvider.h"

namespace engine {

/// One call the SDK passed on to the provider.
struct AdCall {
  /// What was asked.
  enum class Action : std::uint8_t { Create, Load, Show, Destroy };

  /// The call, the ad's format and its unit id.
  Action action = Action::Create;
  AdKind kind = AdKind::Interstitial;
  std::string adUnitId;

  friend bool operator==(const AdCall&, const AdCall&) = default;
};

/// "Create", "Load", "Show" or "Destroy".
std::string_view AdCallActionName(AdCall::Action action);

/// A provider driven by the test. Every member runs on the main thread. A show plays the whole
/// ad at once: opening, the reward (rewarded ads), closed.
class ScriptedAdProvider final : public AdProvider {
 public:
  /// On: every load completes at once (on the callback thread); pending loads stay pending.
  void SetAutoComplete(bool on) { autoComplete_ = on; }
  /// Completes the oldest pending load of `kind`; false when none is pending. A load whose ad
  /// was destroyed meanwhile still counts (and raises nothing).
  bool CompleteNextLoad(AdKind kind);
  /// Fails the oldest pending load of `kind` with `message`; false when none is pending.
  bool FailNextLoad(AdKind kind, std::string message);
  /// The next show of `kind` fails with `message` instead of playing.
  void FailNextShow(AdKind kind, std::string message);
  /// What a watched rewarded ad grants (default 1000 "coins").
  void SetReward(Reward reward) { reward_ = std::move(reward); }
  /// Loads of `kind` neither completed nor failed yet.
  std::size_t PendingLoads(AdKind kind) const { return pending_[Index(kind)].size(); }
  /// Every call so far, oldest first.
  const std::vector<AdCall>& Calls() const { return calls_; }

  // AdProvider (see there).
  void Attach(const AdProviderContext& context) override;
  void Initialize(std::function<void()> ready) override;
  void Created(const std::shared_ptr<AdSlot>& slot) override;
  void Load(const std::shared_ptr<AdSlot>& slot, const AdRequest& request) override;
  void Show(const std::shared_ptr<AdSlot>& slot) override;
  void Destroyed(const std::shared_ptr<AdSlot>& slot) override;

 private:
  static std::size_t Index(AdKind kind) { return static_cast<std::size_t>(kind); }
  void Record(AdCall::Action action, const AdSlot& slot);
  /// Takes the oldest pending load of `kind`, or nothing.
  std::optional<std::weak_ptr<AdSlot>> TakePending(AdKind kind);

  CallbackThread* callbacks_ = nullptr;
  bool autoComplete_ = false;
  Reward reward_{"coins", 1000.0};
  std::array<std::deque<std::weak_ptr<AdSlot>>, 3> pending_;
  std::array<std::optional<std::string>, 3> showFailures_;
  std::vector<AdCall> calls_;
};

}  // namespace engine
