/*
 * Flattens a loaded glTF file into nodes, merged meshes and animation channels, then computes
 * poses from them on request. The constructor does the reading and most of the checking, with
 * ReadFloats and ReadIndices decoding the buffers; later steps rely on what it has refused. Pose
 * samples the channels over a copy of the rest nodes and returns world matrices, which Triangles
 * applies to the meshes. Nodes, meshes and animations keep the file's order, so the file's own
 * indices work unchanged in the vectors here.
 */
#include "tools/modelview/PosedModel.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <map>
#include <stdexcept>

#include <tiny_gltf.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace modelview {

namespace {

// Components of an accessor as floats (normalised integers scaled as glTF says), `width` per
// element, element by element.
std::vector<float> ReadFloats(const tinygltf::Model& gltf, int index, int width) {
  if (index < 0 || index >= static_cast<int>(gltf.accessors.size())) {
    throw std::runtime_error("accessor " + std::to_string(index) + " does not exist");
  }
  const tinygltf::Accessor& accessor = gltf.accessors[static_cast<std::size_t>(index)];
  // An accessor may legally have no buffer view, but there are then no bytes to read here, so it
  // is refused like a wrong width.
  if (tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(accessor.type)) != width ||
      accessor.bufferView < 0) {
    throw std::runtime_error("accessor " + std::to_string(index) + " is not " +
                             std::to_string(width) + " components in a buffer view");
  }
  const tinygltf::BufferView& view =
      gltf.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
  const tinygltf::Buffer& buffer = gltf.buffers[static_cast<std::size_t>(view.buffer)];
  const int componentBytes =
      tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(accessor.componentType));
  // Elements may be interleaved with other data, so the step between them can exceed their own
  // size. Components within one element are always read back to back.
  const std::size_t stride = accessor.ByteStride(view) > 0
                                 ? static_cast<std::size_t>(accessor.ByteStride(view))
                                 : static_cast<std::size_t>(componentBytes * width);
  const std::size_t start = view.byteOffset + accessor.byteOffset;
  // The last element needs only its own bytes, not a whole stride: ten 12-byte elements at stride
  // 24 need 24 * 9 + 12 = 228 bytes, not 240. Testing count first keeps count - 1 from wrapping
  // round; an empty accessor returns an empty list.
  if (accessor.count > 0 &&
      start + stride * (accessor.count - 1) + static_cast<std::size_t>(componentBytes * width) >
          buffer.data.size()) {
    throw std::runtime_error("accessor " + std::to_string(index) + " runs past its buffer");
  }
  std::vector<float> out;
  out.reserve(accessor.count * static_cast<std::size_t>(width));
  for (std::size_t i = 0; i < accessor.count; ++i) {
    const unsigned char* element = buffer.data.data() + start + i * stride;
    for (int c = 0; c < width; ++c) {
      const unsigned char* at = element + static_cast<std::ptrdiff_t>(c) * componentBytes;
      float value = 0.0f;
      switch (accessor.componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT:
          // Copied rather than cast, since the bytes may not be aligned for a float.
          std::memcpy(&value, at, sizeof(float));
          break;
        case TINYGLTF_COMPONENT_TYPE_BYTE:
          // The signed range has one extra negative step: -128 / 127 is just below -1, so it is
          // held at -1. The 16-bit case does the same.
          value = std::max(static_cast<float>(*reinterpret_cast<const std::int8_t*>(at)) / 127.0f,
                           -1.0f);
          break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
          value = static_cast<float>(*at) / 255.0f;
          break;
        case TINYGLTF_COMPONENT_TYPE_SHORT: {
          std::int16_t s;
          std::memcpy(&s, at, sizeof(s));
          value = std::max(static_cast<float>(s) / 32767.0f, -1.0f);
          break;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
          std::uint16_t s;
          std::memcpy(&s, at, sizeof(s));
          value = static_cast<float>(s) / 65535.0f;
          break;
        }
        default:
          throw std::runtime_error("accessor " + std::to_string(index) +
                                   " has an unreadable component type");
      }
      out.push_back(value);
    }
  }
  return out;
}

// Expects indices packed without a stride. The at() calls turn a bad index, including a missing
// buffer view (-1), into an exception.
std::vector<std::uint32_t> ReadIndices(const tinygltf::Model& gltf, int index) {
  const tinygltf::Accessor& accessor = gltf.accessors.at(static_cast<std::size_t>(index));
  const tinygltf::BufferView& view =
      gltf.bufferViews.at(static_cast<std::size_t>(accessor.bufferView));
  const tinygltf::Buffer& buffer = gltf.buffers.at(static_cast<std::size_t>(view.buffer));
  const int bytes =
      tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(accessor.componentType));
  const std::size_t start = view.byteOffset + accessor.byteOffset;
  if (start + accessor.count * static_cast<std::size_t>(bytes) > buffer.data.size()) {
    throw std::runtime_error("index accessor " + std::to_string(index) + " runs past its buffer");
  }
  std::vector<std::uint32_t> out;
  for (std::size_t i = 0; i < accessor.count; ++i) {
    const unsigned char* at = buffer.data.data() + start + i * static_cast<std::size_t>(bytes);
    std::uint32_t value = 0;
    std::memcpy(&value, at, static_cast<std::size_t>(bytes));  // little-endian, zero-extended
    out.push_back(value);
  }
  return out;
}

