#pragma once
/// An observable piece of state: change listeners and an optional filter on every set.

#include <functional>
#include <utility>

#include "survival/events/CallbackList.h"
#include "survival/events/Equality.h"

namespace Thornvale {

template <class T>
class Value {
 public:
  /// Rewrites a value being set: (last value, new value) -> the value stored.
  using Filter = std::function<T(const T& lastValue, const T& newValue)>;

  explicit Value(T initialValue)
      : m_CurrentValue(initialValue), m_LastValue(std::move(initialValue)) {}
  Value(const Value&) = delete;
  Value& operator=(const Value&) = delete;

  const T& Get() const { return m_CurrentValue; }
  const T& GetLastValue() const { return m_LastValue; }

  /// Equal under the value's exact equality; a reference that holds nothing is never equal.
  bool Is(const T& value) const {
    if constexpr (IsReference<T>::value) {
      if (IsNull(m_CurrentValue)) {
        return false;
      }
    }
    return ExactlyEqual(m_CurrentValue, value);
  }

  /// Stores the (filtered) value; listeners hear it when it differs from the last one, or for a
  /// reference whenever the last one was null.
  void Set(T value) {
    Store(std::move(value));
    if (m_Set.Empty()) {
      return;
    }
    if constexpr (IsReference<T>::value) {
      if (IsNull(m_LastValue)) {
        m_Set.Invoke();
        return;
      }
    }
    if (!ExactlyEqual(m_LastValue, m_CurrentValue)) {
      m_Set.Invoke();
    }
  }
  /// Stores the (filtered) value and tells every listener, changed or not.
  void SetAndForceUpdate(T value) {
    Store(std::move(value));
    m_Set.Invoke();
  }
  /// Stores the (filtered) value and tells nobody.
  void SetAndDontUpdate(T value) { Store(std::move(value)); }

  /// Listeners take no arguments and read Get() and GetLastValue().
  void AddChangeListener(Callback<> callback) { m_Set.Add(std::move(callback)); }
  template <class Receiver, class Operation>
  void AddChangeListener(Receiver receiver, Operation operation) {
    m_Set.Add(Callback<>(receiver, std::move(operation)));
  }
  void RemoveChangeListener(const Callback<>& callback) { m_Set.Remove(callback); }
  template <class Receiver, class Operation>
  void RemoveChangeListener(Receiver receiver, Operation operation) {
    m_Set.Remove(Callback<>(receiver, std::move(operation)));
  }

  /// Replaces the filter; an empty one removes it.
  void SetFilter(Filter filter) { m_Filter = std::move(filter); }

 private:
  void Store(T value) {
    m_LastValue = std::move(m_CurrentValue);
    m_CurrentValue = m_Filter ? m_Filter(m_LastValue, value) : std::move(value);
  }

  CallbackList<> m_Set;
  Filter m_Filter;
  T m_CurrentValue;
  T m_LastValue;
};

}  // namespace Thornvale
