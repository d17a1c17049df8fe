#pragma once
/// Draws one mesh at its object's transform.

#include <memory>
#include <optional>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/MeshData.h"
#include "engine/render/Model.h"

namespace engine {

/// Draws `mesh` with `material`, tinted by `colour`, where its object is; nothing without a
/// mesh or while disabled or inactive.
class MeshRenderer : public Behaviour<MeshRenderer> {
 public:
  Mesh mesh;
  Material material;
  /// Multiplies the vertex colours, each 0..1 (above 1 brightens additive glows).
  glm::vec3 colour{1.0f};
  /// Opacity of additive surfaces, 0..1; lit and unlit ones are opaque.
  float alpha = 1.0f;
  /// One matrix per model node, in the object's space, moving the vertices of that node (see
  /// Vertex::node); empty: every vertex stays as it is. At most kMaxPoseNodes.
  std::vector<glm::mat4> pose;

  static void Describe(TypeBuilder<MeshRenderer>& type) {
    type.Name("MeshRenderer")
        .Field("colour", &MeshRenderer::colour)
        .Field("alpha", &MeshRenderer::alpha);
  }

  /// Asks for `model`'s pose at `seconds` into `animation` (nullopt: the rest pose), put into
  /// `pose` by the next UpdatePose: the renderer calls it only for what a pass draws, so models
  /// nobody sees are never posed.
  void RequestPose(const std::shared_ptr<const Model>& model, std::optional<int> animation,
                   float seconds);
  /// Brings `pose` up to the last request, if one is waiting.
  void UpdatePose();
  /// True when the mesh is drawn posed (a pose is set or requested).
  bool IsPosed() const { return !pose.empty() || poseModel_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<const Model> poseModel_;
  std::optional<int> poseAnimation_;
  float poseSeconds_ = 0.0f;
  bool posePending_ = false;
};

/// Largest number of pose matrices a mesh renderer may carry.
inline constexpr int kMaxPoseNodes = 48;

}  // namespace engine
