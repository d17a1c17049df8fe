// Reachability from the interfaces the machine reports, and forced states for tests.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "engine/services/Network.h"

namespace engine {
namespace {

// Describes one sub-folder of the folder that ReadInterfaceReachability reads, with the text of
// its two small files.
struct Interface {
  std::string name;
  std::string operstate;  // empty: no operstate file
  std::string type;       // empty: no type file
};

struct InterfaceCase {
  const char* name;
  std::vector<Interface> interfaces;
  Reachability expected;
};

void PrintTo(const InterfaceCase& c, std::ostream* out) { *out << c.name; }

class InterfaceReachabilityTest : public testing::TestWithParam<InterfaceCase> {};

TEST_P(InterfaceReachabilityTest, LocalNetworkOnlyWhenANonLoopbackInterfaceIsUp) {
  test::ScratchFolder net;
  for (const Interface& interface : GetParam().interfaces) {
    // Created even when a file is left out, so that a missing file is tested apart from a missing
    // interface.
    std::filesystem::create_directories(net.Path() / interface.name);
    if (!interface.operstate.empty()) {
      // The newline mimics how Linux ends these files, so the reader has to cope with it.
      net.Write(interface.name + "/operstate", interface.operstate + "\n");
    }
    if (!interface.type.empty()) {
      net.Write(interface.name + "/type", interface.type + "\n");
    }
  }
  EXPECT_EQ(ReadInterfaceReachability(net.Path()), GetParam().expected);
}

// The loopback rows stay offline even when up, and also under the name lo0. Of the others, one
// interface that is up is enough, while down, dormant or a missing state file does not count. A
// missing type file does not hold back an interface that is up.
INSTANTIATE_TEST_SUITE_P(
    Interfaces, InterfaceReachabilityTest,
    testing::Values(
        InterfaceCase{"NoInterfaces", {}, Reachability::NotReachable},
        InterfaceCase{"LoopbackOnly", {{"lo", "unknown", "772"}}, Reachability::NotReachable},
        InterfaceCase{"LoopbackUp", {{"lo", "up", "772"}}, Reachability::NotReachable},
        InterfaceCase{"RenamedLoopbackUp", {{"lo0", "up", "772"}}, Reachability::NotReachable},
        InterfaceCase{"CableUp",
                      {{"lo", "unknown", "772"}, {"eth0", "up", "1"}},
                      Reachability::ReachableViaLocalAreaNetwork},
        InterfaceCase{"CableDownWifiUp",
                      {{"eth0", "down", "1"}, {"wlan0", "up", "1"}},
                      Reachability::ReachableViaLocalAreaNetwork},
        InterfaceCase{"AllDown",
                      {{"eth0", "down", "1"}, {"wlan0", "dormant", "1"}},
                      Reachability::NotReachable},
        InterfaceCase{"NoStateFile", {{"eth0", "", "1"}}, Reachability::NotReachable},
        InterfaceCase{
            "NoTypeFileButUp", {{"eth0", "up", ""}}, Reachability::ReachableViaLocalAreaNetwork}));

TEST(InterfaceFolderTest, MissingFolderCountsAsOffline) {
  test::ScratchFolder scratch;
  // The sub-folder is never created, so this covers a machine without such a folder.
  EXPECT_EQ(ReadInterfaceReachability(scratch.Path() / "absent"), Reachability::NotReachable);
}

TEST(NetworkTest, OverrideWinsUntilCleared) {
  // Counts how often the network asks for the real state, which the returned values alone would
  // not show.
  int probes = 0;
  Network network([&probes] {
    ++probes;
    return Reachability::ReachableViaLocalAreaNetwork;
  });
  EXPECT_EQ(network.InternetReachability(), Reachability::ReachableViaLocalAreaNetwork);
  network.SetOverride(Reachability::ReachableViaCarrierDataNetwork);
  EXPECT_EQ(network.InternetReachability(), Reachability::ReachableViaCarrierDataNetwork);
  network.SetOverride(Reachability::NotReachable);
  EXPECT_EQ(network.InternetReachability(), Reachability::NotReachable);
  // Still 1 from the first read: the two reads under an override did not run the probe.
  EXPECT_EQ(probes, 1);
  network.SetOverride(std::nullopt);
  EXPECT_EQ(network.InternetReachability(), Reachability::ReachableViaLocalAreaNetwork);
  // Clearing the override leads to a fresh probe; the answer from the first read is not reused.
  EXPECT_EQ(probes, 2);
}

}  // namespace
}  // namespace engine
