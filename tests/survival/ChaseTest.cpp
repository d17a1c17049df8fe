// The agent's world state and chase: facts and their copies, the screams, turning when
// blocked, giving up on a target that left, and the hit reaction.

#include <gtest/gtest.h>

#include <string>

#include <memory>
#include <string>

#include "SurvivalScene.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/nav/NavMesh.h"
#include "survival/ai/AIAnimator.h"
#include "survival/ai/AIBrain.h"
#include "survival/ai/Chase.h"
#include "survival/events/AIEventHandler.h"

namespace Thornvale::AI {
namespace {

TEST(StateDataTest, OverridesReplaceAndAddRefusesAKeyThatIsThere) {
  engine::Log log;
  engine::LogCapture capture(log);
  StateData data;
  data.Add("Player in sight", true, log);
  data.Add("Hungry", false, log);
  StateData overrider;
  overrider.Add("Player in sight", false, log);
  StateData::OverrideValues(overrider, data);
  EXPECT_TRUE(data.Holds("Player in sight", false));
  EXPECT_TRUE(data.Holds("Hungry", false));

  data.Add("Hungry", true, log);  // reported; the game goes on with the first entry
  EXPECT_EQ(
      capture.Count("[StateData] - The key 'Hungry' is already there; the first entry is kept "
                    "(use OverrideValue to replace it)."),
      1);
  EXPECT_TRUE(data.Holds("Hungry", false));
  StateData::OverrideValue("Hungry", true, data);
  EXPECT_TRUE(data.Holds("Hungry", true));
}

TEST(StateDataTest, ACopyIsItsOwnAndTheSharingFormIsNot) {
  auto shared = std::make_shared<StateData::Dictionary>();
  StateData first(shared);
  StateData second(shared);
  engine::Log log;
  first.Add("Seen", true, log);
  EXPECT_TRUE(second.Holds("Seen", true));

  StateData copy = first;
  copy.Clear();
  EXPECT_TRUE(first.Holds("Seen", true));
}

TEST(ChaseCopyTest, EveryAgentsCopyStartsWithFactsOfItsOwn) {
  game::test::GameTestEngine game;
  auto& brain = game.Engine().CreateObject("Agent").AddComponent<AIBrain>();
  const Actions::Chase asset;
  auto first = asset.Clone();
  auto second = asset.Clone();
  first->OnStart(brain);
  second->OnStart(brain);  // would meet the first copy's keys if copies shared them
  EXPECT_EQ(second->Preconditions().Entries().size(), 1u);
  EXPECT_TRUE(second->Preconditions().Holds("Player in sight", true));
  // OnStart fills in the facts on the clone alone. The asset stays empty, so clones made later
  // also start without keys that Add would refuse.
  EXPECT_TRUE(asset.Preconditions().Entries().empty());
  EXPECT_EQ(second->Priority(), 1);
}

// A minimal graph with two layers that each hold one idle state. The second layer starts at weight
// 0, so a hit shows up as a rise in weight; its index of 1 matters to the hit test.
std::shared_ptr<const engine::AnimatorGraph> AgentGraph() {
  auto graph = std::make_shared<engine::AnimatorGraph>();
  graph->parameters = {{"Run", engine::ParameterKind::Bool},
                       {"Walk", engine::ParameterKind::Bool},
                       {"Get Hit", engine::ParameterKind::Trigger}};
  for (const char* name : {"Base", "Hit"}) {
    engine::AnimatorLayer layer;
    layer.name = name;
    layer.entry = "Idle";
    layer.states.push_back({"Idle", {"idle", 1.0f, true, {}}, 1.0f});
    graph->layers.push_back(layer);
  }
  graph->layers[1].weight = 0.0f;
  return graph;
}

// A flat square centred on the origin. Cells of 1 m need one more sample than metres: size 60
// gives 61 by 61 heights, from -30 to 30. Pass whole numbers, since a fraction is cut off in the
// sample count but not in the origin.
engine::NavBuildInput Flat(float size) {
  engine::NavBuildInput input;
  const int samples = static_cast<int>(size) + 1;
  input.terrain.columns = samples;
  input.terrain.rows = samples;
  input.terrain.cellSize = 1.0f;
  input.terrain.origin = {-size / 2.0f, 0.0f, -size / 2.0f};
  input.terrain.heights.assign(static_cast<std::size_t>(samples) * samples, 0.0f);
  return input;
}

// An agent with its brain switched off, so each test calls the chase's steps itself.
class ChaseTest : public test::SurvivalScene {
 protected:
  ChaseTest() {
    auto& audio = engine.Get<engine::Audio>();
    for (const char* clip : {"Howl", "Shriek1", "Shriek2"}) {
      audio.RegisterClip(clip, 0.3);
    }
  }

