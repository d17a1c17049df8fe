#include "tools/modelgen/Gear.h"
#include "tools/modelgen/Shapes.h"

namespace modelgen {

// An MP5 submachine gun, 0.7 m: slim round receiver with the cocking tube above a short
// barrel, drum rear sight and hooded front sight, strongly curved magazine ahead of the grip,
// sliding wire stock. Nodes: Body, Magazine, Muzzle.
Model MakeMp5() {
  Model model{"Mp5", {}, {}, {}};
  const int black = model.AddMaterial("Black", {0.08, 0.08, 0.08}, 0.55);
  const int steel = model.AddMaterial("Steel", {0.22, 0.22, 0.23}, 0.35, 0.9);

  const int root = model.AddNode("Mp5", -1, glm::dvec3(0.0));
  const int body = model.AddNode("Body", root, glm::dvec3(0.0));
  Shapes b(model, body);
  b.Tube(black, At({0, 0, 0}), {{0, 0.075, -0.08}, {0, 0.075, 0.26}}, {0.025, 0.025}, 8);
  b.Tube(steel, At({0, 0, 0}), {{0, 0.1, 0.12}, {0, 0.1, 0.37}}, {0.012, 0.012}, 8);
  b.Box(black, At({0.02, 0.1, 0.33}), {0.02, 0.008, 0.012});  // cocking handle, left side
  b.Block(black, At({0, 0.055, 0.33}), {0.05, 0.052}, {0.045, 0.045}, 0.16);
  b.Tube(steel, At({0, 0, 0}), {{0, 0.075, 0.4}, {0, 0.075, 0.46}}, {0.008, 0.008}, 8);
  b.Tube(steel, At({0, 0, 0}), {{0, 0.075, 0.45}, {0, 0.075, 0.475}}, {0.011, 0.011}, 6);
  b.Tube(steel, At({0, 0, 0}), {{0, 0.122, 0.37}, {0, 0.122, 0.39}}, {0.012, 0.012}, 8);
  b.Box(steel, At({0, 0.108, 0.38}), {0.01, 0.016, 0.02});
  b.Tube(steel, At({0, 0, 0}), {{-0.013, 0.115, -0.05}, {0.013, 0.115, -0.05}}, {0.013, 0.013}, 8);
  b.Box(black, At({0, 0.04, 0.12}), {0.03, 0.04, 0.045});
  b.Box(black, At({0, 0.035, 0.0}), {0.036, 0.03, 0.1});
  b.Box(black, At({0, -0.02, -0.005}, Turn(15.0)), {0.032, 0.1, 0.045});
  b.Box(black, At({0, 0.012, 0.045}), {0.01, 0.006, 0.05});
  b.Box(steel, At({0, 0.018, 0.035}, Turn(-10.0)), {0.006, 0.02, 0.006});
  for (double side : {1.0, -1.0}) {
    b.Tube(steel, At({0, 0, 0}), {{side * 0.015, 0.07, -0.08}, {side * 0.015, 0.07, -0.22}},
           {0.004, 0.004}, 5);
  }
  b.Box(black, At({0, 0.045, -0.225}), {0.045, 0.11, 0.015});

  const int magazine = model.AddNode("Magazine", root, {0.0, 0.05, 0.12});
  Shapes m(model, magazine);
  m.Box(steel, At({0, -0.035, 0}), {0.02, 0.07, 0.035});
  m.Box(steel, At({0, -0.098, 0.012}, Turn(-15.0)), {0.02, 0.07, 0.035});
  m.Box(steel, At({0, -0.155, 0.036}, Turn(-28.0)), {0.02, 0.06, 0.035});

  model.AddNode("Muzzle", root, {0.0, 0.075, 0.475});
  return model;
}

}  // namespace modelgen
