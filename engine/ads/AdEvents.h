#pragma once
/// What an ad's event handlers receive: the sender and the event's data. Both are plain copyable
/// values, so a handler may keep them or carry them to another thread.

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/ads/AdKind.h"

namespace engine {

class AdSlot;

/// The ad that raised an event.
class AdSender {
 public:
  /// No ad (never live).
  AdSender() = default;
  /// The ad behind `slot`, with its format and unit id.
  AdSender(AdKind kind, std::string adUnitId, std::weak_ptr<const AdSlot> slot)
      : kind_(kind), adUnitId_(std::move(adUnitId)), slot_(std::move(slot)) {}

  /// The ad's format.
  AdKind Kind() const { return kind_; }
  /// The unit id the ad was created for.
  const std::string& AdUnitId() const { return adUnitId_; }
  /// False once the ad object was destroyed (read it on the main thread).
  bool IsLive() const;

 private:
  AdKind kind_ = AdKind::Interstitial;
  std::string adUnitId_;
  std::weak_ptr<const AdSlot> slot_;
};

/// Data of the events that carry none (loaded, opening, closed).
struct AdEventArgs {};

/// Data of a failed load or a failed show: a message meant for the log.
struct AdError {
  std::string message;
};

/// What a watched rewarded ad grants: a reward type ("coins") and an amount (>= 0).
struct Reward {
  std::string type;
  double amount = 0.0;
};

/// An event handler. Handlers run on the SDK's callback thread unless wrapped with
/// AdsSdk::OnMainThread.
template <class Args>
using AdHandler = std::function<void(const AdSender& sender, const Args& args)>;

}  // namespace engine
