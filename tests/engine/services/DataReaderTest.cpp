// The field readers every data file is read with: what they accept and the one line they fail
// with, naming the file, the place and the field.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/services/DataReader.h"

namespace engine::test {
namespace {

TEST(DataReader, ReadsTextsListsAndBooleansAndNamesTheFieldOfAWrongOne) {
  const nlohmann::json item = nlohmann::json::parse(
      R"({"name": "Axe", "tags": ["tool", "wood"], "craftable": true, "parts": [1, 2]})");
  const DataReader reader(item, "items.json", "items[0]");
  std::string name = "unset";
  std::string absent = "kept";
  std::vector<std::string> tags;
  bool craftable = false;
  reader.Text("name", name);
  reader.Text("icon", absent);
  reader.Texts("tags", tags);
  reader.Boolean("craftable", craftable);
  EXPECT_EQ(name, "Axe");
  EXPECT_EQ(absent, "kept") << "an absent optional field leaves its output alone";
  EXPECT_EQ(tags, (std::vector<std::string>{"tool", "wood"}));
  EXPECT_TRUE(craftable);
  EXPECT_EQ(reader.List("parts").size(), 2u);

  const nlohmann::json bad = nlohmann::json::parse(
      R"({"name": 7, "tags": ["tool", false], "words": "a", "craftable": "yes", "parts": {}})");
  const DataReader wrong(bad, "items.json", "items[1]");
  std::string text;
  std::vector<std::string> texts;
  bool flag = false;
  const struct {
    const char* what;
    std::function<void()> read;
    const char* error;
  } cases[] = {
      {"text", [&] { wrong.Text("name", text); },
       "items.json: items[1].name: must be text, found number"},
      {"text in a list", [&] { wrong.Texts("tags", texts); },
       "items.json: items[1].tags[1]: must be text, found boolean"},
      {"list of texts", [&] { wrong.Texts("words", texts); },
       "items.json: items[1].words: must be a list of texts, found string"},
      {"boolean", [&] { wrong.Boolean("craftable", flag); },
       "items.json: items[1].craftable: must be true or false, found string"},
      {"list", [&] { (void)wrong.List("parts"); },
       "items.json: items[1].parts: must be a list, found object"},
      {"missing list", [&] { (void)wrong.List("recipe"); }, "items.json: items[1].recipe: missing"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Result<void> read = ReadData(c.read);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.Error(), c.error);
  }
  EXPECT_TRUE(texts.empty()) << "a list with a wrong entry adds nothing";
}

TEST(DataReader, ReadsObjectsNamesPairsAndListsWithinTheirBounds) {
  const nlohmann::json file = nlohmann::json::parse(R"({
      "spawn": {"clearing": 2}, "animals": [{"kind": "Cow"}, {"kind": "Boar"}],
      "graphs": {"animal": {"layers": 1}, "bird": {"layers": 2}}, "points": [[1, -2], [3, 4]],
      "colour": [0.5, 0, 1, 0.25]})");
  const DataReader reader = DataReader::Of(file, "levels.json", "level 1");
  std::int32_t clearing = 0;
  reader.Child("spawn").Integer("clearing", clearing, 1, 10);
  EXPECT_EQ(clearing, 2);
  const std::vector<DataReader> animals = reader.Objects("animals");
  ASSERT_EQ(animals.size(), 2u);
  const std::vector<std::string> kinds = {"Boar", "Cow"};
  EXPECT_EQ(animals[0].OneOf("kind", kinds), 1u);
  EXPECT_EQ(animals[1].OneOf("kind", kinds), 0u);
  EXPECT_TRUE(reader.Objects("spawners").empty()) << "an absent list holds no entries";
  std::vector<std::string> names;
  for (const auto& [name, graph] : reader.Members("graphs")) {
    names.push_back(name);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"animal", "bird"}));
  std::vector<std::pair<float, float>> points;
  reader.Pairs("points", points, -5.0f, 5.0f);
  EXPECT_EQ(points, (std::vector<std::pair<float, float>>{{1.0f, -2.0f}, {3.0f, 4.0f}}));
  EXPECT_EQ(reader.List("animals", 1, 2).size(), 2u);
  std::array<float, 4> colour{};
  reader.Numbers("colour", colour, 0.0f, 1.0f);
  EXPECT_EQ(colour, (std::array<float, 4>{0.5f, 0.0f, 1.0f, 0.25f}));
}

