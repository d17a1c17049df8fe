// Screenshots of the menus and of level 1, drawn by the real renderer in a window (Xvfb on a
// machine without a display), checked for what a player would see. The pictures are written
// next to the test binary for a person to look at.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "GameTestEngine.h"
#include "engine/host/ObjectFinder.h"
#include "engine/host/SdlWindow.h"
#include "engine/render/Png.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/StoreKeys.h"
#include "scenes/Scenes.h"

namespace scenes::test {
namespace {

constexpr glm::ivec2 kSize{1280, 720};

glm::vec3 Colour(std::uint32_t rgba) {
  return glm::vec3(static_cast<float>((rgba >> 24) & 0xff), static_cast<float>((rgba >> 16) & 0xff),
                   static_cast<float>((rgba >> 8) & 0xff)) /
         255.0f;
}

// A rect of the picture in its own rows (from the top), clipped to it.
struct Area {
  int left, top, right, bottom;  // right and bottom excluded
};

// The screen rect (from the bottom) of a widget, shrunk by `inset` pixels, in picture rows.
Area AreaOf(const engine::Rect& rect, int inset = 4) {
  return {
      static_cast<int>(rect.x) + inset, kSize.y - static_cast<int>(rect.y + rect.height) + inset,
      static_cast<int>(rect.x + rect.width) - inset, kSize.y - static_cast<int>(rect.y) - inset};
}

glm::vec3 Mean(const engine::Picture& picture, const Area& area) {
  glm::vec3 sum{0.0f};
  int count = 0;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      sum += Colour(picture.At(x, y));
      ++count;
    }
  }
  return count ? sum / static_cast<float>(count) : sum;
}

// Share of the area's pixels for which `test` holds.
template <class Test>
float Share(const engine::Picture& picture, const Area& area, Test test) {
  int hits = 0;
  int count = 0;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      hits += test(Colour(picture.At(x, y))) ? 1 : 0;
      ++count;
    }
  }
  return count ? static_cast<float>(hits) / static_cast<float>(count) : 0.0f;
}

std::size_t DistinctColours(const engine::Picture& picture) {
  std::set<std::uint32_t> colours;
  for (int y = 0; y < picture.height; y += 2) {
    for (int x = 0; x < picture.width; x += 2) {
      colours.insert(picture.At(x, y));
    }
  }
  return colours.size();
}

class ScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Result<std::unique_ptr<engine::SdlWindow>> window =
        engine::SdlWindow::Open("Tallgrass screenshots", kSize);
    ASSERT_TRUE(window) << window.Error() << " (the test runs under Xvfb when there is no display)";
    window_ = std::move(*window);
    engine::Engine& engine = game_.Engine();
    engine.Get<engine::EventSystem>().SetScreenSize(glm::vec2(kSize));
    renderer_ = &engine.AddModule(std::make_unique<engine::Renderer>(engine, kSize, nullptr));
    ASSERT_TRUE(RegisterAll(engine));
  }

  engine::Object& Find(const std::string& path) {
    engine::Result<engine::Object*> found =
        engine::FindObject(game_.Engine(), path, engine::Scope::Active);
    if (!found) {
      ADD_FAILURE() << found.Error();
      throw std::runtime_error(found.Error());
    }
    return **found;
  }
  engine::Rect RectOf(const std::string& path) {
    return Find(path).GetComponent<engine::RectTransform>()->ScreenRect();
  }
  void Click(const std::string& path) {
    Find(path).GetComponent<engine::Button>()->Click();
    game_.Frames(2);
  }
  engine::Picture Shoot(const std::string& name) {
    engine::Picture picture = renderer_->ReadFrame();
    EXPECT_TRUE(engine::WritePng(name + ".png", picture));
    return picture;
  }
  // The menu, past its first-launch privacy notice.
  void OpenMainMenu() {
    game_.Engine().LoadScene("MainMenu");
    game_.Frames(2);
    Click("AcceptPrivacyPolicy");
  }

  // The window (and its GL context) outlives the engine, whose renderer frees GL objects.
  std::unique_ptr<engine::SdlWindow> window_;
  game::test::GameTestEngine game_;
  engine::Renderer* renderer_ = nullptr;
};

