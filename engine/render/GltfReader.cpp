// Turns a glTF 2.0 file read by tinygltf into a Model. Every index and byte range in the file
// is checked before use: model files are data an artist may replace.

#include <cmath>
#include <cstring>
#include <functional>
#include <stdexcept>

#include <glm/gtc/type_ptr.hpp>
#define GLM_ENABLE_EXPERIMENTAL
#include <tiny_gltf.h>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/core/EchoText.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshSimplify.h"
#include "engine/render/Model.h"
#include "engine/services/JsonDepth.h"

namespace engine {
namespace {

// How far from its origin any part of a model may lie in its rest pose, in metres.
constexpr float kMostModelReach = 50.0f;

// Thrown while reading when the file's contents cannot be used. Model::Parse catches it and puts
// the file's name in front, so the text here leaves the name out.
struct BadModel : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads the elements of one accessor as floats (normalised integers scaled to 0..1).
class AccessorReader {
 public:
  AccessorReader(const tinygltf::Model& gltf, int index, int components, const char* what)
      : what_(what) {
    if (index < 0 || index >= static_cast<int>(gltf.accessors.size())) {
      throw BadModel(std::string(what) + ": accessor " + std::to_string(index) + " is missing");
    }
    const tinygltf::Accessor& accessor = gltf.accessors[static_cast<std::size_t>(index)];
    if (accessor.sparse.isSparse) {
      throw BadModel(std::string(what) + ": sparse accessors are not read");
    }
    if (tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(accessor.type)) != components) {
      throw BadModel(std::string(what) + ": expected " + std::to_string(components) +
                     " components an element");
    }
    if (accessor.bufferView < 0 ||
        accessor.bufferView >= static_cast<int>(gltf.bufferViews.size())) {
      throw BadModel(std::string(what) + ": buffer view is missing");
    }
    const tinygltf::BufferView& view =
        gltf.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
    if (view.buffer < 0 || view.buffer >= static_cast<int>(gltf.buffers.size())) {
      throw BadModel(std::string(what) + ": buffer is missing");
    }
    const std::vector<unsigned char>& buffer =
        gltf.buffers[static_cast<std::size_t>(view.buffer)].data;
    componentType_ = accessor.componentType;
    normalized_ = accessor.normalized;
    components_ = components;
    componentSize_ = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(componentType_));
    const int stride = accessor.ByteStride(view);
    if (componentSize_ <= 0 || stride <= 0) {
      throw BadModel(std::string(what) + ": unknown component type or stride");
    }
    count_ = accessor.count;
    stride_ = static_cast<std::size_t>(stride);
    // Every sum and product is checked: offsets and counts near 2^64 would wrap past the
    // range checks and point anywhere.
    const std::size_t element =
        static_cast<std::size_t>(componentSize_) * static_cast<std::size_t>(components);
    std::size_t start = 0;
    std::size_t viewEnd = 0;
    std::size_t end = 0;
    bool wraps = __builtin_add_overflow(view.byteOffset, accessor.byteOffset, &start) ||
                 __builtin_add_overflow(view.byteOffset, view.byteLength, &viewEnd);
    if (!wraps && count_ > 0) {
      wraps = __builtin_mul_overflow(stride_, count_ - 1, &end) ||
              __builtin_add_overflow(end, start, &end) ||
              __builtin_add_overflow(end, element, &end);
    } else {
      end = start;
    }
    if (wraps || end > viewEnd || viewEnd > buffer.size()) {
      throw BadModel(std::string(what) + ": reads past the end of its buffer");
    }
    data_ = buffer.data() + start;
  }

  std::size_t Count() const { return count_; }

