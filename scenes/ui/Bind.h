#pragma once
/// Binds a button's click to a component's handler. The binding holds the component weakly: a
/// click after the component is gone does nothing.

#include <cstdint>
#include <functional>

#include "engine/core/Ref.h"

namespace scenes::ui {

template <class T>
std::function<void()> Bind(T& target, void (T::*handler)()) {
  return [target = engine::Ref<T>(target), handler] {
    if (T* live = target.Get()) {
      (live->*handler)();
    }
  };
}

/// A handler that takes one number (a level, a price), bound with its argument.
template <class T>
std::function<void()> Bind(T& target, void (T::*handler)(std::int32_t), std::int32_t argument) {
  return [target = engine::Ref<T>(target), handler, argument] {
    if (T* live = target.Get()) {
      (live->*handler)(argument);
    }
  };
}

}  // namespace scenes::ui
