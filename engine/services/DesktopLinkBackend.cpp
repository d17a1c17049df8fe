#include "engine/services/DesktopLinkBackend.h"

#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {
namespace {

// The browser must not inherit signals the game blocks (SDL blocks some on its threads).
int SpawnDetached(const std::string& launcher, const std::string& url, pid_t& pid) {
  posix_spawnattr_t attributes;
  if (const int error = posix_spawnattr_init(&attributes); error != 0) {
    return error;
  }
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
  std::string program = launcher;
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  const int error = posix_spawnp(&pid, program.c_str(), nullptr, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  return error;
}

}  // namespace

DesktopLinkBackend::DesktopLinkBackend(Log& log, std::string launcher)
    : log_(log), launcher_(std::move(launcher)) {}

bool DesktopLinkBackend::Open(const std::string& url) {
  // Second line of defence: whoever calls us directly still cannot pass an option or a
  // non-web target to the launcher.
  if (!IsOpenableLink(url)) {
    log_.Error("Refused to open link: " + LinkForLog(url));
    return false;
  }
  pid_t pid = 0;
  if (const int error = SpawnDetached(launcher_, url, pid); error != 0) {
    log_.Error("Could not start " + launcher_ + " to open link " + url + ": " +
               std::strerror(error));
    return false;
  }
  log_.Info("Opening link: " + url);
  // The launcher may live as long as the browser it became; waiting on the main thread would
  // stall the game, and never waiting would leave a zombie.
  try {
    std::thread([pid] {
      int status = 0;
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  } catch (const std::system_error& error) {
    log_.Warning(std::string("Link opener process left unwatched: ") + error.what());
  }
  return true;
}

}  // namespace engine
