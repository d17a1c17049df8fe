/*
 * Builds the node skeleton of a four-legged animal and bakes its five animations into keyframes.
 * BuildRig comes first, the caller then hangs meshes on the nodes, and Animate comes last. For
 * each key Animate asks Animator for a Pose, which holds offsets and turns relative to rest; one
 * state method fills it, the animal's own hook may add turns, and Ground then corrects the height
 * from the posed meshes. Animate finally combines each pose with the rest transforms and writes
 * one channel per moving node.
 */
#include "tools/modelgen/Quadruped.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>

#include "tools/modelgen/Shapes.h"

namespace modelgen {

namespace {

// Keys per second of every animation: enough for linear keys to follow the swings smoothly.
constexpr double kKeysPerSecond = 20.0;
constexpr double kTau = 2.0 * std::numbers::pi;

constexpr std::array<const char*, 5> kStates{"idle", "walk", "run", "attack", "die"};
// The order is shared by Rig::legs, both phase tables and the leg loops: indices 0 and 1 are the
// front pair, even ones are left.
constexpr std::array<const char*, 4> kLegNames{"FrontLeft", "FrontRight", "HindLeft", "HindRight"};

// Four-beat walk: hind left, front left, hind right, front right.
constexpr std::array<double, 4> kWalkPhase{0.25, 0.75, 0.0, 0.5};
// Gallop: the hind pair pushes off, the front pair lands half a stride later.
constexpr std::array<double, 4> kGallopPhase{0.5, 0.6, 0.0, 0.1};

// Smooth step from 0 to 1 that starts and stops without a jerk and holds its end values outside
// the range. Ease(0.2, 0.7, 0.325) has t = 0.25 and gives 0.156. The bounds must differ, as their
// difference is the divisor.
double Ease(double from, double to, double x) {
  const double t = std::clamp((x - from) / (to - from), 0.0, 1.0);
  return t * t * (3.0 - 2.0 * t);
}

// Everything one key sets: body offset and turn, and turns of other nodes relative to rest.
struct Pose {
  glm::dvec3 shift{0.0};
  glm::dquat bodyTurn{1.0, 0.0, 0.0, 0.0};
  std::map<int, glm::dquat> turns;

  // Ignores negative indices, so callers need not ask whether the animal has a jaw or tail tip. A
  // second turn of the same node is applied after the first, in the already turned frame, and does
  // not replace it; Run relies on this to add to Walk's neck and tail.
  void Add(int node, const glm::dquat& turn) {
    if (node < 0) {
      return;
    }
    auto [at, fresh] = turns.emplace(node, turn);
    if (!fresh) {
      at->second = at->second * turn;
    }
  }
  // `forward` degrees of swing (+ foot forward), `fold` degrees of knee bend (+ foot back).
  void Leg(const LegNodes& leg, double forward, double fold) {
    Add(leg.upper, Turn(-forward));
    Add(leg.lower, Turn(fold));
  }
};

// Works out poses without changing the model. It keeps references, so model, rig and motion must
// outlive it.
class Animator {
 public:
  Animator(Model& model, const Rig& rig, const Motion& motion)
      : model_(model), rig_(rig), motion_(motion) {}

  Pose At(const std::string& state, double time, const ClipTiming& clip) const {
    Moment moment{state, time, time / clip.length, 0.0, 0.0, 0.0};
    Pose pose;
    if (state == "idle") {
      Idle(moment.phase, pose);
    } else if (state == "walk") {
      Walk(moment.phase, motion_.walkSwing, 1.0, kWalkPhase, pose);
    } else if (state == "run") {
      Run(moment.phase, pose);
    } else if (state == "attack") {
      Attack(moment, clip, pose);
    } else {
      Die(moment, pose);
    }
    // Runs after the state method, so the hook sees the windUp, strike or fall set there, and
    // before Ground, so its turns count towards the lowest point.
    if (motion_.extra) {
      std::map<int, glm::dquat> extra;
      motion_.extra(moment, extra);
      for (const auto& [node, turn] : extra) {
        pose.Add(node, turn);
      }
    }
    Ground(state, pose);
    return pose;
  }

 private:
  // Each sine makes whole cycles over the clip, so the end meets the start.
  void Idle(double phase, Pose& pose) const {
    pose.Add(rig_.neck,
             Turn(3.0 * std::sin(2.0 * kTau * phase), motion_.headTurn * std::sin(kTau * phase)));
    pose.Add(rig_.head, Turn(-4.0 * std::sin(kTau * phase)));
    pose.bodyTurn = Turn(0.8 * std::sin(2.0 * kTau * phase));
    Tail(motion_.tailSwish * std::sin(2.0 * kTau * phase), 0.0, pose);
  }

