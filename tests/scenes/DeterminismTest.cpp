// The same seed and the same frames give the same game: a herd wandering the GamePlay world
// and bodies falling onto its ground end where they ended before, bit for bit.

#include <gtest/gtest.h>

#include <cstdint>

#include "GameTestEngine.h"
#include "ResultText.h"
#include "ScratchFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Hash64.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/SceneNames.h"
#include "scenes/Scenes.h"

namespace {

// Picks a new random point near itself every two seconds of game time.
struct Wander : engine::Behaviour<Wander> {
  static void Describe(engine::TypeBuilder<Wander>& type) { type.Name("Wander"); }
  void Start() override { StartRoutine(Roam()); }
  engine::Routine Roam() {
    for (;;) {
      const glm::vec2 step = GetEngine().GetRandom().InsideUnitCircle() * 25.0f;
      const glm::vec3 wish = GetTransform().Position() + glm::vec3(step.x, 0.0f, step.y);
      const engine::NavSample onMesh =
          GetEngine().Get<engine::NavMesh>().SamplePosition(wish, 5.0f, engine::NavMesh::kAllAreas);
      if (onMesh.found) {
        GetComponent<engine::NavMeshAgent>()->SetDestination(onMesh.position);
      }
      co_await engine::Seconds(2.0);
    }
  }
};

std::uint64_t PlayAndHash(std::uint64_t seed, const std::filesystem::path& save) {
  game::test::GameTestEngine game(save, seed);
  engine::Engine& engine = game.Engine();
  const engine::Result<void> registered = scenes::RegisterAll(engine);
  EXPECT_TRUE(registered) << engine::test::ErrorOf(registered);
  engine.LoadScene(game::scene::kGamePlay);

  engine::Object& herd = engine.CreateObject("Herd");
  glm::vec3 firstSpawn{0.0f};
  for (int i = 0; i < 20; ++i) {
    const glm::vec2 spot = engine.GetRandom().InsideUnitCircle() * 60.0f;
    engine::Object& animal = engine.CreateObject("Stag", &herd);
    const auto ground = engine.Get<engine::Physics>().Raycast({spot.x, 500.0f, spot.y},
                                                              {0.0f, -1.0f, 0.0f}, 1000.0f);
    EXPECT_TRUE(ground);
    animal.GetTransform().SetPosition(ground ? ground->point : glm::vec3(spot.x, 0.0f, spot.y));
    if (i == 0) {
      firstSpawn = animal.GetTransform().Position();
    }
    animal.AddComponent<engine::NavMeshAgent>();
    animal.AddComponent<Wander>();
    engine::Object& crate = engine.CreateObject("Crate", &herd);
    crate.GetTransform().SetPosition({spot.y, 60.0f + static_cast<float>(i), spot.x});
    crate.GetTransform().SetEulerAngles(engine.GetRandom().InsideUnitSphere() * 180.0f);
    crate.AddComponent<engine::BoxCollider>();
    crate.AddComponent<engine::Rigidbody>();
  }
  for (int frame = 0; frame < 600; ++frame) {
    engine.Step(1.0 / 60.0);
  }
  // The run did something worth comparing: the first stag walked, the first crate fell.
  const engine::Object& stag = *herd.Children()[0];
  const engine::Object& crate = *herd.Children()[1];
  const glm::vec3 walked = stag.GetTransform().Position() - firstSpawn;
  EXPECT_GT(glm::length(glm::vec2(walked.x, walked.z)), 1.0f);
  EXPECT_LT(crate.GetTransform().Position().y, 40.0f);
  engine::Hash64 hash;
  for (const engine::Object* thing : herd.Children()) {
    hash.AddValue(thing->GetTransform().Position());
    hash.AddValue(thing->GetTransform().Rotation());
  }
  return hash.Value();
}

TEST(Determinism, TheSameSeedAndStepsPlayTheSameAndAnotherSeedDoesNot) {
  engine::test::ScratchFolder save;
  const std::uint64_t first = PlayAndHash(7, save.Path());   // builds the navigation mesh
  const std::uint64_t second = PlayAndHash(7, save.Path());  // reads it from the cache
  EXPECT_EQ(first, second);
  EXPECT_NE(PlayAndHash(8, save.Path()), first);
}

}  // namespace
