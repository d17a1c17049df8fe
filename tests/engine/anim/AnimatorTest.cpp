// The animator on a small headless scene: transitions on parameters, clip events reaching the
// object's components at their times, and nothing moving at time scale 0 or while disabled.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"

namespace animtest {
namespace {

using engine::Animator;
using engine::ConditionMode;
using engine::ParameterKind;

// 0.1f is not exactly a tenth, so times added up from these frames are compared with a tolerance.
constexpr float kFrame = 0.1f;

// Stands in for an animal controller: records the clip events it hears, with the game time.
class AttackPoint : public engine::Behaviour<AttackPoint> {
 public:
  static void Describe(engine::TypeBuilder<AttackPoint>& type) {
    // Clip events look up their target by these names, so they must match the operation names in
    // the graphs below.
    type.Name("AttackPoint")
        .Operation("TurnOnAttackPoint", &AttackPoint::TurnOnAttackPoint)
        .Operation("TurnOffAttackPoint", &AttackPoint::TurnOffAttackPoint)
        .Operation("Footstep", &AttackPoint::Footstep);
  }
  void TurnOnAttackPoint() { Note("on"); }
  // Notes the event before calling onOff, so the record is complete whatever the callback does.
  // The check is needed because calling an empty std::function throws.
  void TurnOffAttackPoint() {
    Note("off");
    if (onOff) {
      onOff();
    }
  }
  // The number is the event's integer, so the walk clip's event with 1 is heard as "step 1".
  void Footstep(std::int32_t foot) { Note("step " + std::to_string(foot)); }

  struct Heard {
    std::string what;
    double at;
  };
  std::vector<Heard> heard;
  // Lets a test act from inside an event, such as switching the animator off while it is still
  // handing events out.
  std::function<void()> onOff;

 private:
  // The time is the engine's game time in the frame that delivered the event, not the event's own
  // time within the clip.
  void Note(std::string what) { heard.push_back({std::move(what), GetEngine().Time().Now()}); }
};

// Builds a state whose clip has the same name. The name is used twice, so it is copied, while the
// events are moved.
engine::AnimatorState State(std::string name, float length, bool loop,
                            std::vector<engine::ClipEvent> events = {}) {
  return {name, {name, length, loop, std::move(events)}, 1.0f};
}

// Builds a transition with a single condition. The -1 at the end means no exit time, so the
// condition alone decides; a transition with neither is refused by FindGraphError.
engine::AnimatorTransition When(std::string from, std::string to, std::string parameter,
                                ConditionMode mode, float threshold = 0.0f) {
  return {std::move(from), std::move(to), {{std::move(parameter), mode, threshold}}, -1.0f};
}

// An animal's graph: idle, walk, run, attack and die, with a rest pose chosen by an integer.
std::shared_ptr<engine::AnimatorGraph> AnimalGraph() {
  // Returned as non-const and new on each call, so a test can change its graph without touching
  // another's.
  auto graph = std::make_shared<engine::AnimatorGraph>();
  // There are five parameters, so the twin that a later test adds is reported as parameters[5].
  // Adding one here changes that message.
  graph->parameters = {{"walk", ParameterKind::Bool, 0.0f},
                       {"speed", ParameterKind::Float, 0.0f},
                       {"pose", ParameterKind::Int, 0.0f},
                       {"Attack", ParameterKind::Trigger, 0.0f},
                       {"Die", ParameterKind::Trigger, 0.0f}};
  engine::AnimatorLayer base;
  base.name = "Base";
  base.entry = "Idle";
  // Tests reach states by position: Idle is 0, Walk 1, Run 2 and Attack 4. Attack lists its later
  // event first on purpose of order: firing must follow the clip times, 0.35 s before 0.75 s.
  base.states = {State("Idle", 2.0f, true),
                 State("Walk", 1.0f, true, {{0.5f, "Footstep", 1}}),
                 State("Run", 0.6f, true),
                 State("Rest", 3.0f, true),
                 State("Attack", 1.0f, false,
                       {{0.75f, "TurnOffAttackPoint", 0}, {0.35f, "TurnOnAttackPoint", 0}}),
                 State("Die", 2.0f, false)};
  // Tests also index these rows, so new ones belong at the end. Walk turns to Run above speed 4
  // and Run falls back below 3; at 3.5 either state holds, which keeps the animal from flickering
  // between them. The last row has no condition and leaves Attack when its clip has played once.
  base.transitions = {
      When("*", "Die", "Die", ConditionMode::Triggered),
      When("*", "Attack", "Attack", ConditionMode::Triggered),
      When("Idle", "Walk", "walk", ConditionMode::True),
      When("Walk", "Idle", "walk", ConditionMode::False),
      When("Walk", "Run", "speed", ConditionMode::Greater, 4.0f),
      When("Run", "Walk", "speed", ConditionMode::Less, 3.0f),
      When("Idle", "Rest", "pose", ConditionMode::Equals, 2.0f),
      When("Rest", "Idle", "pose", ConditionMode::Equals, 0.0f),
      {"Attack", "Idle", {}, 1.0f},
  };
  graph->layers.push_back(base);
  return graph;
}

class AnimatorScene : public testing::Test {
 protected:
  // The references are bound to what the engine creates, then the graph is set, so each test
  // begins with an animator ready to play.
  AnimatorScene()
      : animal(engine.CreateObject("Bear")),
        animator(animal.AddComponent<Animator>()),
        attackPoint(animal.AddComponent<AttackPoint>()) {
    animator.SetGraph(AnimalGraph());
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      engine.Step(kFrame);
    }
  }

