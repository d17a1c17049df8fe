// Death and respawn of a framework player: one death step per death, the camera drop, the
// respawn delays and places, the order of the refilled vitals, and the death sounds.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SurvivalScene.h"
#include "engine/audio/Audio.h"
#include "engine/physics/Rigidbody.h"
#include "survival/vitals/PlayerDeathHandler.h"
#include "survival/vitals/Ragdoll.h"

namespace Thornvale {
namespace {

// Counts how often the engine switches it on and off.
class Controls : public engine::Behaviour<Controls> {
 public:
  static void Describe(engine::TypeBuilder<Controls>& type) { type.Name("Controls"); }
};

// The constructor builds the scene, then subscribes its counters, because hub is null until Build
// has run; tests therefore start with a woken player and both counters at 0.
class PlayerDeathTest : public test::SurvivalScene {
 protected:
  PlayerDeathTest() {
    engine.Get<engine::Audio>().RegisterClip("Death1", 1.0);
    // Going through a scene build lets the handler wake only after Build has filled in its fields.
    // Built outside one, it would wake at AddComponent, before it had a camera or sounds.
    Load([this] { Build(); });
    hub->Death.AddListener(nullptr, [this] { ++deaths; });
    hub->Respawn.AddListener(nullptr, [this] { ++respawns; });
    // One frame passes before any test hits the player, so the vitals are ready to decide
    // ChangeHealth requests.
    Frames(1);
  }

  void Build() {
    Ground();
    hub = &Player({0.0f, 0.0f, 0.0f});
    engine::Object& root = hub->GetObject();
    camera = &engine.CreateObject("Camera", &root);
    // Eye height above the player's root. The first test expects the camera back at this local
    // height once the player has been relocated.
    camera->GetTransform().SetLocalPosition({0.0f, 1.7f, 0.0f});
    arms = &engine.CreateObject("Arms", &root);
    controls = &root.AddComponent<Controls>();
    collider = &root.AddComponent<engine::BoxCollider>();
    source = &root.AddComponent<engine::AudioSource>();
    handler = &root.AddComponent<PlayerDeathHandler>();
    handler->m_Camera = *camera;
    handler->m_AudioSource = *source;
    handler->m_DeathAudio.m_Sounds = {"Death1"};
    handler->m_ObjectsToDisable = {*arms};
    handler->m_BehavioursToDisable = {*controls};
    handler->m_CollidersToDisable = {*collider};
  }

  // The division cancels the default resistance of 0.1, so delta is the health really lost:
  // Hit(-20) requests about -22.2, and 90% of that is -20.
  void Hit(float delta) { hub->ChangeHealth.Try(HealthEventData(delta / 0.9f)); }

