#pragma once
/// Screen-space placement of a widget: the object's position is the pivot's screen pixel.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

/// A widget's rectangle on screen. The object's world position (x, y) is where the pivot sits,
/// in pixels from the bottom-left corner of the screen, y up; z is ignored.
class RectTransform : public Behaviour<RectTransform> {
 public:
  /// Width and height in pixels (>= 0) before scale; z unused.
  glm::vec3 size{100.0f, 100.0f, 0.0f};
  /// The pivot's place within the rect, 0..1 per axis from the bottom-left corner; z unused.
  glm::vec3 pivot{0.5f, 0.5f, 0.0f};

  static void Describe(TypeBuilder<RectTransform>& type) {
    type.Name("RectTransform")
        .Field("size", &RectTransform::size)
        .Field("pivot", &RectTransform::pivot);
  }

  /// The rect in screen pixels: size times the absolute lossy scale, placed so that the pivot
  /// sits at the object's position. Rotation is ignored.
  Rect ScreenRect() const;
  /// True when `point` (screen pixels) is inside ScreenRect (see Rect::Contains for edges).
  bool Contains(glm::vec2 point) const;
  /// The middle of ScreenRect, in screen pixels.
  glm::vec2 Centre() const;
  /// Moves the pivot to `anchor` (0..1 per axis spans the rect) of the nearest ancestor's rect,
  /// or of the screen when no ancestor has one, plus `offset` pixels; z is kept. A one-off
  /// placement for scene builders: later resizes do not move the widget again.
  void Place(glm::vec2 anchor, glm::vec2 offset = {0.0f, 0.0f});
};

}  // namespace engine