  // Drops the times, for tests that care about which events came and in what order.
  std::vector<std::string> HeardNames() const {
    std::vector<std::string> names;
    for (const auto& h : attackPoint.heard) {
      names.push_back(h.what);
    }
    return names;
  }

  // Must stay the first member: members are built in this order, and the references below are
  // bound to objects that this engine creates.
  engine::Engine engine;
  engine::Object& animal;
  Animator& animator;
  AttackPoint& attackPoint;
};

TEST_F(AnimatorScene, AnAttackClipCallsBothEventsAtTheirTimesThenReturnsToIdle) {
  // Moves the clock off zero, so the event times have to be measured from the strike.
  Frames(3);
  const double start = engine.Time().Now();
  animator.SetTrigger("Attack");
  // This frame takes the transition and also plays the first 0.1 s of the attack, which is why
  // 0.35 s is passed in the fourth frame and not the fifth.
  Frames(1);
  EXPECT_EQ(animator.CurrentStateName(), "Attack");
  EXPECT_FALSE(animator.GetBool("Attack")) << "the transition consumed the trigger";
  Frames(9);
  ASSERT_EQ(HeardNames(), (std::vector<std::string>{"on", "off"}));
  // Events fire in the frame whose clip time passes them: 0.35 s in the 4th, 0.75 s in the 8th.
  EXPECT_NEAR(attackPoint.heard[0].at - start, 0.4, 1e-5);
  EXPECT_NEAR(attackPoint.heard[1].at - start, 0.8, 1e-5);
  EXPECT_EQ(animator.CurrentStateName(), "Attack");
  EXPECT_NEAR(animator.NormalizedTime(), 1.0f, 1e-5f);
  // After ten frames the 1 s clip stands at its end and the state is still Attack; the exit at
  // normalized time 1 is taken in this eleventh frame.
  Frames(1);
  EXPECT_EQ(animator.CurrentStateName(), "Idle");
  // Two more seconds in Idle, whose clip has no events, so another "on" or "off" could come only
  // from the attack.
  Frames(20);
  EXPECT_EQ(HeardNames().size(), 2u) << "a clip that does not loop plays its events once";
}

TEST_F(AnimatorScene, NothingMovesAtTimeScaleZero) {
  animator.SetTrigger("Attack");
  Frames(5);  // half a second into the attack: "on" heard
  engine.Time().SetTimeScale(0.0f);
  const float frozenAt = animator.NormalizedTime();
  // Set while frozen, the trigger is kept and not lost: it takes effect in the first frame after
  // the time scale is back at 1.
  animator.SetTrigger("Die");
  Frames(50);
  EXPECT_EQ(HeardNames(), std::vector<std::string>{"on"});
  // Compared exactly, since at time scale 0 nothing may be added to the clip time, not even a
  // rounding error.
  EXPECT_EQ(animator.NormalizedTime(), frozenAt);
  EXPECT_EQ(animator.CurrentStateName(), "Attack") << "no transition while frozen";
  engine.Time().SetTimeScale(1.0f);
  // The attack is left at 0.5 s, before its "off" at 0.75 s, so that event is never heard.
  Frames(1);
  EXPECT_EQ(animator.CurrentStateName(), "Die");
  EXPECT_EQ(HeardNames(), std::vector<std::string>{"on"}) << "leaving the clip skips its events";
}

TEST_F(AnimatorScene, ParametersDriveTransitionsOnePerFrame) {
  // One row: what to set on a new animator, how many frames to run and the state it must then be
  // in.
  struct Case {
    std::string name;
    std::function<void(Animator&)> set;
    int frames;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"bool true", [](Animator& a) { a.SetBool("walk", true); }, 1, "Walk"},
      {"bool then float: two frames",
       [](Animator& a) {
         // Both conditions hold from the start, but Run can be reached only from Walk: the first
         // frame goes from Idle to Walk, the second from Walk to Run.
         a.SetBool("walk", true);
         a.SetFloat("speed", 5.0f);
       },
       2, "Run"},
      {"one frame is one transition",
       [](Animator& a) {
         // The same settings as in the row above, stopped after one frame: a single frame must not
         // go on through Walk to Run.
         a.SetBool("walk", true);
         a.SetFloat("speed", 5.0f);
       },
       1, "Walk"},
      {"float at the threshold is not greater",
       [](Animator& a) {
         a.SetBool("walk", true);
         // 4 is not greater than the threshold 4, so after reaching Walk the animator stays there
         // for the other two frames.
         a.SetFloat("speed", 4.0f);
       },
       3, "Walk"},
      {"float from another state has no effect", [](Animator& a) { a.SetFloat("speed", 9.0f); }, 3,
       "Idle"},
      {"int equals", [](Animator& a) { a.SetInteger("pose", 2); }, 1, "Rest"},
      {"int not equal", [](Animator& a) { a.SetInteger("pose", 3); }, 3, "Idle"},
      {"reset trigger",
       [](Animator& a) {
         a.SetTrigger("Attack");
         // Withdrawn before any frame has seen the trigger, so the attack never starts.
         a.ResetTrigger("Attack");
       },
       2, "Idle"},
      {"any state wins over the state's own",
       [](Animator& a) {
         // Both Idle to Walk and any state to Die are open in the same frame, and the any-state
         // row is the one taken.
         a.SetBool("walk", true);
         a.SetTrigger("Die");
       },
       1, "Die"},
  };
  for (const Case& c : cases) {
    // Every row gets its own engine and animator, so no parameter or state carries over from the
    // row before.
    engine::Engine fresh;
    engine::Object& object = fresh.CreateObject("Stag");
    auto& subject = object.AddComponent<Animator>();
    subject.SetGraph(AnimalGraph());
    c.set(subject);
    for (int i = 0; i < c.frames; ++i) {
      fresh.Step(kFrame);
    }
    EXPECT_EQ(subject.CurrentStateName(), c.expected) << c.name;
  }
}

