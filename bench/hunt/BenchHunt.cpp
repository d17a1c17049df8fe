// One "GamePlay" frame of a big hunt: a herd (the benchmark's argument) built from the game's own
// templates on the game's world, half of them chasing (and, once in reach, striking at) a player
// who runs a circle round the middle, half patrolling. Compare with BM_RawCrowdUpdate of bench_nav
// at the same herd size, the same herd on a bare DetourCrowd: what the animals' logic, animators
// and physics add.

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "Level1Bench.h"
#include "engine/core/Engine.h"
#include "game/Preferences.h"
#include "kit/FPSPlayer.h"
#include "scenes/AnimalTemplates.h"
#include "scenes/GamePlayScene.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
// As bench_nav's crowd benchmarks: the same warm-up and the same 15 s timed.
constexpr int kWarmUpFrames = 120;
constexpr int kTimedFrames = 900;

// The player's run: 3 m/s on a 25 m circle round the world's centre, as bench_nav's runner.
glm::vec3 Runner(const scenes::world::World& world, double seconds) {
  const float angle = static_cast<float>(seconds) * 0.12f;
  const float x = 25.0f * std::cos(angle);
  const float z = 25.0f * std::sin(angle);
  return {x, world.terrain.HeightAt(x, z), z};
}

void BM_HuntFrame(benchmark::State& state) {
  engine::Result<std::unique_ptr<bench::Level1>> started = bench::StartLevel1();
  if (!started) {
    state.SkipWithError(started.Error().c_str());
    return;
  }
  engine::Engine& engine = *(*started)->engine;
  engine::Object* const level = (*started)->level;
  const std::shared_ptr<const scenes::GamePlayContent>& content = (*started)->content;
  kit::FPSPlayer* player = kit::FPSPlayer::instance.Get();
  if (!player) {
    state.SkipWithError("no player in level 1");
    return;
  }
  // A player who never falls: the hunt must not end in a game over.
  player->hitPoints = 1e9f;

  // The herd of bench_nav: the same starts, every other one a chaser.
  std::mt19937 random(42);
  std::uniform_real_distribution<float> around(-60.0f, 60.0f);
  const std::vector<std::string>& kinds = scenes::AnimalKindNames();
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    const float x = around(random);
    const float z = around(random);
    const bool chases = i % 2 == 0;
    nlohmann::json tune = {{"chase_Distance", chases ? 1000.0f : 0.0f}};
    scenes::BuildAnimal(engine, content->animators,
                        kinds[static_cast<std::size_t>(i) % kinds.size()],
                        1 + (i / static_cast<int>(kinds.size())) % 3, level,
                        {x, content->world.terrain.HeightAt(x, z), z}, tune);
  }
  engine::Transform& runner = player->GetTransform();
  auto frame = [&] {
    runner.SetPosition(Runner(content->world, engine.Time().Now()));
    engine.Step(kFrame);
  };
  for (int i = 0; i < kWarmUpFrames; ++i) {
    frame();
  }
  for (auto _ : state) {
    frame();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HuntFrame)
    ->Arg(50)
    ->Arg(200)
    ->Arg(500)
    ->Arg(1000)
    ->Iterations(kTimedFrames)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
