#pragma once
/// A callable bound to a receiver, comparable by receiver and operation, that stops calling once
/// a receiving scene component is destroyed.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/core/Ref.h"

namespace Thornvale {

template <class Signature>
class Delegate;

/// `Delegate<R(Args...)>`: made from a receiver and one of its member functions (equal to every
/// delegate of the same receiver and member function), or from a receiver and a function object
/// (equal only to its own copies). When the receiver is a scene component or object, the delegate
/// reads as dead once it is destroyed and is never called again.
template <class R, class... Args>
class Delegate<R(Args...)> {
 public:
  /// Calls `(receiver.*operation)(args...)`.
  template <class Receiver, class Operation>
  requires std::is_member_function_pointer_v<Operation> Delegate(Receiver* receiver,
                                                                 Operation operation)
      : call_([receiver, operation](Args... args) -> R {
          return (receiver->*operation)(std::forward<Args>(args)...);
        }),
        receiver_(receiver),
        operationType_(&typeid(Operation)),
        life_(LifeOf(receiver)) {
    static_assert(sizeof(Operation) <= sizeof(operation_), "member pointer too large");
    std::memcpy(operation_, &operation, sizeof(Operation));
    operationSize_ = sizeof(Operation);
  }

  /// Calls `function(args...)` on behalf of `receiver`, which may be null (then it never dies).
  template <class Receiver, class Function>
  requires(!std::is_member_function_pointer_v<Function> &&
           std::is_invocable_r_v<R, Function&, Args...>)
      Delegate(Receiver* receiver, Function function)
      : call_(std::move(function)),
        receiver_(receiver),
        identity_(NextIdentity()),
        life_(LifeOf(receiver)) {}

  /// Calls `function(args...)` on behalf of nobody in particular.
  template <class Function>
  requires std::is_invocable_r_v<R, Function&, Args...> Delegate(std::nullptr_t, Function function)
      : call_(std::move(function)), identity_(NextIdentity()) {}

  /// False once a scene thing it was bound to has been destroyed.
  bool Alive() const { return !life_ || life_->alive; }

  /// Calls the bound operation; the caller checks Alive first.
  R operator()(Args... args) const { return call_(std::forward<Args>(args)...); }

  /// Same receiver and same operation (or copies of one function-object delegate).
  friend bool operator==(const Delegate& a, const Delegate& b) {
    if (a.receiver_ != b.receiver_ || a.identity_ != b.identity_) {
      return false;
    }
    if (a.identity_ != 0) {
      return true;
    }
    return *a.operationType_ == *b.operationType_ && a.operationSize_ == b.operationSize_ &&
           std::memcmp(a.operation_, b.operation_, a.operationSize_) == 0;
  }

 private:
  template <class Receiver>
  static std::shared_ptr<engine::detail::LifeCell> LifeOf(Receiver* receiver) {
    if constexpr (requires { receiver->LifeCellOf(); }) {
      return receiver ? std::shared_ptr<engine::detail::LifeCell>(receiver->LifeCellOf()) : nullptr;
    } else {
      return nullptr;
    }
  }

  static std::uint64_t NextIdentity() {
    static std::uint64_t next = 0;
    return ++next;
  }

  std::function<R(Args...)> call_;
  const void* receiver_ = nullptr;
  std::uint64_t identity_ = 0;  // 0: a member-function delegate, compared by operation
  const std::type_info* operationType_ = nullptr;
  alignas(std::max_align_t) unsigned char operation_[2 * sizeof(void*)] = {};
  std::size_t operationSize_ = 0;
  std::shared_ptr<engine::detail::LifeCell> life_;
};

/// A listener: called with the arguments, returns nothing.
template <class... Args>
using Callback = Delegate<void(Args...)>;

/// A tryer: approves (true) or refuses (false) a request with the arguments.
template <class... Args>
using Tryer = Delegate<bool(Args...)>;

}  // namespace Thornvale
