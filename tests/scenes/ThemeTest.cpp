// The screens' theme: the committed file reads, a broken one is refused with the field at
// fault, and a tab is marked while its page is open.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "ScratchFolder.h"
#include "engine/core/Engine.h"
#include "engine/services/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "scenes/ui/TabLook.h"
#include "scenes/ui/Theme.h"
#include "scenes/ui/Widgets.h"

namespace {

using scenes::ui::Look;
using scenes::ui::Theme;

nlohmann::json CommittedTheme() {
  std::ifstream in(std::filesystem::path(TALLGRASS_DATA_DIR) / scenes::ui::kThemeFile);
  return nlohmann::json::parse(in);
}

engine::Result<Theme> LoadFrom(const nlohmann::json& theme) {
  engine::test::ScratchFolder data;
  std::filesystem::create_directories(data.Path() / "ui");
  std::ofstream(data.Path() / scenes::ui::kThemeFile) << theme.dump();
  return scenes::ui::LoadTheme(engine::Assets(data.Path()));
}

TEST(Theme, TheCommittedFileReadsWithFramesScaledToItsCornerRadius) {
  const engine::Result<Theme> theme = scenes::ui::LoadTheme(engine::Assets(TALLGRASS_DATA_DIR));
  ASSERT_TRUE(theme) << theme.Error();
  const nlohmann::json file = CommittedTheme();
  const float radius = file["cornerRadius"].get<float>();
  EXPECT_EQ(theme->button.sprite, "ButtonFrame");
  EXPECT_EQ(theme->button.border, file["frames"]["button"]["border"].get<float>());
  EXPECT_FLOAT_EQ(theme->button.borderScale,
                  radius / file["frames"]["button"]["radius"].get<float>());
  EXPECT_EQ(theme->Of(Look::Dialog).sprite, "PanelFrame");
  EXPECT_EQ(theme->Of(Look::Backdrop).sprite, "MenuBackdrop");
  EXPECT_EQ(theme->Of(Look::Shade).border, 0.0f) << "a plain colour is not sliced";
  EXPECT_EQ(theme->SizeOf(scenes::ui::Type::Title), file["fontSizes"]["title"].get<int>());
  EXPECT_NE(theme->tab.colour, theme->selectedTab.colour) << "the open tab looks different";
}

struct Breakage {
  const char* what;
  std::function<void(nlohmann::json&)> apply;
  const char* field;  // named in the error
};

class BrokenTheme : public ::testing::TestWithParam<Breakage> {};

TEST_P(BrokenTheme, IsRefusedNamingTheFileAndTheField) {
  nlohmann::json theme = CommittedTheme();
  GetParam().apply(theme);
  const engine::Result<Theme> read = LoadFrom(theme);
  ASSERT_FALSE(read) << GetParam().what;
  EXPECT_NE(read.Error().find(scenes::ui::kThemeFile), std::string::npos) << read.Error();
  EXPECT_NE(read.Error().find(GetParam().field), std::string::npos) << read.Error();
}

INSTANTIATE_TEST_SUITE_P(
    Fields, BrokenTheme,
    ::testing::Values(
        Breakage{"a look left out", [](auto& t) { t["looks"].erase("dialog"); }, "looks.dialog"},
        Breakage{"an unknown look", [](auto& t) { t["looks"]["sparkle"] = t["looks"]["icon"]; },
                 "looks.sparkle"},
        Breakage{"a colour of three channels",
                 [](auto& t) {
                   t["button"]["colour"] = {1.0, 0.5, 0.2};
                 },
                 "button.colour"},
        Breakage{"a channel above 1",
                 [](auto& t) {
                   t["text"] = {1.0, 2.0, 1.0, 1.0};
                 },
                 "text"},
        Breakage{"a frame that is not there", [](auto& t) { t["tab"]["frame"] = "bevel"; },
                 "tab.frame"},
        Breakage{"a sprite and a frame at once",
                 [](auto& t) { t["looks"]["card"]["sprite"] = "Coin"; }, "looks.card.frame"},
        Breakage{"a frame without its border",
                 [](auto& t) { t["frames"]["panel"].erase("border"); }, "frames.panel.border"},
        Breakage{"a font size of text", [](auto& t) { t["fontSizes"]["body"] = "big"; },
                 "fontSizes.body"},
        Breakage{"a font size too small to read", [](auto& t) { t["fontSizes"]["small"] = 2; },
                 "fontSizes.small"},
        Breakage{"a shadow darker than black", [](auto& t) { t["textShadow"] = 1.5; },
                 "textShadow"},
        Breakage{"no corner radius", [](auto& t) { t.erase("cornerRadius"); }, "cornerRadius"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(Theme, ANonObjectFileIsRefused) {
  const engine::Result<Theme> read = LoadFrom(nlohmann::json::array());
  ASSERT_FALSE(read);
  EXPECT_NE(read.Error().find(scenes::ui::kThemeFile), std::string::npos) << read.Error();
}

class Tab : public engine::Behaviour<Tab> {
 public:
  static void Describe(engine::TypeBuilder<Tab>& type) {
    type.Name("Tab").Operation("Open", &Tab::Open);
  }
  void Open() {}
};

TEST(Theme, ATabIsMarkedWhileItsPageIsOpen) {
  engine::Engine engine;
  engine::Result<Theme> theme = scenes::ui::LoadTheme(engine::Assets(TALLGRASS_DATA_DIR));
  ASSERT_TRUE(theme) << theme.Error();
  engine.AddModule(std::make_unique<scenes::ui::ThemeModule>(*theme));
  auto& target = engine.CreateObject("Tabs").AddComponent<Tab>();
  engine::Object& page = scenes::ui::AddGroup(engine, "Page", nullptr, scenes::ui::kFill);
  engine::Button& tab = scenes::ui::AddButton(engine, nullptr, {}, "Tab", target, &Tab::Open);
  scenes::ui::MakeTab(tab, page);
  const auto& face = *tab.GetObject().GetComponent<engine::Image>();

  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(face.Rgba(), theme->selectedTab.colour);
  page.SetActive(false);
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(face.Rgba(), theme->tab.colour);
  EXPECT_EQ(face.sprite, theme->tab.sprite);
  page.SetActive(true);
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(face.Rgba(), theme->selectedTab.colour);
}

}  // namespace
