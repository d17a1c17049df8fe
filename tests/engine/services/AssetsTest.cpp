// Loading data assets by name, and keeping names inside the data folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "ResultText.h"
#include "ScratchFolder.h"
#include "engine/services/Assets.h"

namespace engine {
namespace {

// <scratch>/data holds the game's files; <scratch>/secret.txt is a file next to it that no
// asset name may reach.
class AssetsTest : public testing::Test {
 protected:
  AssetsTest() {
    scratch_.Write("data/levels.json", R"({"levels": [{"name": "Meadow", "bears": 2}]})");
    scratch_.Write("data/fonts/readme.txt", "fonts\n");
    scratch_.Write("data/broken.json", "{\n  \"levels\": [1, 2,\n}\n");
    scratch_.Write("secret.txt", "do not read");
    // The links come after the writes, since a link can only be made in a folder that exists.
    std::filesystem::create_symlink(scratch_.Path() / "secret.txt", Data() / "outside-link.txt");
    // This points back at the folder that contains data, so following it would lead through
    // up/data/up without end.
    std::filesystem::create_directory_symlink(scratch_.Path(), Data() / "up");
    // A relative target is resolved from the link's own folder, so this one stays inside data.
    std::filesystem::create_symlink("levels.json", Data() / "alias.json");
  }

  std::filesystem::path Data() const { return scratch_.Path() / "data"; }

