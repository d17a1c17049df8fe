/*
 * Turns a Model into a binary glTF file: a header, a JSON chunk and one chunk of raw data. A
 * Writer carries both halves through the call; the node and animation writers append numbers to
 * its binary part and describe them in its JSON through indices. Since those indices are positions
 * in arrays, the order in which things are appended matters, and Finish comes last because it
 * fixes the sizes. GlbGenerator goes the other way and reads just the maker tag from a file's
 * JSON.
 */
#include "tools/modelgen/Glb.h"

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <stdexcept>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

namespace modelgen {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::uint32_t kMagic = 0x46546C67;      // "glTF"
constexpr std::uint32_t kJsonChunk = 0x4E4F534A;  // "JSON"
constexpr std::uint32_t kBinChunk = 0x004E4942;   // "BIN\0"
// glTF identifies component types and buffer targets by their OpenGL constants.
constexpr int kFloat = 5126;
constexpr int kUnsignedShort = 5123;
constexpr int kArrayBuffer = 34962;
constexpr int kElementArrayBuffer = 34963;

// Node transforms are written to a millionth, so the JSON reads cleanly and does not carry the
// last bits of the maths library.
double Tidy(double value) {
  // For example, 0.12345678 becomes 0.123457.
  const double rounded = std::round(value * 1e6) / 1e6;
  // A tiny negative value such as -0.0000001 rounds to -0.0, which equals 0.0 but would be printed
  // with its sign; this returns plain zero.
  return rounded == 0.0 ? 0.0 : rounded;
}

class Writer {  // NOLINT(bugprone-exception-escape): only json's destructor, which does not throw
 public:
  // Open to the writers below, which add their own sections. The binary data is private and gains
  // content through View, so the recorded offsets stay in step with it.
  Json json;

  // A buffer view over `data`, 4-byte aligned; `target` 0 for animation data.
  int View(const void* data, std::size_t bytes, int target) {
    // Padding goes in before the offset is taken. Three 16-bit indices fill 6 bytes, for instance,
    // so the next view starts at 8, while the first view's byteLength stays 6.
    while (bin_.size() % 4 != 0) {
      bin_.push_back(0);
    }
    Json view{{"buffer", 0}, {"byteOffset", bin_.size()}, {"byteLength", bytes}};
    if (target != 0) {
      view["target"] = target;
    }
    const auto* begin = static_cast<const std::uint8_t*>(data);
    bin_.insert(bin_.end(), begin, begin + bytes);
    json["bufferViews"].push_back(view);
    return static_cast<int>(json["bufferViews"].size()) - 1;
  }

  // A float accessor of `width` components per element; `bounds` writes min and max.
  int Floats(const std::vector<float>& values, int width, int target, bool bounds) {
    // Widths other than 1, 3 and 4 have no entry, and the lookup with at() throws for them.
    static const std::map<int, const char*> kTypes{{1, "SCALAR"}, {3, "VEC3"}, {4, "VEC4"}};
    const std::size_t count = values.size() / static_cast<std::size_t>(width);
    Json accessor{{"bufferView", View(values.data(), values.size() * sizeof(float), target)},
                  {"componentType", kFloat},
                  {"count", count},
                  {"type", kTypes.at(width)}};
    // glTF requires bounds on vertex positions and on animation times, so those two callers ask
    // for them.
    if (bounds) {
      std::vector<float> low(static_cast<std::size_t>(width), std::numeric_limits<float>::max());
      std::vector<float> high(static_cast<std::size_t>(width),
                              std::numeric_limits<float>::lowest());
      for (std::size_t i = 0; i < values.size(); ++i) {
        // Values are interleaved, so the remainder gives the component: with width 3, value 7 is
        // component 1 (y) of element 2.
        const std::size_t c = i % static_cast<std::size_t>(width);
        low[c] = std::min(low[c], values[i]);
        high[c] = std::max(high[c], values[i]);
      }
      accessor["min"] = low;
      accessor["max"] = high;
    }
    return Add(std::move(accessor));
  }

  int Indices(const std::vector<std::uint16_t>& values) {
    return Add({{"bufferView",
                 View(values.data(), values.size() * sizeof(std::uint16_t), kElementArrayBuffer)},
                {"componentType", kUnsignedShort},
                {"count", values.size()},
                {"type", "SCALAR"}});
  }

