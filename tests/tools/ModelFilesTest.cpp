// Every committed model, read the way the renderer reads it (tinygltf), is well-formed glTF:
// lit triangles with base colours, solids facing outward, sound animation data.

#include <gtest/gtest.h>
#include <tiny_gltf.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "tests/tools/DataFiles.h"

namespace {

using tools::test::FilesIn;

// Loads the models folder once through tinygltf and runs structural checks over the shared result.
// All keeps the loaded list for the whole test program, and each test but the file-name check
// walks it. Floats and Indices follow an accessor to its buffer view and buffer and copy the
// numbers out, so the tests can work on plain vectors of positions, normals, key times and
// triangle corners. A file that fails to load stays in the list with its messages, so that the
// loading test can name it.
struct Loaded {
  std::string name;
  tinygltf::Model gltf;
  bool ok = false;
  std::string error;
  std::string warning;
};

// Takes the files in the sorted order of FilesIn and records a failed load instead of stopping, so
// one bad file does not hide the others.
std::vector<Loaded> LoadAll() {
  std::vector<Loaded> all;
  for (const auto& path : FilesIn("models", ".glb")) {
    tinygltf::TinyGLTF loader;
    Loaded loaded{path.filename().string(), {}, false, {}, {}};
    loaded.ok =
        loader.LoadBinaryFromFile(&loaded.gltf, &loaded.error, &loaded.warning, path.string());
    all.push_back(std::move(loaded));
  }
  return all;
}

// The static is filled on the first call and reused afterwards, so the files are parsed once
// however many tests run. Callers share it and get it const.
const std::vector<Loaded>& All() {
  static const std::vector<Loaded> all = LoadAll();
  return all;
}

// Float elements of an accessor, `width` components each (the test's files use plain floats).
std::vector<float> Floats(const tinygltf::Model& gltf, int index, int width) {
  // at() throws on an index out of range, which fails the test instead of reading stray memory.
  const tinygltf::Accessor& accessor = gltf.accessors.at(static_cast<std::size_t>(index));
  EXPECT_EQ(accessor.componentType, TINYGLTF_COMPONENT_TYPE_FLOAT);
  const tinygltf::BufferView& view =
      gltf.bufferViews.at(static_cast<std::size_t>(accessor.bufferView));
  const auto& data = gltf.buffers.at(static_cast<std::size_t>(view.buffer)).data;
  // A byteStride of 0 means tightly packed elements: width 3 gives 12 bytes. An interleaved view
  // states its own, such as 24 for a position followed by a normal.
  const std::size_t stride =
      view.byteStride ? view.byteStride : sizeof(float) * static_cast<std::size_t>(width);
  std::vector<float> out(accessor.count * static_cast<std::size_t>(width));
  for (std::size_t i = 0; i < accessor.count; ++i) {
    // The view's offset and the accessor's offset add up: with 100, 12 and a stride of 24, element
    // 2 starts at byte 160. memcpy avoids any demand on the alignment of the data.
    std::memcpy(&out[i * static_cast<std::size_t>(width)],
                data.data() + view.byteOffset + accessor.byteOffset + i * stride,
                sizeof(float) * static_cast<std::size_t>(width));
  }
  return out;
}

// Reads indices of any component size into 32 bits, so callers need not care which one a file
// uses. Elements are taken as tightly packed.
std::vector<std::uint32_t> Indices(const tinygltf::Model& gltf, int index) {
  const tinygltf::Accessor& accessor = gltf.accessors.at(static_cast<std::size_t>(index));
  const tinygltf::BufferView& view =
      gltf.bufferViews.at(static_cast<std::size_t>(accessor.bufferView));
  const auto& data = gltf.buffers.at(static_cast<std::size_t>(view.buffer)).data;
  const std::size_t size = static_cast<std::size_t>(
      tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(accessor.componentType)));
  std::vector<std::uint32_t> out(accessor.count, 0);
  for (std::size_t i = 0; i < accessor.count; ++i) {
    // Copies 1, 2 or 4 bytes into the low end of a zeroed value. The bytes 02 01 become 0x0102 =
    // 258, which relies on a little-endian machine and on the zero fill above.
    std::memcpy(&out[i], data.data() + view.byteOffset + accessor.byteOffset + i * size, size);
  }
  return out;
}

