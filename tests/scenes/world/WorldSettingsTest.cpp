// Reading the world's shape settings: the game's own file, other keys left alone, and bad data
// rejected with the file and the field named.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ResultText.h"
#include "scenes/world/WorldSettings.h"

namespace scenes::world {
namespace {

// Loads the shape settings from the game's real file and parses hand-written JSON, then checks the
// values or the error text. Both loaders give a Result, so a test first asserts which side it
// holds and only then reads the settings or Error(). The file tests cover the shipped data and an
// unreadable path. The text tests pass a file name only for use in messages, so they touch no
// disk.
TEST(WorldSettingsFile, TheGamesLevelsFileReads) {
  const engine::Result<WorldSettings> read = LoadWorldSettings(TALLGRASS_DATA_DIR "/levels.json");
  ASSERT_TRUE(read) << engine::test::ErrorOf(read);
  const WorldSettings& settings = *read;
  EXPECT_GE(settings.size, 400.0f);
  // The tree and clearing counts are exact while the size has only a lower bound, so a change to
  // either count in levels.json must be made here too.
  EXPECT_EQ(settings.trees, 1000);
  EXPECT_EQ(settings.clearings.size(), 10u);
}

TEST(WorldSettingsFile, AMissingFileNamesThePath) {
  const engine::Result<WorldSettings> read = LoadWorldSettings("/nonexistent/levels.json");
  ASSERT_FALSE(read);
  EXPECT_EQ(read.Error(), "/nonexistent/levels.json: cannot be read");
}

TEST(WorldSettingsText, ReadsFieldsAndLeavesOtherKeysAlone) {
  const engine::Result<WorldSettings> read = ParseWorldSettings(R"({
      "levels": [{"number": 1}],
      "world": {"seed": 18446744073709551615, "size": 512, "octaves": 2,
                "clearings": [{"x": -100.5, "z": 40}]}})",
                                                                "levels.json");
  ASSERT_TRUE(read) << engine::test::ErrorOf(read);
  const WorldSettings& settings = *read;
  // This is 2^64 - 1, the largest 64-bit seed. A double cannot hold it and would round it to 2^64,
  // so the check fails if the seed is ever read through floating point.
  EXPECT_EQ(settings.seed, 18446744073709551615ull);
  EXPECT_EQ(settings.size, 512.0f);
  EXPECT_EQ(settings.octaves, 2);
  ASSERT_EQ(settings.clearings.size(), 1u);
  EXPECT_EQ(settings.clearings[0].x, -100.5f);
  EXPECT_EQ(settings.clearings[0].z, 40.0f);
  EXPECT_EQ(settings.hillHeight, WorldSettings{}.hillHeight) << "missing fields keep defaults";
}

TEST(WorldSettingsText, BadDataNamesTheFileAndTheField) {
  std::string manyClearings = R"({"x": 0, "z": 0})";
  for (int i = 1; i < 65; ++i) {
    manyClearings += R"(, {"x": 0, "z": 0})";
  }
  struct Case {
    std::string text;
    std::string error;
  };
  const std::vector<Case> cases = {
      {R"({"world": {"size": 399}})", "levels.json: world.size: must be a number from 400 to 2400"},
      {R"({"world": {"size": 2500}})",
       "levels.json: world.size: must be a number from 400 to 2400"},
      {R"({"world": {"size": "big"}})", "levels.json: world.size: must be a number"},
      {R"({"world": {"cellSize": 0.1}})", "levels.json: world.cellSize: must be a number"},
      {R"({"world": {"size": 2400, "cellSize": 0.5}})",
       "levels.json: world.cellSize: gives more than 4096 cells a side"},
      {R"({"world": {"octaves": 2.5}})", "levels.json: world.octaves: must be a whole number"},
      {R"({"world": {"seed": -3}})", "levels.json: world.seed: must be a whole number >= 0"},
      {R"({"world": {"trees": 20001}})", "levels.json: world.trees: must be a whole number"},
      {R"({"world": {"hilHeight": 3}})", "levels.json: world.hilHeight: unknown field"},
      {R"({"world": {"boundaryWidth": 101}})", "levels.json: world.boundaryWidth: must be"},
      {R"({"world": {"clearings": {"x": 1}}})", "levels.json: world.clearings: must be a list"},
      {R"({"world": {"clearings": [{"x": 1, "z": 2}, 7]}})",
       "levels.json: world.clearings[1]: must be an object, found number"},
      {R"({"world": {"clearings": [{"x": 1}]}})", "levels.json: world.clearings[0].z: missing"},
      {R"({"world": {"clearings": [{"x": 1, "z": 2, "r": 3}]}})",
       "levels.json: world.clearings[0].r: unknown field"},
      // 200 m half size - 16 m rim - 18 m clearing radius leaves 166 m.
      {R"({"world": {"clearings": [{"x": 0, "z": 167}]}})",
       "levels.json: world.clearings[0].z: must be a number from -166 to 166"},
      {R"({"world": 3})", "levels.json: world: must be an object, found number"},
      {R"({"world": {"clearings": [)" + manyClearings + "]}}",
       "levels.json: world.clearings: must be a list of 0 to 64 entries, found 65"},
      {R"({"levels": []})", "levels.json: world: missing"},
      {R"([1, 2])", "levels.json: must hold a JSON object"},
      {R"({"world": {)", "levels.json: not valid JSON"},
  };
  for (const Case& c : cases) {
    const engine::Result<WorldSettings> read = ParseWorldSettings(c.text, "levels.json");
    if (read) {
      ADD_FAILURE() << "accepted: " << c.text;
      continue;
    }
    EXPECT_EQ(read.Error().rfind(c.error, 0), 0u) << c.text << "\n  gave: " << read.Error();
  }
}

}  // namespace
}  // namespace scenes::world
