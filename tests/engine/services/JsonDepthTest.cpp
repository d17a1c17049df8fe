// The nesting scan that guards every JSON parse.

#include <gtest/gtest.h>

#include <string>

#include "engine/services/DataReader.h"
#include "engine/services/JsonDepth.h"

namespace engine::test {
namespace {

TEST(JsonDepth, CountsArraysAndObjectsButNotBracketsInStrings) {
  const struct {
    const char* text;
    std::size_t limit;
    bool within;
  } cases[] = {
      {"{}", 1, true},
      {"[[]]", 1, false},
      {R"({"a": [1, {"b": 2}]})", 3, true},
      {R"({"a": [1, {"b": 2}]})", 2, false},
      {R"({"a": "[[[[[[", "b": "\"{{{{"})", 1, true},  // escaped quote stays in the string
      {"]]]][[", 2, true},  // stray closers do not buy depth for later openers
      {"]]]][[[", 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(JsonDepthWithin(c.text, c.limit), c.within);
  }
}

TEST(JsonDepth, DataFilesNestedTooDeepAreRefusedBeforeParsing) {
  const std::string deep = "{\"tune\": " + std::string(1500000, '[') + "]}";
  const Result<nlohmann::json> parsed = ParseDataFile(deep, "levels.json");
  ASSERT_FALSE(parsed);
  EXPECT_EQ(parsed.Error(), "levels.json: nested more than 64 deep");
  EXPECT_TRUE(
      ParseDataFile(R"({"levels": [{"spawners": [{"points": [[1, 2]]}]}]})", "levels.json"));
}

}  // namespace
}  // namespace engine::test