TEST(ModelFiles, TheGameFindsEveryModelItNeeds) {
  for (const char* name :
       {"Bear",     "Cow",     "Elephant",  "Boar",        "Lion",     "Rhino",     "Stag",
        "Wolf",     "Ak47",    "Pistol",    "M416",        "Mp5",      "Sniper",    "Grenade",
        "TreePine", "TreeOak", "TreeBirch", "RockBoulder", "RockSlab", "RockJagged"}) {
    EXPECT_TRUE(std::filesystem::exists(tools::test::ModelFile(name))) << name;
  }
}

TEST(ModelFiles, TinygltfLoadsEveryFileWithoutComplaint) {
  // Without this an empty folder would pass, since the loops over All would have nothing to check.
  ASSERT_FALSE(All().empty());
  for (const Loaded& model : All()) {
    EXPECT_TRUE(model.ok) << model.name;
    EXPECT_EQ(model.error, "") << model.name;
    EXPECT_EQ(model.warning, "") << model.name;
  }
}

TEST(ModelFiles, EachHoldsOneSceneWithOneRootNamedAfterTheFile) {
  for (const Loaded& model : All()) {
    const tinygltf::Model& gltf = model.gltf;
    EXPECT_EQ(gltf.asset.version, "2.0") << model.name;
    // These two must stop the test, as the next lines index the first scene and its first node.
    ASSERT_EQ(gltf.scenes.size(), 1u) << model.name;
    ASSERT_EQ(gltf.scenes[0].nodes.size(), 1u) << model.name;
    const std::string root = gltf.nodes.at(static_cast<std::size_t>(gltf.scenes[0].nodes[0])).name;
    EXPECT_EQ(root + ".glb", model.name);
  }
}

TEST(ModelFiles, MeshesAreTrianglesWithUnitNormalsBoundsAndBaseColours) {
  for (const Loaded& model : All()) {
    const tinygltf::Model& gltf = model.gltf;
    for (const tinygltf::Mesh& mesh : gltf.meshes) {
      const std::string where = model.name + "/" + mesh.name;
      for (const tinygltf::Primitive& primitive : mesh.primitives) {
        EXPECT_EQ(primitive.mode, TINYGLTF_MODE_TRIANGLES) << where;
        // Stops before the at() calls below, which would throw on a missing attribute.
        ASSERT_TRUE(primitive.attributes.count("POSITION") && primitive.attributes.count("NORMAL"))
            << where;
        const int position = primitive.attributes.at("POSITION");
        const std::vector<float> p = Floats(gltf, position, 3);
        const std::vector<float> n = Floats(gltf, primitive.attributes.at("NORMAL"), 3);
        ASSERT_EQ(p.size(), n.size()) << where;
        for (std::size_t i = 0; i < n.size(); i += 3) {
          // ASSERT rather than EXPECT, so a bad mesh reports its first wrong normal and not
          // thousands.
          ASSERT_NEAR(glm::length(glm::vec3(n[i], n[i + 1], n[i + 2])), 1.0f, 1e-3f) << where;
        }
        // glTF requires min and max on POSITION accessors; they are compared with the extremes of
        // the actual data, since a loader may take them as the bounds without looking at the
        // vertices.
        const tinygltf::Accessor& accessor = gltf.accessors[static_cast<std::size_t>(position)];
        ASSERT_EQ(accessor.minValues.size(), 3u) << where;
        ASSERT_EQ(accessor.maxValues.size(), 3u) << where;
        for (std::size_t c = 0; c < 3; ++c) {
          float low = p[c];
          float high = p[c];
          // Steps through one component of the packed triples: c = 1 visits p[1], p[4], p[7] and
          // so on.
          for (std::size_t i = c; i < p.size(); i += 3) {
            low = std::min(low, p[i]);
            high = std::max(high, p[i]);
          }
          EXPECT_FLOAT_EQ(static_cast<float>(accessor.minValues[c]), low) << where;
          EXPECT_FLOAT_EQ(static_cast<float>(accessor.maxValues[c]), high) << where;
        }
        // tinygltf leaves -1 here for a primitive without indices.
        ASSERT_GE(primitive.indices, 0) << where;
        const std::vector<std::uint32_t> indices = Indices(gltf, primitive.indices);
        EXPECT_EQ(indices.size() % 3, 0u) << where;
        for (std::uint32_t index : indices) {
          // p holds three floats per vertex: 24 floats are 8 vertices, so indices run from 0 to 7.
          ASSERT_LT(index, p.size() / 3) << where;
        }
        ASSERT_GE(primitive.material, 0) << where;
        const auto& color = gltf.materials.at(static_cast<std::size_t>(primitive.material))
                                .pbrMetallicRoughness.baseColorFactor;
        ASSERT_EQ(color.size(), 4u) << where;
        for (double c : color) {
          EXPECT_TRUE(c >= 0.0 && c <= 1.0) << where;
        }
      }
    }
  }
}