TEST_F(AnimatorScene, AnyStateTransitionsDoNotRestartTheirOwnState) {
  animator.SetTrigger("Die");
  Frames(5);
  // Five frames of 0.1 s into a 2 s clip give about 0.25. A restart would show as about 0.05 after
  // the next frame; going on gives about 0.3.
  const float dying = animator.NormalizedTime();
  animator.SetTrigger("Die");
  Frames(1);
  EXPECT_EQ(animator.CurrentStateName(), "Die");
  EXPECT_GT(animator.NormalizedTime(), dying);
  EXPECT_TRUE(animator.GetBool("Die")) << "an unused trigger stays set";
}

TEST_F(AnimatorScene, ALoopingClipFiresItsEventsEveryLoop) {
  animator.SetBool("walk", true);
  Frames(1);
  // Footstep sits at 0.5 s of a 1 s loop, so 3.1 s pass it at 0.5, 1.5 and 2.5 s.
  Frames(30);  // 3.1 s into the walk
  EXPECT_EQ(HeardNames(), (std::vector<std::string>{"step 1", "step 1", "step 1"}));
  engine.Step(2.5);  // one long frame passes it at 3.5, 4.5 and 5.5 s
  EXPECT_EQ(HeardNames().size(), 6u);
  // Normalized time counts the loops played instead of wrapping to 0..1: 3.1 s plus 2.5 s of a 1 s
  // clip make 5.6.
  EXPECT_NEAR(animator.NormalizedTime(), 5.6f, 1e-4f);
}

