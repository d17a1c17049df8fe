/*
 * Builds the cow by the same route as the other animals: materials, layout, rig, shapes on the
 * joints, legs and animations. Unlike a plain tail, this one has a second joint, so its shapes are
 * split between two nodes. Markings are thin boxes laid on the hide, since each shape takes a
 * single material.
 */
#include "tools/modelgen/Animals.h"
#include "tools/modelgen/Parts.h"

namespace modelgen {

// A black-and-white dairy cow: boxy body on straight legs, pink udder and muzzle, short
// curved horns, ears held sideways and a long thin tail with a tuft. About 1.4 m at the back.
Model MakeCow(const Clips& clips) {
  Model model{"Cow", {}, {}, {}};
  const int hide = model.AddMaterial("Hide", {0.93, 0.92, 0.88});
  const int patch = model.AddMaterial("Patch", {0.08, 0.08, 0.08});
  const int pink = model.AddMaterial("Pink", {0.90, 0.66, 0.64});
  const int horn = model.AddMaterial("Horn", {0.90, 0.86, 0.74}, 0.5);
  const int hoof = model.AddMaterial("Hoof", {0.20, 0.19, 0.18}, 0.6);
  const int eye = model.AddMaterial("Eye", {0.05, 0.04, 0.04}, 0.3);

  Layout layout;
  layout.kind = "Cow";
  layout.bodyHeight = 1.05;
  layout.neck = {0.0, 0.12, 0.85};
  layout.neckPitch = 10.0;
  layout.head = {0.0, 0.0, 0.35};
  layout.headPitch = 35.0;
  layout.legSpread = 0.2;
  layout.frontZ = 0.7;
  layout.hindZ = -0.7;
  layout.legTop = -0.25;
  layout.tail = {0.0, 0.3, -0.9};
  layout.tailDroop = 80.0;
  // Places the second tail joint 0.5 along the tail; rig.tailTip is used below.
  layout.tailTipAt = 0.5;
  const Rig rig = BuildRig(model, layout);

  Shapes body(model, rig.body);
  body.Block(hide, At({0, 0.02, 0}), {0.6, 0.66}, {0.62, 0.7}, 1.8);
  body.Ellipsoid(hide, At({0, -0.16, 0.05}), {0.32, 0.3, 0.8}, 8, 6);
  for (double side : {1.0, -1.0}) {
    body.Box(hide, At({side * 0.25, 0.34, -0.72}), {0.14, 0.1, 0.16});
  }
  // The patches differ left and right, as on a real cow.
  body.Box(patch, At({0.31, 0.1, 0.35}), {0.03, 0.36, 0.48});
  // The side patches sit at x 0.31 or -0.31, half of the body block's larger width of 0.62. With a
  // thickness of 0.03 their outer faces stand slightly clear of the hide instead of lying in the
  // same plane.
  body.Box(patch, At({0.31, -0.02, -0.5}), {0.03, 0.42, 0.36});
  body.Box(patch, At({-0.31, 0.05, 0.05}), {0.03, 0.44, 0.5});
  body.Box(patch, At({-0.31, 0.14, -0.68}), {0.03, 0.3, 0.3});
  body.Box(patch, At({0, 0.36, -0.15}), {0.42, 0.03, 0.5});
  body.Ellipsoid(pink, At({0, -0.38, -0.5}), {0.14, 0.1, 0.16}, 8, 4);
  // Two x values by two z values give four teats. Each starts at y -0.44, inside the udder, whose
  // lowest point is -0.38 - 0.1 = -0.48, so no gap shows where they join.
  for (double x : {-0.05, 0.05}) {
    for (double z : {-0.56, -0.44}) {
      body.Tube(pink, At({0, 0, 0}), {{x, -0.44, z}, {x, -0.52, z}}, {0.015, 0.012}, 4);
    }
  }

  Shapes neck(model, rig.neck);
  neck.Block(hide, At({0, 0, 0.12}), {0.4, 0.52}, {0.3, 0.4}, 0.44);
  neck.Box(patch, At({0, 0.18, 0.1}), {0.31, 0.1, 0.3});

  Shapes head(model, rig.head);
  head.Block(hide, At({0, 0, 0.2}), {0.32, 0.32}, {0.26, 0.24}, 0.5);
  head.Box(patch, At({0, 0.14, 0.1}), {0.3, 0.06, 0.26});
  head.Block(pink, At({0, -0.02, 0.48}), {0.28, 0.2}, {0.26, 0.18}, 0.1);
  for (double side : {1.0, -1.0}) {
    // The nostrils are centred on the front face of the muzzle, 0.48 + 0.1 / 2 = 0.53, so half of
    // their 0.02 depth shows.
    head.Box(patch, At({side * 0.06, 0.0, 0.53}), {0.04, 0.04, 0.02});
    head.Tube(horn, At({0, 0, 0}),
              {{side * 0.12, 0.13, 0.0}, {side * 0.24, 0.18, 0.02}, {side * 0.29, 0.29, 0.06}},
              {0.035, 0.025, 0.0}, 5);
    // The roll takes the sign of the side as well as the position, so that the two ears tilt as
    // mirror images.
    head.Ellipsoid(hide, At({side * 0.22, 0.06, 0.06}, Turn(0, 0, side * 15.0)),
                   {0.11, 0.03, 0.055}, 6, 4);
  }
  AddEyes(head, eye, {0.15, 0.08, 0.16}, 0.025);

  Shapes tail(model, rig.tail);
  // Runs to -0.52, a little past the tip joint at 0.5, so the tail stays closed when the tip
  // bends.
  tail.Tube(hide, At({0, 0, 0}), {{0, 0, 0.02}, {0, 0, -0.52}}, {0.03, 0.02}, 5);
  Shapes tip(model, rig.tailTip);
  tip.Tube(hide, At({0, 0, 0}), {{0, 0, 0}, {0, 0, -0.2}}, {0.02, 0.018}, 5);
  tip.Ellipsoid(patch, At({0, 0, -0.26}), {0.05, 0.05, 0.1}, 6, 4);

  const LegLook front{0.1, 0.065, 0.05, Foot::Hoof, 0.07, 0.12, hide, hoof};
  // Copied so that the hind legs keep the front's foot and materials; only the top is thicker.
  LegLook hind = front;
  hind.top = 0.15;
  AddLegs(model, rig, front, hind);

  Motion motion;
  motion.walkSwing = 18.0;
  motion.runSwing = 32.0;
  motion.runLift = 0.05;
  motion.strike = Strike::Gore;
  motion.lunge = 0.35;
  motion.tailSwish = 25.0;
  motion.headTurn = 15.0;
  Animate(model, rig, motion, clips);
  return model;
}

}  // namespace modelgen
