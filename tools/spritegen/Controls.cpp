#include <cmath>
#include <utility>

#include <glm/geometric.hpp>

#include "tools/spritegen/Recipes.h"

namespace spritegen {
namespace {

constexpr int kFaceSide = 128;
constexpr int kStickSide = 256;
constexpr int kGlyphSide = 96;
constexpr float kDesign = 64.0f;
constexpr float kTau = 6.28318530718f;

// Glyphs are white so they read on the dark face over sky and grass alike; the shadow keeps
// their edge when a bright sky shows through the face.
const glm::vec4 kGlyph = Hex(0xffffff);
const glm::vec4 kGlyphShadow = Hex(0x000000, 0.45f);

void DrawGlyph(Canvas& canvas, const Shape& glyph, const Grid& g) {
  const glm::vec2 offset = g(0.0f, 1.2f);
  canvas.Fill(
      {[distance = glyph.distance, offset](glm::vec2 at) { return distance(at - offset) - 0.8f; },
       glyph.low, glyph.high + offset + 2.0f},
      kGlyphShadow);
  canvas.Fill(glyph, kGlyph);
}

// A round face: a dark see-through disc inside a light rim, so the hunt shows through it.
Canvas Face(glm::vec4 fill, glm::vec4 rim) {
  Canvas canvas(kFaceSide, kFaceSide);
  const float half = kFaceSide * 0.5f;
  const glm::vec2 centre{half, half};
  const Shape disc = Circle(centre, half - 2.0f);
  canvas.Fill(disc, fill);
  canvas.Fill(Outline(Circle(centre, half - 4.0f), 4.0f), rim);
  // A faint light on the upper half of the rim's inside, as on a glass button.
  canvas.Fill(Cut(Outline(Circle(centre, half - 10.0f), 2.0f),
                  RoundedBox({0.0f, half}, {float(kFaceSide), float(kFaceSide)}, 0.0f)),
              Hex(0xffffff, 0.25f));
  return canvas;
}

// An arrow from `from` to `to` with a head `head` long.
Shape Arrow(glm::vec2 from, glm::vec2 to, float width, float head) {
  const glm::vec2 along = glm::normalize(to - from);
  const glm::vec2 across{-along.y, along.x};
  const glm::vec2 base = to - along * head;
  return Union(Segment(from, base + along * (width * 0.5f), width),
               Polygon({to, base + across * head * 0.75f, base - across * head * 0.75f}));
}

// An open tray at the bottom: what the pick-up and drop arrows go into and out of.
Shape Tray(const Grid& g) {
  return Union(Union(Segment(g(12, 40), g(12, 54), g(5)), Segment(g(52, 40), g(52, 54), g(5))),
               Segment(g(12, 54), g(52, 54), g(5)));
}

}  // namespace

Canvas ControlFace() { return Face(Hex(0x0b130c, 0.42f), Hex(0xf7f1e3, 0.85f)); }

Canvas ControlFacePressed() { return Face(Hex(0xf9bd4c, 0.62f), Hex(0xffe3a3, 1.0f)); }

Canvas StickBase() {
  Canvas canvas(kStickSide, kStickSide);
  const float half = kStickSide * 0.5f;
  const glm::vec2 centre{half, half};
  canvas.Fill(Circle(centre, half - 2.0f), Hex(0x0b130c, 0.32f));
  canvas.Fill(Outline(Circle(centre, half - 5.0f), 5.0f), Hex(0xf7f1e3, 0.75f));
  canvas.Fill(Outline(Circle(centre, half * 0.45f), 2.0f), Hex(0xf7f1e3, 0.25f));
  // Four small ticks inside the rim: the ways the stick steers.
  for (int i = 0; i < 4; ++i) {
    const float angle = kTau * static_cast<float>(i) / 4.0f;
    const glm::vec2 out{std::cos(angle), std::sin(angle)};
    const glm::vec2 across{-out.y, out.x};
    const glm::vec2 tip = centre + out * (half - 16.0f);
    const glm::vec2 back = centre + out * (half - 30.0f);
    canvas.Fill(Polygon({tip, back + across * 12.0f, back - across * 12.0f}), Hex(0xf7f1e3, 0.7f));
  }
  return canvas;
}

Canvas StickKnob() {
  Canvas canvas(kFaceSide, kFaceSide);
  const float half = kFaceSide * 0.5f;
  const glm::vec2 centre{half, half};
  canvas.Fill(Circle(centre + glm::vec2(0.0f, 4.0f), half - 6.0f), Hex(0x000000, 0.3f));
  canvas.Fill(Circle(centre, half - 8.0f),
              VerticalGradient(Hex(0xfbf6ea, 0.92f), Hex(0xc9c2b0, 0.92f), 8.0f, 120.0f));
  canvas.Fill(Outline(Circle(centre, half - 9.0f), 2.5f), Hex(0x5e584a, 0.8f));
  canvas.Fill(Outline(Circle(centre, half * 0.5f), 2.0f), Hex(0x8d8676, 0.5f));
  return canvas;
}

Canvas FireGlyph() {
  // A round standing on its base.
  Canvas canvas(kGlyphSide, kGlyphSide);
  const Grid g(kGlyphSide, kDesign);
  const Shape head = Union(Circle(g(32, 20), g(9)), Polygon({g(23, 20), g(41, 20), g(32, 5)}));
  const Shape casing = RoundedBox(g(23, 22), g(41, 52), g(1.5f));
  const Shape rim = RoundedBox(g(20, 52), g(44, 58), g(1.5f));
  DrawGlyph(canvas, Union(Union(Cut(head, RoundedBox(g(0, 20), g(64, 64), 0.0f)), casing), rim), g);
  canvas.Fill(Segment(g(24, 22), g(40, 22), g(1.6f)), Hex(0x6b6558));
  return canvas;
}

Canvas ZoomGlyph() {
  // A scope's reticle.
  Canvas canvas(kGlyphSide, kGlyphSide);
  const Grid g(kGlyphSide, kDesign);
  Shape reticle = Outline(Circle(g(32, 32), g(20)), g(4.5f));
  for (const auto& [a, b] : {std::pair{g(32, 4), g(32, 22)}, std::pair{g(32, 42), g(32, 60)},
                             std::pair{g(4, 32), g(22, 32)}, std::pair{g(42, 32), g(60, 32)}}) {
    reticle = Union(std::move(reticle), Segment(a, b, g(4)));
  }
  DrawGlyph(canvas, Union(std::move(reticle), Circle(g(32, 32), g(3))), g);
  return canvas;
}

Canvas ReloadGlyph() {
  // An arrow round most of a circle.
  Canvas canvas(kGlyphSide, kGlyphSide);
  const Grid g(kGlyphSide, kDesign);
  const glm::vec2 centre = g(32, 33);
  const Shape ring =
      Cut(Outline(Circle(centre, g(18)), g(6)), Polygon({centre, g(64, 0), g(64, 22)}));
  const glm::vec2 end = centre + glm::vec2(std::cos(-0.78f), std::sin(-0.78f)) * g(18);
  const Shape head = Polygon({end + g(-9, -3), end + g(9, 3), end + g(7, -11)});
  DrawGlyph(canvas, Union(ring, head), g);
  return canvas;
}

Canvas GrenadeGlyph() {
  Canvas canvas(kGlyphSide, kGlyphSide);
  const Grid g(kGlyphSide, kDesign);
  const Shape body = Union(Circle(g(30, 39), g(18)), RoundedBox(g(23, 13), g(37, 24), g(2)));
  const Shape lever = Polygon({g(36, 13), g(47, 19), g(45, 34), g(42, 33), g(43, 21), g(35, 17)});
  const Shape pin = Outline(Circle(g(17, 13), g(5.5f)), g(3));
  DrawGlyph(canvas, Union(Union(body, lever), pin), g);
  // The grooves of the body, cut back into the face colour.
  for (float y : {33.0f, 45.0f}) {
    canvas.Fill(Segment(g(16, y), g(44, y), g(1.8f)), Hex(0x6b6558));
  }
  canvas.Fill(Segment(g(30, 24), g(30, 55), g(1.8f)), Hex(0x6b6558));
  return canvas;
}

Canvas SwapGlyph() {
  // Two arrows passing each other: the next weapon.
  Canvas canvas(kGlyphSide, kGlyphSide);
  const Grid g(kGlyphSide, kDesign);
  DrawGlyph(
      canvas,
      Union(Arrow(g(10, 23), g(56, 23), g(5), g(12)), Arrow(g(54, 43), g(8, 43), g(5), g(12))), g);
  return canvas;
}

// An arrow over a line of ground, pointing up (`up`) or down to it.
Canvas GroundArrowGlyph(bool up) {
  Canvas canvas(kGlyphSide, kGlyphSide);
  const Grid g(kGlyphSide, kDesign);
  const glm::vec2 high = g(32, 6);
  const glm::vec2 low = g(32, 46);
  DrawGlyph(canvas,
            Union(Arrow(up ? low : high, up ? high : low, g(6), g(16)),
                  Segment(g(14, 56), g(50, 56), g(5))),
            g);
  return canvas;
}

// Up off the ground.
Canvas JumpGlyph() { return GroundArrowGlyph(true); }

// Down to the ground.
Canvas CrouchGlyph() { return GroundArrowGlyph(false); }

Canvas RunGlyph() {
  // A runner in full stride.
  Canvas canvas(kGlyphSide, kGlyphSide);
  const Grid g(kGlyphSide, kDesign);
  const float limb = g(5.5f);
  Shape runner = Circle(g(38, 10), g(6));
  for (const auto& [a, b] : {std::pair{g(35, 19), g(28, 36)}, std::pair{g(34, 22), g(43, 28)},
                             std::pair{g(43, 28), g(50, 22)}, std::pair{g(34, 22), g(24, 25)},
                             std::pair{g(24, 25), g(18, 32)}, std::pair{g(28, 36), g(38, 44)},
                             std::pair{g(38, 44), g(36, 57)}, std::pair{g(28, 36), g(21, 47)},
                             std::pair{g(21, 47), g(10, 49)}}) {
    runner = Union(std::move(runner), Segment(a, b, limb));
  }
  DrawGlyph(canvas, runner, g);
  return canvas;
}

Canvas PickUpGlyph() {
  // Up out of the tray.
  Canvas canvas(kGlyphSide, kGlyphSide);
  const Grid g(kGlyphSide, kDesign);
  DrawGlyph(canvas, Union(Tray(g), Arrow(g(32, 46), g(32, 6), g(6), g(15))), g);
  return canvas;
}

Canvas DropGlyph() {
  // Down into the tray.
  Canvas canvas(kGlyphSide, kGlyphSide);
  const Grid g(kGlyphSide, kDesign);
  DrawGlyph(canvas, Union(Tray(g), Arrow(g(32, 6), g(32, 46), g(6), g(15))), g);
  return canvas;
}

Canvas PauseGlyph() {
  Canvas canvas(kGlyphSide, kGlyphSide);
  const Grid g(kGlyphSide, kDesign);
  DrawGlyph(
      canvas,
      Union(RoundedBox(g(17, 12), g(28, 52), g(2.5f)), RoundedBox(g(36, 12), g(47, 52), g(2.5f))),
      g);
  return canvas;
}

}  // namespace spritegen
