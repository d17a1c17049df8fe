/*
 * Works out reachability from the Linux network interface files and serves it through a
 * replaceable probe. The first interface that is up and not loopback settles the answer. While a
 * state is forced, the probe is not called.
 */
#include "engine/services/Network.h"

#include <fstream>
#include <string>
#include <system_error>
#include <utility>

namespace engine {
namespace {

// ARPHRD_LOOPBACK, as /sys/class/net/<name>/type spells it.
constexpr const char* kLoopbackType = "772";

// Gives an empty string when the file cannot be read, which matches neither the loopback type nor
// "up", so such an interface is passed over.
std::string FirstLine(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

}  // namespace

Reachability ReadInterfaceReachability(const std::filesystem::path& netFolder) {
  std::error_code error;
  // These overloads report failure through `error` instead of throwing, and the loop stops at the
  // first one.
  for (auto it = std::filesystem::directory_iterator(netFolder, error);
       !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
    const std::filesystem::path& interface = it->path();
    if (interface.filename() == "lo" || FirstLine(interface / "type") == kLoopbackType) {
      continue;
    }
    if (FirstLine(interface / "operstate") == "up") {
      return Reachability::ReachableViaLocalAreaNetwork;
    }
  }
  // An unreadable folder means we cannot tell; the game treats that as offline.
  return Reachability::NotReachable;
}

Network::Network(ReachabilityProbe probe)
    : probe_(probe ? std::move(probe)
                   : [] { return ReadInterfaceReachability("/sys/class/net"); }) {}

Reachability Network::InternetReachability() const { return override_ ? *override_ : probe_(); }

}  // namespace engine
