// The animal models against what the game asks of them: size and stance, the skeleton, one
// animation per animator state as long as its clip, legs that swing, a strike that lands while
// the attack point is on, a fall onto the side, and shapes that tell the kinds apart.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <string>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimatorGraphJson.h"
#include "tests/tools/DataFiles.h"
#include "tools/modelview/Picture.h"

namespace {

using modelview::PosedModel;

struct AnimalCase {
  const char* kind;
  float minHeight;  // metres, rest pose, top of the model (antlers, hump, ears)
  float maxHeight;
};

// Each kind is used as the model's name, the key in animators.json and the name of the root node,
// so all of them must be spelled alike.
const AnimalCase kAnimals[] = {{"Bear", 1.3f, 1.7f}, {"Cow", 1.3f, 1.6f},  {"Elephant", 2.8f, 3.3f},
                               {"Boar", 0.7f, 1.0f}, {"Lion", 1.1f, 1.5f}, {"Rhino", 1.6f, 2.0f},
                               {"Stag", 2.0f, 2.6f}, {"Wolf", 0.7f, 0.95f}};

// GoogleTest finds this function by its name and the argument's namespace, and uses it to show a
// failing parameter as its kind instead of raw bytes.
void PrintTo(const AnimalCase& animal, std::ostream* out) { *out << animal.kind; }

// Suffixes shared by the upper and lower leg nodes: FrontLeft stands for LegFrontLeft and its
// child ShinFrontLeft.
const char* const kLegs[] = {"FrontLeft", "FrontRight", "HindLeft", "HindRight"};

// The clips the game's animator plays for a kind, read by the engine itself.
std::map<std::string, engine::AnimationClip> ClipsOf(const std::string& kind) {
  std::ifstream in(tools::test::DataFolder() / "animators.json");
  const auto library = engine::ReadAnimatorLibrary(nlohmann::json::parse(in), "animators.json");
  std::map<std::string, engine::AnimationClip> clips;
  // ASSERT macros return nothing and cannot be used in a function with a result, so the failure is
  // recorded by hand and an empty map returned.
  if (!library.Ok()) {
    ADD_FAILURE() << library.Error();
    return clips;
  }
  // Only the first layer is read. A kind that is absent from the library makes at() throw, which
  // fails the test.
  for (const engine::AnimatorState& state : library->at(kind)->layers.at(0).states) {
    clips[state.name] = state.clip;
  }
  return clips;
}

// glm matrices are stored by column, and the fourth column of a node's world matrix is its
// position.
glm::vec3 Origin(const glm::mat4& world) { return glm::vec3(world[3]); }

// Loads one kind's model and its clips afresh for each test. The clips say what the game expects
// and the model says what was delivered; most checks hold one against the other.
class AnimalModel : public testing::TestWithParam<AnimalCase> {
 protected:
  AnimalModel()
      : model_(tools::test::LoadModel(GetParam().kind)), clips_(ClipsOf(GetParam().kind)) {}

  // Reports a missing node by name and still returns the index found, since EXPECT does not leave
  // the function.
  int Node(const std::string& name) const {
    const int node = model_.FindNode(name);
    EXPECT_GE(node, 0) << name;
    return node;
  }
  int Animation(const std::string& name) const {
    const int animation = model_.FindAnimation(name);
    EXPECT_GE(animation, 0) << name;
    return animation;
  }
  // Lowest and highest point over the whole animation, sampled finely.
  std::pair<float, float> LowestAndHighest(int animation) const {
    // Start values beyond any real height, so the first sample replaces both.
    float low = 1e9f;
    float high = -1e9f;
    const float length = model_.Animations()[static_cast<std::size_t>(animation)].length;
    // 101 samples that include both ends: for a clip of 2 s, one every 0.02 s. Bounds are taken
    // from the posed triangles, so the visible surface counts and not just the joints.
    for (int k = 0; k <= 100; ++k) {
      const auto bounds = modelview::BoundsOf(
          model_.Triangles(model_.Pose(animation, length * static_cast<float>(k) / 100.0f)));
      low = std::min(low, bounds.low.y);
      high = std::max(high, bounds.high.y);
    }
    return {low, high};
  }

