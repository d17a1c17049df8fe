#pragma once
/// Many copies of one mesh in one draw (trees, rocks).

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/MeshData.h"

namespace engine {

/// Draws `mesh` once per entry of `instances`, each a placement in world space (the batch's
/// own transform is not applied), tinted by `colour`; each pass draws only the copies it sees.
/// Changing `instances` after the batch is first drawn needs MarkChanged so the renderer
/// measures them again.
class InstancedBatch : public Behaviour<InstancedBatch> {
 public:
  Mesh mesh;
  /// Drawn instead of `mesh` for copies beyond the renderer's full-detail distance (a simplified
  /// copy such as Model::FarRestMesh); null: `mesh` at every distance.
  Mesh farMesh;
  Material material;
  /// Multiplies the vertex colours, each 0..1.
  glm::vec3 colour{1.0f};
  /// World placement of every copy.
  std::vector<glm::mat4> instances;

  static void Describe(TypeBuilder<InstancedBatch>& type) {
    type.Name("InstancedBatch").Field("colour", &InstancedBatch::colour);
  }

  /// Asks for the instances to be uploaded again before the next draw.
  void MarkChanged() { ++version_; }
  /// Counts the changes, for the renderer.
  unsigned Version() const { return version_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  unsigned version_ = 0;
};

}  // namespace engine