  std::vector<std::uint8_t> Finish() {
    // Pads the binary data before its length is written, so that the buffer's byteLength and the
    // chunk length below are the same number.
    while (bin_.size() % 4 != 0) {
      bin_.push_back(0);
    }
    json["buffers"] = Json::array({Json{{"byteLength", bin_.size()}}});
    std::string text = json.dump();
    // Chunks must end on a 4-byte boundary. Spaces are used here because trailing blanks are still
    // valid JSON, which zero bytes are not.
    while (text.size() % 4 != 0) {
      text.push_back(' ');
    }
    std::vector<std::uint8_t> out;
    auto word = [&out](std::uint32_t value) {
      // Writes the lowest byte first whatever the machine's own byte order, as GLB requires:
      // 0x46546C67 goes out as 67 6C 54 46.
      for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
      }
    };
    word(kMagic);
    word(2);
    // Total length: 12 bytes of file header plus 8 bytes of header for each chunk and the padded
    // contents. With 100 bytes of JSON and 40 of data that is 168.
    word(static_cast<std::uint32_t>(12 + 8 + text.size() + 8 + bin_.size()));
    word(static_cast<std::uint32_t>(text.size()));
    word(kJsonChunk);
    out.insert(out.end(), text.begin(), text.end());
    word(static_cast<std::uint32_t>(bin_.size()));
    word(kBinChunk);
    out.insert(out.end(), bin_.begin(), bin_.end());
    return out;
  }

 private:
  int Add(Json accessor) {
    json["accessors"].push_back(std::move(accessor));
    return static_cast<int>(json["accessors"].size()) - 1;
  }

  std::vector<std::uint8_t> bin_;
};

// Flat-shaded corners become shared vertices where position and normal agree exactly.
Json WritePrimitive(Writer& writer, const Primitive& primitive, const std::string& where) {
  // Maps position and normal to the vertex number already given out. The normal is part of the
  // key, so a corner shared by faces at an angle stays split and the edge stays sharp.
  std::map<std::array<float, 6>, std::uint16_t> known;
  std::vector<float> positions;
  std::vector<float> normals;
  std::vector<std::uint16_t> indices;
  // Corners are taken three at a time, so their count must be a multiple of three. Their order
  // within a triangle decides which way the normal points.
  for (std::size_t t = 0; t < primitive.corners.size(); t += 3) {
    const glm::dvec3* c = &primitive.corners[t];
    const glm::dvec3 normal = glm::normalize(glm::cross(c[1] - c[0], c[2] - c[0]));
    for (int k = 0; k < 3; ++k) {
      // The key is made after narrowing to float, so corners that differ only in the last bits of
      // a double still merge.
      const std::array<float, 6> key{static_cast<float>(c[k].x),   static_cast<float>(c[k].y),
                                     static_cast<float>(c[k].z),   static_cast<float>(normal.x),
                                     static_cast<float>(normal.y), static_cast<float>(normal.z)};
      auto found = known.find(key);
      if (found == known.end()) {
        // Tested before adding: with 65535 vertices known, the new one gets index 65535, the
        // largest that fits; with 65536 known, it throws.
        if (known.size() > std::numeric_limits<std::uint16_t>::max()) {
          throw std::length_error(where + ": too many vertices for 16-bit indices");
        }
        found = known.emplace(key, static_cast<std::uint16_t>(known.size())).first;
        positions.insert(positions.end(), key.begin(), key.begin() + 3);
        normals.insert(normals.end(), key.begin() + 3, key.end());
      }
      indices.push_back(found->second);
    }
  }
  Json attributes{{"POSITION", writer.Floats(positions, 3, kArrayBuffer, true)},
                  {"NORMAL", writer.Floats(normals, 3, kArrayBuffer, false)}};
  // Mode 4 is a plain triangle list, matching the three indices stored per triangle.
  return {{"attributes", attributes},
          {"indices", writer.Indices(indices)},
          {"material", primitive.material},
          {"mode", 4}};
}

void WriteNodes(Writer& writer, const Model& model) {
  // Nodes are written in model order, one entry each, so an index into model.nodes is also the
  // index in the file. The child lists and animation channels rely on that.
  for (const Node& node : model.nodes) {
    Json out{{"name", node.name}};
    if (!node.primitives.empty()) {
      Json mesh{{"name", node.name}, {"primitives", Json::array()}};
      for (const Primitive& primitive : node.primitives) {
        mesh["primitives"].push_back(
            WritePrimitive(writer, primitive, model.name + "/" + node.name));
      }
      writer.json["meshes"].push_back(mesh);
      // Nodes without primitives get no mesh, so mesh numbers can fall behind node numbers and
      // must be taken from the mesh array.
      out["mesh"] = writer.json["meshes"].size() - 1;
    }
    if (!node.children.empty()) {
      out["children"] = node.children;
    }
    // No rotation is written for the identity, which is what glTF assumes when the field is
    // absent; the same goes for a zero translation.
    if (node.rotation != glm::dquat(1.0, 0.0, 0.0, 0.0)) {
      const glm::dquat q = glm::normalize(node.rotation);
      // glTF stores x, y, z, w, whereas the glm constructor above takes w first.
      out["rotation"] = {Tidy(q.x), Tidy(q.y), Tidy(q.z), Tidy(q.w)};
    }
    if (node.translation != glm::dvec3(0.0)) {
      out["translation"] = {Tidy(node.translation.x), Tidy(node.translation.y),
                            Tidy(node.translation.z)};
    }
    writer.json["nodes"].push_back(out);
  }
}

