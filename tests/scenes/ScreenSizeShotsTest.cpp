// The menu, the level selection and level 1 drawn in windows of a phone's and a desktop's sizes:
// every button the player can reach is drawn where the draw list puts it, and a control dragged
// on the customisation panel is drawn where it was dropped, there and in play. The pictures are
// written next to the test binary for a person to look at.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "GameTestEngine.h"
#include "PictureChecks.h"
#include "engine/host/ObjectFinder.h"
#include "engine/host/SdlWindow.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"
#include "game/StoreKeys.h"
#include "scenes/Scenes.h"

namespace scenes::test {
namespace {

std::string SizeName(glm::ivec2 size) {
  return std::to_string(size.x) + "x" + std::to_string(size.y);
}

class ScreenSizeShots : public ::testing::TestWithParam<glm::ivec2> {
 protected:
  void SetUp() override {
    engine::Result<std::unique_ptr<engine::SdlWindow>> window =
        engine::SdlWindow::Open("Tallgrass screenshots", GetParam());
    ASSERT_TRUE(window) << window.Error() << " (the test runs under Xvfb when there is no display)";
    window_ = std::move(*window);
    engine::Engine& engine = game_.Engine();
    events_ = &engine.Get<engine::EventSystem>();
    events_->SetScreenSize(glm::vec2(GetParam()));
    renderer_ = &engine.AddModule(std::make_unique<engine::Renderer>(engine, GetParam(), nullptr));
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
  void Click(const std::string& path) {
    Find(path).GetComponent<engine::Button>()->Click();
    game_.Frames(2);
  }
  engine::Picture Shoot(const std::string& name) {
    engine::Picture picture = renderer_->ReadFrame();
    EXPECT_TRUE(engine::WritePng(name + "-" + SizeName(GetParam()) + ".png", picture));
    return picture;
  }
  Area AreaOn(const engine::Rect& rect, int inset) const {
    return PictureArea(rect, GetParam().y, inset);
  }

  // Each button the player can reach shows its face colour over most of its rect (its caption
  // takes the rest).
  void ExpectReachableButtonsDrawn(const engine::Picture& picture) {
    int checked = 0;
    for (const engine::UiDrawItem& item : events_->DrawList().Items()) {
      const engine::Object* object = item.object.Get();
      const auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
      if (!button || item.kind != engine::UiDrawItem::Kind::Image || item.disabled ||
          item.colour.a < 1.0f ||
          events_->ProbeClick(*button).reach != engine::ClickReach::Reaches) {
        continue;
      }
      const glm::vec3 face{item.colour};
      const float share = Share(picture, AreaOn(item.rect, 2),
                                [face](glm::vec3 c) { return glm::length(c - face) < 0.12f; });
      EXPECT_GT(share, 0.5f) << object->Name() << " is not drawn where it takes the touch";
      ++checked;
    }
    EXPECT_GT(checked, 0) << "no button to look at";
  }

  // Where `control` is drawn: the middle of the pixels that change when it is switched off.
  glm::vec2 DrawnCentre(engine::Object& control) {
    game_.Engine().Time().SetTimeScale(0.0f);
    game_.Frames(1);
    const engine::Picture with = renderer_->ReadFrame();
    control.GetComponent<engine::Image>()->SetEnabled(false);
    control.Children().front()->SetActive(false);  // its caption
    game_.Frames(1);
    const engine::Picture without = renderer_->ReadFrame();
    control.GetComponent<engine::Image>()->SetEnabled(true);
    control.Children().front()->SetActive(true);
    game_.Engine().Time().SetTimeScale(1.0f);
    const std::vector<glm::ivec2> changed = Changed(with, without);
    glm::vec2 sum{0.0f};
    for (const glm::ivec2 at : changed) {
      sum += glm::vec2(at);
    }
    EXPECT_GT(changed.size(), 100u) << control.Name() << " is drawn";
    const glm::vec2 middle = changed.empty() ? glm::vec2(-1.0f) : sum / float(changed.size());
    // Back to screen pixels from the bottom.
    return {middle.x, static_cast<float>(GetParam().y) - middle.y};
  }

  // The window (and its GL context) outlives the engine, whose renderer frees GL objects.
  std::unique_ptr<engine::SdlWindow> window_;
  game::test::GameTestEngine game_;
  engine::EventSystem* events_ = nullptr;
  engine::Renderer* renderer_ = nullptr;
};

TEST_P(ScreenSizeShots, TheMenuLevelsAndLevelOneDrawEveryReachableButtonWhereItIsTouched) {
  game_.Engine().LoadScene("MainMenu");
  game_.Frames(2);
  Click("AcceptPrivacyPolicy");
  ExpectReachableButtonsDrawn(Shoot("menu"));
  Click("btn_Play");
  ExpectReachableButtonsDrawn(Shoot("levels"));

  game_.Store().SetInt(game::keys::kLevel, 1);
  game_.Engine().LoadScene("GamePlay");
  game_.Seconds(1.0);
  ExpectReachableButtonsDrawn(Shoot("level1"));
}

TEST_P(ScreenSizeShots, AControlDraggedOnTheCustomisationPanelIsDrawnWhereItWasDropped) {
  game_.Engine().LoadScene("MainMenu");
  game_.Frames(2);
  Click("AcceptPrivacyPolicy");
  Click("SettingOn");
  Click("CustomizationOn");
  engine::Object& copy = Find("Canvas/customizationPanel/Fire");
  const glm::vec2 from = copy.GetComponent<engine::RectTransform>()->Centre();
  const glm::vec2 to = glm::vec2(GetParam()) * glm::vec2(0.4f, 0.35f);
  events_->PointerDown(engine::kMousePointer, from);
  events_->PointerMove(engine::kMousePointer, (from + to) * 0.5f);
  events_->PointerMove(engine::kMousePointer, to);
  events_->PointerUp(engine::kMousePointer, to);
  game_.Frames(2);
  Shoot("customisation-dragged");
  const float nearby = static_cast<float>(GetParam().y) * 0.02f;
  EXPECT_LT(glm::distance(DrawnCentre(copy), to), nearby) << "on the panel";

  game_.Store().SetInt(game::keys::kLevel, 1);
  game_.Engine().LoadScene("GamePlay");
  game_.Seconds(1.0);
  Shoot("level1-dragged");
  EXPECT_LT(glm::distance(DrawnCentre(Find("Canvas/pnGamePlay/Fire")), to), nearby) << "in play";
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenSizeShots,
                         ::testing::Values(glm::ivec2(800, 480), glm::ivec2(1280, 720),
                                           glm::ivec2(2340, 1080)),
                         [](const ::testing::TestParamInfo<glm::ivec2>& info) {
                           return SizeName(info.param);
                         });

}  // namespace
}  // namespace scenes::test
