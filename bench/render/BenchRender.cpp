// What one frame of level 1 costs the renderer at 1280x720, against a bare loop that submits
// the same meshes with nothing else to do: no scene walk, no culling, matrices computed before.
// Needs a display (run under xvfb-run on a machine without one).

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <vector>

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "ScratchFolder.h"
#include "app/Product.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/host/HeadlessEngine.h"
#include "engine/host/SdlWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GpuMeshes.h"
#include "engine/render/InstancedBatch.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shaders.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/EventSystem.h"
#include "scenes/Scenes.h"

namespace {

constexpr glm::ivec2 kSize{1280, 720};

// Level 1 loaded into an engine with a renderer, in a window.
class Level1 {
 public:
  // The window comes before the renderer, since OpenGL calls need a context to run in. Each failed
  // step throws, so World() never hands out a half-built level.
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
    renderer_ = &engine_->AddModule(std::make_unique<engine::Renderer>(*engine_, kSize, nullptr));
    if (!scenes::RegisterAll(*engine_)) {
      throw std::runtime_error("the game's data does not load");
    }
    engine::FindStore(*engine_)->SetInt("level", 1);
    engine_->LoadScene("GamePlay");
    // Runs half a simulated second (30 steps of 1/60 s), so the benchmarks start from a level that
    // is past its first frame, where it is set up.
    for (int i = 0; i < 30; ++i) {
      engine_->Step(1.0 / 60.0);
    }
  }
  // The engine must go while the window and the save folder still exist; engine_ is declared after
  // both, so the default member order keeps the same rule.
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

// The same meshes submitted twice (the sun's shadow pass and the view), with matrices and GPU
// copies ready beforehand.
void BM_BareSubmit(benchmark::State& state) {
  engine::Engine& engine = World().Engine();
  // One draw call prepared in advance. instances is 0 for a plain mesh and the batch size for an
  // instanced one; that number alone picks the program and the draw function below.
  struct Item {
    const engine::GpuMesh* mesh;
    glm::mat4 world;
    int instances;
  };
  engine::GpuMeshes meshes;
  std::vector<Item> items;
  for (engine::Object* root : engine.RootObjects()) {
    for (auto* renderer : root->GetComponentsInChildren<engine::MeshRenderer>()) {
      if (renderer->mesh) {
        items.push_back({&meshes.Of(renderer->mesh), renderer->GetTransform().LocalToWorld(), 0});
      }
    }
    for (auto* batch : root->GetComponentsInChildren<engine::InstancedBatch>()) {
      // An empty batch must be left out: its count of 0 would make the timed loop draw it as a
      // plain mesh.
      if (batch->mesh && !batch->instances.empty()) {
        items.push_back(
            {&meshes.Of(*batch), glm::mat4(1.0f), static_cast<int>(batch->instances.size())});
      }
    }
  }
  engine::GlProgram plain(engine::shaders::kSurfaceVertex, engine::shaders::kSurfaceFragment);
  engine::GlProgram instanced(engine::shaders::kSurfaceVertex, engine::shaders::kSurfaceFragment,
                              "#define INSTANCED\n");
  // The player's view for both passes: what matters here is the cost of submitting, and on a
  // software driver that includes shading the vertices the camera sees.
  glm::mat4 viewProjection{1.0f};
  for (engine::Object* root : engine.RootObjects()) {
    for (auto* camera : root->GetComponentsInChildren<engine::Camera>()) {
      // The cast comes before the division: 1280 / 720 gives about 1.78, where integers would give
      // 1. With several cameras the last one found wins; with none the identity matrix stays.
      viewProjection =
          camera->ProjectionMatrix(static_cast<float>(kSize.x) / kSize.y) * camera->ViewMatrix();
    }
  }
  // glUniform calls write to the program in use and the value stays with it, so one upload per
  // program before the loop is enough.
  for (engine::GlProgram* program : {&plain, &instanced}) {
    glUseProgram(program->Id());
    glUniformMatrix4fv(program->Uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
  }
  const int model = plain.Uniform("uModel");
  const glm::vec3 tint{1.0f};
  for (auto _ : state) {
    const auto started = std::chrono::steady_clock::now();
    for (int pass = 0; pass < 2; ++pass) {
      for (const Item& item : items) {
        glUseProgram(item.instances ? instanced.Id() : plain.Id());
        glBindVertexArray(item.mesh->vertexArray);
        glUniformMatrix4fv(model, 1, GL_FALSE, glm::value_ptr(item.world));
        glUniform3fv(plain.Uniform("uTint"), 1, glm::value_ptr(tint));
        if (item.instances) {
          glDrawElementsInstanced(GL_TRIANGLES, item.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                  item.instances);
        } else {
          glDrawElements(GL_TRIANGLES, item.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
        }
      }
    }
    // Taken before glFinish, so the submitting is timed and the wait for the GPU is not.
    const auto finished = std::chrono::steady_clock::now();
    glFinish();
    state.SetIterationTime(std::chrono::duration<double>(finished - started).count());
  }
  // Each item is drawn once per pass: 40 items make 80 calls.
  state.counters["drawCalls"] = static_cast<double>(items.size() * 2);
}
BENCHMARK(BM_BareSubmit)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