TEST(AnimatorLoops, AnEventAtTheVeryEndOfALoopFiresOncePerLoopWhateverTheFrameLength) {
  // Frames of 0.5 s and 0.25 s land exactly on the loop's end, where the event sits.
  for (const double step : {0.5, 0.25, 0.3}) {
    engine::Engine engine;
    engine::Object& bird = engine.CreateObject("Bird");
    auto& animator = bird.AddComponent<Animator>();
    auto& heard = bird.AddComponent<AttackPoint>();
    auto graph = std::make_shared<engine::AnimatorGraph>();
    engine::AnimatorLayer layer;
    layer.name = "Base";
    layer.entry = "Flap";
    // The event's time equals the clip's length, the latest a graph allows, so it falls on the
    // border between two loops.
    layer.states = {State("Flap", 1.0f, true, {{1.0f, "Footstep", 7}})};
    graph->layers.push_back(layer);
    animator.SetGraph(graph);
    // The small margin keeps a rounding error in t from adding a frame. Steps of 0.5 and 0.25 stop
    // at 4 s after 8 and 16 frames; steps of 0.3 take 14 frames and reach 4.2 s.
    for (double t = 0.0; t < 4.0 - 1e-9; t += step) {
      engine.Step(step);
    }
    // Due at 1, 2, 3 and 4 s: four in 4.2 s of 0.3 s frames, three in exactly 4 s.
    EXPECT_EQ(heard.heard.size(), step == 0.3 ? 4u : 3u) << step;
  }
}

TEST_F(AnimatorScene, DisabledThePoseHoldsAndNoEventsFire) {
  animator.SetTrigger("Attack");
  Frames(2);
  animator.SetEnabled(false);
  // The clip stands at 0.2 s here, before its first event, and the 20 frames that follow would
  // have played the whole attack.
  const float held = animator.NormalizedTime();
  Frames(20);
  EXPECT_EQ(animator.NormalizedTime(), held);
  EXPECT_TRUE(attackPoint.heard.empty());
  animator.SetEnabled(true);
  // Goes on from 0.2 s to 0.4 s and so passes "on" at 0.35 s; the time spent disabled is not made
  // up.
  Frames(2);
  EXPECT_EQ(HeardNames(), std::vector<std::string>{"on"});
}

TEST_F(AnimatorScene, ALayerAtWeightZeroPlaysSilently) {
  auto graph = AnimalGraph();
  engine::AnimatorLayer upper;
  upper.name = "Upper";
  upper.entry = "Swing";
  // This layer's event is the only one that can be heard here, as the base layer stays in Idle,
  // which has none.
  upper.states = {State("Swing", 0.5f, true, {{0.1f, "TurnOnAttackPoint", 0}})};
  graph->layers.push_back(upper);
  animator.SetGraph(graph);
  ASSERT_EQ(animator.LayerCount(), 2);
  animator.SetLayerWeight(1, 0.0f);
  Frames(10);
  EXPECT_TRUE(attackPoint.heard.empty());
  // The silent layer still keeps time: ten frames of 0.1 s over a 0.5 s clip are two loops.
  EXPECT_NEAR(animator.NormalizedTime(1), 2.0f, 1e-4f);
  // Out of range on purpose: the weight is held to 1.
  animator.SetLayerWeight(1, 7.0f);
  EXPECT_EQ(animator.GetLayerWeight(1), 1.0f);
  // Plays the third loop, from 1.0 to 1.5 s, and passes the event at 1.1 s. The two that fell due
  // at weight 0 are not sent late.
  Frames(5);
  EXPECT_EQ(HeardNames(), (std::vector<std::string>{"on"}));
}