TEST(DataReader, RefusesWhatLiesOutsideItsFieldsTypeOrRange) {
  const nlohmann::json file = nlohmann::json::parse(R"({
      "spawn": 3, "animals": [{"kind": "Cow"}, 4], "graphs": {"animal": []},
      "points": [[1, 2], [3]], "far": [[1e300, 0]], "colour": [1, 1, 1], "tint": [1, 1, 1, 2], "huge": 1e300, "negative": -1e300,
      "wrapped": 18446744073709551615, "kind": "Dragon", "shape": 7, "levels": [1, 2, 3],
      "name": ")" + std::string(500, 'x') + R"("})");
  const DataReader reader = DataReader::Of(file, "levels.json", "level 1");
  float number = 0.0f;
  std::int32_t whole = 0;
  std::vector<std::pair<float, float>> points;
  std::array<float, 4> rgba{};
  const std::vector<std::string> kinds = {"Boar", "Cow"};
  const struct {
    const char* what;
    std::function<void()> read;
    std::string error;
  } cases[] = {
      {"a top level that is no object",
       [&] { (void)DataReader::Of(nlohmann::json::array(), "levels.json", ""); },
       "levels.json: must hold a JSON object"},
      {"child", [&] { (void)reader.Child("spawn"); },
       "levels.json: level 1.spawn: must be an object, found number"},
      {"missing child", [&] { (void)reader.Child("world"); },
       "levels.json: level 1.world: missing"},
      {"list of objects", [&] { (void)reader.Objects("animals"); },
       "levels.json: level 1.animals[1]: must be an object, found number"},
      {"members", [&] { (void)reader.Members("graphs"); },
       "levels.json: level 1.graphs.animal: must be an object, found array"},
      {"pair", [&] { reader.Pairs("points", points, -5.0f, 5.0f); },
       "levels.json: level 1.points[1]: must be a pair [a, b] of numbers from -5 to 5"},
      {"list of numbers too short", [&] { reader.Numbers("colour", rgba, 0.0f, 1.0f); },
       "levels.json: level 1.colour: must be a list of 4 numbers from 0 to 1"},
      {"list of numbers beyond their range", [&] { reader.Numbers("tint", rgba, 0.0f, 1.0f); },
       "levels.json: level 1.tint: must be a list of 4 numbers from 0 to 1"},
      {"pair beyond its range", [&] { reader.Pairs("far", points, -5.0f, 5.0f); },
       "levels.json: level 1.far[0]: must be a pair [a, b] of numbers from -5 to 5"},
      {"number beyond a float", [&] { reader.Number("huge", number, 0.0f, 600.0f); },
       "levels.json: level 1.huge: must be a number from 0 to 600"},
      {"number far below its range", [&] { reader.Number("negative", number, -1.0f, 1.0f); },
       "levels.json: level 1.negative: must be a number from -1 to 1"},
      {"whole number beyond 64 signed bits", [&] { reader.Integer("wrapped", whole, -5, 5); },
       "levels.json: level 1.wrapped: must be a whole number from -5 to 5"},
      {"choice", [&] { (void)reader.OneOf("kind", kinds); },
       "levels.json: level 1.kind: must be one of Boar, Cow, found 'Dragon'"},
      {"choice of another type", [&] { (void)reader.OneOf("shape", kinds); },
       "levels.json: level 1.shape: must be one of Boar, Cow, found number"},
      {"long choice", [&] { (void)reader.OneOf("name", kinds); },
       "levels.json: level 1.name: must be one of Boar, Cow, found '" + std::string(120, 'x') +
           "... (500 bytes)'"},
      {"list too long", [&] { (void)reader.List("levels", 1, 2); },
       "levels.json: level 1.levels: must be a list of 1 to 2 entries, found 3"},
      {"list of another length", [&] { (void)reader.List("levels", 10, 10); },
       "levels.json: level 1.levels: must be a list of 10 entries, found 3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Result<void> read = ReadData(c.read);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.Error(), c.error);
  }
  EXPECT_TRUE(points.empty()) << "a list with a wrong pair adds nothing";
  EXPECT_EQ(whole, 0) << "a refused number leaves its output alone";
}

TEST(DataReader, ASyntaxErrorNamesTheLineAndColumnAnEditorShows) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"{\"a\": 1,\n \"b\": x}", "items.json: not valid JSON (line 2, column 7)"},
      {"{\"a\": tru}", "items.json: not valid JSON (line 1, column 10)"},
      {"{\"a\": [1,\n\n", "items.json: not valid JSON (line 3, column 1)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const Result<nlohmann::json> parsed = ParseDataFile(c.text, "items.json");
    ASSERT_FALSE(parsed);
    EXPECT_EQ(parsed.Error(), c.error);
  }
}

}  // namespace
}  // namespace engine::test
