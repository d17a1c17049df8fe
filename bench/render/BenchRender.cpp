// What one frame of level 1 costs the renderer at 1280x720, against submitting the same frame
// again without walking the scene.
// Needs a display (run under xvfb-run on a machine without one).

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

#include <epoxy/gl.h>

#include "ScratchFolder.h"
#include "app/Product.h"
#include "engine/core/Engine.h"
#include "engine/host/HeadlessEngine.h"
#include "engine/host/SdlWindow.h"
#include "engine/render/Renderer.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/EventSystem.h"
#include "scenes/Scenes.h"

namespace {

constexpr glm::ivec2 kSize{1280, 720};

// Level 1 loaded into an engine with a renderer, in a window.
class Level1 {
 public:
  Level1() {
    engine::Result<std::unique_ptr<engine::SdlWindow>> window =
        engine::SdlWindow::Open("Tallgrass benchmark", kSize);
    if (!window) {
      throw std::runtime_error(window.Error());
    }
    window_ = std::move(*window);
    engine::Result<std::unique_ptr<engine::Engine>> made =
        engine::CreateHeadlessEngine(1, {save_.Path(), TALLGRASS_DATA_DIR}, app::StoreOptions());
    if (!made) {
      throw std::runtime_error(made.Error());
    }
    engine_ = std::move(*made);
    engine_->Get<engine::EventSystem>().SetScreenSize(glm::vec2(kSize));
    engine::Result<std::unique_ptr<engine::Renderer>> renderer =
        engine::Renderer::Create(*engine_, kSize, nullptr);
    if (!renderer) {
      throw std::runtime_error(renderer.Error());
    }
    renderer_ = &engine_->AddModule(std::move(*renderer));
    if (!scenes::RegisterAll(*engine_)) {
      throw std::runtime_error("the game's data does not load");
    }
    engine::FindStore(*engine_)->SetInt("level", 1);
    engine_->LoadScene("GamePlay");
    for (int i = 0; i < 30; ++i) {
      engine_->Step(1.0 / 60.0);
    }
  }
  ~Level1() { engine_.reset(); }

  engine::Engine& Engine() { return *engine_; }
  engine::Renderer& Renderer() { return *renderer_; }

 private:
  std::unique_ptr<engine::SdlWindow> window_;
  engine::test::ScratchFolder save_;
  std::unique_ptr<engine::Engine> engine_;
  // Not owned: the engine took the renderer over in AddModule, so this pointer is good only while
  // engine_ lives.
  engine::Renderer* renderer_ = nullptr;
};

// Built on the first call and shared by both benchmarks, which call it before their timed loops,
// so loading is not measured.
Level1& World() {
  static Level1 level;
  return level;
}

void BM_RenderFrame(benchmark::State& state) {
  engine::Renderer& renderer = World().Renderer();
  for (auto _ : state) {
    renderer.DrawFrame();
    // Waits for the GPU so that one frame's leftover work does not slow the next. The wait is not
    // counted: the time reported is the renderer's own CPU figure, so 2.5 ms is passed on as
    // 0.0025 s.
    glFinish();
    state.SetIterationTime(renderer.LastFrame().cpuMilliseconds / 1000.0);
  }
  // Both counters describe the last frame drawn, not an average.
  state.counters["drawCalls"] = renderer.LastFrame().drawCalls;
  state.counters["triangles"] = static_cast<double>(renderer.LastFrame().triangles);
}
BENCHMARK(BM_RenderFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// The floor under BM_RenderFrame: the last frame's passes, states and culled draws submitted
// again, with no scene walk, no culling and no uploads but the per-pass instance lists.
void BM_BareSubmit(benchmark::State& state) {
  engine::Renderer& renderer = World().Renderer();
  renderer.DrawFrame();
  glFinish();
  for (auto _ : state) {
    renderer.SubmitLastFrame();
    glFinish();
    state.SetIterationTime(renderer.LastFrame().cpuMilliseconds / 1000.0);
  }
  state.counters["drawCalls"] = renderer.LastFrame().drawCalls;
  state.counters["triangles"] = static_cast<double>(renderer.LastFrame().triangles);
}
BENCHMARK(BM_BareSubmit)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
