#include "scenes/LevelData.h"

#include "engine/services/DataReader.h"

namespace scenes {
namespace {

using engine::DataError;
using engine::DataReader;

LevelData ReadLevel(const nlohmann::json& entry, const std::string& fileName,
                    const std::string& place, std::size_t clearingCount) {
  if (!entry.is_object()) {
    throw DataError(fileName + ": " + place + ": must be an object");
  }
  const DataReader level(entry, fileName, place);
  level.OnlyFields({"spawn", "enterTotalEnimes"});
  LevelData data;
  const nlohmann::json& spawn = level.Required("spawn");
  if (!spawn.is_object()) {
    level.Fail("spawn", "must be a {\"clearing\", \"heading\"} object");
  }
  const DataReader spawnReader(spawn, fileName, place + ".spawn");
  spawnReader.OnlyFields({"clearing", "heading"});
  spawnReader.Required("clearing");
  spawnReader.Integer("clearing", data.spawnClearing, 1, static_cast<std::int32_t>(clearingCount));
  spawnReader.Number("heading", data.spawnHeading, -360.0f, 360.0f);
  level.Required("enterTotalEnimes");
  level.Integer("enterTotalEnimes", data.enterTotalEnimes, 0, 100);
  return data;
}

std::vector<LevelData> ReadLevels(const nlohmann::json& root, const std::string& fileName,
                                  std::size_t clearingCount) {
  if (!root.is_object()) {
    throw DataError(fileName + ": must hold a JSON object");
  }
  DataReader(root, fileName, "").OnlyFields({"world", "levels"});
  const auto list = root.find("levels");
  if (list == root.end()) {
    throw DataError(fileName + ": levels: missing");
  }
  if (!list->is_array() || list->size() != kLevelCount) {
    const std::string found =
        list->is_array() ? std::to_string(list->size()) + " entries" : "no list";
    throw DataError(fileName + ": levels: must be a list of " + std::to_string(kLevelCount) +
                    " levels, found " + found);
  }
  if (clearingCount == 0) {
    throw DataError(fileName + ": world.clearings: the levels need at least one clearing");
  }
  std::vector<LevelData> levels;
  for (std::size_t i = 0; i < list->size(); ++i) {
    levels.push_back(
        ReadLevel((*list)[i], fileName, "level " + std::to_string(i + 1), clearingCount));
  }
  return levels;
}

}  // namespace

engine::Result<std::vector<LevelData>> ParseLevels(std::string_view text,
                                                   const std::string& fileName,
                                                   std::size_t clearingCount) {
  engine::Result<nlohmann::json> root = engine::ParseDataFile(text, fileName);
  if (!root) {
    return std::move(root).TakeFailure();
  }
  return engine::ReadData([&] { return ReadLevels(*root, fileName, clearingCount); });
}

}  // namespace scenes
