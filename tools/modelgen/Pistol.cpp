/*
 * Builds the pistol from a fixed Frame and two moving parts, Slide and Magazine, all children of
 * the root. Whatever must travel with the slide, such as the sights and the ejection port, is
 * placed in the slide's frame.
 */
#include "tools/modelgen/Gear.h"
#include "tools/modelgen/Shapes.h"

namespace modelgen {

// A polymer-framed service pistol, 0.19 m long. Nodes: Frame, Slide (moves back on a shot),
// Magazine (leaves through the grip), Muzzle.
Model MakePistol() {
  Model model{"Pistol", {}, {}, {}};
  const int polymer = model.AddMaterial("Polymer", {0.10, 0.10, 0.10}, 0.7);
  const int steel = model.AddMaterial("Steel", {0.20, 0.20, 0.22}, 0.35, 0.9);
  const int sight = model.AddMaterial("SightDot", {0.90, 0.90, 0.85}, 0.5);

  const int root = model.AddNode("Pistol", -1, glm::dvec3(0.0));
  const int frame = model.AddNode("Frame", root, glm::dvec3(0.0));
  Shapes f(model, frame);
  f.Box(polymer, At({0, 0, 0}, Turn(15.0)), {0.03, 0.1, 0.05});
  f.Box(polymer, At({0, 0.058, 0.045}), {0.028, 0.028, 0.17});
  f.Box(polymer, At({0, 0.016, 0.05}), {0.01, 0.006, 0.05});
  f.Box(polymer, At({0, 0.032, 0.073}), {0.01, 0.034, 0.006});
  f.Box(steel, At({0, 0.03, 0.035}, Turn(-10.0)), {0.006, 0.022, 0.006});

  const int slide = model.AddNode("Slide", root, {0.0, 0.087, 0.045});
  Shapes s(model, slide);
  s.Box(steel, At({0, 0, 0}), {0.03, 0.032, 0.19});
  // Stands slightly proud of the slide's side at x -0.015, so the two faces do not coincide and
  // flicker.
  s.Box(polymer, At({-0.0151, 0.004, 0.02}), {0.001, 0.014, 0.04});  // ejection port
  s.Box(steel, At({0, 0.019, 0.088}), {0.004, 0.006, 0.006});
  s.Box(steel, At({0, 0.019, -0.088}), {0.02, 0.006, 0.006});
  s.Box(sight, At({0, 0.0205, 0.0912}), {0.002, 0.002, 0.0005});
  s.Tube(polymer, At({0, 0, 0}), {{0, -0.004, 0.094}, {0, -0.004, 0.0955}}, {0.0065, 0.0065}, 8);

  // Turned by the grip's own 15 degrees, so the magazine lies inside it and slides out along its
  // own y axis.
  const int magazine = model.AddNode("Magazine", root, {0.0, -0.005, -0.01}, Turn(15.0));
  Shapes m(model, magazine);
  m.Box(steel, At({0, 0, 0}), {0.026, 0.1, 0.04});
  m.Box(polymer, At({0, -0.052, 0.002}), {0.032, 0.008, 0.054});

  // A child of the root, so it stays put when the slide moves. It lies just ahead of the bore's
  // end: z 0.045 + 0.0955 = 0.1405, y 0.087 - 0.004 = 0.083.
  model.AddNode("Muzzle", root, {0.0, 0.083, 0.141});
  return model;
}

}  // namespace modelgen
