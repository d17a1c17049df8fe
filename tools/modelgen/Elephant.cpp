/*
 * Builds the elephant on the shared rig and then adds five nodes of its own, two ears and a chain
 * of three trunk joints. The shared animation code does not know what these mean, so the motion
 * carries their indices together with a callback that works out their turns for each moment. The
 * nodes must therefore be added before the motion is filled in, and Animate runs last.
 */
#include "tools/modelgen/Animals.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "tools/modelgen/Parts.h"

namespace modelgen {

// An elephant: the biggest thing in the grass, about 3 m to the crown. Grey pillar legs on
// round pads, great ears that flap, ivory tusks and a trunk of three joints that sways, and
// curls up before it charges.
Model MakeElephant(const Clips& clips) {
  Model model{"Elephant", {}, {}, {}};
  const int skin = model.AddMaterial("Skin", {0.56, 0.54, 0.53});
  const int ear = model.AddMaterial("EarInside", {0.62, 0.52, 0.52});
  const int ivory = model.AddMaterial("Ivory", {0.95, 0.93, 0.85}, 0.4);
  const int nail = model.AddMaterial("Toenail", {0.82, 0.79, 0.70}, 0.6);
  const int eye = model.AddMaterial("Eye", {0.07, 0.05, 0.04}, 0.3);

  Layout layout;
  layout.kind = "Elephant";
  layout.bodyHeight = 2.0;
  layout.neck = {0.0, 0.35, 1.35};
  layout.head = {0.0, 0.0, 0.25};
  layout.legSpread = 0.5;
  layout.frontZ = 0.85;
  layout.hindZ = -0.85;
  layout.legTop = -0.5;
  layout.knee = 0.52;
  layout.tail = {0.0, 0.3, -1.5};
  layout.tailDroop = 75.0;
  layout.tailTipAt = 0.7;
  const Rig rig = BuildRig(model, layout);

  Shapes body(model, rig.body);
  body.Ellipsoid(skin, At({0, 0, 0}), {0.85, 0.92, 1.55}, 10, 7);
  body.Ellipsoid(skin, At({0, 0.35, 0.3}), {0.7, 0.5, 0.9}, 8, 6);
  body.Ellipsoid(skin, At({0, 0.0, -0.8}), {0.8, 0.8, 0.7}, 8, 6);

  Shapes neck(model, rig.neck);
  neck.Tube(skin, At({0, 0, 0}), {{0, 0, -0.3}, {0, 0, 0.2}}, {0.7, 0.6}, 8);

  Shapes head(model, rig.head);
  head.Ellipsoid(skin, At({0, 0.05, 0.2}), {0.55, 0.62, 0.5}, 8, 6);
  head.Ellipsoid(skin, At({0, 0.3, 0.25}), {0.45, 0.38, 0.35}, 8, 5);
  // The lower lip is a fixed block on the head, as this layout asks for no jaw joint.
  head.Block(skin, At({0, -0.42, 0.45}), {0.3, 0.12}, {0.22, 0.08}, 0.25);
  AddEyes(head, eye, {0.42, 0.1, 0.45}, 0.04);
  for (double side : {1.0, -1.0}) {
    head.Tube(ivory, At({0, 0, 0}),
              {{side * 0.28, -0.2, 0.5},
               {side * 0.32, -0.45, 0.85},
               {side * 0.3, -0.4, 1.15},
               {side * 0.26, -0.25, 1.3}},
              {0.07, 0.06, 0.045, 0.0}, 6);
  }

  // Ears hang down and back from their joints; the inside faces forward.
  const int leftEar = model.AddNode("EarLeft", rig.head, {0.5, 0.22, 0.05}, Turn(0, -30.0));
  // The yaw is the opposite of the left ear's, which makes the pair symmetrical.
  const int rightEar = model.AddNode("EarRight", rig.head, {-0.5, 0.22, 0.05}, Turn(0, 30.0));
  for (const auto& [node, side] : {std::pair{leftEar, 1.0}, std::pair{rightEar, -1.0}}) {
    Shapes flap(model, node);
    flap.Ellipsoid(skin, At({0.0, -0.25, -0.5}), {0.06, 0.8, 0.55}, 8, 6);
    // The inner layer is moved 0.03 towards the middle of the head, to negative x on the left ear
    // and positive x on the right. With a half thickness of 0.04 it reaches 0.07, just through the
    // skin's 0.06, so it shows on that face alone.
    flap.Ellipsoid(ear, At({side * -0.03, -0.25, -0.48}), {0.04, 0.66, 0.44}, 8, 6);
  }

  // The trunk: three segments along their +Z, the first hanging steeply from the face.
  const int trunk1 = model.AddNode("Trunk", rig.head, {0.0, -0.15, 0.62}, Turn(70.0));
  // Each trunk joint is a child of the one before, so the pitches add up: 70, then 80, then 90
  // degrees, and the last segment hangs straight down at rest.
  const int trunk2 = model.AddNode("Trunk2", trunk1, {0.0, 0.0, 0.6}, Turn(10.0));
  const int trunk3 = model.AddNode("Trunk3", trunk2, {0.0, 0.0, 0.55}, Turn(10.0));
  Shapes(model, trunk1).Tube(skin, At({0, 0, 0}), {{0, 0, -0.1}, {0, 0, 0.62}}, {0.22, 0.16}, 8);
  // Starts 0.02 behind its joint while the segment before runs 0.02 past it, and both are 0.16
  // thick there, so the trunk has no gap or step when it bends.
  Shapes(model, trunk2).Tube(skin, At({0, 0, 0}), {{0, 0, -0.02}, {0, 0, 0.57}}, {0.16, 0.12}, 8);
  Shapes(model, trunk3)
      .Tube(skin, At({0, 0, 0}), {{0, 0, -0.02}, {0, 0, 0.5}, {0, 0, 0.55}}, {0.12, 0.09, 0.06}, 8);

  Shapes tail(model, rig.tail);
  tail.Tube(skin, At({0, 0, 0}), {{0, 0, 0.02}, {0, 0, -0.72}}, {0.06, 0.035}, 5);
  Shapes tip(model, rig.tailTip);
  tip.Tube(skin, At({0, 0, 0}), {{0, 0, 0}, {0, 0, -0.25}}, {0.035, 0.025}, 5);
  // The tail tuft reuses the dark eye material.
  tip.Ellipsoid(eye, At({0, 0, -0.3}), {0.04, 0.04, 0.09}, 5, 4);

  const LegLook front{0.3, 0.26, 0.25, Foot::Pad, 0.12, 0.0, skin, nail};
  LegLook hind = front;
  hind.top = 0.34;
  AddLegs(model, rig, front, hind);

  Motion motion;
  motion.gait = Gait::Amble;
  motion.walkSwing = 16.0;
  motion.runSwing = 24.0;
  motion.kneeBend = 25.0;
  motion.runLift = 0.05;
  motion.strike = Strike::Gore;
  motion.lunge = 0.4;
  motion.tailSwish = 20.0;
  motion.headTurn = 8.0;
  // The callback below sets a turn for every node in this list, whatever the state.
  motion.extraNodes = {leftEar, rightEar, trunk1, trunk2, trunk3};
  // Captures by value: the node indices are copied into the callback, so it does not depend on
  // this function's locals.
  motion.extra = [=](const Moment& m, std::map<int, glm::dquat>& turns) {
    const double wave = std::sin(2.0 * std::numbers::pi * m.phase);
    double flap = 0.0;
    double sway = 0.0;
    double curl = 0.0;
    if (m.state == "idle") {
      // Two full waves per cycle of phase, against one in walk and run. Whole waves give the same
      // angle at phase 0 and 1, so a looping clip has no jump.
      flap = 12.0 * std::sin(4.0 * std::numbers::pi * m.phase);
      sway = 8.0;
    } else if (m.state == "walk") {
      flap = 8.0 * wave;
      sway = 6.0;
    } else if (m.state == "run") {
      flap = 18.0 * wave;
      sway = 10.0;
    } else if (m.state == "attack") {
      flap = 35.0 * std::max(m.windUp, m.strike);  // ears spread wide to threaten
      // The trunk curls on the wind-up and swings the other way on the strike. At windUp 1 and
      // strike 0 the curl is -110, which the shares of 1, 0.4 and 0.3 below turn into -110, -44
      // and -33, or -187 over the trunk.
      curl = -110.0 * m.windUp + 25.0 * m.strike;
    } else {
      // Any state not named above ends up here and is driven by the fall amount.
      flap = -10.0 * m.fall;
      curl = 20.0 * m.fall;
    }
    // The ears get opposite yaw for the same flap, so they open and close together.
    turns[leftEar] = Turn(0, -flap);
    turns[rightEar] = Turn(0, flap);
    // Each joint's sway trails the one before by 0.7 radians, so the movement runs down the trunk.
    // Idle at phase 0 gives about 0, -5.2 and -7.9 degrees.
    const double lag = 0.7;
    turns[trunk1] = Turn(curl + sway * std::sin(2.0 * std::numbers::pi * m.phase), 0.0);
    turns[trunk2] = Turn(0.4 * curl + sway * std::sin(2.0 * std::numbers::pi * m.phase - lag));
    turns[trunk3] = Turn(0.3 * curl + sway * std::sin(2.0 * std::numbers::pi * m.phase - 2 * lag));
  };
  Animate(model, rig, motion, clips);
  return model;
}

}  // namespace modelgen