TEST_F(AnimatorScene, EventsReachEveryDeclaringComponentUntilTheAnimatorIsSwitchedOff) {
  // A second component on the same object that declares the same operations but has no onOff
  // callback.
  auto& second = animal.AddComponent<AttackPoint>();
  attackPoint.onOff = [this] { animator.SetEnabled(false); };
  // Both events fall into one long frame; "off" switches the animator off first.
  auto graph = AnimalGraph();
  // State 4 is Attack. Its events now come at 0.2 and 0.3 s, with "off" first, so the callback
  // runs while "on" is still due in the same frame.
  graph->layers[0].states[4].clip.events = {{0.2f, "TurnOffAttackPoint", 0},
                                            {0.3f, "TurnOnAttackPoint", 0}};
  animator.SetGraph(graph);
  animator.SetTrigger("Attack");
  engine.Step(0.5);
  EXPECT_EQ(HeardNames(), std::vector<std::string>{"off"});
  // The event already on its way is still given to the second component, although the first has
  // just switched the animator off; "on" then reaches neither.
  EXPECT_EQ(second.heard.size(), 1u) << "the event reached both components";
}

TEST_F(AnimatorScene, ParameterMistakesAreLoggedOnceAndIgnored) {
  engine::LogCapture log(engine.GetLog());
  EXPECT_TRUE(animator.HasParameter("walk"));
  EXPECT_FALSE(animator.HasParameter("Walk"));
  for (int i = 0; i < 3; ++i) {
    // Names are case-sensitive, so this one is unknown, while the next line names a real parameter
    // of another kind. Both are repeated to show that each mistake gives one log line.
    animator.SetBool("Walk", true);
    animator.SetFloat("walk", 2.0f);
  }
  EXPECT_EQ(log.Count("Animator on 'Bear': no bool parameter 'Walk'"), 1);
  EXPECT_EQ(log.Count("Animator on 'Bear': no float parameter 'walk'"), 1);
  EXPECT_FALSE(animator.GetBool("walk"));
  EXPECT_EQ(animator.GetFloat("walk"), 0.0f);
  animator.SetInteger("pose", 7);
  EXPECT_EQ(animator.GetInteger("pose"), 7);
  // Reading a parameter as the wrong kind gives 0, not its value: pose holds 7 as an integer.
  EXPECT_EQ(animator.GetFloat("pose"), 0.0f);
}

TEST_F(AnimatorScene, AClipEventNobodyDeclaresIsLoggedOnce) {
  engine::LogCapture log(engine.GetLog());
  auto graph = AnimalGraph();
  // Early in the 2 s idle clip, so the 6 s below pass it at 0.05, 2.05 and 4.05 s: three chances
  // to log, one line expected.
  graph->layers[0].states[0].clip.events = {{0.05f, "Roar", 0}};
  animator.SetGraph(graph);
  Frames(60);  // three loops of the idle clip
  EXPECT_EQ(log.Count("Animator on 'Bear': no component declares the clip event 'Roar'"), 1);
}

TEST_F(AnimatorScene, CopiesShareTheGraphAndStartAfresh) {
  animator.SetBool("walk", true);
  // Takes the original into Walk, so a copy that took over its state or its parameters would show
  // it.
  Frames(3);
  engine::Object& copy = engine.Instantiate(animal);
  auto* copied = copy.GetComponent<Animator>();
  // Compares pointers: the graph itself is shared, while the current state and the parameter
  // values belong to each animator.
  EXPECT_EQ(copied->Graph(), animator.Graph());
  EXPECT_EQ(copied->CurrentStateName(), "Idle");
  EXPECT_FALSE(copied->GetBool("walk"));
}