  PlayerEventHandler* hub = nullptr;
  engine::Object* camera = nullptr;
  engine::Object* arms = nullptr;
  Controls* controls = nullptr;
  engine::BoxCollider* collider = nullptr;
  engine::AudioSource* source = nullptr;
  PlayerDeathHandler* handler = nullptr;
  int deaths = 0;
  int respawns = 0;
};

TEST_F(PlayerDeathTest, OneDeathThenARespawnThirteenSecondsLater) {
  hub->Health.SetAndDontUpdate(20.0f);
  // 20 health less 20 is exactly 0. No frame runs between this hit and the checks below, so the
  // whole death step has to happen inside the request itself.
  Hit(-20.0f);
  ASSERT_EQ(hub->Health.Get(), 0.0f);
  EXPECT_EQ(deaths, 1);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_FALSE(arms->ActiveSelf());
  EXPECT_FALSE(controls->Enabled());
  EXPECT_FALSE(collider->Enabled());
  // The camera lies on the ground, tilted.
  EXPECT_NEAR(camera->GetTransform().Position().y, 0.1f, 1e-4f);

  hub->Health.Set(0.0f);  // 0 -> 0 is no change: no second death
  EXPECT_EQ(deaths, 1);

  Seconds(11.0);  // relocated, still blocked: controls off, health still 0
  EXPECT_NEAR(camera->GetTransform().LocalPosition().y, 1.7f, 1e-4f);
  EXPECT_FALSE(controls->Enabled());
  EXPECT_EQ(hub->Health.Get(), 0.0f);
  EXPECT_EQ(respawns, 0);

  // 11.0 + 1.9 is 12.9 s after the death, just short of the respawn; the next step reaches 13.1 s.
  // Together they pin the delay to 13 s within a tenth.
  Seconds(1.9);
  EXPECT_EQ(respawns, 0);
  Seconds(0.2);
  EXPECT_EQ(respawns, 1);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(hub->Health.Get(), 100.0f);
  EXPECT_TRUE(arms->ActiveSelf());
  EXPECT_TRUE(controls->Enabled());
  EXPECT_TRUE(collider->Enabled());
}

TEST_F(PlayerDeathTest, RespawnRefillsHealthThirstHungerAndStaminaInThatOrder) {
  std::vector<std::string> order;
  hub->Health.AddChangeListener(nullptr, [&] { order.push_back("Health"); });
  hub->Thirst.AddChangeListener(nullptr, [&] { order.push_back("Thirst"); });
  hub->Hunger.AddChangeListener(nullptr, [&] { order.push_back("Hunger"); });
  hub->Stamina.AddChangeListener(nullptr, [&] { order.push_back("Stamina"); });
  // Thirst and stamina are lowered so that refilling them is a real change that their listeners
  // hear. Hunger is left full on purpose.
  hub->Thirst.SetAndDontUpdate(40.0f);
  hub->Stamina.SetAndDontUpdate(5.0f);
  Hit(-100.0f);
  // The fatal hit changed Health too and is already in the list; only what the respawn announces
  // may remain.
  order.clear();
  Seconds(13.1);
  ASSERT_EQ(respawns, 1);
  // Hunger was already full, so its listeners hear nothing.
  EXPECT_EQ(order, (std::vector<std::string>{"Health", "Thirst", "Stamina"}));
}

TEST_F(PlayerDeathTest, RespawnsAtOneOfTheSpawnPointsOrAtTheSleepingPlace) {
  const std::vector<glm::vec3> points = {
      {5.0f, 0.0f, 5.0f}, {-6.0f, 0.0f, 2.0f}, {3.0f, 0.0f, -8.0f}};
  for (glm::vec3 at : points) {
    engine::Object& point = engine.CreateObject("SpawnPoint");
    // The handler finds spawn points by this tag, not by the object's name.
    point.SetTag(PlayerDeathHandler::kSpawnPointTag);
    point.GetTransform().SetPosition(at);
  }
  // Which point is picked is left open, so several deaths are tried and each must end on one of
  // the three. Every round needs the previous respawn to have restored health to 100, or the next
  // hit would be refused.
  for (int death = 0; death < 4; ++death) {
    Hit(-100.0f);
    Seconds(13.1);
    const glm::vec3 at = hub->GetTransform().Position();
    EXPECT_TRUE(std::find(points.begin(), points.end(), at) != points.end())
        << at.x << " " << at.y << " " << at.z;
  }
  // The spawn points are still in the scene, so this also shows that a stored sleeping place takes
  // precedence over them.
  hub->LastSleepPosition.Set({1.0f, 0.0f, 1.0f});
  Hit(-100.0f);
  Seconds(13.1);
  EXPECT_EQ(hub->GetTransform().Position(), glm::vec3(1.0f, 0.0f, 1.0f));
}

TEST_F(PlayerDeathTest, WithoutSpawnPointsOrAutoRespawnThePlayerStaysWhereItDied) {
  // Moved off the origin, where Build put the player, so that staying in place can be told from
  // being sent back to the start.
  hub->GetTransform().SetPosition({2.0f, 0.0f, 2.0f});
  Hit(-100.0f);
  Seconds(13.1);
  EXPECT_EQ(hub->GetTransform().Position(), glm::vec3(2.0f, 0.0f, 2.0f));
  EXPECT_EQ(respawns, 1);

  // Switched off only after the first respawn, so the second death must count while respawns stays
  // at 1. The 20 s wait is well past the usual 13 s.
  handler->m_AutoRespawn = false;
  Hit(-100.0f);
  Seconds(20.0);
  EXPECT_EQ(deaths, 2);
  EXPECT_EQ(respawns, 1);
  EXPECT_EQ(hub->Health.Get(), 0.0f);
}

TEST_F(PlayerDeathTest, WithoutGroundBelowTheCameraStaysWhereItIs) {
  // The ground still exists, but the camera is now 11.7 above it (10 + 1.7). The test relies on
  // that being farther than the drop looks for a surface.
  hub->GetTransform().SetPosition({0.0f, 10.0f, 0.0f});
  const glm::vec3 before = camera->GetTransform().Position();
  Hit(-100.0f);
  EXPECT_EQ(camera->GetTransform().Position(), before);
}

TEST(PlayerDeathSetupTest, AnEnabledRagdollThatIsMissingIsReported) {
  game::test::GameTestEngine game;
  // The option is set on a template and the player is instantiated from it, so the handler already
  // has the flag when it wakes and can report the missing ragdoll once.
  engine::Object& player = game.Engine().CreateTemplate("Player");
  player.AddComponent<PlayerEventHandler>();
  player.AddComponent<PlayerDeathHandler>().m_EnableRagdoll = true;
  game.Engine().Instantiate(player);
  EXPECT_EQ(game.Log().Count("[PlayerDeathHandler] - The ragdoll option has been enabled but no "
                             "ragdoll object is assigned!"),
            1);
}

TEST(RagdollTest, HandsTheBonesToThePhysicsAndBack) {
  game::test::GameTestEngine game;
  engine::Engine& engine = game.Engine();
  // The ragdoll refers to layers by name, so both names must be registered before Enable. The
  // numbers 9 and 10 are what the bones' Layer() is checked against.
  engine.Layers().SetName(9, "Ragdoll");
  engine.Layers().SetName(10, "Body");
  engine::Object& character = engine.CreateObject("Character");
  engine::Object& spine = engine.CreateObject("Spine", &character);
  engine::Object& arm = engine.CreateObject("Arm", &spine);
  for (engine::Object* bone : {&spine, &arm}) {
    // Bones start kinematic, the state in which animation rather than physics moves them, so that
    // Enable has something to switch.
    bone->AddComponent<engine::Rigidbody>().isKinematic = true;
  }
  auto& ragdoll = character.AddComponent<Ragdoll>();
  ragdoll.m_Bones = {spine, arm};
  // Only the arm is detached. Enable leaves it without a parent, and Disable must put it back
  // under the spine, so the ragdoll has to remember the former parent.
  ragdoll.m_BonesToReparent = {arm};
  ragdoll.m_RagdollLayer = "Ragdoll";
  ragdoll.m_NormalLayer = "Body";

  ragdoll.Enable();
  EXPECT_FALSE(arm.GetComponent<engine::Rigidbody>()->isKinematic);
  EXPECT_EQ(spine.Layer(), 9);
  EXPECT_EQ(arm.Parent(), nullptr);

  ragdoll.Disable();
  EXPECT_TRUE(arm.GetComponent<engine::Rigidbody>()->isKinematic);
  EXPECT_EQ(arm.Layer(), 10);
  EXPECT_EQ(arm.Parent(), &spine);
}

TEST(SoundPlayerTest, ExcludingTheLastAlternatesBetweenTwoClipsAndSequenceWalksTheList) {
  game::test::GameTestEngine game;
  engine::Engine& engine = game.Engine();
  for (const char* clip : {"A", "B", "C"}) {
    engine.Get<engine::Audio>().RegisterClip(clip, 1.0);
  }
  auto& source = engine.CreateObject("Voice").AddComponent<engine::AudioSource>();
  SoundPlayer alternating{{"A", "B"}};
  std::vector<std::string> played;
  for (int i = 0; i < 6; ++i) {
    // With two clips, leaving out the last one played leaves exactly one choice, so the result is
    // certain despite the random pick: after A comes B, after B comes A.
    alternating.Play(ItemSelectionMethod::RandomlyButExcludeLast, &source, 1.0f);
    played.push_back(alternating.m_Sounds[static_cast<std::size_t>(alternating.m_LastSoundPlayed)]);
    EXPECT_GE(source.pitch, 0.9f);
    EXPECT_LE(source.pitch, 1.1f);
  }
  // Starts at 1 because each entry is compared with the one before it.
  for (std::size_t i = 1; i < played.size(); ++i) {
    EXPECT_NE(played[i], played[i - 1]);
  }

  SoundPlayer sequence{{"A", "B", "C"}};
  std::vector<int> indices;
  for (int i = 0; i < 4; ++i) {
    sequence.Play(ItemSelectionMethod::InSequence, &source, 1.0f);
    indices.push_back(sequence.m_LastSoundPlayed);
  }
  // The index advances before the clip is played, so a new player starts at the second clip, index
  // 1, then goes to 2, wraps to 0 and reaches 1 again.
  EXPECT_EQ(indices, (std::vector<int>{1, 2, 0, 1}));

  SoundPlayer silent;
  silent.Play(ItemSelectionMethod::Randomly, &source, 1.0f);    // no clips: nothing
  sequence.Play(ItemSelectionMethod::Randomly, nullptr, 1.0f);  // no source: nothing
  // Still 1 from the fourth call above: a call without a source must not advance or pick an index
  // either.
  EXPECT_EQ(sequence.m_LastSoundPlayed, 1);
}

}  // namespace
}  // namespace Thornvale
