#include "scenes/world/WorldSettings.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace world {

namespace {

using Json = nlohmann::json;

class Reader {
 public:
  Reader(const Json& object, std::string fileName, std::string place)
      : object_(object), fileName_(std::move(fileName)), place_(std::move(place)) {}

  [[noreturn]] void Fail(const std::string& field, const std::string& problem) const {
    throw WorldSettingsError(fileName_ + ": " + place_ + "." + field + ": " + problem);
  }

  void Number(const char* field, float& out, float min, float max) const {
    if (const Json* value = Find(field)) {
      if (!value->is_number() || !std::isfinite(value->get<double>()) ||
          value->get<double>() < min || value->get<double>() > max) {
        Fail(field, "must be a number from " + Text(min) + " to " + Text(max));
      }
      out = value->get<float>();
    }
  }

  void Integer(const char* field, std::int32_t& out, std::int32_t min, std::int32_t max) const {
    if (const Json* value = Find(field)) {
      if (!value->is_number_integer() || value->get<std::int64_t>() < min ||
          value->get<std::int64_t>() > max) {
        Fail(field,
             "must be a whole number from " + std::to_string(min) + " to " + std::to_string(max));
      }
      out = static_cast<std::int32_t>(value->get<std::int64_t>());
    }
  }

  void Seed(const char* field, std::uint64_t& out) const {
    if (const Json* value = Find(field)) {
      if (!value->is_number_unsigned()) {
        Fail(field, "must be a whole number >= 0");
      }
      out = value->get<std::uint64_t>();
    }
  }

  const Json* Find(const char* field) const {
    auto it = object_.find(field);
    return it == object_.end() ? nullptr : &*it;
  }

  static std::string Text(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
  }

 private:
  const Json& object_;
  std::string fileName_;
  std::string place_;
};

void ReadClearings(const Reader& reader, const Json& list, WorldSettings& settings,
                   const std::string& fileName) {
  constexpr std::size_t kMaxClearings = 64;
  if (!list.is_array() || list.size() > kMaxClearings) {
    reader.Fail("clearings", "must be a list of at most 64 {\"x\", \"z\"} objects");
  }
  // Each clearing's flat ground must stay inside the rim.
  const float reach = settings.size * 0.5f - settings.boundaryWidth - settings.clearingRadius;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string place = "world.clearings[" + std::to_string(i) + "]";
    if (!list[i].is_object()) {
      throw WorldSettingsError(fileName + ": " + place + ": must be an {\"x\", \"z\"} object");
    }
    Reader spot(list[i], fileName, place);
    for (const auto& [key, value] : list[i].items()) {
      if (key != "x" && key != "z") {
        spot.Fail(key, "unknown field (expected x, z)");
      }
    }
    if (!spot.Find("x") || !spot.Find("z")) {
      spot.Fail(spot.Find("x") ? "z" : "x", "missing");
    }
    ClearingSpot centre;
    spot.Number("x", centre.x, -reach, reach);
    spot.Number("z", centre.z, -reach, reach);
    settings.clearings.push_back(centre);
  }
}

WorldSettings ParseSection(const Json& root, const std::string& fileName) {
  if (!root.is_object()) {
    throw WorldSettingsError(fileName + ": must hold a JSON object");
  }
  auto section = root.find("world");
  if (section == root.end()) {
    throw WorldSettingsError(fileName + ": world: missing");
  }
  if (!section->is_object()) {
    throw WorldSettingsError(fileName + ": world: must be an object");
  }
  WorldSettings settings;
  const Reader reader(*section, fileName, "world");
  static const char* const kFields[] = {
      "seed",       "size",           "cellSize",  "hillHeight",    "hillScale",
      "octaves",    "clearingRadius", "clearings", "boundaryWidth", "rimHeight",
      "wallHeight", "trees",          "rocks"};
  for (const auto& [key, value] : section->items()) {
    if (std::find(std::begin(kFields), std::end(kFields), key) == std::end(kFields)) {
      reader.Fail(key, "unknown field");
    }
  }
  reader.Seed("seed", settings.seed);
  // The navigation mesh holds at most 64 x 64 tiles of 38.4 m: 2400 m leaves room.
  reader.Number("size", settings.size, 400.0f, 2400.0f);
  reader.Number("cellSize", settings.cellSize, 0.25f, 10.0f);
  constexpr float kMaxCells = 4096.0f;
  if (settings.size / settings.cellSize > kMaxCells) {
    reader.Fail("cellSize", "gives more than 4096 cells a side; use at least " +
                                Reader::Text(settings.size / kMaxCells));
  }
  reader.Number("hillHeight", settings.hillHeight, 0.0f, 200.0f);
  reader.Number("hillScale", settings.hillScale, 10.0f, 2000.0f);
  reader.Integer("octaves", settings.octaves, 1, 8);
  reader.Number("clearingRadius", settings.clearingRadius, 2.0f, 100.0f);
  reader.Number("boundaryWidth", settings.boundaryWidth, 0.0f, settings.size * 0.25f);
  reader.Number("rimHeight", settings.rimHeight, 0.0f, 100.0f);
  reader.Number("wallHeight", settings.wallHeight, 2.0f, 200.0f);
  reader.Integer("trees", settings.trees, 0, 20000);
  reader.Integer("rocks", settings.rocks, 0, 20000);
  if (const Json* list = reader.Find("clearings")) {
    ReadClearings(reader, *list, settings, fileName);
  }
  return settings;
}

}  // namespace

WorldSettings ParseWorldSettings(std::string_view text, const std::string& fileName) {
  Json root;
  try {
    root = Json::parse(text);
  } catch (const Json::parse_error& error) {
    throw WorldSettingsError(fileName + ": not valid JSON (byte " + std::to_string(error.byte) +
                             ")");
  }
  return ParseSection(root, fileName);
}

WorldSettings LoadWorldSettings(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    throw WorldSettingsError(path + ": cannot be read");
  }
  std::ostringstream text;
  text << file.rdbuf();
  if (file.bad()) {
    throw WorldSettingsError(path + ": cannot be read");
  }
  return ParseWorldSettings(text.str(), path);
}

}  // namespace world