TEST(AnimatorGraphCheck, ProblemsNameTheirPlace) {
  struct Case {
    std::string name;
    std::function<void(engine::AnimatorGraph&)> spoil;
    std::string error;
  };
  // The indexes in these rows follow the order in AnimalGraph. The first row changes nothing and
  // must give an empty error, which shows that the errors in the others come from what was
  // spoiled.
  const std::vector<Case> cases = {
      {"sound", [](engine::AnimatorGraph&) {}, ""},
      {"no layers", [](engine::AnimatorGraph& g) { g.layers.clear(); },
       "layers: needs at least one layer"},
      {"twin parameter", [](engine::AnimatorGraph& g) { g.parameters.push_back({"walk"}); },
       "parameters[5].name: must be non-empty and unique"},
      {"entry", [](engine::AnimatorGraph& g) { g.layers[0].entry = "Sleep"; },
       "layers[0].entry: no state 'Sleep'"},
      {"twin state", [](engine::AnimatorGraph& g) { g.layers[0].states[2].name = "Walk"; },
       "layers[0].states[2].name: 'Walk' appears twice"},
      {"clip length", [](engine::AnimatorGraph& g) { g.layers[0].states[1].clip.length = 0; },
       "layers[0].states[1].clip.length: must be > 0 seconds"},
      {"event time",
       [](engine::AnimatorGraph& g) { g.layers[0].states[4].clip.events[0].time = 1.5f; },
       "layers[0].states[4].clip.events[0].time: must lie within the clip (0 to 1)"},
      {"target", [](engine::AnimatorGraph& g) { g.layers[0].transitions[2].to = "Rnu"; },
       "layers[0].transitions[2].to: no state 'Rnu'"},
      {"unknown parameter",
       [](engine::AnimatorGraph& g) {
         // Transition 3 is Walk to Idle, whose condition tests "walk".
         g.layers[0].transitions[3].conditions[0].parameter = "wlak";
       },
       "layers[0].transitions[3].conditions[0].parameter: no parameter 'wlak'"},
      {"test of the wrong kind",
       [](engine::AnimatorGraph& g) {
         // Transition 4 tests speed, a float; Equals is for integers, as with pose.
         g.layers[0].transitions[4].conditions[0].mode = ConditionMode::Equals;
       },
       "layers[0].transitions[4].conditions[0].parameter: the test does not suit the kind of "
       "'speed'"},
      {"never fires and never waits",
       [](engine::AnimatorGraph& g) { g.layers[0].transitions[8].exitTime = -1.0f; },
       "layers[0].transitions[8]: needs a condition or an exit time"},
  };
  for (const Case& c : cases) {
    // A new graph for each row, so one row's damage is not reported in the next.
    auto graph = AnimalGraph();
    c.spoil(*graph);
    // The whole text is compared, so a reworded message has to be changed here too.
    EXPECT_EQ(engine::FindGraphError(*graph), c.error) << c.name;
  }
}

TEST(AnimatorGraphCheck, ARefusedGraphLeavesTheAnimatorEmpty) {
  engine::Engine engine;
  engine::LogCapture log(engine.GetLog());
  auto& animator = engine.CreateObject("Wolf").AddComponent<Animator>();
  auto graph = AnimalGraph();
  graph->layers[0].entry = "Sleep";
  animator.SetGraph(graph);
  EXPECT_EQ(animator.Graph(), nullptr);
  // Without a graph there is no current state, and its name is the empty string.
  EXPECT_EQ(animator.CurrentStateName(), "");
  EXPECT_TRUE(log.Contains("Animator on 'Wolf': state graph refused: layers[0].entry"));
  engine.Step(kFrame);  // and plays nothing
}

}  // namespace
}  // namespace animtest
