#pragma once
// A glTF model read with tinygltf, ready to be posed at any moment of its animations: what the
// model checks and the preview pictures look at, the way the game's renderer will.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace tinygltf {
class Model;
}

namespace modelview {

struct Triangle {
  glm::vec3 corner[3];
  glm::vec3 normal[3];  // the file's vertex normals, turned with the node
  glm::vec3 color;      // the material's base colour
  int node = 0;
};

class PosedModel {
 public:
  struct Node {
    std::string name;
    int parent = -1;
    glm::vec3 translation{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    glm::mat4 matrix{1.0f};
    bool hasMatrix = false;
    int mesh = -1;
  };
  struct Channel {
    int node = 0;
    enum class Path { Translation, Rotation, Scale } path = Path::Translation;
    bool step = false;
    std::vector<float> times;
    std::vector<glm::vec4> values;  // xyz, or a quaternion as xyzw
  };
  struct Animation {
    std::string name;
    float length = 0.0f;  // seconds: the last key time
    std::vector<Channel> channels;
  };

  // Reads the parts of a loaded file that posing needs; throws std::runtime_error naming what
  // it cannot read.
  explicit PosedModel(const tinygltf::Model& gltf);

  const std::vector<Node>& Nodes() const { return nodes_; }
  const std::vector<Animation>& Animations() const { return animations_; }
  // Index of the named node or animation, -1 when there is none.
  int FindNode(const std::string& name) const;
  int FindAnimation(const std::string& name) const;

  // World matrix of every node, in the rest pose (`animation` -1) or at `time` seconds.
  std::vector<glm::mat4> Pose(int animation = -1, float time = 0.0f) const;
  // Every triangle of the meshes placed by `world` (from Pose).
  std::vector<Triangle> Triangles(const std::vector<glm::mat4>& world) const;

 private:
  struct Mesh {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec3> colors;
    std::vector<std::uint32_t> indices;
  };

  std::vector<Node> nodes_;
  std::vector<Mesh> meshes_;
  std::vector<Animation> animations_;
};

// Reads a .glb or .gltf with tinygltf; throws std::runtime_error with tinygltf's errors.
PosedModel LoadPosedModel(const std::string& path);

struct Bounds {
  glm::vec3 low{0.0f};
  glm::vec3 high{0.0f};
  glm::vec3 Size() const { return high - low; }
};
Bounds BoundsOf(const std::vector<Triangle>& triangles);

}  // namespace modelview
