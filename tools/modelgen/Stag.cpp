/*
 * Lays out the joints, covers them with solids, then sets how the animal moves. Placing the
 * antlers and ears on the head node makes them follow its turns. Paired parts come from one loop
 * whose sign mirrors x, so a change to one side reaches the other. Material and node indices are
 * made before the solids that use them.
 */
#include "tools/modelgen/Animals.h"
#include "tools/modelgen/Parts.h"

namespace modelgen {

// A red deer stag: reddish brown and slender on long thin legs, a tall neck with a darker
// mane, a cream rump patch and wide branching antlers. About 1.3 m at the shoulder and 2.4 m
// to the antler tips.
Model MakeStag(const Clips& clips) {
  Model model{"Stag", {}, {}, {}};
  const int coat = model.AddMaterial("Coat", {0.56, 0.33, 0.18});
  const int mane = model.AddMaterial("Mane", {0.36, 0.22, 0.13});
  const int rump = model.AddMaterial("Rump", {0.86, 0.76, 0.60});
  const int antler = model.AddMaterial("Antler", {0.80, 0.72, 0.56}, 0.6);
  const int dark = model.AddMaterial("Hoof", {0.08, 0.07, 0.06}, 0.5);

  Layout layout;
  layout.kind = "Stag";
  layout.bodyHeight = 1.02;
  layout.neck = {0.0, 0.15, 0.5};
  // The neck rises 50 degrees and the head tips 70 back down from it, leaving the face 20 degrees
  // below level.
  layout.neckPitch = -50.0;
  layout.head = {0.0, 0.0, 0.55};
  layout.headPitch = 70.0;
  layout.legSpread = 0.11;
  layout.frontZ = 0.48;
  layout.hindZ = -0.5;
  layout.legTop = -0.12;
  layout.knee = 0.52;
  layout.tail = {0.0, 0.12, -0.68};
  layout.tailDroop = 60.0;
  const Rig rig = BuildRig(model, layout);

  Shapes body(model, rig.body);
  body.Ellipsoid(coat, At({0, 0, 0}), {0.21, 0.27, 0.7}, 10, 6);
  body.Ellipsoid(coat, At({0, 0, 0.32}), {0.22, 0.3, 0.28}, 8, 6);
  // Reaches z = -0.73, 3 cm behind the coat's -0.7, so the patch shows at the rear.
  body.Ellipsoid(rump, At({0, 0.03, -0.64}), {0.17, 0.2, 0.09}, 8, 5);

  Shapes neck(model, rig.neck);
  neck.Tube(coat, At({0, 0, 0}), {{0, 0, -0.08}, {0, 0, 0.58}}, {0.16, 0.1}, 7);
  // Set low on the neck: it reaches y = -0.19 where the neck's radius is about 0.136, so the mane
  // shows along the throat and hides inside the neck elsewhere.
  neck.Ellipsoid(mane, At({0, -0.07, 0.18}), {0.13, 0.12, 0.26}, 7, 5);

  Shapes head(model, rig.head);
  head.Block(coat, At({0, 0, 0.13}), {0.17, 0.18}, {0.09, 0.1}, 0.34, {0, -0.03});
  head.Box(dark, At({0, -0.03, 0.3}), {0.06, 0.05, 0.03});
  AddEyes(head, dark, {0.08, 0.04, 0.06}, 0.018);
  for (double side : {1.0, -1.0}) {
    // The roll changes sign with the side, so both ears lean outwards.
    head.Ellipsoid(coat, At({side * 0.11, 0.1, -0.04}, Turn(0, 0, -side * 50.0)),
                   {0.04, 0.1, 0.025}, 6, 4);
    auto beam = [side](double x, double y, double z) { return glm::dvec3(side * x, y, z); };
    // With neck and head at rest, the beam's tip stands about 2.42 m above the ground: the head
    // joint at 1.59 plus 0.83 from the tilted antler.
    head.Tube(antler, At({0, 0, 0}),
              {beam(0.06, 0.08, -0.03), beam(0.2, 0.3, -0.1), beam(0.32, 0.55, -0.1),
               beam(0.38, 0.78, -0.02), beam(0.36, 0.9, 0.05)},
              {0.03, 0.025, 0.02, 0.014, 0.0}, 5);
    const double tine = 0.016;
    // Each tine starts on or very near the beam's centre line, which buries its base. Moving a
    // beam point means moving the tines that grow from it. For example, (0.14, 0.2, -0.07) lies
    // just over halfway along the first section.
    head.Tube(antler, At({0, 0, 0}), {beam(0.14, 0.2, -0.07), beam(0.17, 0.26, 0.15)}, {tine, 0.0},
              4);
    head.Tube(antler, At({0, 0, 0}), {beam(0.27, 0.45, -0.1), beam(0.33, 0.53, 0.1)}, {tine, 0.0},
              4);
    head.Tube(antler, At({0, 0, 0}), {beam(0.37, 0.74, -0.03), beam(0.5, 0.88, -0.06)}, {tine, 0.0},
              4);
    head.Tube(antler, At({0, 0, 0}), {beam(0.37, 0.78, -0.02), beam(0.28, 0.93, 0.0)}, {tine, 0.0},
              4);
  }

  Shapes tail(model, rig.tail);
  tail.Ellipsoid(mane, At({0, 0, -0.05}), {0.04, 0.03, 0.07}, 5, 4);

  const LegLook front{0.07, 0.035, 0.025, Foot::Hoof, 0.05, 0.07, coat, dark};
  // Copying the front look keeps the two pairs alike except for `top`.
  LegLook hind = front;
  hind.top = 0.1;
  AddLegs(model, rig, front, hind);

  Motion motion;
  motion.walkSwing = 20.0;
  motion.runSwing = 40.0;
  motion.runLift = 0.12;
  motion.runPitch = 8.0;
  motion.strike = Strike::Gore;
  motion.lunge = 0.35;
  motion.tailSwish = 10.0;
  motion.headTurn = 15.0;
  // The antlers spread up to 0.5 m to each side, so the head is turned as the body goes down; the
  // default is no turn.
  motion.dieHeadRoll = -80.0;
  Animate(model, rig, motion, clips);
  return model;
}

}  // namespace modelgen
