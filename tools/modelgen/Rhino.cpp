/*
 * Builds the model in one pass: materials first, then the joint tree from the layout, then solids
 * hung on each joint, and the animations last. The order matters because solids take material
 * indices and the node indices held in the rig. Each solid is placed in its own joint's frame, so
 * it follows that joint when a clip turns it. Neighbouring solids overlap at the joints to hide
 * the seams.
 */
#include "tools/modelgen/Animals.h"
#include "tools/modelgen/Parts.h"

namespace modelgen {

// A rhinoceros: a massive slate-grey barrel with a shoulder hump on short thick legs, a long
// head carried low with a big front horn and a smaller one behind it, and pointed ears.
// About 1.8 m at the hump; it charges head down.
Model MakeRhino(const Clips& clips) {
  Model model{"Rhino", {}, {}, {}};
  const int skin = model.AddMaterial("Skin", {0.44, 0.41, 0.38});
  const int horn = model.AddMaterial("Horn", {0.66, 0.60, 0.52}, 0.6);
  const int nail = model.AddMaterial("Toenail", {0.26, 0.24, 0.22}, 0.6);

  // Fields not set keep their defaults: no jaw, no tail tip, and a knee halfway down the leg. Neck
  // and head pitch add up, so the head rests 25 + 5 = 30 degrees nose down.
  Layout layout;
  layout.kind = "Rhino";
  layout.bodyHeight = 1.05;
  layout.neck = {0.0, 0.05, 1.1};
  layout.neckPitch = 25.0;
  layout.head = {0.0, 0.0, 0.3};
  layout.headPitch = 5.0;
  layout.legSpread = 0.33;
  layout.frontZ = 0.75;
  layout.hindZ = -0.75;
  layout.legTop = -0.35;
  layout.tail = {0.0, 0.3, -1.28};
  layout.tailDroop = 80.0;
  const Rig rig = BuildRig(model, layout);

  Shapes body(model, rig.body);
  body.Ellipsoid(skin, At({0, 0, 0}), {0.62, 0.62, 1.3}, 10, 7);
  // The hump sets the height: 1.05 + 0.3 + 0.45 = 1.8 m above the ground, while the barrel alone
  // reaches 1.67 m.
  body.Ellipsoid(skin, At({0, 0.3, 0.6}), {0.5, 0.45, 0.5}, 8, 6);
  body.Ellipsoid(skin, At({0, 0.05, -0.7}), {0.58, 0.56, 0.55}, 8, 6);

  Shapes neck(model, rig.neck);
  neck.Tube(skin, At({0, 0, 0}), {{0, 0, -0.25}, {0, 0, 0.3}}, {0.5, 0.42}, 8);

  Shapes head(model, rig.head);
  head.Block(skin, At({0, 0, 0.35}), {0.48, 0.5}, {0.34, 0.3}, 0.85, {0, -0.08});
  head.Block(skin, At({0, -0.17, 0.78}), {0.32, 0.2}, {0.3, 0.18}, 0.12);
  // Both horns start about 3 to 4 cm below the top of the head block, so no gap shows at the base.
  // The last radius of 0 closes each to a point.
  head.Tube(horn, At({0, 0, 0}), {{0, 0.05, 0.66}, {0, 0.32, 0.78}, {0, 0.62, 0.76}},
            {0.11, 0.06, 0.0}, 6);
  head.Tube(horn, At({0, 0, 0}), {{0, 0.12, 0.4}, {0, 0.38, 0.42}}, {0.08, 0.0}, 6);
  for (double side : {1.0, -1.0}) {
    head.Tube(skin, At({0, 0, 0}), {{side * 0.17, 0.2, 0.02}, {side * 0.22, 0.42, -0.05}},
              {0.06, 0.0}, 5);
  }
  AddEyes(head, nail, {0.2, 0.05, 0.35}, 0.025);

  Shapes tail(model, rig.tail);
  tail.Tube(skin, At({0, 0, 0}), {{0, 0, 0.02}, {0, 0, -0.45}}, {0.04, 0.02}, 5);
  tail.Ellipsoid(nail, At({0, 0, -0.48}), {0.03, 0.03, 0.06}, 5, 4);

  const LegLook front{0.22, 0.17, 0.15, Foot::Pad, 0.08, 0.0, skin, nail};
  LegLook hind = front;
  hind.top = 0.26;
  AddLegs(model, rig, front, hind);

  Motion motion;
  motion.walkSwing = 16.0;
  motion.runSwing = 30.0;
  motion.runLift = 0.04;
  motion.strike = Strike::Gore;
  motion.lunge = 0.6;
  motion.tailSwish = 25.0;
  motion.headTurn = 10.0;
  Animate(model, rig, motion, clips);
  return model;
}

}  // namespace modelgen
