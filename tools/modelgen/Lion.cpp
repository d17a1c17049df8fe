/*
 * Builds the lion in three stages that must keep their order. BuildRig turns the layout into
 * nodes, the shapes then hang meshes on the nodes named by the rig, and Animate comes last because
 * it measures those meshes to keep the feet on the ground. Shapes are placed in their node's
 * frame, so they follow every turn of it.
 */
#include "tools/modelgen/Animals.h"
#include "tools/modelgen/Parts.h"

namespace modelgen {

// A male lion: a lean tawny cat with a great dark mane round head and neck, a pale belly and
// a long tail ending in a dark tuft. About 1.1 m at the shoulder; it pounces to bite.
Model MakeLion(const Clips& clips) {
  Model model{"Lion", {}, {}, {}};
  const int coat = model.AddMaterial("Coat", {0.80, 0.62, 0.36});
  const int mane = model.AddMaterial("Mane", {0.45, 0.26, 0.11});
  const int belly = model.AddMaterial("Belly", {0.90, 0.80, 0.60});
  const int nose = model.AddMaterial("Nose", {0.35, 0.22, 0.18}, 0.5);
  const int eye = model.AddMaterial("Eye", {0.62, 0.45, 0.10}, 0.3);

  Layout layout;
  layout.kind = "Lion";
  layout.bodyHeight = 0.8;
  layout.neck = {0.0, 0.12, 0.62};
  // The neck's -25 degrees and the head's +25 cancel, so the head sits level at rest. Change them
  // together.
  layout.neckPitch = -25.0;
  layout.head = {0.0, 0.0, 0.25};
  layout.headPitch = 25.0;
  layout.legSpread = 0.13;
  layout.frontZ = 0.5;
  layout.hindZ = -0.52;
  // Legs are 0.8 - 0.1 = 0.7 long, reaching from the hip exactly to the ground.
  layout.legTop = -0.1;
  layout.tail = {0.0, 0.12, -0.76};
  layout.tailDroop = 60.0;
  layout.tailTipAt = 0.45;
  layout.hasJaw = true;
  layout.jaw = {0.0, -0.1, 0.1};
  const Rig rig = BuildRig(model, layout);

  Shapes body(model, rig.body);
  body.Ellipsoid(coat, At({0, 0, -0.05}), {0.24, 0.27, 0.75}, 10, 6);
  body.Ellipsoid(coat, At({0, 0, 0.35}), {0.25, 0.3, 0.3}, 8, 6);
  body.Ellipsoid(belly, At({0, -0.13, 0.0}), {0.17, 0.14, 0.5}, 8, 4);

  Shapes neck(model, rig.neck);
  neck.Tube(coat, At({0, 0, 0}), {{0, 0, -0.05}, {0, 0, 0.25}}, {0.17, 0.14}, 7);
  neck.Ellipsoid(mane, At({0, -0.02, 0.08}), {0.27, 0.32, 0.3}, 8, 6);

  Shapes head(model, rig.head);
  head.Ellipsoid(mane, At({0, 0.02, -0.08}), {0.33, 0.32, 0.22}, 8, 6);
  head.Block(coat, At({0, 0, 0.06}), {0.28, 0.27}, {0.24, 0.22}, 0.22);
  head.Block(coat, At({0, -0.05, 0.22}), {0.18, 0.14}, {0.14, 0.11}, 0.14);
  head.Box(nose, At({0, -0.02, 0.29}), {0.06, 0.04, 0.03});
  AddEyes(head, eye, {0.08, 0.04, 0.17}, 0.02);
  for (double side : {1.0, -1.0}) {
    head.Ellipsoid(coat, At({side * 0.1, 0.14, 0.04}), {0.05, 0.05, 0.03}, 6, 4);
  }
  Shapes jaw(model, rig.jaw);
  jaw.Block(belly, At({0, -0.01, 0.08}), {0.13, 0.05}, {0.1, 0.04}, 0.18);

  Shapes tail(model, rig.tail);
  // The tail runs to -0.46, just past the tip's joint at 0.45, and ends with the tip's starting
  // radius of 0.025, so the joint shows no step or gap when it bends.
  tail.Tube(coat, At({0, 0, 0}), {{0, 0, 0.02}, {0, 0, -0.46}}, {0.035, 0.025}, 5);
  Shapes tip(model, rig.tailTip);
  tip.Tube(coat, At({0, 0, 0}), {{0, 0, 0}, {0, 0, -0.38}}, {0.025, 0.02}, 5);
  tip.Ellipsoid(mane, At({0, 0, -0.42}), {0.05, 0.05, 0.08}, 6, 4);

  const LegLook front{0.085, 0.06, 0.05, Foot::Paw, 0.05, 0.13, coat, belly};
  // Hind legs differ only at the hip, 0.1 against 0.085; knee, ankle and paw are shared.
  LegLook hind = front;
  hind.top = 0.1;
  AddLegs(model, rig, front, hind);

  Motion motion;
  motion.walkSwing = 22.0;
  motion.runSwing = 42.0;
  motion.runLift = 0.08;
  motion.runPitch = 7.0;
  motion.strike = Strike::Bite;
  motion.lunge = 0.5;
  motion.tailSwish = 20.0;
  Animate(model, rig, motion, clips);
  return model;
}

}  // namespace modelgen
