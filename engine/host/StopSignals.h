#pragma once
/// SIGINT and SIGTERM turned into a request to stop after the current frame, so that an
/// interrupted run still quits in order (the store commits on quit).

namespace engine {

/// While it lives, SIGINT and SIGTERM only set a flag; the previous handlers come back when it
/// goes. One at a time per process (signal handlers are process-wide).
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
