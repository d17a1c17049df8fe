#pragma once
// A model as the glTF file will hold it: materials, a node tree with meshes, node animations.

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace modelgen {

struct Material {
  std::string name;
  glm::dvec4 baseColor{1.0};
  double metallic = 0.0;
  double roughness = 0.9;
};

// Triangles of one material, flat shaded: every triangle's corners carry its face normal.
struct Primitive {
  int material = 0;
  std::vector<glm::dvec3> corners;  // three per triangle, counter-clockwise seen from outside
};

struct Node {
  std::string name;
  int parent = -1;
  glm::dvec3 translation{0.0};
  glm::dquat rotation{1.0, 0.0, 0.0, 0.0};
  std::vector<int> children;
  std::vector<Primitive> primitives;  // the node's mesh, in its own frame; empty: no mesh
};

enum class ChannelPath { Translation, Rotation };

// One node property over the keys of its animation.
struct Channel {
  int node = 0;
  ChannelPath path = ChannelPath::Rotation;
  std::vector<glm::dvec3> translations;
  std::vector<glm::dquat> rotations;
};

// Linear keyframes; every channel of an animation shares its key times.
struct Animation {
  std::string name;
  std::vector<double> times;
  std::vector<Channel> channels;
};

struct Model {
  std::string name;
  std::vector<Material> materials;
  std::vector<Node> nodes;  // node 0 is the single root
  std::vector<Animation> animations;

  int AddMaterial(const std::string& name, glm::dvec3 color, double roughness = 0.9,
                  double metallic = 0.0);
  // Parent -1 only for the root; the translation is in the parent's frame.
  int AddNode(const std::string& name, int parent, glm::dvec3 translation,
              glm::dquat rotation = glm::dquat(1.0, 0.0, 0.0, 0.0));
  int FindNode(const std::string& name) const;
};

}  // namespace modelgen