  void Build(glm::vec3 agentAt, glm::vec3 targetAt, bool withMesh = false) {
    Load([=, this] {
      if (withMesh) {
        engine.Get<engine::NavMesh>().Load(Flat(60.0f));
      }
      target = &engine.CreateObject("Target");
      target->GetTransform().SetPosition(targetAt);
      other = &engine.CreateObject("Other");
      engine::Object& agentObject = engine.CreateObject("Agent");
      agentObject.GetTransform().SetPosition(agentAt);
      agentObject.AddComponent<engine::Animator>().SetGraph(AgentGraph());
      agentObject.AddComponent<engine::NavMeshAgent>().stoppingDistance = 1.0f;
      source = &agentObject.AddComponent<engine::AudioSource>();
      settings = &agentObject.AddComponent<AISettings>();
      brain = &agentObject.AddComponent<AIBrain>();
      brain->SetEnabled(false);
      brain->m_Settings = *settings;
    });
    chase.m_InitialScreamAudio.m_Sounds = {"Howl"};
    chase.m_ScreamingAudio.m_Sounds = {"Shriek1", "Shriek2"};
    // The brain is disabled, so the chase is started by hand. Tests may then call CanActivate
    // straight away, with the target as the only object in range.
    chase.OnStart(*brain);
    InRange({target});
  }

  void InRange(const std::vector<engine::Object*>& objects) {
    settings->m_Detection.StillInRangeTargets.clear();
    for (engine::Object* object : objects) {
      settings->m_Detection.StillInRangeTargets.emplace_back(object);
    }
  }
  void Start() {
    ASSERT_TRUE(chase.CanActivate(*brain));
    chase.Activate(*brain);
  }
  bool Running() const { return settings->m_Animation.m_Animator->GetBool("Run"); }

