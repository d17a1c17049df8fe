#pragma once
/// An on/off state whose start and stop every registered approver must allow.

#include <vector>

#include "engine/core/Component.h"
#include "survival/events/CallbackList.h"

namespace Thornvale {

class Activity {
 public:
  /// The warning about starting an activity nobody approves goes to `owner`'s log (none when
  /// there is no owner).
  explicit Activity(const engine::Component* owner = nullptr) : owner_(owner) {}
  Activity(const Activity&) = delete;
  Activity& operator=(const Activity&) = delete;

  /// True between a successful start and the next stop.
  bool Active() const { return active_; }

  void AddStartTryer(Tryer<> tryer) { m_StartTryers.push_back(std::move(tryer)); }
  void AddStopTryer(Tryer<> tryer) { m_StopTryers.push_back(std::move(tryer)); }
  void AddStartListener(Callback<> listener) { m_OnStart.Add(std::move(listener)); }
  void AddStopListener(Callback<> listener) { m_OnStop.Add(std::move(listener)); }
  template <class Receiver, class Operation>
  void AddStartTryer(Receiver receiver, Operation operation) {
    AddStartTryer(Tryer<>(receiver, operation));
  }
  template <class Receiver, class Operation>
  void AddStopTryer(Receiver receiver, Operation operation) {
    AddStopTryer(Tryer<>(receiver, operation));
  }
  template <class Receiver, class Operation>
  void AddStartListener(Receiver receiver, Operation operation) {
    AddStartListener(Callback<>(receiver, operation));
  }
  template <class Receiver, class Operation>
  void AddStopListener(Receiver receiver, Operation operation) {
    AddStopListener(Callback<>(receiver, operation));
  }

  /// Starts when inactive and every start tryer approves; refused (with a warning) when there is
  /// no start tryer at all. A tryer whose receiver was destroyed counts as none.
  bool TryStart();
  /// Stops when active and every stop tryer approves; refused silently without (live) stop
  /// tryers.
  bool TryStop();
  /// Starts without asking anyone (nothing when already active).
  void ForceStart();
  /// Stops without asking anyone (nothing when inactive).
  void ForceStop();

  /// Asks the start tryers in order, stopping at the first refusal.
  bool CallStartApprovers() const { return CallApprovers(m_StartTryers); }
  /// Asks the stop tryers in order, stopping at the first refusal.
  bool CallStopApprovers() const { return CallApprovers(m_StopTryers); }

 private:
  static bool AnyAlive(const std::vector<Tryer<>>& tryers);
  static bool CallApprovers(const std::vector<Tryer<>>& tryers);

  const engine::Component* owner_;
  bool active_ = false;
  std::vector<Tryer<>> m_StartTryers;
  std::vector<Tryer<>> m_StopTryers;
  CallbackList<> m_OnStart;
  CallbackList<> m_OnStop;
};

}  // namespace Thornvale
