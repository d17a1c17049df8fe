/*
 * Builds the rifle along z with the muzzle towards +z and the stock towards -z. The fixed parts
 * form one mesh on Body, while Magazine is a separate node so that it can be moved on its own.
 * Muzzle has no mesh: it only marks a point, which must be kept in step with the barrel by hand.
 */
#include "tools/modelgen/Gear.h"
#include "tools/modelgen/Shapes.h"

namespace modelgen {

// An M416 assault rifle, 0.9 m: flat-top receiver with a red-dot sight on a long rail,
// railed handguard with a vertical grip, straight-ish magazine, telescopic stock.
// Nodes: Body, Magazine, Muzzle.
Model MakeM416() {
  Model model{"M416", {}, {}, {}};
  const int black = model.AddMaterial("Black", {0.09, 0.09, 0.09}, 0.6);
  const int steel = model.AddMaterial("Steel", {0.18, 0.18, 0.19}, 0.35, 0.9);
  const int tan = model.AddMaterial("Furniture", {0.55, 0.47, 0.34}, 0.7);
  const int glass = model.AddMaterial("Lens", {0.55, 0.15, 0.12}, 0.1, 0.5);

  const int root = model.AddNode("M416", -1, glm::dvec3(0.0));
  const int body = model.AddNode("Body", root, glm::dvec3(0.0));
  Shapes b(model, body);
  b.Box(black, At({0, 0.07, 0.08}), {0.05, 0.07, 0.34});
  b.Box(black, At({0, 0.112, 0.18}), {0.024, 0.014, 0.56});
  // Teeth sit 0.02 apart and are 0.01 long, leaving equal gaps; they run from z -0.08 to -0.08 +
  // 0.02 * 27 = 0.46, the rail's front end.
  for (int tooth = 0; tooth < 28; ++tooth) {
    b.Box(black, At({0, 0.121, -0.08 + 0.02 * tooth}), {0.026, 0.004, 0.01});
  }
  b.Block(black, At({0, 0.075, 0.36}), {0.056, 0.06}, {0.052, 0.056}, 0.22);
  b.Tube(steel, At({0, 0, 0}), {{0, 0.07, 0.46}, {0, 0.07, 0.56}}, {0.009, 0.009}, 8);
  b.Tube(steel, At({0, 0, 0}), {{0, 0.07, 0.555}, {0, 0.07, 0.6}}, {0.013, 0.013}, 6);
  b.Tube(tan, At({0, 0, 0}), {{0, 0.045, 0.39}, {0, -0.045, 0.385}}, {0.014, 0.013}, 8);
  b.Box(tan, At({0, -0.03, -0.01}, Turn(20.0)), {0.03, 0.1, 0.04});
  b.Box(black, At({0, 0.02, 0.06}), {0.01, 0.006, 0.07});
  b.Box(steel, At({0, 0.028, 0.05}, Turn(-10.0)), {0.006, 0.022, 0.006});
  b.Tube(black, At({0, 0, 0}), {{0, 0.09, -0.09}, {0, 0.09, -0.2}}, {0.016, 0.016}, 8);
  b.Block(tan, At({0, 0.07, -0.23}), {0.045, 0.13}, {0.04, 0.07}, 0.14, {0, 0.02});
  b.Box(black, At({0, 0.055, -0.302}), {0.047, 0.14, 0.008});
  // Red-dot sight: a short tube on a mount, red glass towards the eye.
  b.Box(black, At({0, 0.132, 0.07}), {0.022, 0.014, 0.04});
  b.Tube(black, At({0, 0, 0}), {{0, 0.155, 0.045}, {0, 0.155, 0.095}}, {0.019, 0.019}, 8);
  // The lens ends at z 0.045, where the sight tube begins, so it lies on the eye's side and is not
  // hidden inside the tube.
  b.Tube(glass, At({0, 0, 0}), {{0, 0.155, 0.043}, {0, 0.155, 0.045}}, {0.015, 0.015}, 8);
  b.Box(black, At({0, 0.14, 0.5}), {0.006, 0.03, 0.01});

  const int magazine = model.AddNode("Magazine", root, {0.0, 0.035, 0.14});
  Shapes m(model, magazine);
  m.Box(black, At({0, -0.05, 0}), {0.024, 0.1, 0.06});
  // The lower half is tilted 12 degrees, its foot forward, and overlaps the upper one slightly to
  // cover the bend.
  m.Box(black, At({0, -0.135, 0.012}, Turn(-12.0)), {0.024, 0.08, 0.06});

  // Matches the front end of the last barrel tube, y 0.07 and z 0.6.
  model.AddNode("Muzzle", root, {0.0, 0.07, 0.6});
  return model;
}

}  // namespace modelgen
