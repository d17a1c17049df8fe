#include <vector>

#include "tools/spritegen/Recipes.h"

namespace spritegen {
namespace {

// Weapons are drawn on a 128 by 64 design grid, muzzle to the right.
constexpr int kWidth = 192;
constexpr int kHeight = 96;
constexpr float kDesign = 128.0f;

const glm::vec4 kSteel = Hex(0x3a3f44);
const glm::vec4 kSteelLight = Hex(0x5d646b);
const glm::vec4 kPolymer = Hex(0x23272a);
const glm::vec4 kEdge = Hex(0x101214);

// Paints the parts in order, each with its colour, over one shadow of them all.
struct Part {
  Shape shape;
  glm::vec4 colour;
};

Canvas Draw(const std::vector<Part>& parts) {
  Canvas canvas(kWidth, kHeight);
  const Grid g(kWidth, kDesign);
  Shape all = parts.front().shape;
  for (std::size_t i = 1; i < parts.size(); ++i) {
    all = Union(std::move(all), parts[i].shape);
  }
  const glm::vec2 offset = g(1.0f, 1.5f);
  canvas.Fill({[distance = all.distance, offset](glm::vec2 at) { return distance(at - offset); },
               all.low, all.high + offset},
              Hex(0x000000, 0.35f));
  for (const Part& part : parts) {
    canvas.Fill(part.shape, part.colour);
  }
  canvas.Fill(Outline(all, g(0.9f)), kEdge);
  return canvas;
}

const Grid& G() {
  static const Grid grid(kWidth, kDesign);
  return grid;
}

}  // namespace

Canvas Pistol() {
  const Grid& g = G();
  return Draw({
      {Polygon({g(40, 30), g(54, 30), g(50, 54), g(36, 54)}), kPolymer},  // grip
      {Cut(RoundedBox(g(44, 28), g(62, 42), g(5)), RoundedBox(g(48, 30), g(58, 38), g(3))),
       kPolymer},                                             // guard
      {RoundedBox(g(36, 22), g(92, 31), g(1.5f)), kSteel},    // slide
      {RoundedBox(g(88, 24), g(94, 29), g(1)), kSteelLight},  // muzzle
      {RoundedBox(g(38, 19), g(42, 23), g(0.8f)), kSteel},    // sight
      {Segment(g(62, 25), g(86, 25), g(1.2f)), kSteelLight},  // edge
  });
}

Canvas Ak47() {
  const Grid& g = G();
  const glm::vec4 wood = Hex(0x9b5a22);
  return Draw({
      {Polygon({g(4, 28), g(30, 27), g(30, 35), g(6, 42)}), wood},      // stock
      {Polygon({g(38, 34), g(46, 34), g(42, 48), g(35, 47)}), wood},    // grip
      {Polygon({g(56, 34), g(66, 34), g(70, 56), g(60, 58)}), kSteel},  // magazine
      {RoundedBox(g(28, 25), g(72, 35), g(1.5f)), kSteel},              // receiver
      {RoundedBox(g(72, 27), g(94, 35), g(2)), wood},                   // handguard
      {RoundedBox(g(70, 22), g(96, 26), g(1)), kSteelLight},            // gas tube
      {RoundedBox(g(94, 28), g(122, 31), g(1)), kSteel},                // barrel
      {RoundedBox(g(114, 21), g(117, 28), g(0.8f)), kSteel},            // sight
  });
}

Canvas M416() {
  const Grid& g = G();
  return Draw({
      {Polygon({g(6, 26), g(26, 27), g(26, 33), g(10, 40), g(6, 40)}), kPolymer},  // stock
      {Segment(g(24, 30), g(34, 30), g(3)), kSteel},                               // tube
      {Polygon({g(40, 34), g(47, 34), g(44, 48), g(37, 47)}), kPolymer},           // grip
      {Polygon({g(55, 34), g(64, 34), g(64, 54), g(56, 55)}), kSteel},             // magazine
      {RoundedBox(g(32, 24), g(70, 35), g(1.5f)), kSteelLight},                    // receiver
      {RoundedBox(g(70, 25), g(100, 35), g(1.5f)), kPolymer},                      // rail guard
      {RoundedBox(g(36, 20), g(96, 24), g(0.8f)), kSteel},                         // top rail
      {RoundedBox(g(100, 28), g(118, 31), g(1)), kSteel},                          // barrel
      {RoundedBox(g(116, 26), g(124, 33), g(1.5f)), kPolymer},                     // flash hider
  });
}

Canvas Mp5() {
  const Grid& g = G();
  return Draw({
      {Polygon({g(14, 26), g(34, 28), g(34, 33), g(16, 38)}), kPolymer},  // stock
      {Polygon({g(42, 34), g(49, 34), g(46, 48), g(39, 47)}), kPolymer},  // grip
      {Polygon({g(62, 34), g(68, 34), g(74, 54), g(68, 56)}), kSteel},    // curved mag
      {RoundedBox(g(32, 25), g(88, 34), g(3)), kSteelLight},              // body
      {RoundedBox(g(74, 28), g(96, 37), g(3)), kPolymer},                 // handguard
      {RoundedBox(g(94, 28), g(106, 31), g(1)), kSteel},                  // barrel
      {Circle(g(42, 23), g(2.2f)), kSteel},                               // rear drum
      {RoundedBox(g(90, 20), g(93, 26), g(0.8f)), kSteel},                // front sight
  });
}

Canvas Sniper() {
  const Grid& g = G();
  const glm::vec4 stock = Hex(0x4f5a34);
  return Draw({
      {Polygon({g(2, 27), g(36, 29), g(44, 36), g(40, 40), g(30, 36), g(4, 42)}), stock},
      {RoundedBox(g(36, 28), g(70, 36), g(2)), stock},      // fore-end
      {RoundedBox(g(34, 26), g(60, 32), g(1.5f)), kSteel},  // action
      {Segment(g(56, 29), g(124, 29), g(3)), kSteel},       // barrel
      {Union(RoundedBox(g(38, 16), g(66, 22), g(3)),
             Union(RoundedBox(g(34, 15), g(42, 23), g(2)), RoundedBox(g(62, 14), g(70, 24), g(2)))),
       kPolymer},                                     // scope
      {Segment(g(44, 22), g(44, 27), g(2)), kSteel},  // mounts
      {Segment(g(58, 22), g(58, 27), g(2)), kSteel},
      {Segment(g(76, 32), g(70, 48), g(1.6f)), kSteelLight},  // bipod
      {Segment(g(76, 32), g(82, 48), g(1.6f)), kSteelLight},
      {Segment(g(49, 32), g(53, 38), g(2)), kSteelLight},  // bolt
  });
}

}  // namespace spritegen
