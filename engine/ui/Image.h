#pragma once
/// A coloured rectangle or sprite, optionally 9-sliced (frames) or partly filled (bars,
/// cool-down rings).

#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/Graphic.h"

namespace engine {

/// Fills its object's RectTransform with a colour or a tinted sprite.
class Image : public Behaviour<Image, Graphic> {
 public:
  /// Red, green, blue, each 0..1 (the sprite's tint when there is one).
  glm::vec3 color{1.0f, 1.0f, 1.0f};
  /// Opacity, 0 (invisible, still hit) .. 1.
  float alpha = 1.0f;
  /// Sprite name; empty draws the plain colour.
  std::string sprite;
  /// Sprite pixels along each edge of a framed sprite that do not stretch: corners keep their
  /// size and only the edges and middle stretch (9-slice). 0 stretches the whole sprite.
  float border = 0.0f;
  /// Screen pixels per sprite pixel of the border.
  float borderScale = 1.0f;
  /// Drawn share of the image, 0..1.
  float fillAmount = 1.0f;
  /// Catches pointers.
  bool raycastTarget = true;

  static void Describe(TypeBuilder<Image>& type) {
    type.Name("Image")
        .Field("color", &Image::color)
        .Field("alpha", &Image::alpha)
        .Field("sprite", &Image::sprite)
        .Field("border", &Image::border)
        .Field("borderScale", &Image::borderScale)
        .Field("fillAmount", &Image::fillAmount)
        .Field("raycastTarget", &Image::raycastTarget);
  }

  /// Colour and alpha together, each 0..1.
  glm::vec4 Rgba() const { return {color, alpha}; }
  bool IsRaycastTarget() const override { return raycastTarget; }
};

}  // namespace engine
