// Physics on the game's own world (terrain, 1,000 trees, rocks, walls): a rifle shot across it,
// a short ground probe, and a step with many moving animal bodies.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/Layers.h"
#include "game/SceneNames.h"
#include "scenes/world/WorldBuilder.h"
#include "scenes/world/WorldGenerator.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

const scenes::world::World& GameWorld() {
  static const scenes::world::World generated = scenes::world::GenerateWorld(
      scenes::world::LoadWorldSettings(TALLGRASS_DATA_DIR "/levels.json").Value());
  return generated;
}

// The world in an engine with physics, one frame stepped so every collider has joined.
struct WorldRig {
  WorldRig() : physics(engine.AddModule(std::make_unique<engine::Physics>(engine))) {
    game::SetUpLayers(engine);
    engine.RegisterScene(game::scene::kGamePlay,
                         [](engine::Engine& e) { scenes::world::BuildWorld(e, GameWorld()); });
    engine.LoadScene(game::scene::kGamePlay);
    engine.Step(kFrame);
  }

  glm::vec3 GroundPoint(engine::Random& random) const {
    const float reach = GameWorld().playableHalfSize - 5.0f;
    const float x = random.Range(-reach, reach);
    const float z = random.Range(-reach, reach);
    return {x, GameWorld().terrain.HeightAt(x, z), z};
  }

  engine::Engine engine;
  engine::Physics& physics;
};

void BM_ShotRay(benchmark::State& state) {
  WorldRig rig;
  engine::Random random(7);
  struct Shot {
    glm::vec3 from;
    glm::vec3 direction;
  };
  // Shots from head height towards the far side, 300 m long, slightly downhill or uphill.
  std::vector<Shot> shots;
  for (int i = 0; i < 256; ++i) {
    const glm::vec3 from = rig.GroundPoint(random) + glm::vec3(0.0f, 1.7f, 0.0f);
    const glm::vec3 toCentre = glm::vec3(-from.x, 0.0f, -from.z);
    const float angle = std::atan2(toCentre.z, toCentre.x) + random.Range(-0.5f, 0.5f);
    shots.push_back({from, {std::cos(angle), random.Range(-0.02f, 0.02f), std::sin(angle)}});
  }
  std::size_t next = 0;
  double hits = 0.0;
  double distance = 0.0;
  for (auto _ : state) {
    const Shot& shot = shots[next++ % shots.size()];
    const auto hit = rig.physics.Raycast(shot.from, shot.direction, 300.0f);
    if (hit) {
      hits += 1.0;
      distance += hit->distance;
    }
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hitRate"] = hits / static_cast<double>(state.iterations());
  state.counters["meanHitMetres"] = hits > 0.0 ? distance / hits : 0.0;
}
BENCHMARK(BM_ShotRay);

void BM_GroundRay(benchmark::State& state) {
  WorldRig rig;
  engine::Random random(11);
  std::vector<glm::vec3> probes;
  for (int i = 0; i < 256; ++i) {
    probes.push_back(rig.GroundPoint(random) + glm::vec3(0.0f, 1.0f, 0.0f));
  }
  std::size_t next = 0;
  double hits = 0.0;
  for (auto _ : state) {
    const auto hit = rig.physics.Raycast(probes[next++ % probes.size()], {0.0f, -1.0f, 0.0f}, 2.0f);
    hits += hit ? 1.0 : 0.0;
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hitRate"] = hits / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GroundRay);

// Each frame every animal walks a little way round its own circle (the navigation agents' part,
// included in the timing), then the engine steps one 1/60 s frame with one physics step.
void BM_KinematicBodies(benchmark::State& state) {
  WorldRig rig;
  engine::Random random(13);
  struct Walker {
    engine::Transform* transform;
    glm::vec3 centre;
    float angle;
  };
  std::vector<Walker> walkers;
  for (int i = 0; i < state.range(0); ++i) {
    engine::Object& animal = rig.engine.CreateObject("Animal");
    animal.SetLayer(game::kAnimalLayer);
    auto& box = animal.AddComponent<engine::BoxCollider>();
    box.size = {1.0f, 1.4f, 2.0f};
    box.isTrigger = true;
    animal.AddComponent<engine::Rigidbody>().isKinematic = true;
    walkers.push_back({&animal.GetTransform(), rig.GroundPoint(random), random.Range(0.0f, 6.28f)});
  }
  constexpr float kRadius = 4.0f;
  constexpr float kTurnPerFrame = 0.01f;  // about 2.4 m/s
  for (auto _ : state) {
    for (Walker& walker : walkers) {
      walker.angle += kTurnPerFrame;
      walker.transform->SetPosition(walker.centre + glm::vec3(std::cos(walker.angle) * kRadius,
                                                              0.7f,
                                                              std::sin(walker.angle) * kRadius));
    }
    rig.engine.Step(kFrame);
  }
  state.counters["bodies"] = static_cast<double>(walkers.size());
}
BENCHMARK(BM_KinematicBodies)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
