#include "tools/modelgen/Scenery.h"
#include "tools/modelgen/Shapes.h"

namespace modelgen {

namespace {

// Below the ground, so the trunk meets a slope without a gap.
constexpr double kFooting = -0.5;

}  // namespace

// A pine: a tapering trunk through five tiers of dark green cones. Nodes: Trunk, Crown.
Model MakeTreePine() {
  Model model{"TreePine", {}, {}, {}};
  const int bark = model.AddMaterial("Bark", {0.36, 0.25, 0.16});
  const int needles = model.AddMaterial("Needles", {0.13, 0.30, 0.16});
  const int root = model.AddNode("TreePine", -1, glm::dvec3(0.0));
  Shapes(model, model.AddNode("Trunk", root, glm::dvec3(0.0)))
      .Tube(bark, At({0, 0, 0}), {{0, kFooting, 0}, {0, 9.6, 0}}, {0.3, 0.05}, 7);
  Shapes crown(model, model.AddNode("Crown", root, glm::dvec3(0.0)));
  const double tiers[][3] = {
      {2.0, 3.2, 2.2}, {3.6, 2.8, 1.8}, {5.0, 2.5, 1.4}, {6.4, 2.2, 1.0}, {7.7, 2.3, 0.6}};
  double turn = 0.0;
  for (const auto& [base, height, radius] : tiers) {
    crown.Tube(needles, At({0, 0, 0}, Turn(0, turn)), {{0, base, 0}, {0, base + height, 0}},
               {radius, 0.0}, 7);
    turn += 25.0;
  }
  return model;
}

// A broadleaf oak: a stout trunk that forks into three boughs under a wide lumpy crown.
// Nodes: Trunk, Crown.
Model MakeTreeOak() {
  Model model{"TreeOak", {}, {}, {}};
  const int bark = model.AddMaterial("Bark", {0.33, 0.25, 0.18});
  const int leaves = model.AddMaterial("Leaves", {0.26, 0.45, 0.17});
  const int shade = model.AddMaterial("LeavesShade", {0.19, 0.35, 0.13});
  const int root = model.AddNode("TreeOak", -1, glm::dvec3(0.0));
  Shapes trunk(model, model.AddNode("Trunk", root, glm::dvec3(0.0)));
  trunk.Tube(bark, At({0, 0, 0}), {{0, kFooting, 0}, {0, 3.5, 0}}, {0.35, 0.26}, 8);
  const glm::dvec3 boughs[] = {{1.4, 5.3, 0.4}, {-1.2, 5.5, 0.6}, {0.1, 5.6, -1.3}};
  for (const glm::dvec3& end : boughs) {
    trunk.Tube(bark, At({0, 0, 0}), {{0, 3.0, 0}, end}, {0.17, 0.06}, 6);
  }
  Shapes crown(model, model.AddNode("Crown", root, glm::dvec3(0.0)));
  crown.Lump(leaves, At({0, 6.6, 0}), {3.2, 2.3, 3.2}, 0.15, 11);
  crown.Lump(shade, At({1.9, 5.6, 0.8}), {1.8, 1.5, 1.8}, 0.15, 12);
  crown.Lump(shade, At({-1.7, 5.9, -0.9}), {1.9, 1.6, 1.9}, 0.15, 13);
  crown.Lump(leaves, At({0.3, 8.1, -0.4}), {2.0, 1.6, 2.0}, 0.15, 14);
  return model;
}

// A birch: a slim white trunk with black marks under a light, tall crown. Nodes: Trunk, Crown.
Model MakeTreeBirch() {
  Model model{"TreeBirch", {}, {}, {}};
  const int bark = model.AddMaterial("Bark", {0.90, 0.88, 0.82});
  const int mark = model.AddMaterial("BarkMark", {0.12, 0.11, 0.10});
  const int leaves = model.AddMaterial("Leaves", {0.47, 0.62, 0.24});
  const int root = model.AddNode("TreeBirch", -1, glm::dvec3(0.0));
  Shapes trunk(model, model.AddNode("Trunk", root, glm::dvec3(0.0)));
  trunk.Tube(bark, At({0, 0, 0}), {{0, kFooting, 0}, {0, 8.5, 0}}, {0.22, 0.08}, 7);
  for (int k = 0; k < 9; ++k) {
    const double y = 0.6 + 0.75 * k;
    const double r = 0.22 - 0.14 * (y - kFooting) / 9.0;
    trunk.Box(mark, At({0, y, 0}, Turn(0, 67.0 * k)) * At({0, 0, r}), {0.12, 0.05, 0.04});
  }
  Shapes crown(model, model.AddNode("Crown", root, glm::dvec3(0.0)));
  crown.Lump(leaves, At({0, 7.3, 0}), {1.6, 2.6, 1.6}, 0.15, 21);
  crown.Lump(leaves, At({0.7, 5.8, 0.4}), {1.1, 1.4, 1.1}, 0.15, 22);
  crown.Lump(leaves, At({-0.5, 8.5, -0.2}), {1.0, 1.4, 1.0}, 0.15, 23);
  return model;
}

}  // namespace modelgen
