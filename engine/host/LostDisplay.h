#pragma once
/// Xlib ends the process when its connection to the X server breaks (the server quit, the
/// session ended, a remote display dropped): without this, what was earned since the store's
/// last commit would be lost with it.

#include <iosfwd>
#include <string>

#include "engine/core/Module.h"

namespace engine {

class Engine;

/// Exit status of a windowed run whose display went away.
inline constexpr int kLostDisplayStatus = 3;

/// While it lives (it is added with the window's modules), a broken connection to the X
/// server commits the store, says so in one line on `err`, and ends the process with
/// kLostDisplayStatus. Its OnQuit puts Xlib's previous handler back: the engine commits on
/// quit itself. One at a time per process (the handler is process-wide).
class LostDisplayCommit final : public Module {
 public:
  LostDisplayCommit(Engine& engine, std::ostream& err, std::string programName);
  ~LostDisplayCommit() override;
  LostDisplayCommit(const LostDisplayCommit&) = delete;
  LostDisplayCommit& operator=(const LostDisplayCommit&) = delete;

  void OnQuit() override;

  /// Commits, reports and exits; called from Xlib's I/O error handler, on the thread that
  /// made the failing X call.
  [[noreturn]] void DisplayLost();

 private:
  void Release();

  Engine& engine_;
  std::ostream& err_;
  std::string programName_;
  bool installed_ = false;
};

}  // namespace engine
