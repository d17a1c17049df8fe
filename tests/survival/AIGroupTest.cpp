// Agent groups: the start fill, the cap, the interval, the time of day and the player's facing;
// and the two scene utilities beside them.

#include <gtest/gtest.h>

#include "SurvivalScene.h"
#include "engine/services/Keyboard.h"
#include "survival/ai/AIBrain.h"
#include "survival/ai/AIGroup.h"
#include "survival/ai/CannibalResetter.h"
#include "survival/ai/DisableAtStart.h"
#include "survival/ai/TimeOfDay.h"
#include "survival/events/AIEventHandler.h"

namespace Thornvale::AI {
namespace {

class AIGroupTest : public test::SurvivalScene {
 protected:
  // The player at the origin facing +z; the group `groupZ` metres ahead (behind when negative).
  void Build(ET::TimeOfDay time, AIGroup::SpawnMode mode, std::int32_t maxCount = 3,
             float groupZ = -20.0f, bool withHub = true) {
    Load([=, this] {
      player = &Player({0.0f, 0.0f, 0.0f}, false);
      clock = &engine.CreateObject("TimeOfDay").AddComponent<TimeOfDay>();
      clock->State.SetAndDontUpdate(time);
      engine::Object& cannibal = engine.CreateTemplate("Cannibal");
      if (withHub) {
        cannibal.AddComponent<AIEventHandler>();
        cannibal.AddComponent<GenericVitals>();
        cannibal.AddComponent<AIBrain>();
      }
      engine::Object& groupObject = engine.CreateObject("Group");
      groupObject.GetTransform().SetPosition({0.0f, 0.0f, groupZ});
      group = &groupObject.AddComponent<AIGroup>();
      group->m_Prefabs = {cannibal};
      group->m_SpawnMode = mode;
      group->m_MaxCount = maxCount;
    });
    Frames(1);
  }

  // Finds agents by their event hub, so it returns nothing for templates built with withHub false;
  // use Spawned for those.
  std::vector<AIEventHandler*> Agents() {
    return group->GetObject().GetComponentsInChildren<AIEventHandler>();
  }
  // Counts child objects, so agents that died but were not destroyed are included. AliveCount is
  // the group's own tally and can differ.
  std::size_t Spawned() { return group->GetObject().Children().size(); }
  void Face(float yaw) { player->GetTransform().SetEulerAngles({0.0f, yaw, 0.0f}); }

