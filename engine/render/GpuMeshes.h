#pragma once
/// The GPU copies of meshes and of instanced batches' placements; internal to the renderer
/// (needs a current GL context).

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>

#include <glm/mat4x4.hpp>

#include "engine/render/MeshData.h"

namespace engine {

class InstancedBatch;

/// A mesh's vertex array, ready to draw.
struct GpuMesh {
  unsigned vertexArray = 0;
  unsigned vertexBuffer = 0;
  unsigned indexBuffer = 0;
  int indexCount = 0;
};

/// Keeps one GPU copy per live mesh, and per batch and level of detail its own vertex array
/// with the placements a pass draws.
class GpuMeshes {
 public:
  GpuMeshes() = default;
  ~GpuMeshes();
  GpuMeshes(const GpuMeshes&) = delete;
  GpuMeshes& operator=(const GpuMeshes&) = delete;

  /// The GPU copy of `mesh` (not null), uploaded on first use.
  const GpuMesh& Of(const Mesh& mesh);
  /// The vertex array of `batch` in `slot` (0 to kInstanceSlots - 1, one per pass and level of
  /// detail, so that each keeps its own copies until the next frame) drawing `mesh` (not null)
  /// once per entry of `placements`, which are uploaded now.
  const GpuMesh& Instanced(const InstancedBatch& batch, int slot, const Mesh& mesh,
                           std::span<const glm::mat4> placements);
  static constexpr int kInstanceSlots = 10;
  /// Forgets a batch that left the renderer.
  void Forget(const InstancedBatch& batch);
  /// Frees the copies of meshes nobody holds any more.
  void Sweep();

 private:
  struct MeshEntry {
    std::weak_ptr<const MeshData> mesh;
    GpuMesh gpu;
  };
  struct BatchEntry {
    std::weak_ptr<const MeshData> mesh;
    unsigned instanceBuffer = 0;
    GpuMesh gpu;  // its own vertex array over the mesh's buffers
  };

  static void Free(GpuMesh& gpu, bool ownsBuffers);

  std::unordered_map<const MeshData*, MeshEntry> meshes_;
  std::unordered_map<const InstancedBatch*, std::array<BatchEntry, kInstanceSlots>> batches_;
};

}  // namespace engine
