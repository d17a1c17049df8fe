// Agents on small headless scenes: walking around obstacles, stopping, speed changes, leaving
// and rejoining the crowd, placement off the mesh, and the crowd growing.

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "NavScene.h"
#include "NavWorlds.h"

namespace navtest {
namespace {

using engine::NavMeshAgent;

// Distance over the ground only. Height is left out because a placed agent may stand slightly
// above or below the ground's exact height, which the tests allow for separately.
float Flat(glm::vec3 a, glm::vec3 b) {
  return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

class AgentTest : public NavScene {
 protected:
  // gtest's ASSERT macros return from the function they stand in, so a helper that uses one has to
  // return void.
  void Load(const engine::NavBuildInput& input) {
    nav.Load(input);
    ASSERT_TRUE(nav.HasMesh());
  }
};

struct StopCase {
  const char* name;
  float stoppingDistance;
  friend void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }
};

class WalkAroundWall : public AgentTest, public ::testing::WithParamInterface<StopCase> {};

// Walks from one side of the wall to the other and checks the route, the stop and the rest
// afterwards, once with no stopping distance and once with 1.5 m.
TEST_P(WalkAroundWall, ReachesDestinationThenStandsAtZeroVelocity) {
  Load(GroundWithWall());
  NavMeshAgent& agent = SpawnAgent({-8.0f, 0.0f, 0.0f});
  agent.stoppingDistance = GetParam().stoppingDistance;
  const glm::vec3 goal(8.0f, 0.0f, 0.0f);
  agent.SetDestination(goal);

  float travelled = 0.0f;
  glm::vec3 last = agent.GetTransform().Position();
  // The condition doubles as a probe: each call adds the stretch since the last one to travelled
  // and checks that the agent is clear of the wall.
  const bool arrived = RunUntil(30.0f, [&] {
    const glm::vec3 at = agent.GetTransform().Position();
    travelled += Flat(at, last);
    last = at;
    // The centre never enters the wall (nor comes closer to it than most of the radius).
    EXPECT_FALSE(std::abs(at.x) < kWallHalfThickness + 0.4f && std::abs(at.z) < kWallHalfLength)
        << "inside the wall at " << at.x << ", " << at.z;
    // Remaining distance also reads zero for an agent without a destination, so arrival counts
    // only after more than a metre of walking.
    return travelled > 1.0f && agent.RemainingDistance() <= GetParam().stoppingDistance;
  });
  ASSERT_TRUE(arrived);
  EXPECT_EQ(agent.Velocity(), glm::vec3(0.0f));
  EXPECT_LE(Flat(agent.GetTransform().Position(), goal),
            GetParam().stoppingDistance + engine::NavMesh::kArrivalTolerance + 0.01f);
  // Straight through would be 16 m; around the wall's end it is over 23 m.
  EXPECT_GT(travelled, 20.0f);

  // A further second must leave the position exactly equal, so even a small drift after arrival
  // fails the test.
  const glm::vec3 stoppedAt = agent.GetTransform().Position();
  Run(1.0f);
  EXPECT_EQ(agent.Velocity(), glm::vec3(0.0f));
  EXPECT_EQ(agent.GetTransform().Position(), stoppedAt);
}

INSTANTIATE_TEST_SUITE_P(Stops, WalkAroundWall,
                         ::testing::Values(StopCase{"AtThePoint", 0.0f},
                                           StopCase{"ShortOfIt", 1.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AgentTest, SpeedChangedMidwayTakesHoldAtOnce) {
  Load(FlatGround(60.0f));
  NavMeshAgent& agent = SpawnAgent({-25.0f, 0.0f, 0.0f});
  agent.speed = 2.0f;
  agent.SetDestination({25.0f, 0.0f, 0.0f});
  // Steps for the given time and returns the straight-line distance covered, which is the walked
  // length here because the route runs straight along X. The agent is captured by reference, so
  // the speed limit checked is the one in force during that call.
  auto distanceIn = [&](float seconds) {
    const glm::vec3 from = agent.GetTransform().Position();
    float fastest = 0.0f;
    for (float t = 0.0f; t < seconds; t += kFrame) {
      engine.Step(kFrame);
      fastest = std::max(fastest, glm::length(agent.Velocity()));
    }
    EXPECT_LE(fastest, agent.speed + 0.01f);
    return Flat(agent.GetTransform().Position(), from);
  };
  // Each measurement waits a second so that it sees steady speed. Going from 2 to 5 m/s at 8 m/s²
  // takes about 0.4 s, and the whole test covers under 15 m of the 50 m route, so slowing down
  // near the goal cannot affect it.
  Run(1.0f);  // up to speed
  const float slow = distanceIn(1.0f);
  agent.speed = 5.0f;
  Run(1.0f);  // speeding up at 8 m/s²
  const float fast = distanceIn(1.0f);
  EXPECT_NEAR(slow, 2.0f, 0.2f);
  EXPECT_NEAR(fast, 5.0f, 0.3f);
}

TEST_F(AgentTest, StandsStillAtTimeScaleZero) {
  Load(FlatGround(40.0f));
  NavMeshAgent& agent = SpawnAgent({-10.0f, 0.0f, 0.0f});
  agent.SetDestination({10.0f, 0.0f, 0.0f});
  Run(1.0f);
  const glm::vec3 before = agent.GetTransform().Position();
  // The frames go on being stepped while scaled time stands still, so the position must stay
  // exactly the same. Setting the scale back is enough to go on, without a new destination.
  engine.Time().SetTimeScale(0.0f);
  Run(1.0f);
  EXPECT_EQ(agent.GetTransform().Position(), before);
  engine.Time().SetTimeScale(1.0f);
  Run(0.5f);
  EXPECT_GT(Flat(agent.GetTransform().Position(), before), 0.5f);
}

TEST_F(AgentTest, VelocityWriteHaltsAtOnceAndIsStoppedHoldsTheDestination) {
  Load(FlatGround(40.0f));
  NavMeshAgent& agent = SpawnAgent({-10.0f, 0.0f, 0.0f});
  const glm::vec3 goal(10.0f, 0.0f, 0.0f);
  agent.SetDestination(goal);
  Run(1.5f);
  // The halt proves something only if the agent is moving fast, so the test ends here if it is
  // not.
  ASSERT_GT(glm::length(agent.Velocity()), 3.0f);

  // The two writes do different jobs: the first removes the present speed, and isStopped keeps the
  // agent from speeding up again toward the destination it still holds. The velocity reads zero
  // before any frame is stepped.
  agent.SetVelocity(glm::vec3(0.0f));
  agent.isStopped = true;
  EXPECT_EQ(agent.Velocity(), glm::vec3(0.0f));
  const glm::vec3 heldAt = agent.GetTransform().Position();
  Run(1.0f);
  EXPECT_LT(Flat(agent.GetTransform().Position(), heldAt), 0.01f);
  EXPECT_EQ(agent.Destination(), goal);

  agent.isStopped = false;
  // Clearing isStopped is all it takes to resume. The destination is not set again, so arrival
  // shows that it was kept through the stop.
  ASSERT_TRUE(RunUntil(10.0f, [&] { return agent.RemainingDistance() == 0.0f; }));
  EXPECT_LE(Flat(agent.GetTransform().Position(), goal), 0.06f);
}

TEST_F(AgentTest, TurnsTowardTravelAtItsAngularSpeed) {
  Load(FlatGround(40.0f));
  NavMeshAgent& turner = SpawnAgent({-10.0f, 0.0f, 5.0f});
  NavMeshAgent& fixed = SpawnAgent({-10.0f, 0.0f, -5.0f});
  // The second agent makes the same walk with rotation updates off, so it must travel while still
  // facing -X.
  fixed.updateRotation = false;
  for (NavMeshAgent* agent : {&turner, &fixed}) {
    agent->angularSpeed = 90.0f;
    // Facing -X, so reaching +X takes a half turn.
    agent->GetTransform().SetRotation(engine::LookRotation({-1.0f, 0.0f, 0.0f}));
    const glm::vec3 at = agent->GetTransform().Position();
    agent->SetDestination({10.0f, 0.0f, at.z});
  }
  Run(0.5f);
  // 0.5 s at 90 degrees a second: at most 45 degrees of the half turn so far.
  const float turned = glm::degrees(
      std::acos(glm::dot(turner.GetTransform().Forward(), glm::vec3(-1.0f, 0.0f, 0.0f))));
  // The lower bound shows that turning has begun, the upper one that it keeps to the angular
  // speed, with half a degree of slack.
  EXPECT_GT(turned, 20.0f);
  EXPECT_LE(turned, 45.5f);
  // A half turn at 90 degrees a second takes 2 s, so 3.5 s in all is enough to finish it. The 0.99
  // below allows about 8 degrees off +X, and the 0.9999 for the fixed agent less than 1 degree.
  Run(3.0f);
  EXPECT_GT(glm::dot(turner.GetTransform().Forward(), glm::vec3(1.0f, 0.0f, 0.0f)), 0.99f);
  EXPECT_GT(glm::dot(fixed.GetTransform().Forward(), glm::vec3(-1.0f, 0.0f, 0.0f)), 0.9999f);
}

struct PlacementCase {
  const char* name;
  glm::vec3 spawn;
  bool placed;
  friend void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }
};

class OffMeshSpawn : public AgentTest, public ::testing::WithParamInterface<PlacementCase> {};

// Spawns an agent off the ground's surface and gives it a destination. One close enough is moved
// onto the mesh without a log line; one too far away keeps its exact transform, does not move and
// is reported by path.
TEST_P(OffMeshSpawn, IsSetOnTheNearestPointOrStaysAndLogsOnce) {
  Load(FlatGround(40.0f, 2.0f));
  // Capturing starts before the spawn, so a line written at any point from then on is counted. The
  // two seconds of frames would reveal a report repeated each frame.
  engine::LogCapture log(engine.GetLog());
  engine::Object& herd = engine.CreateObject("Herd");
  NavMeshAgent& agent = SpawnAgent(GetParam().spawn, "Wolf", &herd);
  agent.SetDestination({0.0f, 2.0f, 0.0f});
  Run(2.0f);

  const glm::vec3 at = agent.GetTransform().Position();
  EXPECT_EQ(agent.IsOnNavMesh(), GetParam().placed);
  int lines = 0;
  for (const engine::LogLine& line : log.Lines()) {
    lines += line.text.find("'Herd/Wolf'") != std::string::npos ? 1 : 0;
  }
  if (GetParam().placed) {
    // Only the height is checked, because a placed agent is by now walking toward its destination
    // and its x and z have changed.
    EXPECT_NEAR(at.y, 2.0f, 0.15f);
    EXPECT_EQ(lines, 0);
  } else {
    EXPECT_EQ(at, GetParam().spawn);
    EXPECT_EQ(agent.Velocity(), glm::vec3(0.0f));
    EXPECT_EQ(lines, 1);
  }
}

// The ground lies at height 2, so the first spawn is 3 m above it and the last 32 m below.
INSTANTIATE_TEST_SUITE_P(
    Spawns, OffMeshSpawn,
    ::testing::Values(PlacementCase{"AboveTheGround", {3.0f, 5.0f, 3.0f}, true},
                      PlacementCase{"JustPastTheEdge", {22.0f, 2.0f, 0.0f}, true},
                      PlacementCase{"FarOutside", {200.0f, 0.0f, 200.0f}, false},
                      PlacementCase{"FarBelow", {0.0f, -30.0f, 0.0f}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AgentTest, WarpPutsAnAgentOntoTheMeshOrRefuses) {
  Load(FlatGround(40.0f));
  NavMeshAgent& agent = SpawnAgent({200.0f, 0.0f, 200.0f});
  Run(0.2f);
  ASSERT_FALSE(agent.IsOnNavMesh());
  // A refused warp returns false and leaves the transform where it was, even though the agent was
  // off the mesh to begin with.
  EXPECT_FALSE(agent.Warp({300.0f, 0.0f, 0.0f}));
  EXPECT_EQ(agent.GetTransform().Position(), glm::vec3(200.0f, 0.0f, 200.0f));
  // The target is 1 m above the ground, and the agent ends on the ground below it, not at the
  // height asked for.
  EXPECT_TRUE(agent.Warp({5.0f, 1.0f, 5.0f}));
  EXPECT_TRUE(agent.IsOnNavMesh());
  EXPECT_LT(glm::distance(agent.GetTransform().Position(), glm::vec3(5.0f, 0.0f, 5.0f)), 0.15f);
  agent.SetDestination({-5.0f, 0.0f, 5.0f});
  EXPECT_TRUE(RunUntil(10.0f, [&] { return agent.RemainingDistance() == 0.0f; }));
}

struct SwitchCase {
  const char* name;
  bool viaObject;  // switch the object off, else the component
  friend void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }
};

class SwitchedOff : public AgentTest, public ::testing::WithParamInterface<SwitchCase> {
 protected:
  // Both ways of switching off go through here, so one test body holds them to the same behaviour.
  void SetOn(NavMeshAgent& agent, bool on) {
    if (GetParam().viaObject) {
      agent.GetObject().SetActive(on);
    } else {
      agent.SetEnabled(on);
    }
  }
};

TEST_P(SwitchedOff, LeavesTheCrowdAndRejoinsAtItsTransform) {
  Load(FlatGround(40.0f));
  // Three walkers: switching the first off re-seats the others in the module's list.
  NavMeshAgent& first = SpawnAgent({-10.0f, 0.0f, -6.0f});
  NavMeshAgent& second = SpawnAgent({-10.0f, 0.0f, 0.0f});
  NavMeshAgent& third = SpawnAgent({-10.0f, 0.0f, 6.0f});
  for (NavMeshAgent* agent : {&first, &second, &third}) {
    // Each walker heads 20 m along +X, which gives the second and third the goals (10, 0, 0) and
    // (10, 0, 6) checked at the end.
    agent->SetDestination(agent->GetTransform().Position() + glm::vec3(20.0f, 0.0f, 0.0f));
  }
  Run(1.0f);
  SetOn(first, false);
  // Leaving takes effect in the call itself: both readings change before another frame is stepped.
  EXPECT_FALSE(first.IsOnNavMesh());
  EXPECT_EQ(first.Velocity(), glm::vec3(0.0f));
  const glm::vec3 movedTo(4.0f, 0.0f, -12.0f);
  // While switched off, the transform belongs to the caller. The agent must neither pull it back
  // nor move it, hence the exact comparison after a second of frames.
  first.GetTransform().SetPosition(movedTo);
  Run(1.0f);
  EXPECT_EQ(first.GetTransform().Position(), movedTo);

  SetOn(first, true);
  Run(0.5f);
  EXPECT_TRUE(first.IsOnNavMesh());
  // Back at its transform, with its old destination forgotten.
  EXPECT_LT(glm::distance(first.GetTransform().Position(), movedTo), 0.15f);
  EXPECT_EQ(first.RemainingDistance(), 0.0f);
  first.SetDestination({4.0f, 0.0f, -4.0f});
  // Waiting for all three shows that the other two kept their own destinations when the first left
  // and rejoined. The first has 8 m to go, from z -12 to -4.
  EXPECT_TRUE(RunUntil(10.0f, [&] {
    return first.RemainingDistance() == 0.0f && second.RemainingDistance() == 0.0f &&
           third.RemainingDistance() == 0.0f;
  }));
  EXPECT_LT(Flat(first.GetTransform().Position(), {4.0f, 0.0f, -4.0f}), 0.06f);
  EXPECT_LT(Flat(second.GetTransform().Position(), {10.0f, 0.0f, 0.0f}), 0.06f);
  EXPECT_LT(Flat(third.GetTransform().Position(), {10.0f, 0.0f, 6.0f}), 0.06f);
}

INSTANTIATE_TEST_SUITE_P(Ways, SwitchedOff,
                         ::testing::Values(SwitchCase{"ComponentDisabled", false},
                                           SwitchCase{"ObjectInactive", true}),
                         [](const auto& info) { return std::string(info.param.name); });

engine::NavMeshOptions RoomForTwo() {
  engine::NavMeshOptions options;
  options.crowdCapacity = 2;
  return options;
}

// Builds on NavScene directly because the capacity has to be passed to its constructor.
class SmallCrowd : public NavScene {
 protected:
  SmallCrowd() : NavScene(RoomForTwo()) {}
};

TEST_F(SmallCrowd, GrowsAsAgentsJoinAndKeepsEveryoneGoing) {
  nav.Load(FlatGround(40.0f));
  std::vector<NavMeshAgent*> agents;
  // Three agents are already one more than the capacity of 2. With the three added later, the
  // lanes lie at z -10, -6, -2, 2, 6 and 10, 4 m apart, so the walkers need not cross each other's
  // way.
  for (int i = 0; i < 3; ++i) {
    agents.push_back(&SpawnAgent({-12.0f, 0.0f, -10.0f + 4.0f * static_cast<float>(i)}));
    agents.back()->SetDestination({12.0f, 0.0f, -10.0f + 4.0f * static_cast<float>(i)});
  }
  Run(1.0f);
  // Three more join a crowd that is already over its first capacity, mid-walk.
  for (int i = 3; i < 6; ++i) {
    agents.push_back(&SpawnAgent({-12.0f, 0.0f, -10.0f + 4.0f * static_cast<float>(i)}));
    agents.back()->SetDestination({12.0f, 0.0f, -10.0f + 4.0f * static_cast<float>(i)});
  }
  // True only in a frame where every agent has arrived, so a single one that lost its place or
  // destination as the crowd grew runs into the time limit.
  ASSERT_TRUE(RunUntil(20.0f, [&] {
    for (NavMeshAgent* agent : agents) {
      if (agent->RemainingDistance() != 0.0f) {
        return false;
      }
    }
    return true;
  }));
  for (NavMeshAgent* agent : agents) {
    EXPECT_TRUE(agent->IsOnNavMesh());
    EXPECT_LT(Flat(agent->GetTransform().Position(), agent->Destination()), 0.06f);
  }
}

TEST_F(AgentTest, NextSceneDropsTheMeshAndItsAgentsWait) {
  Load(FlatGround(40.0f));
  engine::Object& keeper = engine.CreateObject("Keeper");
  // Persistence carries the agent's object through LoadScene, so the same component can be checked
  // on both sides of the scene change.
  keeper.MarkPersistent();
  keeper.GetTransform().SetPosition({3.0f, 0.0f, 3.0f});
  NavMeshAgent& agent = keeper.AddComponent<NavMeshAgent>();
  Run(0.2f);
  ASSERT_TRUE(agent.IsOnNavMesh());
  // The new scene builds nothing and loads no mesh, so what follows shows only the effect of
  // leaving the old one.
  engine.RegisterScene("Meadow", [](engine::Engine&) {});
  engine.LoadScene("Meadow");
  // The mesh is gone as soon as LoadScene returns, and sampling then finds nothing instead of
  // failing. The agent is checked only after some frames have run.
  EXPECT_FALSE(nav.HasMesh());
  EXPECT_FALSE(nav.SamplePosition({0.0f, 0.0f, 0.0f}, 5.0f, engine::NavMesh::kAllAreas).found);
  Run(0.2f);
  EXPECT_FALSE(agent.IsOnNavMesh());
  // Loading a mesh is enough: the agent finds its place again during the next frames, with no call
  // made on it.
  nav.Load(FlatGround(40.0f));
  Run(0.2f);
  EXPECT_TRUE(agent.IsOnNavMesh());
}

}  // namespace
}  // namespace navtest