  // Neither argument is checked here: `element` must be below Count() and `component` below the
  // component count given to the constructor. A normalised byte of 51 reads as 0.2, a plain one as
  // 51.0. Signed types reach the default case and throw.
  float Component(std::size_t element, int component) const {
    const unsigned char* at =
        data_ + element * stride_ + static_cast<std::size_t>(component * componentSize_);
    switch (componentType_) {
      case TINYGLTF_COMPONENT_TYPE_FLOAT: {
        float value;
        // Copied rather than read through a cast pointer, since the file's offsets need not be
        // aligned for a float.
        std::memcpy(&value, at, sizeof value);
        return value;
      }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        return normalized_ ? static_cast<float>(*at) / 255.0f : static_cast<float>(*at);
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        std::uint16_t value;
        std::memcpy(&value, at, sizeof value);
        return normalized_ ? static_cast<float>(value) / 65535.0f : static_cast<float>(value);
      }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
        std::uint32_t value;
        std::memcpy(&value, at, sizeof value);
        return static_cast<float>(value);
      }
      default:
        throw BadModel(std::string(what_) + ": unsupported component type");
    }
  }

  // Keeps indices as integers instead of going through Component, because a float holds whole
  // numbers exactly only up to 16,777,216. `element` must be below Count().
  std::uint32_t Index(std::size_t element) const {
    const unsigned char* at = data_ + element * stride_;
    switch (componentType_) {
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        return *at;
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        std::uint16_t value;
        std::memcpy(&value, at, sizeof value);
        return value;
      }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
        std::uint32_t value;
        std::memcpy(&value, at, sizeof value);
        return value;
      }
      default:
        throw BadModel(std::string(what_) + ": indices must be unsigned integers");
    }
  }

  // Components the accessor lacks keep the values set here, so a three-component element comes
  // back with w = 1. The result has room for four components at most; callers read 3 or 4.
  glm::vec4 Element(std::size_t element) const {
    glm::vec4 value{0.0f, 0.0f, 0.0f, 1.0f};
    for (int c = 0; c < components_; ++c) {
      value[c] = Component(element, c);
    }
    return value;
  }

 private:
  const char* what_;
  const unsigned char* data_ = nullptr;
  std::size_t count_ = 0;
  std::size_t stride_ = 0;
  int componentType_ = 0;
  int componentSize_ = 0;
  int components_ = 0;
  bool normalized_ = false;
};

// The material's colour without its alpha. White stands in for a missing material or factor, as
// multiplying by it leaves the vertex colours unchanged.
glm::vec3 BaseColour(const tinygltf::Model& gltf, int material) {
  if (material < 0 || material >= static_cast<int>(gltf.materials.size())) {
    return glm::vec3(1.0f);
  }
  const std::vector<double>& factor =
      gltf.materials[static_cast<std::size_t>(material)].pbrMetallicRoughness.baseColorFactor;
  if (factor.size() < 3) {
    return glm::vec3(1.0f);
  }
  return {static_cast<float>(factor[0]), static_cast<float>(factor[1]),
          static_cast<float>(factor[2])};
}

bool Finite(const glm::vec4& value) {
  return std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z) &&
         std::isfinite(value.w);
}

// Returns -1 for an absent attribute. ReadMeshes leaves out normals and colours on that value,
// while for positions it goes on to AccessorReader, which throws.
int AttributeOf(const tinygltf::Primitive& primitive, const char* name) {
  const auto it = primitive.attributes.find(name);
  return it == primitive.attributes.end() ? -1 : it->second;
}

}  // namespace

// Friend of Model: fills its private parts.
class GltfReader {
 public:
  static std::shared_ptr<const Model> Read(const tinygltf::Model& gltf);

 private:
  static void ReadNodes(const tinygltf::Model& gltf, Model& model, std::vector<int>& order);
  static void ReadMeshes(const tinygltf::Model& gltf, const std::vector<int>& order,
                         MeshData& posable);
  static void ReadAnimations(const tinygltf::Model& gltf, const std::vector<int>& newIndex,
                             Model& model);
};

