#pragma once
/// Puts the drag or the restore component of a movable control on an object by the control's
/// row in game::keys::kControlButtons, so a screen can lay out all eleven in one loop.

#include <cstddef>

namespace engine {
class Component;
class Object;
}  // namespace engine

namespace controls {

/// Adds the drag component of control `index` (0..10) to `object`, placing `object` itself.
engine::Component& AddDragComponent(engine::Object& object, std::size_t index);
/// Adds the restore component of control `index` (0..10) to `object`, placing `object` itself.
engine::Component& AddDropComponent(engine::Object& object, std::size_t index);

}  // namespace controls