  PosedModel model_;
  std::map<std::string, engine::AnimationClip> clips_;
};

TEST_P(AnimalModel, StandsOnTheGroundFacingForwardAtItsSize) {
  const modelview::Bounds bounds = tools::test::RestBounds(model_);
  EXPECT_NEAR(bounds.low.y, 0.0f, 0.005f);
  EXPECT_GE(bounds.high.y, GetParam().minHeight);
  EXPECT_LE(bounds.high.y, GetParam().maxHeight);
  EXPECT_NEAR(bounds.low.x, -bounds.high.x, 0.05f) << "left and right alike";
  const auto world = model_.Pose();
  // Head in front of the origin and tail behind it fixes +z as the model's forward direction.
  EXPECT_GT(Origin(world[static_cast<std::size_t>(Node("Head"))]).z, 0.0f);
  EXPECT_LT(Origin(world[static_cast<std::size_t>(Node("Tail"))]).z, 0.0f);
}

TEST_P(AnimalModel, HasTheSkeletonTheAnimationsMove) {
  EXPECT_EQ(model_.Nodes().at(0).name, GetParam().kind);
  EXPECT_EQ(model_.Nodes().at(0).parent, -1);
  for (const char* name : {"Body", "Neck", "Head", "Tail"}) {
    Node(name);
  }
  for (const char* leg : kLegs) {
    const int upper = Node(std::string("Leg") + leg);
    const int lower = Node(std::string("Shin") + leg);
    // Checked before the index is used below; a negative one would reach outside the node list.
    ASSERT_GE(lower, 0);
    // The shin must hang directly from its own upper leg, or turning the leg would not carry the
    // shin along.
    EXPECT_EQ(model_.Nodes()[static_cast<std::size_t>(lower)].parent, upper);
  }
}

TEST_P(AnimalModel, HasOneAnimationPerAnimatorStateAsLongAsItsClip) {
  std::set<std::string> states;
  for (const auto& [name, clip] : clips_) {
    states.insert(name);
    const int animation = Animation(name);
    ASSERT_GE(animation, 0);
    EXPECT_NEAR(model_.Animations()[static_cast<std::size_t>(animation)].length, clip.length, 1e-4f)
        << name;
  }
  std::set<std::string> animations;
  for (const auto& animation : model_.Animations()) {
    animations.insert(animation.name);
  }
  // The loop above finds states without an animation; comparing the sets also finds animations
  // that no state plays. The next line then fixes the names, so a state missing from both sides is
  // noticed too.
  EXPECT_EQ(animations, states);
  EXPECT_EQ(states, (std::set<std::string>{"idle", "walk", "run", "attack", "die"}));
}

TEST_P(AnimalModel, LoopingAnimationsEndWhereTheyStart) {
  for (const auto& [name, clip] : clips_) {
    // A clip that plays once, such as a fall, may end in another pose.
    if (!clip.loop) {
      continue;
    }
    const int animation = Animation(name);
    const auto start = model_.Pose(animation, 0.0f);
    const auto end = model_.Pose(animation, clip.length);
    for (std::size_t node = 0; node < start.size(); ++node) {
      for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
          // Every entry of every node's matrix is compared, so a jump in rotation shows as well as
          // one in position. ASSERT stops at the first difference instead of printing one line per
          // entry.
          ASSERT_NEAR(start[node][c][r], end[node][c][r], 1e-4f) << name << " node " << node;
        }
      }
    }
  }
}

TEST_P(AnimalModel, NeverSinksIntoTheGroundAndStandsOnIt) {
  for (const auto& [name, clip] : clips_) {
    const auto [low, high] = LowestAndHighest(Animation(name));
    EXPECT_GE(low, -0.02f) << name;
    // All clips may sink at most 2 cm, but only these two must also touch the ground at some
    // moment; the others may stay above it.
    if (name == "idle" || name == "walk") {
      EXPECT_LE(low, 0.02f) << name << " floats";
    }
  }
}

TEST_P(AnimalModel, LegsSwingWhenItWalksAndRuns) {
  const auto rest = model_.Pose();
  const std::size_t body = static_cast<std::size_t>(Node("Body"));
  for (const char* state : {"walk", "run"}) {
    const int animation = Animation(state);
    for (const char* leg : kLegs) {
      const std::size_t upper = static_cast<std::size_t>(Node(std::string("Leg") + leg));
      const std::size_t lower = static_cast<std::size_t>(Node(std::string("Shin") + leg));
      // Measured in the rest pose as a yardstick for this animal, so one limit suits both wolf and
      // elephant: a thigh of 0.5 m asks for a swing of more than 0.15 m.
      const float thigh = glm::distance(Origin(rest[upper]), Origin(rest[lower]));
      float front = -1e9f;
      float back = 1e9f;
      // Stops one step before the end of the clip, since the last pose of a loop repeats the
      // first.
      for (int k = 0; k < 40; ++k) {
        const auto world =
            model_.Pose(animation, clips_.at(state).length * static_cast<float>(k) / 40.0f);
        // The knee, seen from the body: it swings forward and back under it.
        const glm::vec3 knee =
            glm::vec3(glm::inverse(world[body]) * glm::vec4(Origin(world[lower]), 1.0f));
        // Keeps the extremes of the knee along the body's z axis. Their difference is the full
        // swing, wherever in the cycle each one occurs.
        front = std::max(front, knee.z);
        back = std::min(back, knee.z);
      }
      EXPECT_GT(front - back, 0.3f * thigh) << state << " " << leg;
    }
  }
}

