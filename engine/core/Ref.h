#pragma once
/// Weak handles to scene things (objects and components) that read null once the target is gone.

#include <memory>
#include <type_traits>

namespace engine {

namespace detail {
/// Shared between a scene thing and every handle to it; cleared when the thing is destroyed.
struct LifeCell {
  bool alive = true;
};
}  // namespace detail

/// A weak handle to an Object or Component. Reads null after the target's destruction, also
/// after the engine that owned it is gone, so class-wide `instance` slots are always safe.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): lets `ref = nullptr` read well
  /// Points at `target`, which must be a live scene thing (or null).
  Ref(T* target) : target_(target), cell_(target ? target->LifeCellOf() : nullptr) {}  // NOLINT
  Ref(T& target) : Ref(&target) {}                                                     // NOLINT

  /// Converts from a handle of a derived type.
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other)  // NOLINT(google-explicit-constructor)
      : target_(other.Get()), cell_(target_ ? other.Cell() : nullptr) {}

  /// The target, or null when unset or destroyed.
  T* Get() const { return cell_ && cell_->alive ? target_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  void Reset() {
    target_ = nullptr;
    cell_.reset();
  }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

  const std::shared_ptr<detail::LifeCell>& Cell() const { return cell_; }

 private:
  T* target_ = nullptr;
  std::shared_ptr<detail::LifeCell> cell_;
};

}  // namespace engine
