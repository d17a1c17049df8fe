#pragma once
/// A request that one owner, its tryer, approves or refuses; the listeners hear approved ones.

#include <optional>
#include <utility>

#include "survival/events/CallbackList.h"

namespace Thornvale {

/// Without arguments an attempt with no tryer succeeds; with one or two arguments it fails (the
/// owner that decides such requests has not taken them on). A tryer whose receiver was destroyed
/// counts as no tryer.
template <class... Args>
class Attempt {
 public:
  static_assert(sizeof...(Args) <= 2, "attempts carry at most two arguments");

  Attempt() = default;
  Attempt(const Attempt&) = delete;
  Attempt& operator=(const Attempt&) = delete;

  /// Replaces the tryer; there is at most one.
  void SetTryer(Tryer<Args...> tryer) { m_Tryer = std::move(tryer); }
  template <class Receiver, class Operation>
  void SetTryer(Receiver receiver, Operation operation) {
    m_Tryer = Tryer<Args...>(receiver, std::move(operation));
  }
  /// Removes the tryer.
  void ClearTryer() { m_Tryer.reset(); }

  void AddListener(Callback<Args...> listener) { m_Listeners.Add(std::move(listener)); }
  template <class Receiver, class Operation>
  void AddListener(Receiver receiver, Operation operation) {
    m_Listeners.Add(Callback<Args...>(receiver, std::move(operation)));
  }
  void RemoveListener(const Callback<Args...>& listener) { m_Listeners.Remove(listener); }
  template <class Receiver, class Operation>
  void RemoveListener(Receiver receiver, Operation operation) {
    m_Listeners.Remove(Callback<Args...>(receiver, std::move(operation)));
  }

  /// Asks the tryer; when it approves, tells every listener and answers true.
  bool Try(Args... args) {
    const bool hasTryer = m_Tryer && m_Tryer->Alive();
    if (!hasTryer) {
      if constexpr (sizeof...(Args) > 0) {
        return false;
      }
    } else if (!(*m_Tryer)(args...)) {
      return false;
    }
    m_Listeners.Invoke(args...);
    return true;
  }

 private:
  std::optional<Tryer<Args...>> m_Tryer;
  CallbackList<Args...> m_Listeners;
};

}  // namespace Thornvale
