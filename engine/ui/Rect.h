#pragma once
/// An axis-aligned rectangle in screen pixels (origin bottom-left, y up).

#include <glm/vec2.hpp>

namespace engine {

/// Left-bottom corner plus width and height, in pixels; width and height >= 0.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  /// True when `point` is inside: left and bottom edges count, right and top do not, so
  /// widgets laid edge to edge never share a pixel and an empty rect contains nothing.
  bool Contains(glm::vec2 point) const {
    return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
  }
  /// The middle point, in pixels.
  glm::vec2 Centre() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

}  // namespace engine