// Needs at least one key, which the constructor guarantees, and key times in rising order. Outside
// the keys the first or last value is held, so a short channel rests at its end while longer ones
// go on.
glm::vec4 Sample(const PosedModel::Channel& channel, float time) {
  const auto& t = channel.times;
  if (time <= t.front()) {
    return channel.values.front();
  }
  if (time >= t.back()) {
    return channel.values.back();
  }
  // The early returns leave time strictly between the first and last key, so both neighbours
  // exist. With keys 0, 0.5 and 1, time 0.5 gives next = 2 and prev = 1, and u is then 0: exactly
  // the middle key.
  const std::size_t next =
      static_cast<std::size_t>(std::upper_bound(t.begin(), t.end(), time) - t.begin());
  const std::size_t prev = next - 1;
  if (channel.step) {
    return channel.values[prev];
  }
  // Cannot divide by zero: upper_bound finds a key later than time, and prev is not later than it.
  const float u = (time - t[prev]) / (t[next] - t[prev]);
  if (channel.path == PosedModel::Channel::Path::Rotation) {
    const glm::vec4 a = channel.values[prev];
    const glm::vec4 b = channel.values[next];
    // Stored values are xyzw but glm's constructor takes w first, so the order is changed here and
    // back again on return. Slerp keeps unit length and takes the shorter way round.
    const glm::quat q = glm::slerp(glm::quat(a.w, a.x, a.y, a.z), glm::quat(b.w, b.x, b.y, b.z), u);
    return {q.x, q.y, q.z, q.w};
  }
  return channel.values[prev] + (channel.values[next] - channel.values[prev]) * u;
}

}  // namespace

