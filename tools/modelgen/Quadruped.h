#pragma once
// The four-legged skeleton every animal shares, and its five animations ("idle", "walk",
// "run", "attack", "die") made from each kind's way of moving.
//
// Nodes: <Kind> (root, never animated) > Body > Neck > Head [> Jaw], Body > Tail [> TailTip],
// Body > Leg{Front,Hind}{Left,Right} > Shin{Front,Hind}{Left,Right}. The animal faces +Z, its
// left is +X (glTF's right-handed axes), its feet rest on y = 0.

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "tools/modelgen/Clips.h"
#include "tools/modelgen/Model.h"

namespace modelgen {

// Where the joints sit at rest. Lengths in metres; angles in degrees (see Turn).
struct Layout {
  std::string kind;         // root node name: the model kind of data/animators.json
  double bodyHeight = 1.0;  // Body node (the torso's middle) above the ground
  glm::dvec3 neck{0.0};     // Neck joint, in the Body frame
  double neckPitch = 0.0;   // rest tilt of the neck (+ down)
  glm::dvec3 head{0.0};     // Head joint, in the Neck frame
  double headPitch = 0.0;   // rest tilt of the head relative to the neck (+ down)
  double legSpread = 0.2;   // shoulders and hips this far either side of the middle
  double frontZ = 0.5;      // shoulders, Body frame
  double hindZ = -0.5;      // hips, Body frame
  double legTop = -0.2;     // height of shoulders and hips in the Body frame (< 0: lower)
  double knee = 0.5;        // share of the leg above the knee
  glm::dvec3 tail{0.0};     // Tail joint, Body frame
  double tailDroop = 0.0;   // rest droop of the tail, which points back (+ down, 90 hangs)
  double tailTipAt = 0.0;   // TailTip joint along the tail's -Z; 0: no TailTip node
  glm::dvec3 jaw{0.0};      // Jaw joint in the Head frame; used when `hasJaw`
  bool hasJaw = false;
};

enum class Leg { FrontLeft, FrontRight, HindLeft, HindRight };

struct LegNodes {
  int upper = -1;
  int lower = -1;
  bool front = true;
  double side = 1.0;    // +1 the animal's left (+X), -1 its right
  double length = 0.0;  // hip or shoulder to the ground
  double upperLength = 0.0;
};

struct Rig {
  int root = -1, body = -1, neck = -1, head = -1, jaw = -1, tail = -1, tailTip = -1;
  std::array<LegNodes, 4> legs;
};

Rig BuildRig(Model& model, const Layout& layout);

// What one key of an animation asks of the extra nodes of a kind (ears, trunk).
struct Moment {
  std::string state;
  double time = 0.0;    // seconds into the clip
  double phase = 0.0;   // time / length, 0..1
  double windUp = 0.0;  // attack: 0..1, greatest when the attack point turns on
  double strike = 0.0;  // attack: 0..1, greatest while the attack point is on
  double fall = 0.0;    // die: 0..1, how far down the animal has gone
};

enum class Gait { Gallop, Amble };        // the run; the walk is always a four-beat walk
enum class Strike { Bite, Swipe, Gore };  // the attack: jaws, paw, horns or head

struct Motion {
  double walkSwing = 22.0;  // leg swing either way in the walk, degrees
  double runSwing = 38.0;   // and in the run
  double kneeBend = 35.0;   // knee fold while a foot swings forward, degrees
  double runPitch = 5.0;    // body rocking in the run, degrees
  double runLift = 0.05;    // body rise in the run's flight, metres
  Gait gait = Gait::Gallop;
  Strike strike = Strike::Bite;
  double lunge = 0.3;        // how far the body darts forward on the strike, metres
  double tailSwish = 15.0;   // degrees
  double headTurn = 12.0;    // idle look around, degrees
  double dieHeadRoll = 0.0;  // head turned about its snout as it lies down (antlers), degrees
  // Rotations (relative to rest) of the kind's own nodes at a moment; may be empty.
  std::function<void(const Moment&, std::map<int, glm::dquat>&)> extra;
  std::vector<int> extraNodes;  // every node `extra` may turn
};

// Adds the five animations, each as long as the kind's clip, keyed at a steady rate. Idle, walk
// and die keep the lowest point of the animal on the ground (a dying animal sinks onto its
// side); run and attack may leave it.
void Animate(Model& model, const Rig& rig, const Motion& motion,
             const std::map<std::string, ClipTiming>& clips);

}  // namespace modelgen
