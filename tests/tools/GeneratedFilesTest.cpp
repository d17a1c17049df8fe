// Writing and checking generated assets: our own files are rewritten and compared, another
// tool's are left alone, and a missing or stale file fails the check.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "ScratchFolder.h"
#include "tools/common/GeneratedFiles.h"
#include "tools/modelgen/Glb.h"
#include "tools/modelgen/Model.h"

namespace {

using tools::Bytes;

// Runs the writer and the checker on small files in a scratch folder, with Ours deciding from a
// file's bytes whether it may be replaced. Of turns literals into the bytes to generate, and Read
// brings back what is on disk for comparison. The last test covers the marker by which a real
// model file names its generator.
Bytes Of(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Files of this test are "ours" when they start with "ours".
bool Ours(const Bytes& bytes) {
  // The length test comes first because begin() + 4 would run past the end of a shorter file.
  return bytes.size() >= 4 && std::string(bytes.begin(), bytes.begin() + 4) == "ours";
}

std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(GeneratedFiles, WriteReplacesOurFilesAndKeepsAnotherToolsFile) {
  engine::test::ScratchFolder folder;
  folder.Write("mine.bin", "ours, old");
  folder.Write("art.bin", "an artist's version");
  std::ostringstream log;
  // Ownership is judged on the bytes already on disk: art.bin stays although its new content
  // starts with "ours", and the call still reports success.
  ASSERT_TRUE(tools::WriteGenerated(folder.Path().string(),
                                    {{"mine.bin", Of("ours, new")},
                                     {"art.bin", Of("ours, made")},
                                     {"fresh.bin", Of("ours, fresh")}},
                                    Ours, log));
  EXPECT_EQ(Read(folder.Path() / "mine.bin"), "ours, new");
  EXPECT_EQ(Read(folder.Path() / "art.bin"), "an artist's version");
  EXPECT_EQ(Read(folder.Path() / "fresh.bin"), "ours, fresh");
  EXPECT_NE(log.str().find("kept"), std::string::npos) << log.str();
}

TEST(GeneratedFiles, CheckFailsOnAMissingOrStaleFileOnly) {
  struct Case {
    const char* committed;  // nullptr: no file
    bool passes;
  };
  const Case cases[] = {{"ours, same", true},
                        {"ours, stale", false},
                        {nullptr, false},
                        {"an artist's version", true}};
  for (const Case& c : cases) {
    // A new folder for each case, so the nullptr case finds no file left by an earlier one.
    engine::test::ScratchFolder folder;
    if (c.committed != nullptr) {
      folder.Write("file.bin", c.committed);
    }
    std::ostringstream log;
    EXPECT_EQ(
        tools::CheckGenerated(folder.Path().string(), {{"file.bin", Of("ours, same")}}, Ours, log),
        c.passes)
        << (c.committed ? c.committed : "missing") << ": " << log.str();
  }
}

TEST(GeneratedFiles, AModelTellsWhoMadeIt) {
  modelgen::Model model{"Thing", {}, {}, {}};
  model.AddNode("Thing", -1, glm::dvec3(0.0));
  const Bytes glb = modelgen::WriteGlb(model);
  EXPECT_EQ(modelgen::GlbGenerator(glb), modelgen::kGenerator);
  EXPECT_EQ(modelgen::GlbGenerator(Of("not a model at all, just some text")), "");
  // 24 bytes hold the 12-byte GLB header, the 8-byte chunk header and 4 bytes of JSON, so the
  // announced lengths reach past the end.
  Bytes truncated(glb.begin(), glb.begin() + 24);
  EXPECT_EQ(modelgen::GlbGenerator(truncated), "");
}

}  // namespace
