#pragma once
/// Network reachability: whether the game can reach the internet, and over what.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

#include "engine/core/Module.h"

namespace engine {

/// How the device reaches the internet.
enum class Reachability : std::uint8_t {
  NotReachable,
  ReachableViaCarrierDataNetwork,  // mobile data
  ReachableViaLocalAreaNetwork,    // Wi-Fi or cable
};

/// Asks the platform; called on every query, from the main thread.
using ReachabilityProbe = std::function<Reachability()>;

/// Desktop Linux: ReachableViaLocalAreaNetwork when an interface other than loopback under
/// `netFolder` (normally /sys/class/net) reports operstate "up", else NotReachable.
Reachability ReadInterfaceReachability(const std::filesystem::path& netFolder);

/// The reachability service; tests and scripts force a state with SetOverride.
class Network final : public Module {
 public:
  /// `probe` empty: ReadInterfaceReachability("/sys/class/net").
  explicit Network(ReachabilityProbe probe = {});

  /// The forced state when there is one, else what the probe says now.
  Reachability InternetReachability() const;
  /// Forces a state (nullopt: ask the probe again).
  void SetOverride(std::optional<Reachability> reachability) { override_ = reachability; }

 private:
  ReachabilityProbe probe_;
  std::optional<Reachability> override_;
};

}  // namespace engine