  // The knee folds only while its leg swings forward, when the cosine is positive. The front left
  // leg, offset 0.25, is upright and fully folded at phase 0.25, straight and furthest forward at
  // 0.5, and passes back under the body unfolded at 0.75.
  void Walk(double phase, double swing, double bend, const std::array<double, 4>& offsets,
            Pose& pose) const {
    for (std::size_t i = 0; i < 4; ++i) {
      const double cycle = kTau * (phase - offsets[i]);
      pose.Leg(rig_.legs[i], swing * std::sin(cycle),
               bend * motion_.kneeBend * std::max(0.0, std::cos(cycle)));
    }
    pose.bodyTurn = Turn(0.0, 0.0, 1.5 * std::sin(kTau * phase));
    pose.Add(rig_.neck, Turn(3.0 * std::sin(2.0 * kTau * phase)));
    Tail(0.5 * motion_.tailSwish * std::sin(kTau * phase), 0.0, pose);
  }

  void Run(double phase, Pose& pose) const {
    if (motion_.gait == Gait::Amble) {
      Walk(phase, motion_.runSwing, 1.2, kWalkPhase, pose);
      // Two rises per stride, against one in the gallop below.
      pose.shift.y = motion_.runLift * (0.5 - 0.5 * std::cos(2.0 * kTau * phase));
      return;
    }
    Walk(phase, motion_.runSwing, 1.3, kGallopPhase, pose);
    // Replaces the roll Walk has just set, so Walk must run first. The neck takes back 0.8 of the
    // pitch: with runPitch 7 the body turns -7 at phase 0 and the neck +5.6, which steadies the
    // head.
    pose.bodyTurn = Turn(-motion_.runPitch * std::cos(kTau * phase));
    pose.shift.y = motion_.runLift * (0.5 + 0.5 * std::sin(kTau * phase));
    pose.Add(rig_.neck, Turn(0.8 * motion_.runPitch * std::cos(kTau * phase)));
    Tail(0.3 * motion_.tailSwish * std::sin(kTau * phase), 15.0, pose);
  }

  void Attack(Moment& moment, const ClipTiming& clip, Pose& pose) const {
    const double length = clip.length;
    // Without a usable hit window the strike falls at 40 to 65 percent of the clip. For a 1 s clip
    // the wind-up then peaks at 0.4 and is gone by 0.525, where the strike is full; the strike
    // holds until 0.65 and fades out by 0.95. The window must close before 95 percent of the clip,
    // or the last Ease runs backwards.
    const double on = clip.attackOff > clip.attackOn ? clip.attackOn : 0.4 * length;
    const double off = clip.attackOff > clip.attackOn ? clip.attackOff : 0.65 * length;
    const double peak = (on + off) / 2.0;
    const double t = moment.time;
    moment.windUp = Ease(0.0, on, t) * (1.0 - Ease(on, peak, t));
    moment.strike = Ease(0.85 * on, peak, t) * (1.0 - Ease(off, 0.95 * length, t));
    const double w = moment.windUp;
    const double k = moment.strike;
    double pitch = 0.0;
    switch (motion_.strike) {
      case Strike::Bite:
        pitch = -6.0 * w + 4.0 * k;
        // Draws back first, then lunges: with lunge 0.5 up to 0.15 back and 0.5 forward.
        pose.shift.z = motion_.lunge * (k - 0.3 * w);
        pose.Add(rig_.neck, Turn(-12.0 * w + 18.0 * k));
        pose.Add(rig_.head, Turn(-8.0 * w - 6.0 * k));
        for (std::size_t i = 0; i < 2; ++i) {
          // Adding the body's pitch cancels it in the leg, so only the remaining terms move the
          // leg from upright.
          pose.Leg(rig_.legs[i], pitch + 25.0 * k, 20.0 * w);
        }
        break;
      case Strike::Swipe:
        pitch = -22.0 * w + 6.0 * k;
        pose.shift.z = 0.6 * motion_.lunge * k;
        pose.Add(rig_.neck, Turn(-10.0 * w + 15.0 * k));
        pose.Leg(rig_.legs[static_cast<std::size_t>(Leg::FrontRight)], 80.0 * w + 25.0 * k,
                 50.0 * w + 10.0 * k);
        pose.Leg(rig_.legs[static_cast<std::size_t>(Leg::FrontLeft)], 20.0 * w, 20.0 * w);
        break;
      case Strike::Gore:
        pitch = 4.0 * w - 3.0 * k;
        pose.shift.z = motion_.lunge * (k - 0.25 * w);
        pose.Add(rig_.neck, Turn(28.0 * w - 18.0 * k));
        pose.Add(rig_.head, Turn(10.0 * w - 10.0 * k));
        for (std::size_t i = 0; i < 2; ++i) {
          // The left leg steps forward 12 degrees while the right goes back 6, a braced stance.
          pose.Leg(rig_.legs[i], pitch + 12.0 * w * (i == 0 ? 1.0 : -0.5), 15.0 * w);
        }
        break;
    }
    pose.bodyTurn = Turn(pitch);
    // Hind legs stay upright under a body that rears or dips.
    for (std::size_t i = 2; i < 4; ++i) {
      pose.Leg(rig_.legs[i], pitch, 0.0);
    }
    pose.Add(rig_.jaw, Turn(35.0 * std::max(w, k)));
    Tail(0.0, 20.0 * std::max(w, k), pose);
  }