  PlayerEventHandler* player = nullptr;
  TimeOfDay* clock = nullptr;
  AIGroup* group = nullptr;
};

TEST_F(AIGroupTest, FillsAtStartKeepsTheCapAndReplacesTheDeadAfterTheInterval) {
  Build(ET::TimeOfDay::Night, AIGroup::SpawnMode::AtNight);
  ASSERT_EQ(Agents().size(), 3u);
  EXPECT_EQ(group->SpawnPoints().size(), 3u);
  for (AIEventHandler* agent : Agents()) {
    const glm::vec3 at = agent->GetTransform().Position();
    EXPECT_LE(std::abs(at.x), 10.0f);
    // The group stands at z = -20, so adding 20 gives the offset from its centre; agents must land
    // within 10 m on each axis.
    EXPECT_LE(std::abs(at.z + 20.0f), 10.0f);
  }
  Seconds(10.0);
  Agents()[0]->Death.Send();
  EXPECT_EQ(group->AliveCount(), 2u);
  Face(180.0f);  // facing the group: no spawn even after the interval
  // The death came at 10 s, so 35 s have now passed since the start but only 25 s since the death.
  // The spawn one frame after the player turns away shows that the wait is not counted from the
  // death.
  Seconds(25.0);
  EXPECT_EQ(Spawned(), 3u);
  Face(0.0f);
  Frames(1);
  EXPECT_EQ(Spawned(), 4u);
  EXPECT_EQ(group->AliveCount(), 3u);
  Seconds(40.0);
  EXPECT_EQ(Spawned(), 4u);
}

TEST_F(AIGroupTest, AnAgentKilledThroughItsVitalsIsReplaced) {
  Build(ET::TimeOfDay::Night, AIGroup::SpawnMode::AllDay);
  Seconds(10.0);
  AIEventHandler* victim = Agents()[0];
  EXPECT_TRUE(victim->ChangeHealth.Try(HealthEventData(-200.0f)));
  EXPECT_EQ(group->AliveCount(), 2u);
  EXPECT_FALSE(victim->GetComponent<AIBrain>()->Enabled());
  Seconds(25.0);
  EXPECT_EQ(Spawned(), 4u);
  EXPECT_EQ(group->AliveCount(), 3u);
}

TEST_F(AIGroupTest, NightSpawnersWaitForTheNight) {
  Build(ET::TimeOfDay::Day, AIGroup::SpawnMode::AtNight);
  EXPECT_EQ(Spawned(), 0u);
  Seconds(40.0);
  EXPECT_EQ(Spawned(), 0u);
  clock->SetNight();
  Frames(1);
  // The interval ran out long ago during the day, yet nightfall brings one agent, not a fill up to
  // the cap of three. The next comes about 30 s later: none after 29 s, one after 30.1 s.
  EXPECT_EQ(Spawned(), 1u);
  Seconds(29.0);
  EXPECT_EQ(Spawned(), 1u);
  Seconds(1.1);
  EXPECT_EQ(Spawned(), 2u);
}

TEST_F(AIGroupTest, NoneAtMostZero) {
  Build(ET::TimeOfDay::Night, AIGroup::SpawnMode::AllDay, 0);
  Seconds(40.0);
  EXPECT_TRUE(group->SpawnPoints().empty());
  EXPECT_EQ(Spawned(), 0u);
}

TEST_F(AIGroupTest, WithoutPeriodicSpawningTheDeadAreNotReplaced) {
  Build(ET::TimeOfDay::Day, AIGroup::SpawnMode::AtDaytime);
  // Switched off only after Build, so the start fill of three has already happened and just the
  // later replacement is stopped.
  group->m_EnableSpawning = false;
  ASSERT_EQ(Spawned(), 3u);
  Agents()[1]->Death.Send();
  Seconds(40.0);
  EXPECT_EQ(Spawned(), 3u);
}

TEST_F(AIGroupTest, APlayerAtTheCentreDoesNotFaceAway) {
  // With the group at the player's own position there is no direction between them to compare with
  // the facing. That must count as not facing away, so the dead agent is not replaced.
  Build(ET::TimeOfDay::Night, AIGroup::SpawnMode::AllDay, 3, 0.0f);
  Agents()[0]->Death.Send();
  Seconds(40.0);
  EXPECT_EQ(group->AliveCount(), 2u);
}

TEST_F(AIGroupTest, ADestroyedAgentThatNeverDiedStaysCounted) {
  Build(ET::TimeOfDay::Night, AIGroup::SpawnMode::AllDay);
  // The tally drops on the Death message, not on destruction. Two children remain but three are
  // counted, so the group sees itself as full and spawns nothing.
  engine.Destroy(Agents()[0]->GetObject());
  Seconds(40.0);
  EXPECT_EQ(Spawned(), 2u);
  EXPECT_EQ(group->AliveCount(), 3u);
}

TEST_F(AIGroupTest, TemplatesWithoutAHubCountTowardsTheCap) {
  Build(ET::TimeOfDay::Night, AIGroup::SpawnMode::AllDay, 3, -20.0f, false);
  EXPECT_EQ(Spawned(), 3u);
  // Long enough for three more intervals of about 30 s, so agents left out of the tally would show
  // up as extra children.
  Seconds(100.0);
  EXPECT_EQ(Spawned(), 3u);  // never more than the cap
}

TEST(SceneUtilitiesTest, CannibalsAreRebuiltAtTheirPlacesAndObjectsSwitchOffAtStart) {
  game::test::GameTestEngine game;
  engine::Engine& engine = game.Engine();
  engine.RegisterScene("Camp", [](engine::Engine& e) {
    engine::Object& prefab = e.CreateTemplate("Cannibal");
    engine::Object& container = e.CreateObject("Cannibals");
    engine::Object& first = e.CreateObject("PointA");
    first.GetTransform().SetPosition({1.0f, 0.0f, 2.0f});
    engine::Object& second = e.CreateObject("PointB");
    second.GetTransform().SetPosition({-3.0f, 0.0f, 4.0f});
    second.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    auto& resetter = e.CreateObject("Resetter").AddComponent<CannibalResetter>();
    resetter.m_CannibalPrefab = prefab;
    resetter.m_SpawnPoints = {first, second};
    resetter.m_Container = container;
    // An old child of the container, which the rebuild must remove: the container is expected to
    // hold two objects, one for each spawn point.
    e.CreateObject("Stale", &container);
    e.CreateObject("Sign").AddComponent<DisableAtStart>().m_Objects = {e.CreateObject("Lantern")};
  });
  engine.LoadScene("Camp");
  game.Frames(2);
  auto find = [&engine](const char* name) {
    for (engine::Object* object : engine.AllObjects()) {
      if (object->Name() == name) {
        return object;
      }
    }
    return static_cast<engine::Object*>(nullptr);
  };
  engine::Object* container = find("Cannibals");
  ASSERT_EQ(container->Children().size(), 2u);
  // Children follow the order of m_SpawnPoints, so index 1 belongs to PointB, the only point with
  // a rotation to copy.
  EXPECT_EQ(container->Children()[1]->GetTransform().Position(), glm::vec3(-3.0f, 0.0f, 4.0f));
  EXPECT_NEAR(container->Children()[1]->GetTransform().EulerAngles().y, 90.0f, 1e-3f);
  EXPECT_FALSE(find("Lantern")->ActiveSelf());

  engine::Object* before = container->Children()[0];
  engine.Get<engine::Keyboard>().Press(engine::Key::O);
  game.Frames(2);
  ASSERT_EQ(container->Children().size(), 2u);
  // Pressing O rebuilds the agents, so the old pointer may be dangling here; it is only compared,
  // never followed.
  EXPECT_NE(container->Children()[0], before);
}

}  // namespace
}  // namespace Thornvale::AI
