/*
 * Builds the grenade as a root with three child nodes, each meshed through its own Shapes. Lever
 * and Pin hang beside Body, not under it, so either can move without the rest. Their shapes are
 * placed in the node's own frame, so moving a node's translation carries its whole mesh along.
 */
#include "tools/modelgen/Gear.h"
#include "tools/modelgen/Shapes.h"

#include <cmath>
#include <numbers>

namespace modelgen {

// A fragmentation hand grenade, 0.1 m tall, origin at the middle of its body. Nodes: Body,
// Lever (springs off when thrown), Pin (pulled before the throw).
Model MakeGrenade() {
  Model model{"Grenade", {}, {}, {}};
  const int olive = model.AddMaterial("Body", {0.30, 0.36, 0.20}, 0.7);
  const int groove = model.AddMaterial("Groove", {0.20, 0.24, 0.13}, 0.8);
  const int steel = model.AddMaterial("Steel", {0.55, 0.55, 0.52}, 0.4, 0.9);

  const int root = model.AddNode("Grenade", -1, glm::dvec3(0.0));
  const int body = model.AddNode("Body", root, glm::dvec3(0.0));
  Shapes b(model, body);
  b.Ellipsoid(olive, At({0, 0, 0}), {0.032, 0.04, 0.032}, 10, 8);
  for (double y : {-0.018, 0.0, 0.018}) {
    // The band follows the ellipsoid's radius at its height and stands 0.0015 proud: 0.0335 at y
    // 0, about 0.0301 at y 0.018.
    const double r = 0.032 * std::sqrt(1.0 - (y / 0.04) * (y / 0.04)) + 0.0015;
    b.Tube(groove, At({0, 0, 0}), {{0, y - 0.002, 0}, {0, y + 0.002, 0}}, {r, r}, 10);
  }
  b.Tube(steel, At({0, 0, 0}), {{0, 0.034, 0}, {0, 0.056, 0}}, {0.012, 0.011}, 8);

  const int lever = model.AddNode("Lever", root, {0.0, 0.054, 0.012});
  Shapes l(model, lever);
  l.Box(steel, At({0, 0, 0.005}), {0.012, 0.004, 0.012});
  l.Box(steel, At({0, -0.03, 0.022}), {0.012, 0.05, 0.004});

  const int pin = model.AddNode("Pin", root, {0.016, 0.047, 0.0});
  Shapes p(model, pin);
  p.Tube(steel, At({0, 0, 0}), {{-0.03, 0, 0}, {0.0, 0, 0}}, {0.0018, 0.0018}, 5);
  std::vector<glm::dvec3> ring;
  // Thirteen points make twelve segments: the last repeats the first to close the ring, and point
  // 6 falls on the node's origin, where the shaft ends.
  for (int k = 0; k <= 12; ++k) {
    const double a = 2.0 * std::numbers::pi * k / 12.0;
    ring.push_back({0.012 + 0.012 * std::cos(a), 0.012 * std::sin(a), 0.0});
  }
  p.Tube(steel, At({0, 0, 0}), ring, std::vector<double>(ring.size(), 0.0018), 5);
  return model;
}

}  // namespace modelgen
