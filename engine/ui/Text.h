#pragma once
/// A line or block of text: counters, labels, messages.

#include <cstdint>
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/Graphic.h"

namespace engine {

/// Where text sits inside its rect, row by row from the top.
enum class TextAlignment : std::int32_t {
  UpperLeft,
  UpperCentre,
  UpperRight,
  MiddleLeft,
  MiddleCentre,
  MiddleRight,
  LowerLeft,
  LowerCentre,
  LowerRight,
};

/// Draws `text` inside its object's RectTransform. Game code writes `text` directly.
class Text : public Behaviour<Text, Graphic> {
 public:
  /// What is shown; may hold several lines.
  std::string text;
  /// Glyph height in pixels, > 0.
  std::int32_t fontSize = 24;
  /// Red, green, blue, each 0..1.
  glm::vec3 color{1.0f, 1.0f, 1.0f};
  /// Opacity, 0..1.
  float alpha = 1.0f;
  /// Opacity of a black drop shadow under the glyphs, 0 (none) .. 1, so light text reads on
  /// a light or busy background.
  float shadow = 0.0f;
  /// A TextAlignment as its number (0..8), so scripts can set it.
  std::int32_t alignment = static_cast<std::int32_t>(TextAlignment::MiddleCentre);
  /// Catches pointers; off so labels do not shield what they sit on.
  bool raycastTarget = false;

  static void Describe(TypeBuilder<Text>& type) {
    type.Name("Text")
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("color", &Text::color)
        .Field("alpha", &Text::alpha)
        .Field("shadow", &Text::shadow)
        .Field("alignment", &Text::alignment)
        .Field("raycastTarget", &Text::raycastTarget);
  }

  /// Colour and alpha together, each 0..1.
  glm::vec4 Rgba() const { return {color, alpha}; }
  /// `alignment` as the enum; numbers outside 0..8 read as MiddleCentre.
  TextAlignment Alignment() const {
    const bool known = alignment >= static_cast<std::int32_t>(TextAlignment::UpperLeft) &&
                       alignment <= static_cast<std::int32_t>(TextAlignment::LowerRight);
    return known ? static_cast<TextAlignment>(alignment) : TextAlignment::MiddleCentre;
  }
  bool IsRaycastTarget() const override { return raycastTarget; }
};

}  // namespace engine
