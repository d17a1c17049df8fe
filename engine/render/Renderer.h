#pragma once
/// The renderer module: draws the active camera's view of the world and then the UI, from the
/// render components (Camera, MeshRenderer, InstancedBatch, Light, Sky) and the UI widgets,
/// into an offscreen frame that the host shows and screenshots read.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Module.h"
#include "engine/core/Result.h"
#include "engine/render/Culling.h"
#include "engine/render/Png.h"

namespace engine {

class Camera;
class Engine;
class InstancedBatch;
class Light;
class MeshRenderer;
class Sky;
struct RenderGpu;

/// Metres from the eye within which trees and rocks keep their full meshes, by default.
inline constexpr float kFullDetailDistance = 60.0f;

/// What the last frame cost.
struct FrameStats {
  /// Draw calls of the whole frame (shadows, world, view, UI).
  int drawCalls = 0;
  /// Triangles submitted, every pass counted.
  std::int64_t triangles = 0;
  /// Milliseconds the renderer spent on the CPU building and submitting the frame.
  double cpuMilliseconds = 0.0;
};

/// Render components register here while they are enabled and active; without a renderer
/// module (a headless run) they cost nothing. Needs an OpenGL 3.3 core or OpenGL ES 3.0
/// context current on the main thread for its whole life.
class Renderer final : public Module {
 public:
  /// A renderer drawing frames of `size` pixels (both > 0). `present` runs after each frame is
  /// drawn with the frame bound for reading (the host copies it to its window and swaps); may
  /// be empty. Fails with one line when a shader does not compile or link on this driver.
  static Result<std::unique_ptr<Renderer>> Create(Engine& engine, glm::ivec2 size,
                                                  std::function<void()> present);
  ~Renderer() override;

  PhaseSet Phases() const override { return {Phase::Render}; }
  /// Draws the frame in the render phase.
  void RunPhase(Phase phase, const GameTime& time) override;
  /// Frees the GPU copies of meshes the old scene alone held.
  void OnSceneLoaded() override;

  /// Draws one frame now and presents it.
  void DrawFrame();
  /// Submits the last frame's passes and draws again as the scene walk found them, without
  /// walking the scene, and presents it: the floor of a frame's cost, for benchmarks. The
  /// scene must not have changed since DrawFrame.
  void SubmitLastFrame();
  /// Changes the frame size (the window was resized); both > 0.
  void Resize(glm::ivec2 size);
  glm::ivec2 Size() const { return size_; }
  /// Copies the drawn frame to the bound draw framebuffer (the window's), `target` pixels.
  void BlitTo(glm::ivec2 target) const;
  /// The last frame drawn, rows from the top.
  Picture ReadFrame() const;
  /// Writes the last frame drawn to a PNG file.
  Result<void> SaveScreenshot(const std::filesystem::path& path) const;

  /// Shows frame time, draw calls and triangles in the top-left corner.
  void SetStatsShown(bool shown) { statsShown_ = shown; }
  /// The host's measured time of the last whole frame, seconds, for the read-out.
  void SetFrameSeconds(double seconds) { frameSeconds_ = seconds; }
  /// What the last frame cost.
  const FrameStats& LastFrame() const { return stats_; }
  /// How far trees and rocks are drawn in full detail, and at all: the quality setting.
  void SetDetail(const DetailRange& detail) { detail_ = detail; }
  const DetailRange& Detail() const { return detail_; }

  // Registration by the render components (OnEnable / OnDisable).
  void Add(MeshRenderer& renderer);
  void Remove(MeshRenderer& renderer);
  void Add(InstancedBatch& batch);
  void Remove(InstancedBatch& batch);
  void Add(Camera& camera);
  void Remove(Camera& camera);
  void Add(Light& light);
  void Remove(Light& light);
  void Add(Sky& sky);
  void Remove(Sky& sky);

 private:
  Renderer(Engine& engine, glm::ivec2 size, std::function<void()> present);
  std::string StatsLine() const;
  // Counts the frame submitted since `started` and presents it.
  void Finish(std::chrono::steady_clock::time_point started);

  Engine& engine_;
  glm::ivec2 size_;
  std::function<void()> present_;
  std::unique_ptr<RenderGpu> gpu_;
  bool statsShown_ = false;
  double frameSeconds_ = 0.0;
  FrameStats stats_;
  DetailRange detail_{kFullDetailDistance, 0.0f};
  // Held while enabled and active: each leaves in its OnDisable, which always comes before
  // its destruction.
  std::vector<MeshRenderer*> meshes_;
  std::vector<InstancedBatch*> batches_;
  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  std::vector<Sky*> skies_;
};

}  // namespace engine
