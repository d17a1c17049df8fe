/*
 * Builds the bear in stages that depend on each other: materials first, because their indices go
 * into every shape, then the layout, then the rig made from it. Shapes are hung on the rig's
 * joints in joint-local coordinates, and the legs and animations use the same rig. The finished
 * model is returned by value.
 */
#include "tools/modelgen/Animals.h"
#include "tools/modelgen/Parts.h"

namespace modelgen {

// A brown bear: heavy round bulk with a shoulder hump, thick legs on broad paws, small round
// ears, a pale muzzle and hardly any tail. About 1.5 m at the hump; it rears to swipe.
Model MakeBear(const Clips& clips) {
  Model model{"Bear", {}, {}, {}};
  const int coat = model.AddMaterial("Coat", {0.36, 0.23, 0.13});
  const int muzzle = model.AddMaterial("Muzzle", {0.58, 0.45, 0.32});
  const int claw = model.AddMaterial("Claw", {0.12, 0.10, 0.08}, 0.6);
  const int eye = model.AddMaterial("Eye", {0.06, 0.05, 0.04}, 0.3);

  Layout layout;
  layout.kind = "Bear";
  layout.bodyHeight = 0.95;
  layout.neck = {0.0, 0.1, 0.8};
  layout.neckPitch = 10.0;
  layout.head = {0.0, 0.0, 0.3};
  layout.legSpread = 0.24;
  layout.frontZ = 0.55;
  layout.hindZ = -0.55;
  layout.legTop = -0.2;
  layout.tail = {0.0, 0.15, -0.9};
  layout.tailDroop = 30.0;
  // Shapes are attached to rig.jaw further down, so the layout has to ask for that joint.
  layout.hasJaw = true;
  layout.jaw = {0.0, -0.11, 0.18};
  const Rig rig = BuildRig(model, layout);

  Shapes body(model, rig.body);
  body.Ellipsoid(coat, At({0, 0, 0}), {0.42, 0.42, 0.92}, 10, 7);
  // Raised by 0.28 and moved 0.42 forward, this one makes the shoulder hump; the next fills out
  // the rump.
  body.Ellipsoid(coat, At({0, 0.28, 0.42}), {0.34, 0.3, 0.38}, 8, 6);
  body.Ellipsoid(coat, At({0, 0.02, -0.5}), {0.4, 0.4, 0.42}, 8, 6);

  Shapes neck(model, rig.neck);
  neck.Tube(coat, At({0, 0, 0}), {{0, 0, -0.15}, {0, 0, 0.3}}, {0.3, 0.24}, 8);

  Shapes head(model, rig.head);
  head.Block(coat, At({0, 0.02, 0.08}), {0.42, 0.38}, {0.34, 0.3}, 0.3);
  head.Block(muzzle, At({0, -0.05, 0.3}), {0.22, 0.18}, {0.16, 0.13}, 0.2, {0, -0.01});
  // The nose borrows the dark claw material.
  head.Box(claw, At({0, -0.025, 0.405}), {0.08, 0.06, 0.03});
  AddEyes(head, eye, {0.11, 0.07, 0.22}, 0.025);
  // The sign mirrors x, which puts the ears at 0.15 and -0.15.
  for (double side : {1.0, -1.0}) {
    head.Ellipsoid(coat, At({side * 0.15, 0.2, 0.0}), {0.07, 0.07, 0.04}, 6, 4);
  }
  Shapes jaw(model, rig.jaw);
  jaw.Block(muzzle, At({0, -0.01, 0.1}), {0.18, 0.06}, {0.14, 0.05}, 0.22);

  Shapes tail(model, rig.tail);
  tail.Ellipsoid(coat, At({0, 0, -0.04}), {0.07, 0.07, 0.09}, 6, 4);

  const LegLook front{0.16, 0.12, 0.1, Foot::Paw, 0.08, 0.24, coat, claw};
  // The hind legs copy the front look, materials included, and change only the top, to 0.2.
  LegLook hind = front;
  hind.top = 0.2;
  AddLegs(model, rig, front, hind);

  // Gait and kneeBend are not set here, so they stay as Motion defines them.
  Motion motion;
  motion.walkSwing = 20.0;
  motion.runSwing = 34.0;
  motion.runLift = 0.06;
  motion.strike = Strike::Swipe;
  motion.lunge = 0.4;
  motion.tailSwish = 5.0;
  motion.headTurn = 15.0;
  Animate(model, rig, motion, clips);
  return model;
}

}  // namespace modelgen
