#pragma once
/// What every loader and open call returns: its value, or one line of text saying why there is
/// none (naming the file, the place and the field where it can).

#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/core/Assert.h"

namespace engine {

/// The error side of a Result: one line, without a program name in front.
struct Failure {
  std::string message;
};

/// A value of type T, or a Failure. Reading the side that is not there is a programmer error.
template <class T>
class [[nodiscard]] Result {
  static_assert(!std::is_reference_v<T> && !std::is_same_v<std::decay_t<T>, Failure>,
                "a Result holds a value, not a reference or a Failure");

 public:
  // Both implicit, so that a loader reads `return value;` and `return Failure{why};`.
  /// A success holding `value`.
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  /// A failure saying why.
  Result(Failure failure) : state_(std::in_place_index<1>, std::move(failure)) {}

  /// True when the call succeeded.
  bool Ok() const { return state_.index() == 0; }
  /// Same as Ok().
  explicit operator bool() const { return Ok(); }

  /// The value; only when Ok().
  T& Value() & { return std::get<0>(Checked(true)); }
  /// The value; only when Ok().
  const T& Value() const& { return std::get<0>(Checked(true)); }
  /// The value, moved out; only when Ok().
  T&& Value() && { return std::get<0>(std::move(Checked(true))); }
  /// The value; only when Ok().
  T& operator*() & { return Value(); }
  /// The value; only when Ok().
  const T& operator*() const& { return Value(); }
  /// The value's members; only when Ok().
  T* operator->() { return &Value(); }
  /// The value's members; only when Ok().
  const T* operator->() const { return &Value(); }

  /// Why the call failed; only when !Ok().
  const std::string& Error() const { return std::get<1>(Checked(false)).message; }
  /// The failure, to pass on as another Result's; only when !Ok().
  Failure TakeFailure() && { return std::get<1>(std::move(Checked(false))); }

 private:
  std::variant<T, Failure>& Checked(bool ok) {
    TG_ASSERT(Ok() == ok, ok ? "the value of a failed Result" : "the error of a good Result");
    return state_;
  }
  const std::variant<T, Failure>& Checked(bool ok) const {
    TG_ASSERT(Ok() == ok, ok ? "the value of a failed Result" : "the error of a good Result");
    return state_;
  }

  std::variant<T, Failure> state_;
};

/// The result of an open or commit call, which has no value: success, or a Failure.
template <>
class [[nodiscard]] Result<void> {
 public:
  /// A success.
  Result() = default;
  /// A failure saying why.
  Result(Failure failure) : failure_(std::move(failure)), ok_(false) {}

  /// True when the call succeeded.
  bool Ok() const { return ok_; }
  /// Same as Ok().
  explicit operator bool() const { return ok_; }

  /// Why the call failed; only when !Ok().
  const std::string& Error() const {
    TG_ASSERT(!ok_, "the error of a good Result");
    return failure_.message;
  }
  /// The failure, to pass on as another Result's; only when !Ok().
  Failure TakeFailure() && {
    TG_ASSERT(!ok_, "the error of a good Result");
    return std::move(failure_);
  }

 private:
  Failure failure_;
  bool ok_ = true;
};

}  // namespace engine