  void Die(Moment& moment, Pose& pose) const {
    const double u = moment.phase;
    moment.fall = Ease(0.0, 0.7, u);
    // The legs give way by 35 percent of the clip, then relax to 0.4 of the fold. The front legs
    // thus end at -10 * 0.4 + 25 = 21 degrees forward with the knee at 28.
    const double buckle = Ease(0.0, 0.35, u) * (1.0 - 0.6 * Ease(0.65, 1.0, u));
    const double stiff = Ease(0.6, 1.0, u);
    pose.bodyTurn =
        Turn(8.0 * Ease(0.0, 0.3, u) * (1.0 - Ease(0.5, 0.8, u)), 0.0, 90.0 * Ease(0.2, 0.7, u));
    for (std::size_t i = 0; i < 4; ++i) {
      const bool front = rig_.legs[i].front;
      pose.Leg(rig_.legs[i], front ? -10.0 * buckle + 25.0 * stiff : 20.0 * buckle - 20.0 * stiff,
               (front ? 70.0 : 60.0) * buckle);
    }
    pose.Add(rig_.neck, Turn(20.0 * Ease(0.1, 0.5, u), -25.0 * Ease(0.5, 0.9, u)));
    pose.Add(rig_.head, Turn(0.0, 0.0, motion_.dieHeadRoll * Ease(0.3, 0.8, u)));
    pose.Add(rig_.jaw, Turn(15.0 * Ease(0.5, 1.0, u)));
    Tail(0.0, -20.0 * u, pose);
  }

  // `swish` degrees to the side, `lift` degrees up.
  void Tail(double swish, double lift, Pose& pose) const {
    // The tip hangs on the tail, so its share adds up: it ends 1.5 times the lift and 1.6 times
    // the swish from rest.
    pose.Add(rig_.tail, Turn(lift, swish));
    pose.Add(rig_.tailTip, Turn(0.5 * lift, 0.6 * swish));
  }

  // Standing, walking and dying animals keep their lowest point on the ground; running and
  // striking ones may leave it, but never sink into it.
  void Ground(const std::string& state, Pose& pose) const {
    const double lowest = Lowest(pose);
    if (state == "idle" || state == "walk" || state == "die" || lowest < 0.0) {
      // A lowest point of -0.03 raises the body by 0.03. The shift moves the legs too, since they
      // hang from the body.
      pose.shift.y -= lowest;
    }
  }

  // Finds the lowest mesh corner of the posed model in one pass, which works because a parent
  // always precedes its children in the node list. Rest and turn must be combined in the same
  // order as in Animate, or the feet would miss the ground in the written animation. At least one
  // node needs a mesh, else the starting maximum is returned.
  double Lowest(const Pose& pose) const {
    std::vector<glm::dmat4> world(model_.nodes.size());
    double lowest = std::numeric_limits<double>::max();
    for (std::size_t i = 0; i < model_.nodes.size(); ++i) {
      const Node& node = model_.nodes[i];
      const bool body = static_cast<int>(i) == rig_.body;
      glm::dquat rotation = node.rotation * (body ? pose.bodyTurn : glm::dquat(1.0, 0.0, 0.0, 0.0));
      if (auto turn = pose.turns.find(static_cast<int>(i)); turn != pose.turns.end()) {
        rotation = rotation * turn->second;
      }
      const glm::dmat4 local =
          glm::translate(glm::dmat4(1.0),
                         node.translation + (body ? pose.shift : glm::dvec3(0.0))) *
          glm::mat4_cast(rotation);
      world[i] = node.parent < 0 ? local : world[static_cast<std::size_t>(node.parent)] * local;
      for (const Primitive& primitive : node.primitives) {
        for (const glm::dvec3& corner : primitive.corners) {
          lowest = std::min(lowest, (world[i] * glm::dvec4(corner, 1.0)).y);
        }
      }
    }
    return lowest;
  }