  Actions::Chase chase;
  engine::Object* target = nullptr;
  engine::Object* other = nullptr;
  engine::AudioSource* source = nullptr;
  AISettings* settings = nullptr;
  AIBrain* brain = nullptr;
};

TEST_F(ChaseTest, NoTargetNoChase) {
  Build({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 3.0f});
  InRange({});
  EXPECT_FALSE(chase.CanActivate(*brain));
}

TEST_F(ChaseTest, OnlyAChaseFromAfarStartsWithAScream) {
  Build({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 3.0f});
  Start();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(settings->m_Detection.LastChasedTarget.Get(), target);
  EXPECT_TRUE(Running());
  EXPECT_EQ(settings->m_Movement.m_MovementState, ET::AIMovementState::Running);

  // The distance for the scream lies between these two starts: 3 m is silent and 4 m screams.
  target->GetTransform().SetPosition({0.0f, 0.0f, 4.0f});
  Start();
  EXPECT_TRUE(source->IsPlaying());
}

TEST_F(ChaseTest, ABlockedAgentStopsRunningAndTurnsTowardsTheTarget) {
  Build({0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f});  // no mesh: the agent cannot move
  Start();
  Frames(1);
  // Taken after the frame and just before OnUpdate, so the difference is the turn made by that
  // single update.
  const glm::quat before = brain->GetTransform().Rotation();
  chase.OnUpdate(*brain);
  EXPECT_FALSE(Running());
  EXPECT_FALSE(settings->m_Movement.m_Agent->updateRotation);
  const glm::quat wanted = engine::LookRotation({1.0f, 0.0f, 0.0f});
  // The turn covers a share of 5 * delta time of the remaining angle. With a frame of 1/60 s that
  // is about 0.083, or a twelfth of the way per update.
  const glm::quat expected = engine::Slerp(before, wanted, 5.0f * engine.Time().DeltaTime());
  const glm::quat turned = brain->GetTransform().Rotation();
  // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1; the
  // absolute value accepts both.
  EXPECT_NEAR(std::abs(glm::dot(turned, expected)), 1.0f, 1e-5f);
}

TEST_F(ChaseTest, RunningScreamsComeEveryPointSevenToOnePointTwoSeconds) {
  // Starting 40 m apart on the 60 m mesh gives the agent room to run for all 6 s, which the
  // Running check after the loop confirms.
  Build({0.0f, 0.0f, -20.0f}, {0.0f, 0.0f, 20.0f}, true);
  Start();
  std::vector<double> screams;
  std::string lastFront = chase.m_ScreamingAudio.m_Sounds[1];
  for (int frame = 0; frame < 60 * 6; ++frame) {
    Frames(1);
    chase.OnUpdate(*brain);
    // Excluding the last clip alternates the two, so every scream changes the list's order.
    if (chase.m_ScreamingAudio.m_Sounds[1] != lastFront) {
      lastFront = chase.m_ScreamingAudio.m_Sounds[1];
      screams.push_back(engine.Time().Now());
    }
  }
  EXPECT_TRUE(Running());
  EXPECT_TRUE(settings->m_Movement.m_Agent->updateRotation);
  // Even at the longest accepted gap of about 1.233 s, four gaps take 4.93 s and fit within the 6
  // s, so fewer than four screams means that some were missed.
  ASSERT_GE(screams.size(), 4u);
  for (std::size_t i = 1; i < screams.size(); ++i) {
    const double gap = screams[i] - screams[i - 1];
    EXPECT_GE(gap, 0.7 - 1e-6);
    EXPECT_LE(gap, 1.2 + 2.0 / 60.0);  // the scream waits for the frame after its time
  }
}

TEST_F(ChaseTest, ATargetThatLeftOrWasDestroyedEndsTheChaseEvenWithOthersInRange) {
  Build({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 8.0f});
  Start();
  InRange({target, other});
  EXPECT_TRUE(chase.StillValid(*brain));
  InRange({other});  // the chosen target left; another is still in range
  EXPECT_FALSE(chase.StillValid(*brain));
  // StillValid does more than answer: when it ends the chase it also stops the running animation
  // and gives rotation back to the nav agent.
  EXPECT_FALSE(Running());
  EXPECT_TRUE(settings->m_Movement.m_Agent->updateRotation);

  InRange({target, other});
  Start();
  ASSERT_NE(chase.Target(), nullptr);
  // The detection list still has an entry for the destroyed object and another for a living one.
  // The chase must notice that its own target is gone and not switch to the other.
  engine.Destroy(*chase.Target());
  Frames(1);
  EXPECT_FALSE(chase.StillValid(*brain));
  InRange({});
  EXPECT_FALSE(chase.StillValid(*brain));
}

TEST_F(ChaseTest, TheBrainRunsTheChaseUntilTheAgentReachesThePlayer) {
  Build({0.0f, 0.0f, -8.0f}, {0.0f, 0.0f, 8.0f}, true);
  // The player stands at z = 6, nearer than the plain target at z = 8. The last chased target must
  // be the player, so the object Build put in range by hand must not be the one pursued.
  PlayerEventHandler& player = Player({0.0f, 0.0f, 6.0f}, false);
  // The brain gets a chase of its own; the fixture's chase member takes no further part in this
  // test.
  brain->m_Actions = {std::make_shared<Actions::Chase>()};
  brain->SetEnabled(true);
  Seconds(12.0);
  const float apart =
      glm::distance(brain->GetTransform().Position(), player.GetTransform().Position());
  // The nav agent stops 1 m short of its goal, so 1.5 m leaves half a metre of slack.
  EXPECT_LT(apart, 1.5f);
  EXPECT_EQ(settings->m_Detection.LastChasedTarget.Get(), &player.GetObject());
  EXPECT_TRUE(brain->m_WorldState.Holds("Can Attack Player", true));
}

TEST_F(ChaseTest, AnAgentKilledMidChaseSendsItsDeathOnceAndStands) {
  Build({0.0f, 0.0f, -8.0f}, {0.0f, 0.0f, 8.0f}, true);
  Player({0.0f, 0.0f, 6.0f}, false);
  engine::Object& agent = brain->GetObject();
  auto& hub = agent.AddComponent<AIEventHandler>();
  agent.AddComponent<GenericVitals>();
  int deaths = 0;
  hub.Death.AddListener(nullptr, [&deaths] { ++deaths; });
  brain->m_Actions = {std::make_shared<Actions::Chase>()};
  brain->SetEnabled(true);
  Seconds(1.0);
  ASSERT_TRUE(Running());

  EXPECT_TRUE(hub.ChangeHealth.Try(HealthEventData(-200.0f)));
  EXPECT_EQ(deaths, 1);
  EXPECT_FALSE(brain->Enabled());
  EXPECT_EQ(brain->CurrentAction(), nullptr);
  EXPECT_FALSE(Running());
  Frames(1);
  const glm::vec3 fallen = agent.GetTransform().Position();
  Seconds(3.0);
  EXPECT_EQ(agent.GetTransform().Position(), fallen);
  EXPECT_FALSE(hub.ChangeHealth.Try(HealthEventData(-10.0f)));
  EXPECT_EQ(deaths, 1);
}

TEST(AIAnimatorTest, AHitBlendsTheHitLayerByItsDamageAndHealingDoesNothing) {
  game::test::GameTestEngine game;
  engine::Engine& engine = game.Engine();
  engine::Object& agent = engine.CreateObject("Agent");
  auto& animator = agent.AddComponent<engine::Animator>();
  animator.SetGraph(AgentGraph());
  auto& hub = agent.AddComponent<AIEventHandler>();
  // No resistance, so the full damage reaches the animator and the weights can be worked out from
  // the hit: 30 damage gives 30 / 100 = 0.3.
  agent.AddComponent<GenericVitals>().m_Resistance = 0.0f;
  agent.AddComponent<AIAnimator>();
  game.Frames(1);

  hub.ChangeHealth.Try(HealthEventData(-30.0f));
  EXPECT_FLOAT_EQ(animator.GetLayerWeight(1), 0.3f);
  EXPECT_TRUE(animator.GetBool("Get Hit"));
  // Cleared by hand so that the next check can only see a trigger set by the healing.
  animator.ResetTrigger("Get Hit");

  hub.ChangeHealth.Try(HealthEventData(10.0f));
  EXPECT_FLOAT_EQ(animator.GetLayerWeight(1), 0.3f);
  EXPECT_FALSE(animator.GetBool("Get Hit"));

  hub.ChangeHealth.Try(HealthEventData(-150.0f));
  // 150 damage would give 1.5, but the layer weight is capped at 1.
  EXPECT_FLOAT_EQ(animator.GetLayerWeight(1), 1.0f);
}

}  // namespace
}  // namespace Thornvale::AI
