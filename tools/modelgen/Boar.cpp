/*
 * Puts the boar together from a joint layout, shapes per joint and a few motion settings, sharing
 * the rig, leg and animation helpers with the other animals. The layout must be filled before the
 * rig is built, and the rig must exist before anything is attached to it. Dark details reuse the
 * hoof material instead of adding new ones.
 */
#include "tools/modelgen/Animals.h"
#include "tools/modelgen/Parts.h"

namespace modelgen {

// A wild boar: small, dark and front-heavy on short thin legs, a bristly ridge down the back,
// a wedge of a head ending in a flat pink snout, upturned white tusks and pointed ears.
// About 0.9 m at the shoulder.
Model MakeBoar(const Clips& clips) {
  Model model{"Boar", {}, {}, {}};
  const int coat = model.AddMaterial("Coat", {0.33, 0.27, 0.22});
  const int bristle = model.AddMaterial("Bristle", {0.12, 0.10, 0.09});
  const int snout = model.AddMaterial("Snout", {0.55, 0.42, 0.40});
  const int tusk = model.AddMaterial("Tusk", {0.96, 0.94, 0.88}, 0.4);
  const int hoof = model.AddMaterial("Hoof", {0.08, 0.07, 0.06}, 0.6);

  Layout layout;
  layout.kind = "Boar";
  layout.bodyHeight = 0.52;
  layout.neck = {0.0, 0.06, 0.48};
  layout.neckPitch = 15.0;
  layout.head = {0.0, 0.0, 0.15};
  layout.headPitch = 10.0;
  layout.legSpread = 0.12;
  layout.frontZ = 0.35;
  layout.hindZ = -0.38;
  layout.legTop = -0.14;
  layout.tail = {0.0, 0.15, -0.5};
  layout.tailDroop = 80.0;
  const Rig rig = BuildRig(model, layout);

  Shapes body(model, rig.body);
  body.Block(coat, At({0, 0, 0}), {0.36, 0.4}, {0.44, 0.56}, 1.0, {0, 0.04});
  // The front ellipsoid is larger than the rear one below (0.23, 0.29, 0.3 against 0.19, 0.21,
  // 0.25), which gives the front-heavy outline.
  body.Ellipsoid(coat, At({0, 0.02, 0.3}), {0.23, 0.29, 0.3}, 8, 6);
  body.Ellipsoid(coat, At({0, -0.01, -0.35}), {0.19, 0.21, 0.25}, 8, 6);
  body.Block(bristle, At({0, 0.28, 0.08}), {0.05, 0.06}, {0.08, 0.16}, 0.8);

  Shapes neck(model, rig.neck);
  neck.Block(coat, At({0, 0, 0.05}), {0.4, 0.46}, {0.34, 0.38}, 0.22);
  // The ridge goes on here as a separate block on the neck joint, so that it follows the neck when
  // it moves.
  neck.Block(bristle, At({0, 0.2, 0.0}), {0.08, 0.14}, {0.06, 0.1}, 0.22);

  Shapes head(model, rig.head);
  head.Block(coat, At({0, 0, 0.2}), {0.3, 0.32}, {0.12, 0.12}, 0.42, {0, -0.06});
  head.Tube(snout, At({0, 0, 0}), {{0, -0.07, 0.38}, {0, -0.07, 0.45}}, {0.07, 0.07}, 8);
  for (double side : {1.0, -1.0}) {
    // The nostrils sit at z 0.452, just past the end of the snout tube at 0.45; further back they
    // would be buried in it.
    head.Box(hoof, At({side * 0.025, -0.065, 0.452}), {0.02, 0.03, 0.01});
    // Each path point has its own thickness, and the final 0.0 brings the tusk to a point. Its
    // height goes from -0.1 through -0.07 to 0.05, which is the upward curve.
    head.Tube(tusk, At({0, 0, 0}),
              {{side * 0.06, -0.1, 0.32}, {side * 0.11, -0.07, 0.41}, {side * 0.12, 0.05, 0.4}},
              {0.026, 0.02, 0.0}, 5);
    head.Tube(coat, At({0, 0, 0}), {{side * 0.09, 0.12, 0.05}, {side * 0.14, 0.25, -0.02}},
              {0.05, 0.0}, 4);
  }
  AddEyes(head, hoof, {0.1, 0.06, 0.17}, 0.018);

  Shapes tail(model, rig.tail);
  // The tail is drawn straight back along -Z of its joint; the layout's tailDroop makes it hang.
  tail.Tube(coat, At({0, 0, 0}), {{0, 0, 0.02}, {0, 0, -0.2}}, {0.018, 0.01}, 4);
  tail.Ellipsoid(bristle, At({0, 0, -0.23}), {0.025, 0.025, 0.05}, 5, 4);

  const LegLook front{0.07, 0.045, 0.035, Foot::Hoof, 0.05, 0.07, coat, hoof};
  LegLook hind = front;
  hind.top = 0.09;
  AddLegs(model, rig, front, hind);

  Motion motion;
  motion.walkSwing = 22.0;
  motion.runSwing = 36.0;
  motion.kneeBend = 30.0;
  motion.runLift = 0.04;
  motion.strike = Strike::Gore;
  motion.lunge = 0.35;
  motion.tailSwish = 30.0;
  Animate(model, rig, motion, clips);
  return model;
}

}  // namespace modelgen