PosedModel::PosedModel(const tinygltf::Model& gltf) {
  for (const tinygltf::Node& in : gltf.nodes) {
    Node node;
    node.name = in.name;
    node.mesh = in.mesh;
    // Both glTF and glm store matrices column by column, so the sixteen numbers copy straight
    // across. Pose uses this matrix instead of translation, rotation and scale.
    if (in.matrix.size() == 16) {
      node.hasMatrix = true;
      for (int i = 0; i < 16; ++i) {
        glm::value_ptr(node.matrix)[i] = static_cast<float>(in.matrix[static_cast<std::size_t>(i)]);
      }
    }
    // Fields the file leaves out keep the defaults in Node, which amount to no movement at all.
    if (in.translation.size() == 3) {
      node.translation = {in.translation[0], in.translation[1], in.translation[2]};
    }
    if (in.rotation.size() == 4) {
      node.rotation =
          glm::quat(static_cast<float>(in.rotation[3]), static_cast<float>(in.rotation[0]),
                    static_cast<float>(in.rotation[1]), static_cast<float>(in.rotation[2]));
    }
    if (in.scale.size() == 3) {
      node.scale = {in.scale[0], in.scale[1], in.scale[2]};
    }
    nodes_.push_back(node);
  }
  // A second pass, because a node may list children that come later in the file. Refusing a child
  // that already has a parent keeps parent single-valued, which Pose depends on.
  for (std::size_t i = 0; i < gltf.nodes.size(); ++i) {
    for (int child : gltf.nodes[i].children) {
      if (child < 0 || child >= static_cast<int>(nodes_.size()) ||
          nodes_[static_cast<std::size_t>(child)].parent >= 0) {
        throw std::runtime_error("node " + gltf.nodes[i].name + " has a bad child");
      }
      nodes_[static_cast<std::size_t>(child)].parent = static_cast<int>(i);
    }
  }
  for (const tinygltf::Mesh& in : gltf.meshes) {
    Mesh mesh;
    for (const tinygltf::Primitive& primitive : in.primitives) {
      if (primitive.mode != TINYGLTF_MODE_TRIANGLES || !primitive.attributes.count("POSITION") ||
          !primitive.attributes.count("NORMAL")) {
        throw std::runtime_error("mesh " + in.name + ": a primitive is not triangles with normals");
      }
      const std::vector<float> p = ReadFloats(gltf, primitive.attributes.at("POSITION"), 3);
      const std::vector<float> n = ReadFloats(gltf, primitive.attributes.at("NORMAL"), 3);
      // Light grey for primitives without a material. Otherwise the base colour factor is used
      // without its alpha, and textures are not looked at.
      glm::vec3 color(0.8f);
      if (primitive.material >= 0) {
        const auto& factor = gltf.materials.at(static_cast<std::size_t>(primitive.material))
                                 .pbrMetallicRoughness.baseColorFactor;
        color = {factor[0], factor[1], factor[2]};
      }
      // All primitives of a mesh share one vertex list, so each one's indices are shifted by the
      // vertices already there: after a primitive of 24 vertices, index 0 of the next becomes 24.
      const std::uint32_t base = static_cast<std::uint32_t>(mesh.positions.size());
      const std::size_t count = p.size() / 3;
      for (std::size_t v = 0; v < count; ++v) {
        mesh.positions.emplace_back(p[3 * v], p[3 * v + 1], p[3 * v + 2]);
        mesh.normals.emplace_back(n[3 * v], n[3 * v + 1], n[3 * v + 2]);
        mesh.colors.push_back(color);
      }
      std::vector<std::uint32_t> indices;
      if (primitive.indices >= 0) {
        indices = ReadIndices(gltf, primitive.indices);
      } else {
        // Without an index list the vertices are used in file order, three to a triangle.
        for (std::uint32_t v = 0; v < count; ++v) {
          indices.push_back(v);
        }
      }
      for (std::uint32_t index : indices) {
        // Tested before base is added; afterwards a bad index could land on another primitive's
        // vertices unnoticed. Triangles looks vertices up unchecked and relies on this.
        if (index >= count) {
          throw std::runtime_error("mesh " + in.name + ": an index points past its vertices");
        }
        mesh.indices.push_back(base + index);
      }
    }
    meshes_.push_back(std::move(mesh));
  }
  for (const tinygltf::Animation& in : gltf.animations) {
    Animation animation;
    animation.name = in.name;
    for (const tinygltf::AnimationChannel& c : in.channels) {
      const tinygltf::AnimationSampler& sampler =
          in.samplers.at(static_cast<std::size_t>(c.sampler));
      Channel channel;
      channel.node = c.target_node;
      channel.step = sampler.interpolation == "STEP";
      // Only the value of each cubic key is kept, so Sample blends between those keys as it does
      // for linear ones.
      const bool cubic = sampler.interpolation == "CUBICSPLINE";
      int width = 3;
      if (c.target_path == "rotation") {
        channel.path = Channel::Path::Rotation;
        width = 4;
      } else if (c.target_path == "scale") {
        channel.path = Channel::Path::Scale;
      } else if (c.target_path != "translation") {
        continue;  // morph weights: nothing of ours
      }
      channel.times = ReadFloats(gltf, sampler.input, 1);
      const std::vector<float> values = ReadFloats(gltf, sampler.output, width);
      const std::size_t stride = cubic ? 3 : 1;  // a cubic key holds in-tangent, value, out-tangent
      for (std::size_t k = 0; k < channel.times.size(); ++k) {
        // Position of key k's value in the flat list. For a rotation, key 2 starts at 2 * 4 = 8
        // when linear and at (2 * 3 + 1) * 4 = 28 when cubic, where the in-tangent is stepped
        // over.
        const std::size_t at = (k * stride + (cubic ? 1 : 0)) * static_cast<std::size_t>(width);
        if (at + static_cast<std::size_t>(width) > values.size()) {
          throw std::runtime_error("animation " + in.name + " has fewer values than keys");
        }
        channel.values.emplace_back(values[at], values[at + 1], values[at + 2],
                                    width == 4 ? values[at + 3] : 0.0f);
      }
      // Sample reads the first and last key without looking, so an empty channel must stop here.
      if (channel.times.empty()) {
        throw std::runtime_error("animation " + in.name + " has a channel without keys");
      }
      // The longest kept channel sets the length; back() is its latest time because keys are in
      // rising order.
      animation.length = std::max(animation.length, channel.times.back());
      animation.channels.push_back(std::move(channel));
    }
    animations_.push_back(std::move(animation));
  }
}

