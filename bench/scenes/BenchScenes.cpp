// What a player waits for: the game's data read and checked at start-up, and the "GamePlay"
// scene built each time a level starts.

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "ScratchFolder.h"
#include "app/Product.h"
#include "engine/core/Engine.h"
#include "engine/host/HeadlessEngine.h"
#include "game/SceneNames.h"
#include "scenes/Scenes.h"

namespace {

// A headless engine saving into a fresh scratch folder.
class BenchEngine {
 public:
  BenchEngine() {
    engine::Result<std::unique_ptr<engine::Engine>> made =
        engine::CreateHeadlessEngine(1, {save_.Path(), TALLGRASS_DATA_DIR}, app::StoreOptions());
    if (!made) {
      throw std::runtime_error(made.Error());
    }
    engine_ = std::move(*made);
  }
  engine::Engine& Engine() { return *engine_; }

 private:
  engine::test::ScratchFolder save_;
  std::unique_ptr<engine::Engine> engine_;
};

void Register(engine::Engine& engine, benchmark::State& state) {
  if (const engine::Result<void> registered = scenes::RegisterAll(engine); !registered) {
    state.SkipWithError(registered.Error().c_str());
  }
}

// Reading and checking levels.json and the settings, and generating the world from them.
void BM_GameDataLoad(benchmark::State& state) {
  for (auto _ : state) {
    BenchEngine bench;
    Register(bench.Engine(), state);
  }
}
BENCHMARK(BM_GameDataLoad)->Unit(benchmark::kMillisecond);

// Building "GamePlay" from the loaded data (the navigation mesh from its disk cache, as on every
// level start after the first) and running its first frame, where the level is set up.
void BM_GamePlaySceneLoad(benchmark::State& state) {
  BenchEngine bench;
  engine::Engine& engine = bench.Engine();
  Register(engine, state);
  engine.LoadScene(game::scene::kGamePlay);  // builds and caches the navigation mesh
  engine.Step(1.0 / 60.0);
  for (auto _ : state) {
    engine.LoadScene(game::scene::kGamePlay);
    engine.Step(1.0 / 60.0);
  }
}
BENCHMARK(BM_GamePlaySceneLoad)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
