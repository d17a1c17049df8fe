#include <cmath>
#include <cstdint>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "tools/common/Random.h"
#include "tools/spritegen/Recipes.h"

namespace spritegen {
namespace {

constexpr int kFrameSide = 64;

}  // namespace

Canvas PanelFrame() {
  // A rounded card: light face, a thin darker rim and a bright line inside its top edge.
  Canvas canvas(kFrameSide, kFrameSide);
  const float side = kFrameSide;
  const Shape card = RoundedBox({1.0f, 1.0f}, {side - 1.0f, side - 1.0f}, 16.0f);
  canvas.Fill(card, VerticalGradient(Hex(0xffffff), Hex(0xd4d4d4), 4.0f, side - 4.0f));
  canvas.Fill(Outline(card, 2.0f), Hex(0x8c8c8c));
  canvas.Fill(Cut(Outline(RoundedBox({4.0f, 4.0f}, {side - 4.0f, side - 4.0f}, 13.0f), 1.5f),
                  RoundedBox({0.0f, 20.0f}, {side, side}, 0.0f)),
              Hex(0xffffff, 0.7f));
  return canvas;
}

Canvas ButtonFrame() {
  // A pill with a darker lip below, so the button reads as raised.
  Canvas canvas(kFrameSide, kFrameSide);
  const float side = kFrameSide;
  const Shape lip = RoundedBox({1.0f, 3.0f}, {side - 1.0f, side - 1.0f}, 14.0f);
  const Shape face = RoundedBox({1.0f, 1.0f}, {side - 1.0f, side - 5.0f}, 14.0f);
  canvas.Fill(lip, Hex(0x6e6e6e));
  canvas.Fill(face, VerticalGradient(Hex(0xffffff), Hex(0xc8c8c8), 2.0f, side - 6.0f));
  canvas.Fill(Cut(Outline(RoundedBox({4.0f, 4.0f}, {side - 4.0f, side - 8.0f}, 11.0f), 1.5f),
                  RoundedBox({0.0f, 18.0f}, {side, side}, 0.0f)),
              Hex(0xffffff, 0.8f));
  canvas.Fill(Outline(Union(lip, face), 1.5f), Hex(0x5a5a5a));
  return canvas;
}

Canvas MenuBackdrop() {
  constexpr int kWidth = 640;
  constexpr int kHeight = 360;
  const float w = kWidth;
  const float h = kHeight;
  Canvas canvas(kWidth, kHeight);
  tools::Random random(17);

  // Evening sky and the glow of a sun just set, soft enough to stretch to any aspect.
  canvas.Cover(VerticalGradient(Hex(0x3d6b9e), Hex(0xf3c98b), 0.0f, h * 0.62f));
  const glm::vec2 sun{w * 0.72f, h * 0.62f};
  canvas.Fill(Circle(sun, 150.0f), [sun](glm::vec2 at) {
    const float fade = 1.0f - glm::length(at - sun) / 150.0f;
    return Hex(0xffe7b0, 0.65f * fade * fade);
  });

  // Rolling hills, far ones bluer, one polygon column at a time (hills are not convex).
  const auto hills = [&](float base, float height, float waves, float phase, glm::vec4 colour) {
    constexpr float kStep = 8.0f;
    for (float x = 0.0f; x < w; x += kStep) {
      const auto top = [&](float at) {
        return base - height * (0.5f + 0.5f * std::sin(at / w * waves + phase)) -
               height * 0.3f * std::sin(at / w * waves * 2.7f + phase * 1.9f);
      };
      canvas.Fill(Polygon({{x, top(x)}, {x + kStep, top(x + kStep)}, {x + kStep, h}, {x, h}}),
                  colour);
    }
  };
  hills(h * 0.66f, 50.0f, 7.0f, 0.4f, Hex(0x7f9a9c));
  hills(h * 0.72f, 40.0f, 9.0f, 2.1f, Hex(0x5f8a5a));

  // A wood of pines along the far edge of the meadow.
  for (int i = 0; i < 34; ++i) {
    const float x = static_cast<float>(random.Range(0.0, w));
    if (std::abs(x - w * 0.72f) < 60.0f) {
      continue;  // the sun sets in a gap between the trees
    }
    const float foot = h * 0.74f + static_cast<float>(random.Range(0.0, 10.0));
    const float tall = static_cast<float>(random.Range(40.0, 80.0));
    const glm::vec4 colour = Hex(0x2f5233) * static_cast<float>(random.Range(0.85, 1.1));
    for (int tier = 0; tier < 3; ++tier) {
      const float top = foot - tall * (0.45f + 0.28f * static_cast<float>(tier));
      const float bottom = foot - tall * 0.28f * static_cast<float>(tier);
      const float half = tall * (0.24f - 0.05f * static_cast<float>(tier));
      canvas.Fill(Polygon({{x, top}, {x + half, bottom}, {x - half, bottom}}),
                  glm::vec4(glm::vec3(colour), 1.0f));
    }
  }

  // The meadow, lighter towards the viewer, and its tall grass.
  canvas.Fill(RoundedBox({-10.0f, h * 0.76f}, {w + 10.0f, h + 10.0f}, 0.0f),
              VerticalGradient(Hex(0x6f9a3e), Hex(0x9dbb4a), h * 0.76f, h));
  for (int i = 0; i < 260; ++i) {
    const float x = static_cast<float>(random.Range(-10.0, w + 10.0));
    const float foot = h + 4.0f;
    const float tall = static_cast<float>(random.Range(30.0, 110.0));
    const float lean = static_cast<float>(random.Range(-18.0, 18.0));
    const float shade = static_cast<float>(random.Range(0.7, 1.15));
    canvas.Fill(Polygon({{x - 2.5f, foot}, {x + 2.5f, foot}, {x + lean, foot - tall}}),
                glm::vec4(glm::vec3(Hex(0x4f7a2a)) * shade, 1.0f));
  }
  return canvas;
}

}  // namespace spritegen