  Model& model_;
  const Rig& rig_;
  const Motion& motion_;
};

}  // namespace

// Needs a model without nodes, because the root is added with parent -1.
Rig BuildRig(Model& model, const Layout& layout) {
  Rig rig;
  rig.root = model.AddNode(layout.kind, -1, glm::dvec3(0.0));
  rig.body = model.AddNode("Body", rig.root, {0.0, layout.bodyHeight, 0.0});
  rig.neck = model.AddNode("Neck", rig.body, layout.neck, Turn(layout.neckPitch));
  rig.head = model.AddNode("Head", rig.neck, layout.head, Turn(layout.headPitch));
  if (layout.hasJaw) {
    rig.jaw = model.AddNode("Jaw", rig.head, layout.jaw);
  }
  rig.tail = model.AddNode("Tail", rig.body, layout.tail, Turn(-layout.tailDroop));
  if (layout.tailTipAt > 0.0) {
    rig.tailTip = model.AddNode("TailTip", rig.tail, {0.0, 0.0, -layout.tailTipAt});
  }
  // legTop is measured from the body's origin, so a negative value shortens the legs: 0.8 - 0.1
  // gives 0.7.
  const double length = layout.bodyHeight + layout.legTop;
  if (length <= 0.0) {
    throw std::logic_error(layout.kind + ": legs start below the ground");
  }
  for (std::size_t i = 0; i < 4; ++i) {
    LegNodes& leg = rig.legs[i];
    leg.front = i < 2;
    leg.side = i % 2 == 0 ? 1.0 : -1.0;
    leg.length = length;
    leg.upperLength = length * layout.knee;
    const std::string name = kLegNames[i];
    leg.upper = model.AddNode(
        "Leg" + name, rig.body,
        {leg.side * layout.legSpread, layout.legTop, leg.front ? layout.frontZ : layout.hindZ});
    leg.lower = model.AddNode("Shin" + name, leg.upper, {0.0, -leg.upperLength, 0.0});
  }
  return rig;
}

void Animate(Model& model, const Rig& rig, const Motion& motion,
             const std::map<std::string, ClipTiming>& clips) {
  std::vector<int> turned{rig.neck, rig.head, rig.tail};
  for (int node : {rig.jaw, rig.tailTip}) {
    if (node >= 0) {
      turned.push_back(node);
    }
  }
  for (const LegNodes& leg : rig.legs) {
    turned.push_back(leg.upper);
    turned.push_back(leg.lower);
  }
  // A node turned by the hook must be listed here to get a channel, but not repeat one above, or
  // it would get two rotation channels.
  turned.insert(turned.end(), motion.extraNodes.begin(), motion.extraNodes.end());

  const Animator animator(model, rig, motion);
  for (const char* state : kStates) {
    const auto found = clips.find(state);
    if (found == clips.end()) {
      throw std::runtime_error(model.name + ": data/animators.json has no \"" + state + "\" clip");
    }
    const ClipTiming& clip = found->second;
    // A clip of 1.25 s gets 25 intervals and so 26 keys; very short clips still get three.
    const int intervals = std::max(2, static_cast<int>(std::lround(clip.length * kKeysPerSecond)));
    Animation animation{state, {}, {}};
    Channel move{rig.body, ChannelPath::Translation, {}, {}};
    Channel bodyTurn{rig.body, ChannelPath::Rotation, {}, {}};
    std::vector<Channel> turns;
    turns.reserve(turned.size());
    for (int node : turned) {
      turns.push_back({node, ChannelPath::Rotation, {}, {}});
    }
    for (int key = 0; key <= intervals; ++key) {
      const double time = clip.length * key / intervals;
      animation.times.push_back(time);
      // A loop's last key is its first, so it joins up exactly.
      const Pose pose = animator.At(state, clip.loop && key == intervals ? 0.0 : time, clip);
      const Node& body = model.nodes[static_cast<std::size_t>(rig.body)];
      move.translations.push_back(body.translation + pose.shift);
      bodyTurn.rotations.push_back(body.rotation * pose.bodyTurn);
      for (Channel& channel : turns) {
        const auto turn = pose.turns.find(channel.node);
        const glm::dquat rest = model.nodes[static_cast<std::size_t>(channel.node)].rotation;
        // Nodes the pose leaves alone get their rest rotation, so every channel has exactly one
        // value per key time.
        channel.rotations.push_back(turn == pose.turns.end() ? rest : rest * turn->second);
      }
    }
    animation.channels.push_back(std::move(move));
    animation.channels.push_back(std::move(bodyTurn));
    for (Channel& channel : turns) {
      animation.channels.push_back(std::move(channel));
    }
    model.animations.push_back(std::move(animation));
  }
}

}  // namespace modelgen
