#pragma once
/// How scripts name scene things: object paths and component type names.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Result.h"

namespace engine {
class Component;
class Engine;
class Object;
}  // namespace engine

namespace engine {

/// Which objects a lookup sees.
enum class Scope : std::uint8_t {
  Active,  ///< objects active in the hierarchy
  Loaded,  ///< every object of the loaded scenes (root objects and below; no templates)
};

/// Every lookup returns what it found (never null), or one line saying why it found nothing.
///
/// The one object `path` names. A path is '/'-separated object names, each an ancestor (not
/// necessarily the parent) of the next, the last naming the object: "ShopPanel/Buy". No match or
/// several matches is an error listing the candidates' full paths.
Result<Object*> FindObject(const Engine& engine, std::string_view path, Scope scope);

/// The component whose type is named `typeName` on `object`, or else on the one object below it
/// (within `scope`) that carries one. None is an error listing the types on `object`; several
/// below is an error listing where they are.
Result<Component*> FindComponent(const Object& object, std::string_view typeName, Scope scope);

/// As FindComponent, for the component of C++ type `T` (or derived), named `label` in errors.
template <class T>
Result<T*> FindComponentOf(const Object& object, std::string_view label, Scope scope);

/// True when `path` names at least one object of the loaded scenes, active or not.
bool AnyObjectAt(const Engine& engine, std::string_view path);

/// Comma-separated full paths of `objects`, for error lines.
std::string PathList(const std::vector<Object*>& objects);

namespace detail {
/// True for the components a lookup wants.
using ComponentTest = std::function<bool(const Component&)>;
/// FindComponent with the type given as a test on each component.
Result<Component*> FindComponentWhere(const Object& object, std::string_view label,
                                      const ComponentTest& test, Scope scope);
}  // namespace detail

}  // namespace engine

#include "engine/core/Component.h"

template <class T>
engine::Result<T*> engine::FindComponentOf(const Object& object, std::string_view label,
                                           Scope scope) {
  const auto isT = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
  Result<Component*> found = detail::FindComponentWhere(object, label, isT, scope);
  if (!found) {
    return std::move(found).TakeFailure();
  }
  return static_cast<T*>(*found);
}