void GltfReader::ReadNodes(const tinygltf::Model& gltf, Model& model, std::vector<int>& order) {
  // Checked before the walk, which recurses once a level: a chain of thousands of nodes would
  // overflow the stack.
  if (gltf.nodes.size() > static_cast<std::size_t>(kMaxPoseNodes)) {
    throw BadModel("more than " + std::to_string(kMaxPoseNodes) + " nodes");
  }
  // Parents first: walk the scene's roots depth first, so a pose is one pass down the list.
  std::vector<int> roots;
  const int sceneIndex = gltf.defaultScene >= 0 ? gltf.defaultScene : 0;
  if (sceneIndex < static_cast<int>(gltf.scenes.size())) {
    roots = gltf.scenes[static_cast<std::size_t>(sceneIndex)].nodes;
  } else {
    for (std::size_t i = 0; i < gltf.nodes.size(); ++i) {
      roots.push_back(static_cast<int>(i));
    }
  }
  std::vector<bool> seen(gltf.nodes.size(), false);
  const std::function<void(int, int)> visit = [&](int index, int parent) {
    if (index < 0 || index >= static_cast<int>(gltf.nodes.size())) {
      throw BadModel("node " + std::to_string(index) + " is missing");
    }
    if (seen[static_cast<std::size_t>(index)]) {
      throw BadModel("node " + std::to_string(index) + " is used twice");
    }
    seen[static_cast<std::size_t>(index)] = true;
    const tinygltf::Node& source = gltf.nodes[static_cast<std::size_t>(index)];
    ModelNode node;
    node.name = source.name;
    node.parent = parent;
    if (source.matrix.size() == 16) {
      glm::mat4 matrix;
      for (int i = 0; i < 16; ++i) {
        glm::value_ptr(matrix)[i] = static_cast<float>(source.matrix[static_cast<std::size_t>(i)]);
      }
      glm::vec3 skew;
      glm::vec4 perspective;
      glm::decompose(matrix, node.scale, node.rotation, node.translation, skew, perspective);
    } else {
      if (source.translation.size() == 3) {
        node.translation = {source.translation[0], source.translation[1], source.translation[2]};
      }
      if (source.rotation.size() == 4) {
        node.rotation = glm::normalize(glm::quat(
            static_cast<float>(source.rotation[3]), static_cast<float>(source.rotation[0]),
            static_cast<float>(source.rotation[1]), static_cast<float>(source.rotation[2])));
      }
      if (source.scale.size() == 3) {
        node.scale = {source.scale[0], source.scale[1], source.scale[2]};
      }
    }
    if (!Finite(glm::vec4(node.translation, 0.0f)) || !Finite(glm::vec4(node.scale, 0.0f)) ||
        !Finite(glm::vec4(node.rotation.x, node.rotation.y, node.rotation.z, node.rotation.w))) {
      throw BadModel("node '" + source.name + "' is placed by a number that is not finite");
    }
    const int self = static_cast<int>(model.nodes_.size());
    model.nodes_.push_back(std::move(node));
    order.push_back(index);
    for (int child : source.children) {
      visit(child, self);
    }
  };
  for (int root : roots) {
    visit(root, -1);
  }
  if (model.nodes_.empty()) {
    throw BadModel("the scene has no nodes");
  }
}

void GltfReader::ReadMeshes(const tinygltf::Model& gltf, const std::vector<int>& order,
                            MeshData& posable) {
  for (std::size_t node = 0; node < order.size(); ++node) {
    const int meshIndex = gltf.nodes[static_cast<std::size_t>(order[node])].mesh;
    if (meshIndex < 0) {
      continue;
    }
    if (meshIndex >= static_cast<int>(gltf.meshes.size())) {
      throw BadModel("mesh " + std::to_string(meshIndex) + " is missing");
    }
    for (const tinygltf::Primitive& primitive :
         gltf.meshes[static_cast<std::size_t>(meshIndex)].primitives) {
      if (primitive.mode != TINYGLTF_MODE_TRIANGLES && primitive.mode != -1) {
        continue;
      }
      const AccessorReader positions(gltf, AttributeOf(primitive, "POSITION"), 3, "POSITION");
      const int normalIndex = AttributeOf(primitive, "NORMAL");
      const int colourIndex = AttributeOf(primitive, "COLOR_0");
      const glm::vec3 base = BaseColour(gltf, primitive.material);
      const auto first = static_cast<std::uint32_t>(posable.vertices.size());
      std::optional<AccessorReader> normals;
      if (normalIndex >= 0) {
        normals.emplace(gltf, normalIndex, 3, "NORMAL");
      }
      std::optional<AccessorReader> colours;
      if (colourIndex >= 0) {
        const bool rgba =
            colourIndex < static_cast<int>(gltf.accessors.size()) &&
            gltf.accessors[static_cast<std::size_t>(colourIndex)].type == TINYGLTF_TYPE_VEC4;
        colours.emplace(gltf, colourIndex, rgba ? 4 : 3, "COLOR_0");
      }
      for (std::size_t i = 0; i < positions.Count(); ++i) {
        Vertex vertex;
        vertex.position = glm::vec3(positions.Element(i));
        if (normals && i < normals->Count()) {
          const glm::vec3 normal = glm::vec3(normals->Element(i));
          const float length = glm::length(normal);
          vertex.normal = length > 0.0f ? normal / length : glm::vec3(0.0f, 1.0f, 0.0f);
        }
        vertex.colour = base;
        if (colours && i < colours->Count()) {
          vertex.colour *= glm::vec3(colours->Element(i));
        }
        vertex.node = static_cast<float>(node);
        if (!Finite(glm::vec4(vertex.position, 0.0f)) || !Finite(glm::vec4(vertex.normal, 0.0f)) ||
            !Finite(glm::vec4(vertex.colour, 0.0f))) {
          throw BadModel("a vertex holds a number that is not finite");
        }
        posable.vertices.push_back(vertex);
      }
      const std::size_t added = positions.Count();
      if (primitive.indices >= 0) {
        const AccessorReader indices(gltf, primitive.indices, 1, "indices");
        for (std::size_t i = 0; i + 2 < indices.Count(); i += 3) {
          for (std::size_t k = 0; k < 3; ++k) {
            const std::uint32_t index = indices.Index(i + k);
            if (index >= added) {
              throw BadModel("an index points past its primitive's vertices");
            }
            posable.indices.push_back(first + index);
          }
        }
      } else {
        for (std::size_t i = 0; i + 2 < added; i += 3) {
          for (std::size_t k = 0; k < 3; ++k) {
            posable.indices.push_back(first + static_cast<std::uint32_t>(i + k));
          }
        }
      }
    }
  }
}

