// The renderer's data that needs no GL: meshes, glTF models and their poses, PNG files, text.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <sstream>

#include <tiny_gltf.h>
#include <glm/gtc/matrix_transform.hpp>

#include "ScratchFolder.h"
#include "engine/render/Font.h"
#include "engine/render/MeshData.h"
#include "engine/render/Model.h"
#include "engine/render/Png.h"

namespace engine::test {
namespace {

TEST(MeshData, BuiltShapesFaceOutwardsCounterClockwise) {
  const struct {
    const char* what;
    MeshData mesh;
  } cases[] = {{"box", MakeBox({2, 1, 3}, glm::vec3(1))},
               {"sphere", MakeSphere(1.5f, 6, 8, glm::vec3(1))}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_GT(c.mesh.TriangleCount(), 0u);
    for (std::size_t t = 0; t < c.mesh.indices.size(); t += 3) {
      const glm::vec3 a = c.mesh.vertices[c.mesh.indices[t]].position;
      const glm::vec3 b = c.mesh.vertices[c.mesh.indices[t + 1]].position;
      const glm::vec3 d = c.mesh.vertices[c.mesh.indices[t + 2]].position;
      // The cross product points to the side from which a, b, d run counter-clockwise. Both shapes
      // are convex and centred on the origin, so a triangle's midpoint, read as a direction,
      // points outwards, and a positive dot product means the two agree.
      const glm::vec3 facing = glm::cross(b - a, d - a);
      // A triangle without area has no facing to test: its cross product is close to zero.
      if (glm::length(facing) < 1e-6f) {
        continue;  // a pole's sliver
      }
      EXPECT_GT(glm::dot(facing, (a + b + d) / 3.0f), 0.0f) << "triangle " << t / 3;
    }
  }
}

// A two-part model: a root "Toy" and under it an "Arm" 1 m up holding one triangle, with a
// "wave" animation that turns the arm a quarter round about Z over 2 s. `damage` may change it
// before it is written; `binary` picks .glb, else .gltf text with its buffer embedded.
using Damage = std::function<void(tinygltf::Model&)>;
std::string ToyModel(const Damage& damage = {}, bool binary = true) {
  tinygltf::Model model;
  std::vector<float> floats = {0, 0, 0, 1, 0, 0, 0,          1,         0,  // positions
                               0, 0, 1, 0, 0, 1, 0,          0,         1,  // normals
                               0, 2,                                        // key times
                               0, 0, 0, 1, 0, 0, 0.7071068f, 0.7071068f};   // rotations xyzw
  std::vector<std::uint16_t> indices = {0, 1, 2, 0};
  tinygltf::Buffer buffer;
  buffer.data.resize(floats.size() * 4 + indices.size() * 2);
  std::memcpy(buffer.data.data(), floats.data(), floats.size() * 4);
  std::memcpy(buffer.data.data() + floats.size() * 4, indices.data(), indices.size() * 2);
  model.buffers.push_back(buffer);
  const auto view = [&](std::size_t offset, std::size_t length) {
    tinygltf::BufferView v;
    v.buffer = 0;
    v.byteOffset = offset;
    v.byteLength = length;
    model.bufferViews.push_back(v);
    return static_cast<int>(model.bufferViews.size() - 1);
  };
  const auto accessor = [&](int bufferView, int componentType, std::size_t count, int type) {
    tinygltf::Accessor a;
    a.bufferView = bufferView;
    a.componentType = componentType;
    a.count = count;
    a.type = type;
    model.accessors.push_back(a);
    return static_cast<int>(model.accessors.size() - 1);
  };
  const int positions = accessor(view(0, 36), TINYGLTF_COMPONENT_TYPE_FLOAT, 3, TINYGLTF_TYPE_VEC3);
  const int normals = accessor(view(36, 36), TINYGLTF_COMPONENT_TYPE_FLOAT, 3, TINYGLTF_TYPE_VEC3);
  const int times = accessor(view(72, 8), TINYGLTF_COMPONENT_TYPE_FLOAT, 2, TINYGLTF_TYPE_SCALAR);
  const int turns = accessor(view(80, 32), TINYGLTF_COMPONENT_TYPE_FLOAT, 2, TINYGLTF_TYPE_VEC4);
  const int triangle =
      accessor(view(112, 6), TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, 3, TINYGLTF_TYPE_SCALAR);
  tinygltf::Material material;
  material.pbrMetallicRoughness.baseColorFactor = {0.5, 0.25, 1.0, 1.0};
  model.materials.push_back(material);
  tinygltf::Primitive primitive;
  primitive.attributes = {{"POSITION", positions}, {"NORMAL", normals}};
  primitive.indices = triangle;
  primitive.material = 0;
  primitive.mode = TINYGLTF_MODE_TRIANGLES;
  tinygltf::Mesh mesh;
  mesh.primitives.push_back(primitive);
  model.meshes.push_back(mesh);
  // The arm comes first in the file: the reader must still put its parent before it.
  tinygltf::Node arm;
  arm.name = "Arm";
  arm.mesh = 0;
  arm.translation = {0, 1, 0};
  tinygltf::Node toy;
  toy.name = "Toy";
  toy.children = {0};
  model.nodes = {arm, toy};
  tinygltf::Scene scene;
  scene.nodes = {1};
  model.scenes.push_back(scene);
  model.defaultScene = 0;
  tinygltf::Animation wave;
  wave.name = "wave";
  tinygltf::AnimationSampler sampler;
  sampler.input = times;
  sampler.output = turns;
  sampler.interpolation = "LINEAR";
  wave.samplers.push_back(sampler);
  tinygltf::AnimationChannel channel;
  channel.sampler = 0;
  channel.target_node = 0;
  channel.target_path = "rotation";
  wave.channels.push_back(channel);
  model.animations.push_back(wave);
  model.asset.version = "2.0";
  if (damage) {
    damage(model);
  }
  std::ostringstream out;
  tinygltf::TinyGLTF writer;
  writer.WriteGltfSceneToStream(&model, out, false, binary);
  return out.str();
}

// The toy (damaged by `damage`) as .gltf text with `from` replaced by `to` (once).
std::string EditedToyText(const std::string& from, const std::string& to,
                          const Damage& damage = {}) {
  std::string text = ToyModel(damage, false);
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Writes `value` over the float at `index` of the toy's buffer (positions, normals, key
// times, rotations, in that order).
Damage SetFloat(std::size_t index, float value) {
  return [=](tinygltf::Model& model) {
    std::memcpy(model.buffers[0].data.data() + index * 4, &value, sizeof value);
  };
}

// The fourth component of 1 makes the matrix's translation count.
glm::vec3 Moved(const glm::mat4& matrix, glm::vec3 point) {
  return glm::vec3(matrix * glm::vec4(point, 1.0f));
}

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(Model, ReadsNodesParentsFirstWithTheMeshOfEachNodeAndItsColour) {
  Result<std::shared_ptr<const Model>> read = Model::Parse(ToyModel(), "Toy.glb");
  ASSERT_TRUE(read) << read.Error();
  // The first star opens the Result and the second the shared pointer. The model is a reference
  // into read, which must stay alive as long as it is used.
  const Model& model = **read;
  ASSERT_EQ(model.Nodes().size(), 2u);
  EXPECT_EQ(model.Nodes()[0].name, "Toy");
  EXPECT_EQ(model.Nodes()[1].parent, 0);
  EXPECT_EQ(model.FindNode("Arm"), 1);
  EXPECT_EQ(model.FindNode("Leg"), std::nullopt);
  const MeshData& posable = *model.PosableMesh();
  ASSERT_EQ(posable.vertices.size(), 3u);
  // The arm is node 1 once its parent has been put first; the vertex stores that number as a
  // float.
  EXPECT_EQ(posable.vertices[0].node, 1.0f) << "vertices name the node that moves them";
  ExpectNear(posable.vertices[1].colour, {0.5f, 0.25f, 1.0f});
  ExpectNear(model.RestMesh()->vertices[1].position, {1, 1, 0});  // the rest mesh is placed
}

TEST(Model, PosesBlendBetweenKeysAndHoldOutsideThem) {
  Result<std::shared_ptr<const Model>> read = Model::Parse(ToyModel(), "Toy.glb");
  ASSERT_TRUE(read) << read.Error();
  const Model& model = **read;
  const std::optional<int> wave = model.FindAnimation("wave");
  ASSERT_TRUE(wave);
  EXPECT_FLOAT_EQ(model.Animations()[static_cast<std::size_t>(*wave)].length, 2.0f);
  const glm::vec3 tip{1, 0, 0};  // the arm's second corner, in the arm's space
  // The arm turns about its own origin, 1 m up. At 1 s it has turned 45 degrees, so the tip (1, 0,
  // 0) goes to (0.7071, 0.7071, 0) and, raised by 1, to (0.7071, 1.7071, 0). At 90 degrees it
  // points straight up, to (0, 2, 0).
  const struct {
    std::optional<int> animation;
    float seconds;
    glm::vec3 expected;
  } cases[] = {
      {std::nullopt, 1.0f, {1, 1, 0}},            // rest pose
      {wave, 0.0f, {1, 1, 0}},                    // first key
      {wave, 1.0f, {0.7071068f, 1.7071068f, 0}},  // halfway: an eighth of a turn
      {wave, 2.0f, {0, 2, 0}},                    // last key
      {wave, 5.0f, {0, 2, 0}},                    // held past the end
  };
  for (const auto& c : cases) {
    const std::vector<glm::mat4> pose = model.Pose(c.animation, c.seconds);
    ASSERT_EQ(pose.size(), 2u);
    SCOPED_TRACE(c.seconds);
    // The arm's matrix must already include its parent's, as it takes the tip straight to model
    // space.
    ExpectNear(Moved(pose[1], tip), c.expected);
  }
}

TEST(Model, BadFilesFailWithOneLineNamingTheFile) {
  constexpr std::size_t kHuge = std::numeric_limits<std::size_t>::max();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::string deepExtras = std::string(30000, '[') + std::string(30000, ']');
  const struct {
    const char* what;
    std::string bytes;
    const char* says;
  } cases[] = {
      {"not glTF", "hello", "Toy.glb: not a readable glTF file"},
      {"index past the vertices", ToyModel([](tinygltf::Model& m) {
         m.buffers[0].data[116] = 7;  // the third index
       }),
       "Toy.glb: an index points past"},
      {"count whose end wraps",
       ToyModel([](tinygltf::Model& m) { m.accessors[0].count = kHuge / 12 + 2; }),
       "Toy.glb: POSITION: reads past the end of its buffer"},
      // tinygltf writes offsets as signed numbers: the offsets of 2^64 - 4 are written as text.
      {"accessor offset before the buffer",
       EditedToyText("12345", "18446744073709551612",
                     [](tinygltf::Model& m) { m.accessors[1].byteOffset = 12345; }),
       "Toy.glb: NORMAL: reads past the end of its buffer"},
      {"view offset before the buffer",
       EditedToyText("12345", "18446744073709551612",
                     [](tinygltf::Model& m) { m.bufferViews[1].byteOffset = 12345; }),
       "Toy.glb: "},
      {"colours from a missing accessor",
       ToyModel([](tinygltf::Model& m) { m.meshes[0].primitives[0].attributes["COLOR_0"] = 99; }),
       "Toy.glb: COLOR_0: accessor 99 is missing"},
      {"a chain of 30000 nodes", ToyModel([](tinygltf::Model& m) {
         for (int i = 0; i < 30000; ++i) {
           tinygltf::Node link;
           link.name = "Link";
           link.children = {static_cast<int>(m.nodes.size()) + 1};
           m.nodes.push_back(link);
         }
         m.nodes.back().children.clear();
         m.nodes[1].children.push_back(2);
       }),
       "Toy.glb: more than 48 nodes"},
      {"extras nested 30000 deep",
       EditedToyText("\"asset\":{", "\"asset\":{\"extras\":" + deepExtras + ","),
       "Toy.glb: not a readable glTF file: nested more than 64 deep"},
      {"a buffer read from outside",
       EditedToyText("data:application/octet-stream;base64,", "../../../../../../etc/passwd#"),
       "Toy.glb: not a readable glTF file: "},
      {"a buffer read from the system",
       EditedToyText("data:application/octet-stream;base64,", "/etc/passwd#"),
       "Toy.glb: not a readable glTF file: "},
      {"a NaN vertex", ToyModel(SetFloat(3, nan)),
       "Toy.glb: a vertex holds a number that is not finite"},
      {"a NaN key time", ToyModel(SetFloat(19, nan)),
       "Toy.glb: animation 'wave': a key holds a number that is not finite"},
      {"a NaN rotation key", ToyModel(SetFloat(27, nan)),
       "Toy.glb: animation 'wave': a key holds a number that is not finite"},
      {"an infinite node scale", ToyModel([](tinygltf::Model& m) {
         m.nodes[0].scale = {1.0, 1e300, 1.0};
       }),
       "Toy.glb: node 'Arm' is placed by a number that is not finite"},
      {"a root scaled 1000 times", ToyModel([](tinygltf::Model& m) {
         m.nodes[1].scale = {1000.0, 1000.0, 1000.0};
       }),
       "Toy.glb: the rest pose reaches more than 50 m from the model's origin"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Result<std::shared_ptr<const Model>> read = Model::Parse(c.bytes, "Toy.glb");
    ASSERT_FALSE(read);
    EXPECT_EQ(read.Error().rfind(c.says, 0), 0u) << read.Error();
    EXPECT_EQ(read.Error().find('\n'), std::string::npos) << read.Error();
    EXPECT_EQ(read.Error().find("root:"), std::string::npos) << "no outside file is read";
  }
}

TEST(Model, ImagesTheGameDoesNotDrawAreNotDecoded) {
  // The image's bytes are no image format at all: decoding them would fail the load (and a
  // real one may take gigabytes decoded).
  const std::string model = EditedToyText(
      "\"asset\":", R"("images":[{"uri":"data:image/png;base64,q6urq6urq6s="}],"asset":)");
  const Result<std::shared_ptr<const Model>> read = Model::Parse(model, "Toy.gltf");
  EXPECT_TRUE(read) << read.Error();
}

TEST(Png, WhatIsWrittenReadsBackAndOtherFilesAreRefused) {
  ScratchFolder folder;
  Picture picture;
  picture.width = 3;
  picture.height = 2;
  // Red rises and blue falls from pixel to pixel, so swapped rows, columns or channels would not
  // read back equal.
  for (int i = 0; i < 6; ++i) {
    picture.rgba.insert(picture.rgba.end(), {static_cast<std::uint8_t>(i * 40), 7,
                                             static_cast<std::uint8_t>(255 - i), 255});
  }
  const auto path = folder.Path() / "shot.png";
  ASSERT_TRUE(WritePng(path, picture));
  const Result<Picture> read = ReadPng(path);
  ASSERT_TRUE(read) << read.Error();
  EXPECT_EQ(read->width, 3);
  EXPECT_EQ(read->rgba, picture.rgba);
  // The pixel is number 1 * 3 + 2 = 5: red 5 * 40 = 200 (C8), green 7 (07), blue 255 - 5 = 250
  // (FA) and alpha 255 (FF), packed with red in the highest byte.
  EXPECT_EQ(read->At(2, 1), 0xC807FAFFu) << "column 2 of the second row from the top";

  EXPECT_FALSE(DecodePng("GIF89a....", "lock.png"));
  EXPECT_EQ(DecodePng("GIF89a....", "lock.png").Error(), "lock.png: not a PNG file");
  // The parent folders do not exist, and writing must fail rather than make them.
  EXPECT_FALSE(WritePng(folder.Path() / "no" / "such" / "dir.png", picture));
}

TEST(DecodeUtf8, ReadsEveryLengthAndReplacesBrokenBytes) {
  // Two-byte example: C3 A9 carries the bits 3 and 29 (hex), and 3 * 40 + 29 = E9. A stray FF
  // costs one replacement and the z after it survives. A sequence cut off at the end gives one
  // replacement for each of its two bytes.
  const struct {
    std::string text;
    std::u32string expected;
  } cases[] = {
      {"Lion 3/3", U"Lion 3/3"},       {"caf\xc3\xa9", U"caf\u00e9"},
      {"\xe2\x82\xac 5", U"\u20ac 5"}, {"\xf0\x9f\xa6\x8c", U"\U0001F98C"},
      {"a\xffz", U"a\uFFFDz"},         {"cut \xe2\x82", U"cut \uFFFD\uFFFD"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DecodeUtf8(c.text), c.expected) << c.text;
  }
}

}  // namespace
}  // namespace engine::test
