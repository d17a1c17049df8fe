#pragma once
/// What a pointer (mouse or touch) did, as handed to pointer and drag handlers.

#include <cstdint>

#include <glm/vec3.hpp>

namespace engine {

/// One pointer event; positions in screen pixels (origin bottom-left, y up), z = 0.
struct PointerEvent {
  /// 0 is the mouse, 1..n are touches.
  std::int32_t pointerId = 0;
  /// Where the pointer is now.
  glm::vec3 position{0.0f};
  /// Movement since this pointer's previous event.
  glm::vec3 delta{0.0f};
  /// Where the current press went down.
  glm::vec3 pressPosition{0.0f};
};

}  // namespace engine