TEST_P(AnimalModel, HeadLungesWhileTheAttackPointIsOn) {
  const engine::AnimationClip& clip = clips_.at("attack");
  // -1 marks an event that was not found. The two assertions after the loop reject that, and also
  // a switch-off that does not come after the switch-on.
  float on = -1.0f;
  float off = -1.0f;
  // The attack clip is taken to carry just the pair of attack point events: whatever is not
  // TurnOnAttackPoint is read as the switch-off.
  for (const engine::ClipEvent& event : clip.events) {
    (event.operation == "TurnOnAttackPoint" ? on : off) = event.time;
  }
  ASSERT_GE(on, 0.0f);
  ASSERT_GT(off, on);
  const int animation = Animation("attack");
  const std::size_t head = static_cast<std::size_t>(Node("Head"));
  const float start = Origin(model_.Pose(animation, 0.0f)[head]).z;
  float furthest = -1e9f;
  float when = 0.0f;
  // 201 samples, each half a percent of the clip apart, so the moment of the furthest reach is
  // known to that precision.
  for (int k = 0; k <= 200; ++k) {
    const float time = clip.length * static_cast<float>(k) / 200.0f;
    const float z = Origin(model_.Pose(animation, time)[head]).z;
    // Strictly greater keeps the earliest time when the head holds its furthest position for
    // several samples.
    if (z > furthest) {
      furthest = z;
      when = time;
    }
  }
  // The head must gain more than 10 cm over its starting place, and the next two lines require the
  // peak to fall while the point is on, so the blow looks as if it lands when it counts.
  EXPECT_GT(furthest - start, 0.1f);
  EXPECT_GE(when, on);
  EXPECT_LE(when, off);
}

TEST_P(AnimalModel, FallsOntoItsSideWhenItDies) {
  const int animation = Animation("die");
  const float length = clips_.at("die").length;
  const auto end = model_.Pose(animation, length);
  // A w of 0 makes this a direction, so the body's rotation applies and its position does not. An
  // upright body gives y = 1; below 0.3 it leans more than about 72 degrees from the vertical.
  const glm::vec3 up = glm::normalize(
      glm::vec3(end[static_cast<std::size_t>(Node("Body"))] * glm::vec4(0, 1, 0, 0)));
  EXPECT_LT(std::abs(up.y), 0.3f) << "the body's back points sideways";
  const auto lying = modelview::BoundsOf(model_.Triangles(end));
  EXPECT_NEAR(lying.low.y, 0.0f, 0.02f) << "it lies on the ground";
  // Lying down must also lower the outline: an animal 1.6 m tall at rest has to end below 1.2 m.
  EXPECT_LT(lying.high.y, 0.75f * tools::test::RestBounds(model_).high.y);
}

// Names each test after its kind, so a single animal can be picked with a test filter.
INSTANTIATE_TEST_SUITE_P(EveryKind, AnimalModel, testing::ValuesIn(kAnimals),
                         [](const auto& info) { return std::string(info.param.kind); });

// Side views drawn to fill the same square: how much two shapes overlap, size aside.
double ShapeOverlap(const std::vector<modelview::Triangle>& a,
                    const std::vector<modelview::Triangle>& b) {
  auto silhouette = [](const std::vector<modelview::Triangle>& triangles) {
    const modelview::Bounds bounds = modelview::BoundsOf(triangles);
    const glm::vec3 size = bounds.Size();
    // Centres the animal and scales it by the larger of its height and length, so a wolf and an
    // elephant fill the same 64 x 64 picture and only proportions differ.
    return modelview::Draw(triangles, modelview::View::Side, (bounds.low + bounds.high) * 0.5f,
                           std::max(size.y, size.z), 64);
  };
  const modelview::Picture first = silhouette(a);
  const modelview::Picture second = silhouette(b);
  int both = 0;
  int either = 0;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      // Each condition adds 0 or 1, so both counts the pixels covered in the two pictures and
      // either those covered in at least one.
      both += first.Covered(x, y) && second.Covered(x, y);
      either += first.Covered(x, y) || second.Covered(x, y);
    }
  }
  // Shared area divided by combined area: 1 for identical shapes, 0 for shapes that never meet.
  // With 1200 shared pixels out of 1500 the result is 0.8, which already fails the limit below.
  return static_cast<double>(both) / either;
}

TEST(AnimalShapes, NoTwoKindsShareASilhouette) {
  std::vector<std::vector<modelview::Triangle>> rest;
  for (const AnimalCase& animal : kAnimals) {
    const PosedModel model = tools::test::LoadModel(animal.kind);
    rest.push_back(model.Triangles(model.Pose()));
  }
  for (std::size_t i = 0; i < rest.size(); ++i) {
    // Starting after i compares each pair once and no kind with itself: 8 kinds give 28 pairs.
    for (std::size_t j = i + 1; j < rest.size(); ++j) {
      const double overlap = ShapeOverlap(rest[i], rest[j]);
      EXPECT_LT(overlap, 0.8) << kAnimals[i].kind << " and " << kAnimals[j].kind << " overlap "
                              << overlap;
    }
  }
}

}  // namespace
