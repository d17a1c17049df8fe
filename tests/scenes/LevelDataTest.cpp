// Reading the levels of data/levels.json: the game's own file, and bad data rejected with the
// file, the level and the field named.

#include "scenes/LevelData.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "ResultText.h"
#include "scenes/world/WorldSettings.h"

namespace {

using scenes::kLevelCount;
using scenes::ParseLevels;

constexpr std::size_t kClearings = 10;

// A levels file whose ten levels are all `level` except number `at` (1-based), which is `odd`.
std::string LevelsWith(const std::string& level, std::size_t at = 0, const std::string& odd = "") {
  std::string text = R"({"world": {}, "levels": [)";
  for (std::size_t i = 1; i <= kLevelCount; ++i) {
    text += (i == at ? odd : level) + (i < kLevelCount ? "," : "");
  }
  return text + "]}";
}

const std::string kGood = R"({"spawn": {"clearing": 2, "heading": 90}, "enterTotalEnimes": 4})";

TEST(LevelData, TheGamesLevelsFileHoldsTenLevelsEachStartingInAClearingOfItsOwn) {
  std::ifstream file(TALLGRASS_DATA_DIR "/levels.json");
  std::stringstream text;
  text << file.rdbuf();
  const auto world = scenes::world::ParseWorldSettings(text.str(), "levels.json");
  ASSERT_TRUE(world) << engine::test::ErrorOf(world);
  const auto levels = ParseLevels(text.str(), "levels.json", world->clearings.size());
  ASSERT_TRUE(levels) << engine::test::ErrorOf(levels);
  ASSERT_EQ(levels->size(), kLevelCount);
  std::set<std::int32_t> starts;
  for (const scenes::LevelData& level : *levels) {
    starts.insert(level.spawnClearing);
    EXPECT_GT(level.enterTotalEnimes, 0);
  }
  EXPECT_EQ(starts.size(), kLevelCount) << "two levels start in the same clearing";
}

TEST(LevelData, ReadsEachLevelsSpawnAndTally) {
  const auto read =
      ParseLevels(LevelsWith(kGood, 9, R"({"spawn": {"clearing": 10}, "enterTotalEnimes": 0})"),
                  "levels.json", kClearings);
  ASSERT_TRUE(read) << engine::test::ErrorOf(read);
  const std::vector<scenes::LevelData>& levels = *read;
  ASSERT_EQ(levels.size(), kLevelCount);
  EXPECT_EQ(levels[0].spawnClearing, 2);
  EXPECT_EQ(levels[0].spawnHeading, 90.0f);
  EXPECT_EQ(levels[0].enterTotalEnimes, 4);
  EXPECT_EQ(levels[8].spawnClearing, 10);
  EXPECT_EQ(levels[8].spawnHeading, 0.0f);  // heading may be left out
  EXPECT_EQ(levels[8].enterTotalEnimes, 0);
}

TEST(LevelData, BadDataNamesTheFileTheLevelAndTheField) {
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {"{\"world\": {}", "levels.json: not valid JSON"},
      {R"({"world": {}})", "levels.json: levels: missing"},
      {R"({"world": {}, "levels": {}})",
       "levels.json: levels: must be a list of 10 levels, found no list"},
      {R"({"world": {}, "levels": [)" + kGood + "]}",
       "levels.json: levels: must be a list of 10 levels, found 1 entries"},
      {LevelsWith(kGood) + "x", "levels.json: not valid JSON"},
      {R"({"world": {}, "levles": []})", "levels.json: levles: unknown field"},
      {LevelsWith(kGood, 2, R"({"spawn": {"clearing": 1e400}, "enterTotalEnimes": 1})"),
       "levels.json: not valid JSON (a number too large for a double)"},
      {LevelsWith(kGood, 2, R"({"spawn": {"clearing": 1}, "enterTotalEnimes": -1e400})"),
       "levels.json: not valid JSON (a number too large for a double)"},
      {LevelsWith(
           kGood, 2,
           R"({"spawn": {"clearing": 1}, "enterTotalEnimes": )" + std::string(400, '7') + "}"),
       "levels.json: not valid JSON (a number too large for a double)"},
      {LevelsWith(kGood, 4, "3"), "levels.json: level 4: must be an object"},
      {LevelsWith(kGood, 2, R"({"enterTotalEnimes": 3})"), "levels.json: level 2.spawn: missing"},
      {LevelsWith(kGood, 5, R"({"spawn": {"clearing": 1}})"),
       "levels.json: level 5.enterTotalEnimes: missing"},
      {LevelsWith(kGood, 3, R"({"spawn": {"clearing": 1}, "enterTotalEnimes": "six"})"),
       "levels.json: level 3.enterTotalEnimes: must be a whole number from 0 to 100"},
      {LevelsWith(kGood, 3, R"({"spawn": {"clearing": 1}, "enterTotalEnimes": -1})"),
       "levels.json: level 3.enterTotalEnimes: must be a whole number from 0 to 100"},
      {LevelsWith(kGood, 7, R"({"spawn": {"clearing": 11}, "enterTotalEnimes": 1})"),
       "levels.json: level 7.spawn.clearing: must be a whole number from 1 to 10"},
      {LevelsWith(kGood, 7, R"({"spawn": {"clearing": 0}, "enterTotalEnimes": 1})"),
       "levels.json: level 7.spawn.clearing: must be a whole number from 1 to 10"},
      {LevelsWith(kGood, 1, R"({"spawn": {"heading": 5}, "enterTotalEnimes": 1})"),
       "levels.json: level 1.spawn.clearing: missing"},
      {LevelsWith(kGood, 1, R"({"spawn": 2, "enterTotalEnimes": 1})"),
       "levels.json: level 1.spawn: must be a {\"clearing\", \"heading\"} object"},
      {LevelsWith(kGood, 6,
                  R"({"spawn": {"clearing": 1, "heading": "north"}, "enterTotalEnimes": 1})"),
       "levels.json: level 6.spawn.heading: must be a number from -360 to 360"},
      {LevelsWith(kGood, 10, R"({"spawn": {"clearing": 1}, "enterTotalEnimes": 1, "boss": 1})"),
       "levels.json: level 10.boss: unknown field"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto levels = ParseLevels(c.text, "levels.json", kClearings);
    ASSERT_FALSE(levels) << "expected an error";
    EXPECT_EQ(levels.Error().rfind(c.error, 0), 0u) << levels.Error();
  }
}

TEST(LevelData, AWorldWithoutClearingsHasNowhereToStart) {
  const auto levels = ParseLevels(LevelsWith(kGood), "levels.json", 0);
  ASSERT_FALSE(levels);
  EXPECT_EQ(levels.Error(), "levels.json: world.clearings: the levels need at least one clearing");
}

}  // namespace
