// The fuzzers' committed seeds: the real files among them ("real-*") must be read, and the
// damaged ones ("bad-*", each a fault once found) refused in one line naming the file. Data seeds
// named after the animators are read as animator graphs too.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "engine/anim/AnimatorGraphJson.h"
#include "engine/audio/WavReader.h"
#include "engine/render/Model.h"
#include "engine/services/DataReader.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;

// Runs `read` (true when the file was read, else with `why` set) over every seed in `corpus`.
void CheckSeeds(
    const fs::path& corpus,
    const std::function<bool(const std::string&, const std::string&, std::string&)>& read) {
  int real = 0;
  int bad = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(corpus)) {
    const std::string name = entry.path().filename().string();
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string why;
    const bool read_ok = read(bytes, name, why);
    if (name.starts_with("real-")) {
      EXPECT_TRUE(read_ok) << why;
      ++real;
    } else {
      ASSERT_TRUE(name.starts_with("bad-")) << name << ": seeds are named real-* or bad-*";
      EXPECT_FALSE(read_ok) << name << " was read";
      EXPECT_EQ(why.rfind(name + ": ", 0), 0u) << why;
      EXPECT_EQ(why.find('\n'), std::string::npos) << why;
      ++bad;
    }
  }
  EXPECT_GT(real, 0) << "no real seeds in " << corpus;
  EXPECT_GT(bad, 0) << "no damaged seeds in " << corpus;
}

template <class Value>
bool Outcome(const Result<Value>& result, std::string& why) {
  if (!result) {
    why = result.Error();
  }
  return result.Ok();
}

TEST(SeedCorpus, ModelSeeds) {
  CheckSeeds(TALLGRASS_FUZZ_CORPORA "/model-corpus",
             [](const std::string& bytes, const std::string& name, std::string& why) {
               return Outcome(Model::Parse(bytes, name), why);
             });
}

TEST(SeedCorpus, WavSeeds) {
  CheckSeeds(TALLGRASS_FUZZ_CORPORA "/wav-corpus",
             [](const std::string& bytes, const std::string& name, std::string& why) {
               return Outcome(ReadWav(bytes, name), why);
             });
}

TEST(SeedCorpus, DataSeeds) {
  CheckSeeds(TALLGRASS_FUZZ_CORPORA "/data-corpus",
             [](const std::string& bytes, const std::string& name, std::string& why) {
               Result<nlohmann::json> parsed = ParseDataFile(bytes, name);
               if (parsed && name.find("animators") != std::string::npos) {
                 return Outcome(ReadAnimatorLibrary(*parsed, name), why);
               }
               return Outcome(parsed, why);
             });
}

}  // namespace
}  // namespace engine::test
