// Turns a glTF 2.0 file read by tinygltf into a Model. Every index and byte range in the file
// is checked before use: model files are data an artist may replace.

#include <cstring>
#include <functional>
#include <stdexcept>

#include <glm/gtc/type_ptr.hpp>
#define GLM_ENABLE_EXPERIMENTAL
#include <tiny_gltf.h>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshSimplify.h"
#include "engine/render/Model.h"

namespace engine {
namespace {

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
    const std::size_t start = view.byteOffset + accessor.byteOffset;
    const std::size_t element =
        static_cast<std::size_t>(componentSize_) * static_cast<std::size_t>(components);
    const std::size_t end = count_ == 0 ? start : start + stride_ * (count_ - 1) + element;
    if (end > view.byteOffset + view.byteLength || end > buffer.size()) {
      throw BadModel(std::string(what) + ": reads past the end of its buffer");
    }
    data_ = buffer.data() + start;
  }

  std::size_t Count() const { return count_; }

  float Component(std::size_t element, int component) const {
    const unsigned char* at =
        data_ + element * stride_ + static_cast<std::size_t>(component * componentSize_);
    switch (componentType_) {
      case TINYGLTF_COMPONENT_TYPE_FLOAT: {
        float value;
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
  if (model.nodes_.size() > static_cast<std::size_t>(kMaxPoseNodes)) {
    throw BadModel("more than " + std::to_string(kMaxPoseNodes) + " nodes");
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
        const int components = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(
            gltf.accessors.at(static_cast<std::size_t>(colourIndex)).type));
        colours.emplace(gltf, colourIndex, components == 4 ? 4 : 3, "COLOR_0");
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
  model->posable_ = std::move(posable);
  model->rest_ = std::move(rest);
  model->farRest_ = SimplifiedMesh(*model->rest_, kFarRestShare);
  return model;
}

Result<std::shared_ptr<const Model>> Model::Parse(const std::string& bytes,
                                                  const std::string& name) {
  tinygltf::TinyGLTF loader;
  tinygltf::Model gltf;
  std::string error;
  std::string warning;
  const bool binary = bytes.size() >= 4 && bytes.compare(0, 4, "glTF") == 0;
  const bool loaded =
      binary ? loader.LoadBinaryFromMemory(&gltf, &error, &warning,
                                           reinterpret_cast<const unsigned char*>(bytes.data()),
                                           static_cast<unsigned>(bytes.size()))
             : loader.LoadASCIIFromString(&gltf, &error, &warning, bytes.data(),
                                          static_cast<unsigned>(bytes.size()), "");
  if (!loaded) {
    return Failure{name + ": not a readable glTF file: " + (error.empty() ? warning : error)};
  }
  try {
    return GltfReader::Read(gltf);
  } catch (const BadModel& bad) {
    return Failure{name + ": " + bad.what()};
  }
}

}  // namespace engine
