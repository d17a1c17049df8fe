#include "engine/host/StopSignals.h"

#include <array>
#include <csignal>
#include <cstddef>

#include "engine/core/Assert.h"

namespace engine {
namespace {

// Every signal whose default action ends the process and that is not the report of a fault in
// the process itself (SIGSEGV, SIGABRT, ...): a closed terminal (SIGHUP), a reader that went
// away (SIGPIPE), a quit key, a timer or a user signal must not lose what was earned since the
// last commit. SIGXFSZ is not here: the host ignores it, so an over-large write fails with EFBIG.
constexpr std::array kStopSignals{SIGINT,  SIGTERM, SIGHUP,  SIGQUIT,  SIGUSR1,
                                  SIGUSR2, SIGALRM, SIGPIPE, SIGXCPU,  SIGVTALRM,
                                  SIGPROF, SIGIO,   SIGPWR,  SIGSTKFLT};

// A signal handler may only touch lock-free atomics or volatile sig_atomic_t.
volatile std::sig_atomic_t received = 0;
bool installed = false;
std::array<struct sigaction, kStopSignals.size()> previous;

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
  for (std::size_t i = 0; i < kStopSignals.size(); ++i) {
    sigaction(kStopSignals[i], &action, &previous[i]);
  }
}

StopSignals::~StopSignals() {
  for (std::size_t i = 0; i < kStopSignals.size(); ++i) {
    sigaction(kStopSignals[i], &previous[i], nullptr);
  }
  installed = false;
}

int StopSignals::Received() const { return received; }

}  // namespace engine