void GltfReader::ReadAnimations(const tinygltf::Model& gltf, const std::vector<int>& newIndex,
                                Model& model) {
  for (const tinygltf::Animation& source : gltf.animations) {
    ModelAnimation animation;
    animation.name = source.name;
    for (const tinygltf::AnimationChannel& channel : source.channels) {
      if (channel.sampler < 0 || channel.sampler >= static_cast<int>(source.samplers.size())) {
        throw BadModel("animation '" + source.name + "': a channel's sampler is missing");
      }
      if (channel.target_node < 0 || channel.target_node >= static_cast<int>(newIndex.size()) ||
          newIndex[static_cast<std::size_t>(channel.target_node)] < 0) {
        throw BadModel("animation '" + source.name + "': a channel's node is not in the scene");
      }
      AnimationChannel out;
      out.node = newIndex[static_cast<std::size_t>(channel.target_node)];
      int components = 3;
      if (channel.target_path == "translation") {
        out.property = AnimationChannel::Property::Translation;
      } else if (channel.target_path == "rotation") {
        out.property = AnimationChannel::Property::Rotation;
        components = 4;
      } else if (channel.target_path == "scale") {
        out.property = AnimationChannel::Property::Scale;
      } else {
        continue;  // morph weights: the game's models have none
      }
      const tinygltf::AnimationSampler& sampler =
          source.samplers[static_cast<std::size_t>(channel.sampler)];
      if (sampler.interpolation == "CUBICSPLINE") {
        throw BadModel("animation '" + source.name + "': cubic spline keys are not read");
      }
      out.step = sampler.interpolation == "STEP";
      const AccessorReader times(gltf, sampler.input, 1, "animation input");
      const AccessorReader values(gltf, sampler.output, components, "animation output");
      if (times.Count() == 0 || values.Count() != times.Count()) {
        throw BadModel("animation '" + source.name + "': key times and values do not pair up");
      }
      for (std::size_t i = 0; i < times.Count(); ++i) {
        const float time = times.Component(i, 0);
        if (!std::isfinite(time) || !Finite(values.Element(i))) {
          throw BadModel("animation '" + source.name +
                         "': a key holds a number that is not finite");
        }
        if (!out.times.empty() && time < out.times.back()) {
          throw BadModel("animation '" + source.name + "': key times go backwards");
        }
        out.times.push_back(time);
        out.values.push_back(values.Element(i));
        animation.length = std::max(animation.length, time);
      }
      animation.channels.push_back(std::move(out));
    }
    model.animations_.push_back(std::move(animation));
  }
}

std::shared_ptr<const Model> GltfReader::Read(const tinygltf::Model& gltf) {
  auto model = std::make_shared<Model>();
  std::vector<int> order;
  ReadNodes(gltf, *model, order);
  std::vector<int> newIndex(gltf.nodes.size(), -1);
  for (std::size_t i = 0; i < order.size(); ++i) {
    newIndex[static_cast<std::size_t>(order[i])] = static_cast<int>(i);
  }
  auto posable = std::make_shared<MeshData>();
  ReadMeshes(gltf, order, *posable);
  if (posable->indices.empty()) {
    throw BadModel("no triangles");
  }
  posable->ComputeBounds();
  ReadAnimations(gltf, newIndex, *model);

  auto rest = std::make_shared<MeshData>();
  rest->indices = posable->indices;
  const std::vector<glm::mat4> pose = model->Pose(std::nullopt, 0.0f);
  rest->vertices.reserve(posable->vertices.size());
  for (Vertex vertex : posable->vertices) {
    const glm::mat4& matrix = pose[static_cast<std::size_t>(vertex.node)];
    vertex.position = glm::vec3(matrix * glm::vec4(vertex.position, 1.0f));
    vertex.normal = glm::normalize(glm::mat3(glm::transpose(glm::inverse(matrix))) * vertex.normal);
    vertex.node = 0.0f;
    rest->vertices.push_back(vertex);
  }
  rest->ComputeBounds();
  // The game's models are metres across (a tree 10 m tall is the largest); a part placed or
  // scaled kilometres away would draw nothing where the model stands.
  const float reach = glm::max(glm::length(rest->boundsMin), glm::length(rest->boundsMax));
  if (!std::isfinite(reach) || reach > kMostModelReach) {
    throw BadModel("the rest pose reaches more than " +
                   std::to_string(static_cast<int>(kMostModelReach)) +
                   " m from the model's origin (models are in metres)");
  }
  model->posable_ = std::move(posable);
  model->rest_ = std::move(rest);
  model->farRest_ = SimplifiedMesh(*model->rest_, kFarRestShare);
  return model;
}

