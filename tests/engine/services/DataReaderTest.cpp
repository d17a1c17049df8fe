// The field readers every data file is read with: what they accept and the one line they fail
// with, naming the file, the place and the field.

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace engine::test