void WriteAnimation(Writer& writer, const Animation& animation) {
  const std::vector<float> times(animation.times.begin(), animation.times.end());
  // All channels of the animation share this one time accessor, so each of them must have exactly
  // one key per time.
  const int input = writer.Floats(times, 1, 0, true);
  Json out{{"name", animation.name}, {"channels", Json::array()}, {"samplers", Json::array()}};
  for (const Channel& channel : animation.channels) {
    std::vector<float> values;
    if (channel.path == ChannelPath::Translation) {
      for (const glm::dvec3& t : channel.translations) {
        values.insert(values.end(),
                      {static_cast<float>(t.x), static_cast<float>(t.y), static_cast<float>(t.z)});
      }
    } else {
      // Starting from the identity also settles the first key: q and -q are the same rotation, so
      // a first key with w -0.9 is stored with w 0.9.
      glm::dquat previous(1.0, 0.0, 0.0, 0.0);
      for (glm::dquat q : channel.rotations) {
        q = glm::normalize(q);
        // Neighbouring keys on the same side of the sphere, so interpolation takes the short way.
        if (glm::dot(q, previous) < 0.0) {
          q = -q;
        }
        previous = q;
        values.insert(values.end(), {static_cast<float>(q.x), static_cast<float>(q.y),
                                     static_cast<float>(q.z), static_cast<float>(q.w)});
      }
    }
    const bool translation = channel.path == ChannelPath::Translation;
    const int output = writer.Floats(values, translation ? 3 : 4, 0, false);
    // The sampler is added before its channel, which refers to it as the last one in the array.
    out["samplers"].push_back({{"input", input}, {"interpolation", "LINEAR"}, {"output", output}});
    out["channels"].push_back(
        {{"sampler", out["samplers"].size() - 1},
         {"target", {{"node", channel.node}, {"path", translation ? "translation" : "rotation"}}}});
  }
  writer.json["animations"].push_back(out);
}

}  // namespace

std::vector<std::uint8_t> WriteGlb(const Model& model) {
  Writer writer;
  writer.json["asset"] = {{"version", "2.0"}, {"generator", kGenerator}};
  writer.json["scene"] = 0;
  // The scene lists node 0 alone, so the model's first node must be the root from which the others
  // descend.
  writer.json["scenes"] = Json::array({Json{{"name", model.name}, {"nodes", {0}}}});
  // The JSON type keeps keys in insertion order, so creating the arrays here also fixes their
  // order in the file.
  writer.json["nodes"] = Json::array();
  writer.json["meshes"] = Json::array();
  writer.json["materials"] = Json::array();
  for (const Material& material : model.materials) {
    writer.json["materials"].push_back(
        {{"name", material.name},
         {"pbrMetallicRoughness",
          {{"baseColorFactor",
            {Tidy(material.baseColor.r), Tidy(material.baseColor.g), Tidy(material.baseColor.b),
             Tidy(material.baseColor.a)}},
           {"metallicFactor", material.metallic},
           {"roughnessFactor", material.roughness}}}});
  }
  writer.json["accessors"] = Json::array();
  writer.json["bufferViews"] = Json::array();
  WriteNodes(writer, model);
  if (!model.animations.empty()) {
    writer.json["animations"] = Json::array();
    for (const Animation& animation : model.animations) {
      WriteAnimation(writer, animation);
    }
  }
  return writer.Finish();
}

std::string GlbGenerator(const std::vector<std::uint8_t>& bytes) {
  auto word = [&bytes](std::size_t at) {
    std::uint32_t value = 0;
    // Starts at the highest byte and shifts left, which undoes the low-byte-first order used by
    // Finish.
    for (int i = 3; i >= 0; --i) {
      value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    }
    return value;
  };
  // The size test comes first because the words read after it lie within the first 20 bytes: 12 of
  // file header and 8 of chunk header. The last test makes sure that the whole JSON text is there
  // before it is copied. Anything else gives an empty string, not an error.
  if (bytes.size() < 20 || word(0) != kMagic || word(16) != kJsonChunk ||
      20 + std::size_t{word(12)} > bytes.size()) {
    return {};
  }
  const std::string text(bytes.begin() + 20, bytes.begin() + 20 + word(12));
  const Json json = Json::parse(text, nullptr, false);
  // Each test makes the next one valid, since indexing a const JSON object requires the key to
  // exist.
  if (json.is_discarded() || !json.contains("asset") || !json["asset"].contains("generator") ||
      !json["asset"]["generator"].is_string()) {
    return {};
  }
  return json["asset"]["generator"].get<std::string>();
}

}  // namespace modelgen