namespace {

// The game's models are .glb files with their buffers inside: no file a model names is read,
// so a model can reach neither outside the data folder nor a pipe that never ends.
bool NoFileExists(const std::string& /*path*/, void* /*user*/) { return false; }
std::string SamePath(const std::string& path, void* /*user*/) { return path; }
bool ReadNoFile(std::vector<unsigned char>* /*out*/, std::string* error,
                const std::string& /*path*/, void* /*user*/) {
  *error = "models read no other files";
  return false;
}
bool WriteNoFile(std::string* error, const std::string& /*path*/,
                 const std::vector<unsigned char>& /*contents*/, void* /*user*/) {
  *error = "models write no files";
  return false;
}

// The game draws no textures, so images are left undecoded: a small file may hold a PNG
// that takes gigabytes once decoded.
bool KeepImageUndecoded(tinygltf::Image* /*image*/, int /*index*/, std::string* /*error*/,
                        std::string* /*warning*/, int /*width*/, int /*height*/,
                        const unsigned char* /*bytes*/, int /*size*/, void* /*user*/) {
  return true;
}

// The JSON of a file's bytes: all of a text file, the first chunk of a binary one (or
// nothing when the header is damaged, which tinygltf reports itself).
std::string_view JsonOf(const std::string& bytes, bool binary) {
  if (!binary) {
    return bytes;
  }
  constexpr std::size_t kHeader = 12;
  constexpr std::size_t kChunkHeader = 8;
  if (bytes.size() < kHeader + kChunkHeader) {
    return {};
  }
  std::uint32_t length = 0;
  std::memcpy(&length, bytes.data() + kHeader, sizeof length);
  return std::string_view(bytes).substr(kHeader + kChunkHeader, length);
}

// tinygltf's messages, each ending in a line break, as one line.
std::string OneLineOf(const std::string& messages) {
  std::string line;
  std::size_t start = 0;
  while (start < messages.size()) {
    std::size_t end = messages.find('\n', start);
    if (end == std::string::npos) {
      end = messages.size();
    }
    if (end > start) {
      line += (line.empty() ? "" : "; ") + messages.substr(start, end - start);
    }
    start = end + 1;
  }
  return OneLine(Excerpt(line));
}

}  // namespace

Result<std::shared_ptr<const Model>> Model::Parse(const std::string& bytes,
                                                  const std::string& name) {
  const bool binary = bytes.size() >= 4 && bytes.compare(0, 4, "glTF") == 0;
  // tinygltf walks the JSON recursively: deep nesting would overflow the stack.
  if (!JsonDepthWithin(JsonOf(bytes, binary))) {
    return Failure{name + ": not a readable glTF file: nested more than " +
                   std::to_string(kMostJsonDepth) + " deep"};
  }
  tinygltf::TinyGLTF loader;
  loader.SetFsCallbacks({NoFileExists, SamePath, ReadNoFile, WriteNoFile, nullptr});
  loader.SetImageLoader(KeepImageUndecoded, nullptr);
  tinygltf::Model gltf;
  std::string error;
  std::string warning;
  const bool loaded =
      binary ? loader.LoadBinaryFromMemory(&gltf, &error, &warning,
                                           reinterpret_cast<const unsigned char*>(bytes.data()),
                                           static_cast<unsigned>(bytes.size()))
             : loader.LoadASCIIFromString(&gltf, &error, &warning, bytes.data(),
                                          static_cast<unsigned>(bytes.size()), "");
  if (!loaded) {
    return Failure{name +
                   ": not a readable glTF file: " + OneLineOf(error.empty() ? warning : error)};
  }
  try {
    return GltfReader::Read(gltf);
  } catch (const BadModel& bad) {
    return Failure{name + ": " + bad.what()};
  }
}

}  // namespace engine
