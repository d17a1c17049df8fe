#pragma once
/// The GPU copies of meshes and of instanced batches' placements; internal to the renderer
/// (needs a current GL context).

#include <cstdint>
#include <memory>
#include <unordered_map>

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

/// Keeps one GPU copy per live mesh, and per batch its own vertex array with the instances.
class GpuMeshes {
 public:
  GpuMeshes() = default;
  ~GpuMeshes();
  GpuMeshes(const GpuMeshes&) = delete;
  GpuMeshes& operator=(const GpuMeshes&) = delete;

  /// The GPU copy of `mesh` (not null), uploaded on first use.
  const GpuMesh& Of(const Mesh& mesh);
  /// The batch's vertex array with its instances; uploaded again when the batch's mesh or
  /// version changed.
  const GpuMesh& Of(const InstancedBatch& batch);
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
    unsigned version = 0;
    unsigned instanceBuffer = 0;
    GpuMesh gpu;  // its own vertex array over the mesh's buffers
  };

  static void Free(GpuMesh& gpu, bool ownsBuffers);

  std::unordered_map<const MeshData*, MeshEntry> meshes_;
  std::unordered_map<const InstancedBatch*, BatchEntry> batches_;
};

}  // namespace engine
