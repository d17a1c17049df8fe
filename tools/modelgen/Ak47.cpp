#include "tools/modelgen/Gear.h"
#include "tools/modelgen/Shapes.h"

namespace modelgen {

// An AK-47 rifle, 0.88 m: stamped steel receiver with its dust cover, wooden handguard, pistol
// grip and stock, gas tube over the barrel, the front sight post, and the deep curved magazine.
// Nodes: Body, Magazine, Muzzle.
Model MakeAk47() {
  Model model{"Ak47", {}, {}, {}};
  const int steel = model.AddMaterial("Steel", {0.14, 0.14, 0.15}, 0.4, 0.85);
  const int wood = model.AddMaterial("Wood", {0.45, 0.24, 0.1}, 0.65);
  const int black = model.AddMaterial("Black", {0.08, 0.08, 0.08}, 0.6);

  const int root = model.AddNode("Ak47", -1, glm::dvec3(0.0));
  const int body = model.AddNode("Body", root, glm::dvec3(0.0));
  Shapes b(model, body);
  // Receiver and its rounded dust cover.
  b.Box(steel, At({0, 0.065, 0.08}), {0.046, 0.06, 0.3});
  b.Tube(steel, At({0, 0, 0}), {{0, 0.095, -0.06}, {0, 0.095, 0.22}}, {0.02, 0.02}, 8);
  // Wooden handguard below the gas tube, and the gas tube above the barrel.
  b.Block(wood, At({0, 0.06, 0.24}), {0.05, 0.05}, {0.044, 0.044}, 0.16);
  b.Tube(steel, At({0, 0, 0}), {{0, 0.095, 0.23}, {0, 0.095, 0.42}}, {0.011, 0.011}, 8);
  // Barrel, front sight block and post, muzzle nut.
  b.Tube(steel, At({0, 0, 0}), {{0, 0.065, 0.22}, {0, 0.065, 0.56}}, {0.009, 0.009}, 8);
  b.Box(steel, At({0, 0.085, 0.5}), {0.022, 0.03, 0.03});
  b.Box(steel, At({0, 0.115, 0.5}), {0.005, 0.03, 0.005});
  b.Tube(black, At({0, 0, 0}), {{0, 0.065, 0.56}, {0, 0.065, 0.58}}, {0.012, 0.012}, 6);
  // Rear sight on the receiver.
  b.Box(steel, At({0, 0.112, 0.2}), {0.018, 0.012, 0.04});
  // Pistol grip, trigger guard and trigger.
  b.Box(wood, At({0, -0.03, -0.01}, Turn(18.0)), {0.03, 0.1, 0.042});
  b.Box(steel, At({0, 0.02, 0.06}), {0.01, 0.006, 0.07});
  b.Box(steel, At({0, 0.028, 0.05}, Turn(-10.0)), {0.006, 0.022, 0.006});
  // The wooden stock, dropping towards the shoulder, with its butt plate.
  b.Block(wood, At({0, 0.035, -0.18}), {0.042, 0.11}, {0.04, 0.05}, 0.22, {0, 0.03});
  b.Box(black, At({0, 0.035, -0.294}), {0.044, 0.112, 0.008});

  // The deep banana magazine: two segments, the lower one swept forward.
  const int magazine = model.AddNode("Magazine", root, {0.0, 0.035, 0.15});
  Shapes m(model, magazine);
  m.Box(steel, At({0, -0.045, 0}, Turn(-8.0)), {0.026, 0.09, 0.05});
  m.Box(steel, At({0, -0.12, 0.025}, Turn(-25.0)), {0.026, 0.08, 0.05});

  model.AddNode("Muzzle", root, {0.0, 0.065, 0.58});
  return model;
}

}  // namespace modelgen
