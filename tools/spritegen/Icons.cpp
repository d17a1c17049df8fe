#include <cmath>
#include <vector>

#include "tools/spritegen/Recipes.h"

namespace spritegen {
namespace {

constexpr int kIconSide = 96;
constexpr float kDesign = 64.0f;
constexpr float kTau = 6.28318530718f;

// A soft shadow under an icon, so it stands off light and dark panels alike.
void DropShadow(Canvas& canvas, const Shape& shape, const Grid& g) {
  const glm::vec2 offset = g(1.5f, 2.0f);
  canvas.Fill(
      {[distance = shape.distance, offset](glm::vec2 at) { return distance(at - offset) - 0.5f; },
       shape.low, shape.high + offset + 2.0f},
      Hex(0x000000, 0.35f));
}

}  // namespace

glm::vec4 Hex(std::uint32_t rgb, float alpha) {
  const auto channel = [rgb](int shift) {
    return static_cast<float>((rgb >> shift) & 0xffu) / 255.0f;
  };
  return {channel(16), channel(8), channel(0), alpha};
}

Canvas Lock() {
  Canvas canvas(kIconSide, kIconSide);
  const Grid g(kIconSide, kDesign);
  const Shape shackle = Cut(Outline(RoundedBox(g(18, 6), g(46, 44), g(14)), g(7)),
                            RoundedBox(g(0, 30), g(64, 64), 0.0f));
  const Shape body = RoundedBox(g(10, 28), g(54, 60), g(6));
  DropShadow(canvas, Union(shackle, body), g);
  canvas.Fill(shackle, VerticalGradient(Hex(0xe4e7ea), Hex(0x8d959c), g(6), g(30)));
  canvas.Fill(body, VerticalGradient(Hex(0xf4c542), Hex(0xc68a12), g(28), g(60)));
  canvas.Fill(Outline(body, g(1.5f)), Hex(0x7a530a));
  canvas.Fill(Segment(g(14, 33), g(50, 33), g(2)), Hex(0xffe9a0, 0.8f));
  canvas.Fill(Union(Circle(g(32, 41), g(4.5f)),
                    Polygon({g(30, 42), g(34, 42), g(35.5f, 52), g(28.5f, 52)})),
              Hex(0x3b2a06));
  return canvas;
}

Canvas Coin() {
  Canvas canvas(kIconSide, kIconSide);
  const Grid g(kIconSide, kDesign);
  const Shape rim = Circle(g(32, 32), g(27));
  DropShadow(canvas, rim, g);
  canvas.Fill(rim, VerticalGradient(Hex(0xf6cf4a), Hex(0xc07d10), g(5), g(59)));
  canvas.Fill(Circle(g(32, 32), g(21)),
              VerticalGradient(Hex(0xd9961c), Hex(0xf9dc6a), g(11), g(53)));
  canvas.Fill(Outline(rim, g(1.5f)), Hex(0x7a4d06));
  // A star struck in the middle.
  std::vector<glm::vec2> star;
  for (int i = 0; i < 10; ++i) {
    const float angle = kTau * static_cast<float>(i) / 10.0f - kTau / 4.0f;
    const float radius = i % 2 == 0 ? 14.0f : 6.0f;
    star.push_back(g(32.0f + radius * std::cos(angle), 33.0f + radius * std::sin(angle)));
  }
  // The star is not convex: a fan of convex wedges from its centre makes it.
  for (std::size_t i = 0; i < star.size(); i += 2) {
    const Shape wedge =
        Polygon({g(32, 33), star[(i + star.size() - 1) % star.size()], star[i], star[i + 1]});
    canvas.Fill(wedge, Hex(0xfff3b8));
  }
  canvas.Fill(Cut(Outline(Circle(g(32, 32), g(23)), g(2)), RoundedBox(g(0, 26), g(64, 64), 0.0f)),
              Hex(0xffffff, 0.45f));
  return canvas;
}

Canvas HealthPack() {
  Canvas canvas(kIconSide, kIconSide);
  const Grid g(kIconSide, kDesign);
  const Shape handle =
      Cut(RoundedBox(g(22, 8), g(42, 22), g(5)), RoundedBox(g(26, 12), g(38, 22), g(2)));
  const Shape box = RoundedBox(g(6, 18), g(58, 58), g(7));
  DropShadow(canvas, Union(handle, box), g);
  canvas.Fill(handle, Hex(0x9a1b1b));
  canvas.Fill(box, VerticalGradient(Hex(0xf0554a), Hex(0xb3231d), g(18), g(58)));
  canvas.Fill(Outline(box, g(1.5f)), Hex(0x6e1010));
  canvas.Fill(Segment(g(11, 23), g(53, 23), g(2)), Hex(0xffb3a8, 0.6f));
  canvas.Fill(Union(RoundedBox(g(27, 26), g(37, 52), g(2)), RoundedBox(g(19, 34), g(45, 44), g(2))),
              Hex(0xffffff));
  return canvas;
}

Canvas Grenade() {
  Canvas canvas(kIconSide, kIconSide);
  const Grid g(kIconSide, kDesign);
  const Shape body = Union(Circle(g(30, 38), g(19)), RoundedBox(g(22, 12), g(38, 24), g(3)));
  DropShadow(canvas, body, g);
  canvas.Fill(Circle(g(30, 38), g(19)),
              VerticalGradient(Hex(0x7c8c3c), Hex(0x3f4a1c), g(19), g(57)));
  // The grooves of the fragmentation body.
  for (float x : {22.0f, 30.0f, 38.0f}) {
    canvas.Fill(Segment(g(x, 23), g(x, 53), g(1.6f)), Hex(0x2d3512, 0.7f));
  }
  for (float y : {32.0f, 44.0f}) {
    canvas.Fill(Segment(g(13, y), g(47, y), g(1.6f)), Hex(0x2d3512, 0.7f));
  }
  canvas.Fill(Circle(g(23, 30), g(4)), Hex(0xffffff, 0.25f));
  canvas.Fill(RoundedBox(g(22, 12), g(38, 24), g(3)),
              VerticalGradient(Hex(0xb9bec4), Hex(0x6c737a), g(12), g(24)));
  // The lever down the side and the pin's ring.
  canvas.Fill(Polygon({g(37, 13), g(48, 20), g(46, 34), g(43, 33), g(44, 21), g(36, 17)}),
              Hex(0x8f969d));
  canvas.Fill(Outline(Circle(g(17, 12), g(6)), g(2.2f)), Hex(0xd7dbdf));
  canvas.Fill(Segment(g(22, 14), g(26, 16), g(2)), Hex(0xd7dbdf));
  canvas.Fill(Outline(Circle(g(30, 38), g(19)), g(1.2f)), Hex(0x232a0c));
  return canvas;
}

Canvas Cog() {
  Canvas canvas(kIconSide, kIconSide);
  const Grid g(kIconSide, kDesign);
  constexpr int kTeeth = 8;
  Shape cog = Circle(g(32, 32), g(20));
  for (int i = 0; i < kTeeth; ++i) {
    const float angle = kTau * static_cast<float>(i) / kTeeth;
    const glm::vec2 along{std::cos(angle), std::sin(angle)};
    const glm::vec2 across{-along.y, along.x};
    const glm::vec2 centre{32.0f, 32.0f};
    cog = Union(std::move(cog), Polygon({(centre + along * 16.0f + across * 6.5f) * g(1),
                                         (centre + along * 28.0f + across * 4.5f) * g(1),
                                         (centre + along * 28.0f - across * 4.5f) * g(1),
                                         (centre + along * 16.0f - across * 6.5f) * g(1)}));
  }
  cog = Cut(std::move(cog), Circle(g(32, 32), g(8)));
  DropShadow(canvas, cog, g);
  canvas.Fill(cog, VerticalGradient(Hex(0xe9edf0), Hex(0x8a949c), g(4), g(60)));
  canvas.Fill(Outline(cog, g(1.4f)), Hex(0x4a5258));
  canvas.Fill(Outline(Circle(g(32, 32), g(14)), g(1.5f)), Hex(0x6d767d, 0.6f));
  return canvas;
}

Canvas Chest() {
  constexpr int kWidth = 128;
  constexpr int kHeight = 96;
  Canvas canvas(kWidth, kHeight);
  const Grid g(kWidth, 64.0f);  // 64 by 48 design units
  const Shape lid =
      Union(RoundedBox(g(6, 6), g(58, 24), g(8)), RoundedBox(g(6, 14), g(58, 24), 0.0f));
  const Shape box = RoundedBox(g(6, 23), g(58, 44), g(2));
  DropShadow(canvas, Union(lid, box), g);
  canvas.Fill(lid, VerticalGradient(Hex(0xa8642a), Hex(0x6e3b14), g(6), g(24)));
  canvas.Fill(box, VerticalGradient(Hex(0x94541f), Hex(0x5a2f0f), g(23), g(44)));
  // Planks, iron bands and the gold hasp.
  for (float y : {30.0f, 37.0f}) {
    canvas.Fill(Segment(g(7, y), g(57, y), g(0.8f)), Hex(0x3e1f08, 0.6f));
  }
  canvas.Fill(Segment(g(7, 14), g(57, 14), g(0.8f)), Hex(0x3e1f08, 0.6f));
  for (float x : {13.0f, 51.0f}) {
    canvas.Fill(RoundedBox(g(x - 2.5f, 6), g(x + 2.5f, 44), g(1)), Hex(0x5c6166));
  }
  canvas.Fill(RoundedBox(g(6, 22), g(58, 25), 0.0f), Hex(0x5c6166));
  canvas.Fill(RoundedBox(g(27, 19), g(37, 32), g(2)),
              VerticalGradient(Hex(0xffd75a), Hex(0xc68a12), g(19), g(32)));
  canvas.Fill(Circle(g(32, 25), g(1.6f)), Hex(0x3b2a06));
  canvas.Fill(Outline(Union(lid, box), g(1.2f)), Hex(0x2c1504));
  canvas.Fill(Segment(g(12, 9), g(52, 9), g(1.2f)), Hex(0xffd9a8, 0.35f));
  return canvas;
}

}  // namespace spritegen
