#include "engine/host/StopSignals.h"

#include <csignal>

#include "engine/core/Assert.h"

namespace engine {
namespace {

// A signal handler may only touch lock-free atomics or volatile sig_atomic_t.
volatile std::sig_atomic_t received = 0;
bool installed = false;
struct sigaction previousInt;
struct sigaction previousTerm;

void OnStopSignal(int signal) {
  if (received == 0) {
    received = signal;
  }
}

}  // namespace

StopSignals::StopSignals() {
  TG_ASSERT(!installed, "one StopSignals at a time");
  installed = true;
  received = 0;
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, &previousInt);
  sigaction(SIGTERM, &action, &previousTerm);
}

StopSignals::~StopSignals() {
  sigaction(SIGINT, &previousInt, nullptr);
  sigaction(SIGTERM, &previousTerm, nullptr);
  installed = false;
}

int StopSignals::Received() const { return received; }

}  // namespace engine
