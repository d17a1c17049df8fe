/*
 * Assembles the rifle from boxes, blocks and tubes, with the barrel along +Z at y = 0.1.
 * Everything fixed goes on one body node, while the bolt and magazine have nodes of their own so
 * they can move separately. All four nodes hang directly from a root that has no mesh. Solids on
 * the bolt and magazine are therefore measured from those nodes' positions, not from the rifle's
 * origin.
 */
#include "tools/modelgen/Gear.h"
#include "tools/modelgen/Shapes.h"

namespace modelgen {

// A bolt-action sniper rifle, 1.3 m: olive stock with a tall butt, long heavy barrel with a
// muzzle brake, a big telescopic sight, bolt handle on the right, folded bipod.
// Nodes: Body, Bolt (worked between shots), Magazine, Muzzle.
Model MakeSniper() {
  Model model{"Sniper", {}, {}, {}};
  const int olive = model.AddMaterial("Stock", {0.30, 0.34, 0.22}, 0.7);
  const int steel = model.AddMaterial("Steel", {0.16, 0.16, 0.17}, 0.35, 0.9);
  const int black = model.AddMaterial("Black", {0.07, 0.07, 0.07}, 0.6);
  const int glass = model.AddMaterial("Lens", {0.20, 0.35, 0.55}, 0.05, 0.6);

  const int root = model.AddNode("Sniper", -1, glm::dvec3(0.0));
  const int body = model.AddNode("Body", root, glm::dvec3(0.0));
  Shapes b(model, body);
  // The front is shifted up 0.02 as it shrinks, so the top falls only from y = 0.105 to 0.09 while
  // the underside rises from -0.045 to 0.01.
  b.Block(olive, At({0, 0.03, -0.3}), {0.045, 0.15}, {0.04, 0.08}, 0.25, {0, 0.02});
  b.Box(black, At({0, 0.025, -0.428}), {0.047, 0.16, 0.01});
  // The positive pitch moves the grip's lower end back by about 0.05 * sin 15° = 0.013.
  b.Box(olive, At({0, -0.02, -0.02}, Turn(15.0)), {0.035, 0.1, 0.045});
  b.Box(olive, At({0, 0.065, 0.06}), {0.05, 0.06, 0.22});
  b.Block(olive, At({0, 0.06, 0.34}), {0.05, 0.055}, {0.045, 0.045}, 0.36);
  b.Tube(steel, At({0, 0, 0}), {{0, 0.1, -0.08}, {0, 0.1, 0.22}}, {0.02, 0.02}, 8);
  b.Tube(steel, At({0, 0, 0}), {{0, 0.1, 0.22}, {0, 0.1, 0.82}}, {0.012, 0.009}, 8);
  b.Box(steel, At({0, 0.1, 0.84}), {0.03, 0.025, 0.05});
  b.Box(black, At({0, 0.018, 0.05}), {0.01, 0.006, 0.07});
  b.Box(steel, At({0, 0.026, 0.035}, Turn(-10.0)), {0.006, 0.022, 0.006});
  for (double side : {1.0, -1.0}) {
    b.Tube(black, At({0, 0, 0}), {{side * 0.012, 0.022, 0.45}, {side * 0.012, 0.022, 0.62}},
           {0.005, 0.005}, 5);
  }
  // Telescopic sight on two rings: eyepiece, tube, turrets, objective.
  for (double z : {0.02, 0.16}) {
    // Each ring spans y = 0.115 to 0.155, sinking into both the receiver's top at 0.12 and the
    // sight's underside at 0.149.
    b.Box(black, At({0, 0.135, z}), {0.02, 0.04, 0.015});
  }
  b.Tube(black, At({0, 0, 0}),
         {{0, 0.165, -0.09},
          {0, 0.165, -0.035},
          {0, 0.165, -0.01},
          {0, 0.165, 0.19},
          {0, 0.165, 0.23},
          {0, 0.165, 0.29}},
         {0.022, 0.022, 0.016, 0.016, 0.026, 0.026}, 10);
  b.Tube(black, At({0, 0, 0}), {{0, 0.18, 0.09}, {0, 0.2, 0.09}}, {0.01, 0.01}, 8);
  b.Tube(black, At({0, 0, 0}), {{0.015, 0.165, 0.09}, {0.035, 0.165, 0.09}}, {0.01, 0.01}, 8);
  // The lenses are discs 2 mm thick set against the sight's end caps, 4 mm smaller in radius so a
  // black rim shows.
  b.Tube(glass, At({0, 0, 0}), {{0, 0.165, 0.29}, {0, 0.165, 0.292}}, {0.022, 0.022}, 10);
  b.Tube(glass, At({0, 0, 0}), {{0, 0.165, -0.092}, {0, 0.165, -0.09}}, {0.018, 0.018}, 10);

  // The node sits on the barrel's axis, so turning it about Z swings the handle around that axis.
  // The handle starts at x = -0.015, inside the receiver's radius of 0.02.
  const int bolt = model.AddNode("Bolt", root, {0.0, 0.1, -0.02});
  Shapes handle(model, bolt);
  handle.Tube(steel, At({0, 0, 0}), {{-0.015, 0, 0}, {-0.05, -0.02, 0}}, {0.005, 0.005}, 6);
  handle.Ellipsoid(steel, At({-0.055, -0.024, 0}), glm::dvec3(0.011), 6, 4);

  const int magazine = model.AddNode("Magazine", root, {0.0, 0.03, 0.1});
  // The temporary Shapes ends with this statement; the triangles stay in the model.
  Shapes(model, magazine).Box(black, At({0, 0, 0}), {0.03, 0.06, 0.08});

  // A bare marker at the front face of the brake: 0.84 + 0.05 / 2 = 0.865.
  model.AddNode("Muzzle", root, {0.0, 0.1, 0.865});
  return model;
}

}  // namespace modelgen
