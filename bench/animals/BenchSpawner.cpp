// A wave spawner's starting batch in "GamePlay": the benchmark's argument is the number of spawn
// points and of animals, all made from the game's own lion template in one frame. The time per
// animal (items per second) should not fall as the batch grows.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Level1Bench.h"
#include "animals/WaveSpawner.h"
#include "engine/core/Engine.h"
#include "scenes/AnimalTemplates.h"
#include "scenes/GamePlayScene.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
// Spawn points stand on a grid this many metres apart, 80 m a side round the first level's
// clearing.
constexpr float kPointSpacing = 1.0f;
constexpr int kPointsPerRow = 80;

void BM_SpawnerBatch(benchmark::State& state) {
  engine::Result<std::unique_ptr<bench::Level1>> started = bench::StartLevel1();
  if (!started) {
    state.SkipWithError(started.Error().c_str());
    return;
  }
  engine::Engine& engine = *(*started)->engine;
  engine::Object* const level = (*started)->level;
  const scenes::GamePlayContent& content = *(*started)->content;
  const scenes::world::World& world = content.world;
  const glm::vec3 centre = world.clearings.at(0).centre;
  engine::Object& templates = engine.CreateTemplate("BenchTemplates");
  engine::Object& lion = scenes::BuildAnimal(engine, content.animators, "Lion", 1, &templates,
                                             glm::vec3(0.0f), {{"IsRandomEnemy", true}});

  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    engine::Object& object = engine.CreateObject("BenchSpawner", level);
    auto& spawner = object.AddComponent<animals::LionManager>();
    spawner.Zombie = lion;
    spawner.tzZombieCount = count;
    for (int i = 0; i < count; ++i) {
      const int column = i % kPointsPerRow - kPointsPerRow / 2;
      const int row = i / kPointsPerRow - kPointsPerRow / 2;
      const float x = centre.x + kPointSpacing * static_cast<float>(column);
      const float z = centre.z + kPointSpacing * static_cast<float>(row);
      engine::Object& point = engine.CreateObject("Point" + std::to_string(i), &object);
      point.GetTransform().SetPosition({x, world.terrain.HeightAt(x, z), z});
      spawner.SpawnPoints.emplace_back(point);
    }
    state.ResumeTiming();
    // The spawner starts in this frame and makes its whole batch.
    engine.Step(kFrame);
    state.PauseTiming();
    std::vector<engine::Object*> made_here;
    for (engine::Object* child : level->Children()) {
      if (child->Name().starts_with(animals::Lion::kTag) || child == &object) {
        made_here.push_back(child);
      }
    }
    for (engine::Object* gone : made_here) {
      engine.Destroy(*gone);
    }
    engine.Step(kFrame);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SpawnerBatch)
    ->Arg(100)
    ->Arg(400)
    ->Arg(1600)
    ->Arg(6400)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
