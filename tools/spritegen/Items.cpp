#include <cmath>

#include "tools/spritegen/Recipes.h"

namespace spritegen {
namespace {

// The survival sandbox's item icons: smaller and simpler than the hunt's, on a 64 grid.
constexpr int kItemSide = 64;

Canvas Blank() { return Canvas(kItemSide, kItemSide); }

}  // namespace

Canvas Wood() {
  Canvas canvas = Blank();
  const Grid g(kItemSide, 64.0f);
  canvas.Fill(Segment(g(12, 44), g(50, 24), g(16)), Hex(0x8a5a2b));
  canvas.Fill(Outline(Segment(g(12, 44), g(50, 24), g(16)), g(1.5f)), Hex(0x4a2c10));
  canvas.Fill(Circle(g(50, 24), g(7)), Hex(0xd9b27c));
  canvas.Fill(Outline(Circle(g(50, 24), g(4)), g(1.2f)), Hex(0x9c7040));
  canvas.Fill(Segment(g(18, 37), g(36, 28), g(1.5f)), Hex(0x5e3a17));
  return canvas;
}

Canvas Stone() {
  Canvas canvas = Blank();
  const Grid g(kItemSide, 64.0f);
  const Shape rock =
      Polygon({g(10, 44), g(18, 22), g(34, 14), g(50, 20), g(56, 40), g(42, 52), g(20, 52)});
  canvas.Fill(rock, VerticalGradient(Hex(0xb5b8b2), Hex(0x6b6e68), g(14), g(52)));
  canvas.Fill(Segment(g(22, 26), g(34, 20), g(2)), Hex(0xe2e4df, 0.7f));
  canvas.Fill(Outline(rock, g(1.5f)), Hex(0x3c3e3a));
  return canvas;
}

Canvas Rope() {
  Canvas canvas = Blank();
  const Grid g(kItemSide, 64.0f);
  for (float radius : {20.0f, 14.0f, 8.0f}) {
    canvas.Fill(Outline(Circle(g(32, 32), g(radius)), g(5)), Hex(0xc9a468));
    canvas.Fill(Outline(Circle(g(32, 32), g(radius + 2.5f)), g(1)), Hex(0x7c5b2a));
  }
  canvas.Fill(Segment(g(52, 32), g(58, 52), g(5)), Hex(0xc9a468));
  return canvas;
}

Canvas StoneAxe() {
  Canvas canvas = Blank();
  const Grid g(kItemSide, 64.0f);
  canvas.Fill(Segment(g(16, 56), g(42, 12), g(6)), Hex(0x8a5a2b));
  const Shape head = Polygon({g(30, 14), g(52, 8), g(58, 24), g(38, 28)});
  canvas.Fill(head, VerticalGradient(Hex(0xa9aca6), Hex(0x666963), g(8), g(28)));
  canvas.Fill(Outline(head, g(1.5f)), Hex(0x3c3e3a));
  canvas.Fill(Segment(g(34, 16), g(40, 26), g(3)), Hex(0xc9a468));
  return canvas;
}

Canvas Bandage() {
  Canvas canvas = Blank();
  const Grid g(kItemSide, 64.0f);
  const Shape roll = RoundedBox(g(12, 18), g(52, 46), g(6));
  canvas.Fill(roll, VerticalGradient(Hex(0xffffff), Hex(0xd8d4cc), g(18), g(46)));
  canvas.Fill(Outline(roll, g(1.5f)), Hex(0x8c877c));
  canvas.Fill(Union(RoundedBox(g(29, 23), g(35, 41), g(1)), RoundedBox(g(23, 29), g(41, 35), g(1))),
              Hex(0xd23a32));
  return canvas;
}

Canvas Tunic() {
  Canvas canvas = Blank();
  const Grid g(kItemSide, 64.0f);
  const Shape body = Union(Polygon({g(20, 14), g(44, 14), g(46, 56), g(18, 56)}),
                           Union(Polygon({g(20, 14), g(8, 30), g(14, 34), g(21, 26)}),
                                 Polygon({g(44, 14), g(56, 30), g(50, 34), g(43, 26)})));
  canvas.Fill(body, VerticalGradient(Hex(0xa4703f), Hex(0x6e4520), g(14), g(56)));
  canvas.Fill(Outline(body, g(1.5f)), Hex(0x3e240c));
  canvas.Fill(Segment(g(27, 14), g(32, 22), g(1.5f)), Hex(0x3e240c));
  canvas.Fill(Segment(g(37, 14), g(32, 22), g(1.5f)), Hex(0x3e240c));
  return canvas;
}

Canvas Hat() {
  Canvas canvas = Blank();
  const Grid g(kItemSide, 64.0f);
  const Shape brim = RoundedBox(g(6, 38), g(58, 46), g(4));
  const Shape crown = RoundedBox(g(20, 18), g(44, 42), g(8));
  canvas.Fill(brim, Hex(0xd9bd6a));
  canvas.Fill(crown, VerticalGradient(Hex(0xf0d88a), Hex(0xc4a350), g(18), g(42)));
  canvas.Fill(RoundedBox(g(20, 32), g(44, 37), 0.0f), Hex(0x8a3b2a));
  canvas.Fill(Outline(Union(brim, crown), g(1.5f)), Hex(0x6e5520));
  return canvas;
}

}  // namespace spritegen
