/*
 * Passes a broadcast straight to a callback list. Nobody can refuse it, and nothing is kept for
 * listeners that register later.
 */
#pragma once
/// A plain broadcast, without an argument or with one.

#include <utility>

#include "survival/events/CallbackList.h"

namespace Thornvale {

template <class... Args>
class Message {
 public:
  static_assert(sizeof...(Args) <= 1, "messages carry at most one argument");

  Message() = default;
  Message(const Message&) = delete;
  Message& operator=(const Message&) = delete;

  void AddListener(Callback<Args...> listener) { m_Listeners.Add(std::move(listener)); }
  template <class Receiver, class Operation>
  void AddListener(Receiver receiver, Operation operation) {
    m_Listeners.Add(Callback<Args...>(receiver, std::move(operation)));
  }
  void RemoveListener(const Callback<Args...>& listener) { m_Listeners.Remove(listener); }
  template <class Receiver, class Operation>
  void RemoveListener(Receiver receiver, Operation operation) {
    // The temporary matches a member-function listener by receiver and operation. A function
    // object gets a new identity each time it is wrapped, so remove such a listener by passing a
    // copy of its original Callback to the other overload.
    m_Listeners.Remove(Callback<Args...>(receiver, std::move(operation)));
  }

  /// Tells every listener, in the order they were added.
  void Send(Args... message) { m_Listeners.Invoke(message...); }

 private:
  CallbackList<Args...> m_Listeners;
};

}  // namespace Thornvale