// A closed mesh wound counter-clockwise seen from outside encloses a positive volume; an
// inside-out one (which back-face culling would hide) a negative one.
TEST(ModelFiles, SolidsFaceOutward) {
  for (const Loaded& model : All()) {
    const tinygltf::Model& gltf = model.gltf;
    for (const tinygltf::Mesh& mesh : gltf.meshes) {
      for (const tinygltf::Primitive& primitive : mesh.primitives) {
        const std::vector<float> p = Floats(gltf, primitive.attributes.at("POSITION"), 3);
        const std::vector<std::uint32_t> indices = Indices(gltf, primitive.indices);
        // Summed for each primitive on its own, so each one must be a closed solid by itself.
        double volume = 0.0;
        for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
          auto corner = [&](std::size_t k) {
            const std::size_t v = indices[t + k] * 3;
            return glm::dvec3(p[v], p[v + 1], p[v + 2]);
          };
          // Signed volume of the tetrahedron from the origin to the triangle. The corners (1,0,0),
          // (0,1,0), (0,0,1) give 1/6, and swapping two of them gives -1/6. Over a closed mesh the
          // parts outside the solid cancel, so the origin may lie anywhere.
          volume += glm::dot(corner(0), glm::cross(corner(1), corner(2))) / 6.0;
        }
        EXPECT_GT(volume, 0.0) << model.name << "/" << mesh.name;
      }
    }
  }
}

TEST(ModelFiles, AnimationKeysRunForwardFromZeroWithUnitRotations) {
  for (const Loaded& model : All()) {
    const tinygltf::Model& gltf = model.gltf;
    for (const tinygltf::Animation& animation : gltf.animations) {
      const std::string where = model.name + "/" + animation.name;
      EXPECT_FALSE(animation.channels.empty()) << where;
      for (const tinygltf::AnimationChannel& channel : animation.channels) {
        const tinygltf::AnimationSampler& sampler =
            animation.samplers.at(static_cast<std::size_t>(channel.sampler));
        // Linear sampling stores one value per key, which the size check below counts on.
        EXPECT_EQ(sampler.interpolation, "LINEAR") << where;
        const std::vector<float> times = Floats(gltf, sampler.input, 1);
        ASSERT_GE(times.size(), 2u) << where;
        EXPECT_EQ(times.front(), 0.0f) << where;
        for (std::size_t k = 1; k < times.size(); ++k) {
          // Strictly increasing, as two equal times would make an interval of zero length to
          // interpolate over.
          EXPECT_GT(times[k], times[k - 1]) << where;
        }
        const bool rotation = channel.target_path == "rotation";
        EXPECT_TRUE(rotation || channel.target_path == "translation") << where;
        // A rotation is a quaternion of four floats, a translation three: 5 keys need 20 or 15
        // values.
        const std::vector<float> values = Floats(gltf, sampler.output, rotation ? 4 : 3);
        EXPECT_EQ(values.size(), times.size() * (rotation ? 4u : 3u)) << where;
        // The rotation flag in the condition skips the whole loop for translations, whose length
        // is free.
        for (std::size_t k = 0; rotation && k < values.size(); k += 4) {
          const float length =
              std::sqrt(values[k] * values[k] + values[k + 1] * values[k + 1] +
                        values[k + 2] * values[k + 2] + values[k + 3] * values[k + 3]);
          ASSERT_NEAR(length, 1.0f, 1e-5f) << where;
        }
      }
    }
  }
}

}  // namespace
