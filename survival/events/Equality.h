#pragma once
/// The exact equality that values use: floats without tolerance (NaN equals NaN), vectors by
/// component, references by identity.

#include <cmath>
#include <memory>
#include <type_traits>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"

namespace Thornvale {

/// True for the reference types a value may hold: handles, shared pointers and plain pointers.
template <class T>
struct IsReference : std::is_pointer<T> {};
template <class T>
struct IsReference<engine::Ref<T>> : std::true_type {};
template <class T>
struct IsReference<std::shared_ptr<T>> : std::true_type {};

/// True when a reference holds nothing (a destroyed component's handle counts as nothing).
template <class T>
bool IsNull(const T& reference) {
  if constexpr (requires { reference.Get(); }) {
    return reference.Get() == nullptr;
  } else {
    return reference == nullptr;
  }
}

inline bool ExactlyEqual(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }
inline bool ExactlyEqual(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }
inline bool ExactlyEqual(glm::vec2 a, glm::vec2 b) {
  return ExactlyEqual(a.x, b.x) && ExactlyEqual(a.y, b.y);
}
inline bool ExactlyEqual(glm::vec3 a, glm::vec3 b) {
  return ExactlyEqual(a.x, b.x) && ExactlyEqual(a.y, b.y) && ExactlyEqual(a.z, b.z);
}
template <class T>
bool ExactlyEqual(const T& a, const T& b) {
  if constexpr (requires { a.Get(); }) {
    return a.Get() == b.Get();
  } else {
    return a == b;
  }
}

}  // namespace Thornvale
