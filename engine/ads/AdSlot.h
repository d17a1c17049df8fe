#pragma once
/// One ad as the SDK and its provider see it: which unit to load, whether an ad is loaded, and
/// the handlers its events go to. Shared between the game's ad object (main thread) and the
/// callback thread, so a late callback finds a destroyed slot instead of a dangling one.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/ads/AdEvents.h"
#include "engine/ads/AdKind.h"

namespace engine {

/// Writes a warning about an event nobody listens to; must be safe from the callback thread.
using AdWarning = std::function<void(std::string text)>;

/// The shared state of one ad. Providers raise its events from the callback thread.
class AdSlot : public std::enable_shared_from_this<AdSlot> {
 public:
  /// `invalidReason` is empty for a well-formed unit id; `size` and `position` matter for banners.
  AdSlot(AdKind kind, std::string adUnitId, std::string invalidReason, AdSize size,
         AdPosition position, AdWarning warn);

  /// The ad's format.
  AdKind Kind() const { return kind_; }
  /// The unit id as the game gave it (possibly malformed).
  const std::string& AdUnitId() const { return adUnitId_; }
  /// Why the slot can never load (a malformed unit id, a bad banner size), or empty.
  const std::string& InvalidReason() const { return invalidReason_; }
  /// Banner size; {0, 0} for full-screen ads.
  AdSize Size() const { return size_; }
  /// Banner anchor edge.
  AdPosition Position() const { return position_; }
  /// This slot as the sender of its events.
  AdSender Sender() const;

  /// An ad is loaded and not yet shown. Any thread.
  bool IsLoaded() const { return loaded_; }
  /// A load was started and has not completed or failed yet. Any thread.
  bool IsLoading() const { return loading_; }
  /// The game's ad object is gone; no event is raised any more. Any thread.
  bool IsDestroyed() const { return destroyed_; }

  // Called by the SDK on the main thread.

  /// Adds a handler for a finished load (handlers may also subscribe from the callback thread).
  void OnAdLoaded(AdHandler<AdEventArgs> handler);
  /// Adds a handler for a failed load.
  void OnAdFailedToLoad(AdHandler<AdError> handler);
  /// Adds a handler for a full-screen ad covering the screen.
  void OnAdOpening(AdHandler<AdEventArgs> handler);
  /// Adds a handler for a show that failed.
  void OnAdFailedToShow(AdHandler<AdError> handler);
  /// Adds a handler for a reward earned by watching.
  void OnUserEarnedReward(AdHandler<Reward> handler);
  /// Adds a handler for a full-screen ad closed.
  void OnAdClosed(AdHandler<AdEventArgs> handler);
  /// Starts a load, dropping a loaded ad; false when one is already in flight.
  bool BeginLoad();
  /// Takes the loaded ad for showing; false when none is loaded.
  bool TakeLoaded();
  /// Waits for a handler running on the callback thread, then silences the slot for good and
  /// releases its handlers. Never from the callback thread.
  void MarkDestroyed();

  // Raised by providers on the callback thread. Ignored once the slot is destroyed.

  /// The load finished: the slot reports loaded, then OnAdLoaded runs.
  void LoadCompleted();
  /// The load failed with `message`: the slot reports not loaded, then OnAdFailedToLoad runs.
  void LoadFailed(std::string message);
  /// The full-screen ad covers the screen: OnAdOpening runs.
  void Opening();
  /// Showing failed with `message`: OnAdFailedToShow runs.
  void ShowFailed(std::string message);
  /// The player watched long enough: OnUserEarnedReward runs.
  void RewardEarned(const Reward& reward);
  /// The full-screen ad is gone: OnAdClosed runs.
  void Closed();

 private:
  template <class Args>
  using Handlers = std::vector<AdHandler<Args>>;

  template <class Args>
  void Subscribe(Handlers<Args> AdSlot::*list, AdHandler<Args> handler);
  /// Runs the handlers of `list` under the delivery lock; returns how many ran.
  template <class Args>
  std::size_t Raise(Handlers<Args> AdSlot::*list, const Args& args);
  void RaiseError(Handlers<AdError> AdSlot::*list, std::string message, const char* what);

  const AdKind kind_;
  const std::string adUnitId_;
  const std::string invalidReason_;
  const AdSize size_;
  const AdPosition position_;
  const AdWarning warn_;

  std::atomic<bool> loaded_ = false;
  std::atomic<bool> loading_ = false;
  std::atomic<bool> destroyed_ = false;

  // Held while handlers run, so that MarkDestroyed waits for them to return.
  std::mutex deliveryMutex_;
  // Guards the handler lists only; never held while a handler runs.
  std::mutex handlersMutex_;
  Handlers<AdEventArgs> loadedHandlers_;
  Handlers<AdError> failedToLoadHandlers_;
  Handlers<AdEventArgs> openingHandlers_;
  Handlers<AdError> failedToShowHandlers_;
  Handlers<Reward> rewardHandlers_;
  Handlers<AdEventArgs> closedHandlers_;
};

}  // namespace engine
