/*
 * Builds one animal model in a fixed order: materials first, then a skeleton from a filled-in
 * Layout, then shapes for each part, then the legs, and the animations last. The numbers
 * AddMaterial returns are how later shape calls choose their material. The Rig from BuildRig links
 * the stages: it says which part each Shapes object adds to, and AddLegs and Animate take the same
 * one.
 */
#include "tools/modelgen/Animals.h"
#include "tools/modelgen/Parts.h"

namespace modelgen {

// Grey, lean and long-legged for its size, with a long snout, tall pointed ears and a bushy
// tail carried low. About 0.8 m to the top of the head.
Model MakeWolf(const Clips& clips) {
  Model model{"Wolf", {}, {}, {}};
  const int coat = model.AddMaterial("Coat", {0.52, 0.50, 0.47});
  const int saddle = model.AddMaterial("Saddle", {0.30, 0.29, 0.28});
  const int pale = model.AddMaterial("Pale", {0.86, 0.83, 0.77});
  const int nose = model.AddMaterial("Nose", {0.05, 0.05, 0.05}, 0.5);
  const int eye = model.AddMaterial("Eye", {0.85, 0.60, 0.12}, 0.3);

  Layout layout;
  layout.kind = "Wolf";
  layout.bodyHeight = 0.55;
  layout.neck = {0.0, 0.05, 0.36};
  // Equal and opposite to headPitch below, so the two sum to zero (-35 + 35). Changing one alone
  // leaves a net tilt.
  layout.neckPitch = -35.0;
  layout.head = {0.0, 0.0, 0.2};
  layout.headPitch = 35.0;
  layout.legSpread = 0.09;
  layout.frontZ = 0.3;
  layout.hindZ = -0.31;
  layout.legTop = -0.08;
  layout.tail = {0.0, 0.07, -0.42};
  layout.tailDroop = 55.0;
  layout.tailTipAt = 0.2;
  layout.hasJaw = true;
  layout.jaw = {0.0, -0.055, 0.1};
  const Rig rig = BuildRig(model, layout);

  Shapes body(model, rig.body);
  body.Ellipsoid(coat, At({0, 0, -0.02}), {0.15, 0.16, 0.44}, 10, 6);
  body.Ellipsoid(coat, At({0, -0.01, 0.24}), {0.16, 0.19, 0.22}, 8, 6);
  body.Ellipsoid(saddle, At({0, 0.08, -0.04}), {0.12, 0.09, 0.34}, 8, 5);
  body.Ellipsoid(pale, At({0, -0.09, 0.2}), {0.1, 0.1, 0.16}, 6, 4);

  Shapes neck(model, rig.neck);
  neck.Tube(coat, At({0, 0, 0}), {{0, 0, -0.04}, {0, 0, 0.22}}, {0.11, 0.085}, 7);
  neck.Ellipsoid(pale, At({0, -0.06, 0.06}), {0.07, 0.06, 0.12}, 6, 4);

  Shapes head(model, rig.head);
  head.Block(coat, At({0, 0.01, 0.04}), {0.17, 0.15}, {0.14, 0.12}, 0.15);
  head.Block(coat, At({0, -0.02, 0.19}), {0.1, 0.08}, {0.06, 0.05}, 0.16, {0, 0.0});
  head.Box(nose, At({0, -0.01, 0.275}), {0.045, 0.035, 0.025});
  AddEyes(head, eye, {0.05, 0.035, 0.11}, 0.016);
  // Multiplying x by side mirrors the ear: 0.05 to 0.065 on one side, -0.05 to -0.065 on the
  // other.
  for (double side : {1.0, -1.0}) {
    head.Tube(coat, At({0, 0, 0}), {{side * 0.05, 0.05, 0.01}, {side * 0.065, 0.15, -0.005}},
              {0.035, 0.0}, 4);
  }
  Shapes jaw(model, rig.jaw);
  jaw.Block(pale, At({0, -0.01, 0.08}), {0.09, 0.04}, {0.05, 0.025}, 0.17);

  Shapes tail(model, rig.tail);
  tail.Tube(coat, At({0, 0, 0}), {{0, 0, 0.02}, {0, 0, -0.21}}, {0.035, 0.06}, 6);
  Shapes tip(model, rig.tailTip);
  // Begins with the 0.06 that the tail tube ends on, so the join shows no step, and closes to 0.0
  // at the far end.
  tip.Tube(saddle, At({0, 0, 0}), {{0, 0, 0.0}, {0, 0, -0.14}, {0, 0, -0.22}}, {0.06, 0.05, 0.0},
           6);

  const LegLook legs{0.05, 0.032, 0.024, Foot::Paw, 0.035, 0.08, coat, pale};
  // Copied so that only top differs; later edits to legs reach both pairs.
  LegLook hind = legs;
  hind.top = 0.065;
  AddLegs(model, rig, legs, hind);

  Motion motion;
  motion.walkSwing = 24.0;
  motion.runSwing = 42.0;
  motion.runLift = 0.06;
  motion.lunge = 0.35;
  motion.tailSwish = 18.0;
  Animate(model, rig, motion, clips);
  return model;
}

}  // namespace modelgen
