// The fuzzer's seed corpus: real tiles of the game's own world, cut from its navigation cache.
// Every one must pass the reader's checks and stand up to every question the fuzzer asks.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "NavCacheRun.h"

namespace navfuzz {
namespace {

namespace fs = std::filesystem;

TEST(NavCacheCorpus, EveryRealTileIsUsed) {
  const fs::path corpus = TALLGRASS_NAV_CORPUS;
  int inputs = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(corpus)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    std::string whyNot;
    EXPECT_EQ(RunNavCacheInput(bytes, whyNot), Verdict::Used)
        << entry.path().filename() << ": " << whyNot;
    ++inputs;
  }
  EXPECT_GT(inputs, 0) << "no corpus in " << corpus;
}

}  // namespace
}  // namespace navfuzz