  // Must stay declared before assets_, whose initialiser uses its path. The Assets object is thus
  // built before the constructor body has written any files.
  test::ScratchFolder scratch_;
  Assets assets_{scratch_.Path() / "data"};
};

TEST_F(AssetsTest, LoadsTextAndJsonByRelativeName) {
  const auto text = assets_.LoadText("fonts/readme.txt");
  ASSERT_TRUE(text) << test::ErrorOf(text);
  EXPECT_EQ(*text, "fonts\n");

  const auto json = assets_.LoadJson("levels.json");
  ASSERT_TRUE(json) << test::ErrorOf(json);
  EXPECT_EQ((*json)["levels"][0]["bears"], 2);
}

TEST_F(AssetsTest, FollowsLinksThatStayInside) {
  const auto json = assets_.LoadJson("alias.json");
  ASSERT_TRUE(json) << test::ErrorOf(json);
  EXPECT_EQ((*json)["levels"][0]["name"], "Meadow");
}

TEST_F(AssetsTest, WorksWhenTheDataFolderItselfIsALink) {
  std::filesystem::create_directory_symlink(Data(), scratch_.Path() / "data-link");
  // Names have to be judged against the folder the link leads to; compared with the link's own
  // path, even levels.json would seem to lie outside.
  const Assets linked(scratch_.Path() / "data-link");
  EXPECT_TRUE(linked.LoadText("levels.json"));
  EXPECT_FALSE(linked.LoadText("up/secret.txt"));
}

TEST_F(AssetsTest, ListsFilesByExtensionWithoutLeavingTheFolder) {
  // The link to secret.txt and everything behind the "up" link stay out.
  EXPECT_EQ(assets_.List(".txt"), (std::vector<std::string>{"fonts/readme.txt"}));
  // An inner link is listed under its own name, and a broken file is listed too, as listing does
  // not parse. The names come in alphabetical order.
  EXPECT_EQ(assets_.List(".json"),
            (std::vector<std::string>{"alias.json", "broken.json", "levels.json"}));
  EXPECT_TRUE(assets_.List(".png").empty());
}

TEST_F(AssetsTest, MissingFileNamesTheFile) {
  const auto result = assets_.LoadJson("settings.json");
  ASSERT_FALSE(result);
  // The message must give both the name that was asked for and the full path that was tried.
  EXPECT_NE(result.Error().find("'settings.json'"), std::string::npos) << result.Error();
  EXPECT_NE(result.Error().find((Data() / "settings.json").string()), std::string::npos)
      << result.Error();
}

TEST_F(AssetsTest, BadJsonNamesTheFileAndThePlace) {
  const auto result = assets_.LoadJson("broken.json");
  ASSERT_FALSE(result);
  EXPECT_EQ(result.Error().rfind("broken.json: not valid JSON (line 3, column ", 0), 0u)
      << result.Error();
}

TEST_F(AssetsTest, UnreadableJsonIsOneLineNamingTheFileAndWhy) {
  // A file nested this deep would overflow the stack of the parser that walked it.
  const std::string deep = std::string(200000, '[') + std::string(200000, ']');
  const struct {
    const char* file;
    std::string text;
    const char* says;
  } cases[] = {
      {"deep.json", deep, "deep.json: nested more than 64 deep"},
      {"huge.json", R"({"volume": 1e400})",
       "huge.json: not valid JSON (a number too large for a double)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    scratch_.Write(std::string("data/") + c.file, c.text);
    const auto json = assets_.LoadJson(c.file);
    ASSERT_FALSE(json);
    EXPECT_EQ(json.Error(), c.says);
    EXPECT_EQ(json.Error().find("json.exception"), std::string::npos) << json.Error();
  }
}

TEST_F(AssetsTest, AFileAboveItsLimitIsRefusedUnread) {
  // Hundreds of megabytes of whitespace would be read and parsed for seconds.
  scratch_.Write("data/padded.json", std::string(Assets::kMostDataFileBytes, ' ') + "{}");
  const auto json = assets_.LoadJson("padded.json");
  ASSERT_FALSE(json);
  EXPECT_NE(json.Error().find("padded.json"), std::string::npos) << json.Error();
  // The file holds 4194304 spaces and the two bytes of "{}". It is valid JSON, so its size is the
  // one reason to refuse it.
  EXPECT_NE(json.Error().find("is 4194306 bytes, more than the 4194304 it may hold"),
            std::string::npos)
      << json.Error();
  EXPECT_TRUE(assets_.LoadText("padded.json")) << "other assets may be larger";
  // The second argument lowers the limit for this call.
  EXPECT_FALSE(assets_.LoadText("padded.json", 1000));
}

TEST_F(AssetsTest, FolderIsNotAnAsset) {
  const auto result = assets_.LoadText("fonts");
  ASSERT_FALSE(result);
  EXPECT_NE(result.Error().find("not a regular file"), std::string::npos) << result.Error();
}

TEST_F(AssetsTest, MissingDataFolderIsReported) {
  // Pointing at a missing folder is no error by itself; the first load reports it.
  const Assets nowhere(scratch_.Path() / "no-data");
  const auto result = nowhere.LoadText("levels.json");
  ASSERT_FALSE(result);
  EXPECT_NE(result.Error().find("no-data"), std::string::npos) << result.Error();
}

struct EscapeCase {
  const char* label;
  std::string name;
};

// GoogleTest finds this by its name and argument type. Without it a failure would print the
// struct's raw contents.
void PrintTo(const EscapeCase& c, std::ostream* out) { *out << c.label; }

// AssetsTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class AssetEscapeTest : public AssetsTest, public testing::WithParamInterface<EscapeCase> {};

TEST_P(AssetEscapeTest, NamesCannotReachOutsideTheDataFolder) {
  const auto text = assets_.LoadText(GetParam().name);
  ASSERT_FALSE(text);
  EXPECT_FALSE(text.Error().empty());
  // One of the names ends in a line break, which the message must not repeat as it is.
  EXPECT_EQ(text.Error().find('\n'), std::string::npos) << "one line: " << text.Error();
  EXPECT_FALSE(assets_.LoadJson(GetParam().name));
}

// A parent step is refused even where the path would end up inside. The embedded zero needs the
// explicit length, 11 + 1 + 17 = 29; without it the string would stop at "levels.json", a valid
// name. The labels become test names, so they may hold letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    Names, AssetEscapeTest,
    testing::Values(EscapeCase{"Empty", ""}, EscapeCase{"Absolute", "/etc/passwd"},
                    EscapeCase{"AbsoluteInside", "/levels.json"},
                    EscapeCase{"Parent", "../secret.txt"},
                    EscapeCase{"ParentInTheMiddle", "fonts/../../secret.txt"},
                    EscapeCase{"ParentThatStaysInside", "fonts/../levels.json"},
                    EscapeCase{"OnlyParent", ".."}, EscapeCase{"TrailingParent", "fonts/.."},
                    EscapeCase{"LinkToAFileOutside", "outside-link.txt"},
                    EscapeCase{"LinkToAFolderOutside", "up/secret.txt"},
                    EscapeCase{"ControlCharacter", "levels.json\n"},
                    EscapeCase{"EmbeddedNul", std::string("levels.json\0/../../secret.txt", 29)},
                    EscapeCase{"DataFolderItself", "."}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace engine