TEST_F(ScreenshotTest, TheMainMenuShowsItsButtonsOnThePanel) {
  OpenMainMenu();
  const engine::Picture menu = Shoot("menu");
  EXPECT_GT(DistinctColours(menu), 20u) << "not one flat colour";
  const glm::vec3 button = Mean(menu, AreaOf(RectOf("btn_Play")));
  const glm::vec3 beside = Mean(menu, AreaOf(RectOf("btn_Play"), -40));
  const glm::vec3 face = Find("btn_Play").GetComponent<engine::Image>()->color;
  EXPECT_LT(glm::length(button - face), 0.15f) << "the play button has its own colour";
  EXPECT_GT(glm::length(button - beside), 0.1f) << "and it stands out from what is around it";
  // The caption is drawn on the face: lighter pixels inside the button.
  EXPECT_GT(Share(menu, AreaOf(RectOf("btn_Play")), [](glm::vec3 c) { return c.b > 0.8f; }), 0.01f);
}

TEST_F(ScreenshotTest, TheLevelSelectionShowsOpenAndLockedLevels) {
  OpenMainMenu();
  Click("btn_Play");
  const engine::Picture levels = Shoot("levels");
  const glm::vec3 open = Mean(levels, AreaOf(RectOf("btnSelectLevel1"), 10));
  const glm::vec3 locked = Mean(levels, AreaOf(RectOf("btnSelectLevel2"), 10));
  const glm::vec3 panel = Find("LevelPanel").GetComponent<engine::Image>()->color;
  EXPECT_GT(glm::length(open - panel), 0.2f) << "level 1's button stands out from the panel";
  EXPECT_GT(glm::length(open - locked), 0.15f) << "a locked level looks disabled";
}

TEST_F(ScreenshotTest, LevelOneShowsSkyAboveTheHorizonGroundBelowAndTheTally) {
  game_.Store().SetInt(game::keys::kLevel, 1);
  game_.Engine().LoadScene("GamePlay");
  game_.Seconds(1.0);
  const engine::Picture play = Shoot("level1");
  EXPECT_GT(DistinctColours(play), 200u);

  // The world alone, without the screen's controls over it.
  engine::Object& canvas = Find("Canvas");
  canvas.SetActive(false);
  game_.Frames(1);
  const engine::Picture world = Shoot("level1-world");
  canvas.SetActive(true);
  const auto skyish = [](glm::vec3 c) { return c.b > c.r + 0.05f && c.b > 0.5f; };
  const auto groundish = [](glm::vec3 c) { return c.g > c.b + 0.05f; };
  const Area top{0, 0, kSize.x, kSize.y / 6};
  const Area bottom{0, kSize.y * 5 / 6, kSize.x, kSize.y};
  EXPECT_GT(Share(world, top, skyish), 0.3f) << "sky above the horizon";
  EXPECT_LT(Share(world, bottom, skyish), 0.05f);
  EXPECT_GT(Share(world, bottom, groundish), 0.8f) << "ground below it";

  // The tally text is drawn: its rect holds light text pixels, and none once it is switched
  // off (the tally writes its text every frame).
  const Area tally = AreaOf(RectOf("finalEnemyShowText"), 0);
  const auto light = [](glm::vec3 c) { return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f; };
  EXPECT_EQ(Find("finalEnemyShowText").GetComponent<engine::Text>()->text, "3/3");
  EXPECT_GT(Share(play, tally, light), 0.02f);
  Find("finalEnemyShowText").GetComponent<engine::Text>()->SetEnabled(false);
  game_.Frames(1);
  EXPECT_LT(Share(renderer_->ReadFrame(), tally, light), 0.005f);
}

TEST_F(ScreenshotTest, TheSameRunGivesTheSamePicture) {
  const auto shoot = [this] {
    game_.Store().SetInt(game::keys::kLevel, 1);
    game_.Engine().LoadScene("GamePlay");
    game_.Seconds(0.5);
    return renderer_->ReadFrame().rgba;
  };
  EXPECT_EQ(shoot(), shoot());
}

}  // namespace
}  // namespace scenes::test
