#pragma once
/// A model read from a glTF 2.0 file: its node tree, one mesh whose vertices name the node that
/// moves them, and the node animations (idle, walk, run, attack, die ...).

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Result.h"
#include "engine/render/MeshData.h"

namespace engine {

/// One node of the model's tree, with its rest placement relative to its parent.
struct ModelNode {
  std::string name;
  /// Index of the parent node, -1 for a root; parents come before their children.
  int parent = -1;
  glm::vec3 translation{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
};

/// Key frames of one property of one node.
struct AnimationChannel {
  enum class Property : std::uint8_t { Translation, Rotation, Scale };
  int node = 0;
  Property property = Property::Translation;
  /// Holds each key until the next instead of blending.
  bool step = false;
  /// Key times in seconds, rising.
  std::vector<float> times;
  /// One value per key: xyz, or a rotation as (x, y, z, w).
  std::vector<glm::vec4> values;
};

/// A named node animation.
struct ModelAnimation {
  std::string name;
  /// Seconds, the last key time.
  float length = 0.0f;
  std::vector<AnimationChannel> channels;
};

/// An immutable model; share it between every object that shows it.
class Model {
 public:
  /// Reads a binary (.glb) or text (.gltf with embedded buffers) glTF 2.0 file's bytes;
  /// `name` is for messages. Fails with one line naming the file and what is wrong with it.
  static Result<std::shared_ptr<const Model>> Parse(const std::string& bytes,
                                                    const std::string& name);

  const std::vector<ModelNode>& Nodes() const { return nodes_; }
  const std::vector<ModelAnimation>& Animations() const { return animations_; }
  /// Every triangle, each vertex in its node's space with Vertex::node naming the node; draw
  /// it with a pose (MeshRenderer::pose).
  const Mesh& PosableMesh() const { return posable_; }
  /// The same triangles placed in the rest pose, all in the model's space (node 0): for
  /// things that never move their parts (trees, rocks, instanced batches).
  const Mesh& RestMesh() const { return rest_; }
  /// The rest mesh simplified to about kFarRestShare of its triangles, for copies far from the
  /// eye (InstancedBatch::farMesh); null when simplifying would save little.
  const Mesh& FarRestMesh() const { return farRest_; }

  /// Index of the node or animation called `name`, or nullopt.
  std::optional<int> FindNode(std::string_view name) const;
  std::optional<int> FindAnimation(std::string_view name) const;

  /// Node matrices in the model's space at `seconds` into `animation` (clamped to its length),
  /// or in the rest pose for nullopt; one per node, usable as MeshRenderer::pose.
  std::vector<glm::mat4> Pose(std::optional<int> animation, float seconds) const;
  /// As Pose, into `out` (resized to the node count) without allocating once it is large
  /// enough.
  void PoseInto(std::optional<int> animation, float seconds, std::vector<glm::mat4>& out) const;

 private:
  friend class GltfReader;
  std::vector<ModelNode> nodes_;
  std::vector<ModelAnimation> animations_;
  Mesh posable_;
  Mesh rest_;
  Mesh farRest_;
};

/// Share of a model's triangles its far rest mesh keeps.
inline constexpr float kFarRestShare = 0.3f;

}  // namespace engine
