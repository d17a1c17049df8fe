#pragma once
/// The catchable signals that would end the process (SIGINT, SIGTERM, SIGHUP, SIGQUIT, ...)
/// turned into a request to stop after the current frame, so that an interrupted run still
/// quits in order (the store commits on quit).

namespace engine {

/// While it lives, every terminating signal that can be caught only sets a flag; the previous
/// handlers come back when it goes. One at a time per process (signal handlers are
/// process-wide).
class StopSignals {
 public:
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  /// The number of the first stop signal received since construction, or 0.
  int Received() const;
};

}  // namespace engine
