/*
 * Tracks the load state of one ad and carries provider events to the game's handlers. The main
 * thread drives BeginLoad, TakeLoaded and finally MarkDestroyed, while the provider raises results
 * on the callback thread. Each result takes deliveryMutex_, gives up if destroyed_ is set, and
 * otherwise goes through Raise, which copies the handler list under handlersMutex_ and runs the
 * copy. When both locks are needed, the delivery lock is taken first.
 */
#include "engine/ads/AdSlot.h"

#include <utility>

#include "engine/ads/AdUnitId.h"

namespace engine {

AdSlot::AdSlot(AdKind kind, std::string adUnitId, std::string invalidReason, AdSize size,
               AdPosition position, AdWarning warn)
    : kind_(kind),
      adUnitId_(std::move(adUnitId)),
      invalidReason_(std::move(invalidReason)),
      size_(size),
      position_(position),
      warn_(std::move(warn)) {}

// The slot must be owned by a shared_ptr, or weak_from_this yields an empty reference.
AdSender AdSlot::Sender() const { return AdSender(kind_, adUnitId_, weak_from_this()); }

template <class Args>
void AdSlot::Subscribe(Handlers<Args> AdSlot::*list, AdHandler<Args> handler) {
  // Empty handlers never enter a list, so Raise can call each entry without checking it.
  if (!handler) {
    return;
  }
  std::lock_guard lock(handlersMutex_);
  (this->*list).push_back(std::move(handler));
}

void AdSlot::OnAdLoaded(AdHandler<AdEventArgs> handler) {
  Subscribe(&AdSlot::loadedHandlers_, std::move(handler));
}
void AdSlot::OnAdFailedToLoad(AdHandler<AdError> handler) {
  Subscribe(&AdSlot::failedToLoadHandlers_, std::move(handler));
}
void AdSlot::OnAdOpening(AdHandler<AdEventArgs> handler) {
  Subscribe(&AdSlot::openingHandlers_, std::move(handler));
}
void AdSlot::OnAdFailedToShow(AdHandler<AdError> handler) {
  Subscribe(&AdSlot::failedToShowHandlers_, std::move(handler));
}
void AdSlot::OnUserEarnedReward(AdHandler<Reward> handler) {
  Subscribe(&AdSlot::rewardHandlers_, std::move(handler));
}
void AdSlot::OnAdClosed(AdHandler<AdEventArgs> handler) {
  Subscribe(&AdSlot::closedHandlers_, std::move(handler));
}

bool AdSlot::BeginLoad() {
  // Testing and setting in one step lets only one of two overlapping calls start a load.
  if (loading_.exchange(true)) {
    return false;
  }
  loaded_ = false;
  return true;
}

// Clears the flag while reading it, so one completed load allows one show.
bool AdSlot::TakeLoaded() { return loaded_.exchange(false); }

void AdSlot::MarkDestroyed() {
  {
    // A handler runs with this mutex held, so calling MarkDestroyed from one would block on its
    // own thread.
    std::lock_guard delivery(deliveryMutex_);
    destroyed_ = true;
    loaded_ = false;
    loading_ = false;
  }
  // Released here, on the main thread, so whatever the game captured dies where it lives.
  Handlers<AdEventArgs> loaded, opening, closed;
  Handlers<AdError> failedToLoad, failedToShow;
  Handlers<Reward> reward;
  // Declared after the local lists, so it unlocks before they are destroyed and the captured
  // objects' destructors run without the lock.
  std::lock_guard lock(handlersMutex_);
  loaded.swap(loadedHandlers_);
  opening.swap(openingHandlers_);
  closed.swap(closedHandlers_);
  failedToLoad.swap(failedToLoadHandlers_);
  failedToShow.swap(failedToShowHandlers_);
  reward.swap(rewardHandlers_);
}

template <class Args>
std::size_t AdSlot::Raise(Handlers<Args> AdSlot::*list, const Args& args) {
  Handlers<Args> handlers;
  {
    // A copy, so that a handler subscribing another one does not deadlock or invalidate.
    std::lock_guard lock(handlersMutex_);
    handlers = this->*list;
  }
  const AdSender sender = Sender();
  for (const auto& handler : handlers) {
    handler(sender, args);
  }
  // Counts the copy: a handler added during this event first runs at the next one.
  return handlers.size();
}

void AdSlot::RaiseError(Handlers<AdError> AdSlot::*list, std::string message, const char* what) {
  const AdError error{std::move(message)};
  // Zero handlers means nobody heard of the failure, so it goes to the log instead.
  if (Raise(list, error) == 0 && warn_) {
    warn_("Ads: " + std::string(AdKindName(kind_)) + " ad " + QuoteForLog(adUnitId_) + " " + what +
          ": " + QuoteForLog(error.message));
  }
}

void AdSlot::LoadCompleted() {
  std::lock_guard delivery(deliveryMutex_);
  if (destroyed_) {
    return;
  }
  // The flags change before the handlers run, so a handler already sees the new state.
  loading_ = false;
  loaded_ = true;
  Raise(&AdSlot::loadedHandlers_, AdEventArgs{});
}

void AdSlot::LoadFailed(std::string message) {
  std::lock_guard delivery(deliveryMutex_);
  if (destroyed_) {
    return;
  }
  loading_ = false;
  loaded_ = false;
  RaiseError(&AdSlot::failedToLoadHandlers_, std::move(message), "failed to load");
}

void AdSlot::Opening() {
  std::lock_guard delivery(deliveryMutex_);
  if (!destroyed_) {
    Raise(&AdSlot::openingHandlers_, AdEventArgs{});
  }
}

void AdSlot::ShowFailed(std::string message) {
  std::lock_guard delivery(deliveryMutex_);
  if (!destroyed_) {
    RaiseError(&AdSlot::failedToShowHandlers_, std::move(message), "failed to show");
  }
}

void AdSlot::RewardEarned(const Reward& reward) {
  std::lock_guard delivery(deliveryMutex_);
  if (!destroyed_) {
    Raise(&AdSlot::rewardHandlers_, reward);
  }
}

void AdSlot::Closed() {
  std::lock_guard delivery(deliveryMutex_);
  if (!destroyed_) {
    Raise(&AdSlot::closedHandlers_, AdEventArgs{});
  }
}

}  // namespace engine
