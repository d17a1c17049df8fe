#include "scenes/world/WorldSettings.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/services/DataReader.h"

namespace scenes::world {

namespace {

using engine::DataReader;
using engine::ParseDataFile;
using Json = nlohmann::json;

void ReadClearings(const DataReader& reader, WorldSettings& settings) {
  constexpr std::size_t kMaxClearings = 64;
  reader.List("clearings", 0, kMaxClearings);
  // Each clearing's flat ground must stay inside the rim.
  const float reach = settings.size * 0.5f - settings.boundaryWidth - settings.clearingRadius;
  for (const DataReader& spot : reader.Objects("clearings")) {
    spot.OnlyFields({"x", "z"});
    spot.Required("x");
    spot.Required("z");
    ClearingSpot centre;
    spot.Number("x", centre.x, -reach, reach);
    spot.Number("z", centre.z, -reach, reach);
    settings.clearings.push_back(centre);
  }
}

WorldSettings ParseSection(const Json& root, const std::string& fileName) {
  WorldSettings settings;
  const DataReader reader = DataReader::Of(root, fileName, "").Child("world");
  reader.OnlyFields({"seed", "size", "cellSize", "hillHeight", "hillScale", "octaves",
                     "clearingRadius", "clearings", "boundaryWidth", "rimHeight", "wallHeight",
                     "trees", "rocks"});
  reader.Seed("seed", settings.seed);
  // The navigation mesh holds at most 64 x 64 tiles of 38.4 m: 2400 m leaves room.
  reader.Number("size", settings.size, 400.0f, 2400.0f);
  reader.Number("cellSize", settings.cellSize, 0.25f, 10.0f);
  constexpr float kMaxCells = 4096.0f;
  if (settings.size / settings.cellSize > kMaxCells) {
    reader.Fail("cellSize", "gives more than 4096 cells a side; use at least " +
                                DataReader::Text(settings.size / kMaxCells));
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
  if (reader.Find("clearings")) {
    ReadClearings(reader, settings);
  }
  return settings;
}

}  // namespace

engine::Result<WorldSettings> ParseWorldSettings(std::string_view text,
                                                 const std::string& fileName) {
  engine::Result<Json> root = ParseDataFile(text, fileName);
  if (!root) {
    return std::move(root).TakeFailure();
  }
  // ParseSection throws on bad data, so it runs inside ReadData, which supplies the Result
  // returned here.
  return engine::ReadData([&] { return ParseSection(*root, fileName); });
}

engine::Result<WorldSettings> LoadWorldSettings(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    return engine::Failure{path + ": cannot be read"};
  }
  std::ostringstream text;
  text << file.rdbuf();
  // Opening can succeed and reading still fail, so the stream is checked again. An empty file
  // passes this check and is left to the parser.
  if (file.bad()) {
    return engine::Failure{path + ": cannot be read"};
  }
  return ParseWorldSettings(text.str(), path);
}

}  // namespace scenes::world