// With duplicate names the first in file order is returned.
int PosedModel::FindNode(const std::string& name) const {
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    if (nodes_[i].name == name) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

// The -1 for a missing name is also Pose's value for the rest pose, so a caller that passes the
// result on untested gets the rest pose and no error.
int PosedModel::FindAnimation(const std::string& name) const {
  for (std::size_t i = 0; i < animations_.size(); ++i) {
    if (animations_[i].name == name) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

std::vector<glm::mat4> PosedModel::Pose(int animation, float time) const {
  // Works on a copy, so the rest pose survives and calls do not affect each other. A channel
  // replaces one property of its node; whatever is not animated keeps its rest value.
  std::vector<Node> posed = nodes_;
  if (animation >= 0) {
    for (const Channel& channel : animations_.at(static_cast<std::size_t>(animation)).channels) {
      const glm::vec4 value = Sample(channel, time);
      // A channel whose target is not a node in the list makes at() throw.
      Node& node = posed.at(static_cast<std::size_t>(channel.node));
      switch (channel.path) {
        case Channel::Path::Translation:
          node.translation = glm::vec3(value);
          break;
        case Channel::Path::Rotation:
          // File values, above all those stored as small integers, may be slightly off unit
          // length, and mat4_cast would turn that into unwanted scaling.
          node.rotation = glm::normalize(glm::quat(value.w, value.x, value.y, value.z));
          break;
        case Channel::Path::Scale:
          node.scale = glm::vec3(value);
          break;
      }
    }
  }
  std::vector<glm::mat4> world(posed.size());
  std::vector<bool> done(posed.size(), false);
  // Parents first, whatever order the file lists the nodes in.
  auto place = [&](auto&& self, std::size_t i) -> const glm::mat4& {
    if (!done[i]) {
      const Node& node = posed[i];
      // Read right to left: scale, then rotate, then move. A node with its own matrix skips this,
      // so channels aimed at it have no effect.
      const glm::mat4 local = node.hasMatrix ? node.matrix
                                             : glm::translate(glm::mat4(1.0f), node.translation) *
                                                   glm::mat4_cast(node.rotation) *
                                                   glm::scale(glm::mat4(1.0f), node.scale);
      world[i] =
          node.parent < 0 ? local : self(self, static_cast<std::size_t>(node.parent)) * local;
      done[i] = true;
    }
    return world[i];
  };
  for (std::size_t i = 0; i < posed.size(); ++i) {
    place(place, i);
  }
  return world;
}

// Expects one matrix per node, in node order. A mesh used by several nodes is output once for
// each, with that node's index in the triangle.
std::vector<Triangle> PosedModel::Triangles(const std::vector<glm::mat4>& world) const {
  std::vector<Triangle> out;
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    if (nodes_[i].mesh < 0) {
      continue;
    }
    const Mesh& mesh = meshes_.at(static_cast<std::size_t>(nodes_[i].mesh));
    // The inverse transpose keeps normals at right angles to the surface under uneven scaling.
    // Scaled by 2 along x, the normal (1, 1, 0) becomes (0.5, 1, 0), still perpendicular to the
    // stretched edge (2, -1, 0). Its length changes, hence the normalize below.
    const glm::mat3 turn = glm::transpose(glm::inverse(glm::mat3(world[i])));
    // Adding to k rather than subtracting from size() avoids wrapping on an empty list; one or two
    // leftover indices are ignored.
    for (std::size_t k = 0; k + 2 < mesh.indices.size(); k += 3) {
      Triangle triangle;
      triangle.node = static_cast<int>(i);
      for (int c = 0; c < 3; ++c) {
        const std::uint32_t v = mesh.indices[k + static_cast<std::size_t>(c)];
        triangle.corner[c] = glm::vec3(world[i] * glm::vec4(mesh.positions[v], 1.0f));
        triangle.normal[c] = glm::normalize(turn * mesh.normals[v]);
      }
      // A primitive's vertices all have one colour, so the first corner can speak for the three
      // while each primitive's index count is a multiple of three.
      triangle.color = mesh.colors[mesh.indices[k]];
      out.push_back(triangle);
    }
  }
  return out;
}

PosedModel LoadPosedModel(const std::string& path) {
  tinygltf::TinyGLTF loader;
  tinygltf::Model gltf;
  std::string error;
  std::string warning;
  // The length test keeps substr from starting out of range on short paths. The match is
  // case-sensitive: any other ending, .GLB included, is read as text glTF.
  const bool binary = path.size() >= 4 && path.substr(path.size() - 4) == ".glb";
  const bool ok = binary ? loader.LoadBinaryFromFile(&gltf, &error, &warning, path)
                         : loader.LoadASCIIFromFile(&gltf, &error, &warning, path);
  if (!ok) {
    throw std::runtime_error(path + ": " + error);
  }
  return PosedModel(gltf);
}

// Starts inside out so that the first corner sets both ends. With no triangles it stays that way,
// low above high, so callers need at least one triangle before using the size or centre.
Bounds BoundsOf(const std::vector<Triangle>& triangles) {
  Bounds bounds{glm::vec3(std::numeric_limits<float>::max()),
                glm::vec3(std::numeric_limits<float>::lowest())};
  for (const Triangle& triangle : triangles) {
    for (const glm::vec3& corner : triangle.corner) {
      bounds.low = glm::min(bounds.low, corner);
      bounds.high = glm::max(bounds.high, corner);
    }
  }
  return bounds;
}

}  // namespace modelview
