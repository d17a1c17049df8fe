// The menu, the level selection and level 1 drawn in windows of a phone's and a desktop's sizes:
// every button the player can reach is drawn where the draw list puts it, and a control dragged
// on the customisation panel is drawn where it was dropped, there and in play. The pictures are
// written next to the test binary for a person to look at.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/common.hpp>

#include "PictureChecks.h"
#include "WindowedGame.h"
#include "engine/touch/TouchButton.h"
#include "engine/touch/TouchControls.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"
#include "game/StoreKeys.h"
#include "menus/PlayerSettings.h"

namespace scenes::test {
namespace {

std::string SizeName(glm::ivec2 size) {
  return std::to_string(size.x) + "x" + std::to_string(size.y);
}

class ScreenSizeShots : public ::testing::TestWithParam<glm::ivec2>, protected WindowedGame {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OpenWindow("Tallgrass screenshots", GetParam()));
    events_ = &game_.Engine().Get<engine::EventSystem>();
  }

  engine::Picture Shoot(const std::string& name) {
    return ShootAs(name + "-" + SizeName(GetParam()) + ".png");
  }
  Area AreaOn(const engine::Rect& rect, int inset) const {
    return PictureArea(rect, GetParam().y, inset);
  }

  // Each button the player can reach shows its face colour, as its frame shades it, over most
  // of its rect (its caption and icon take the rest).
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
                                [face](glm::vec3 c) { return LooksLikeFace(c, face); });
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
    // Its face, and what it carries: glyph, caption, knob.
    control.GetComponent<engine::Image>()->SetEnabled(false);
    for (engine::Object* part : control.Children()) {
      part->SetActive(false);
    }
    game_.Frames(1);
    const engine::Picture without = renderer_->ReadFrame();
    control.GetComponent<engine::Image>()->SetEnabled(true);
    for (engine::Object* part : control.Children()) {
      part->SetActive(true);
    }
    game_.Engine().Time().SetTimeScale(1.0f);
    const std::vector<glm::ivec2> changed = Changed(with, without);
    // The box round them: a see-through face changes the view behind it by more in some places
    // than in others, but its rim stands out all round.
    glm::ivec2 low{GetParam()};
    glm::ivec2 high{-1};
    for (const glm::ivec2 at : changed) {
      low = glm::min(low, at);
      high = glm::max(high, at);
    }
    EXPECT_GT(changed.size(), 100u) << control.Name() << " is drawn";
    const glm::vec2 middle = changed.empty() ? glm::vec2(-1.0f) : glm::vec2(low + high) * 0.5f;
    // Back to screen pixels from the bottom.
    return {middle.x, static_cast<float>(GetParam().y) - middle.y};
  }

  engine::EventSystem* events_ = nullptr;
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
  // The on-screen controls pinned on: the pointer so far was the mouse, which hides them.
  menus::PlayerSettings settings = menus::PlayerSettings::Load(game_.Store());
  settings.showTouchControls = engine::touch::ShowTouchControls::Always;
  settings.Save(game_.Store());
  game_.Engine().LoadScene("GamePlay");
  game_.Seconds(1.0);
  Shoot("level1-dragged");
  engine::Object& fire = Find("Canvas/pnGamePlay/TouchControls/Fire");
  const glm::vec2 drawn = DrawnCentre(fire);
  EXPECT_LT(glm::distance(drawn, to), nearby) << "in play";
  // A finger where the button is drawn holds it.
  auto& touches = game_.Engine().Get<engine::touch::TouchControls>();
  touches.FingerDown(1, drawn);
  game_.Frames(1);
  EXPECT_TRUE(fire.GetComponent<engine::touch::TouchButton>()->Held()) << "touched where drawn";
  touches.FingerUp(1);
  game_.Frames(1);
}

TEST_P(ScreenSizeShots, APlayControlLightsUpWhileAFingerHoldsIt) {
  game_.Store().SetInt(game::keys::kLevel, 1);
  game_.Engine().LoadScene("GamePlay");
  game_.Seconds(1.0);
  auto& touches = game_.Engine().Get<engine::touch::TouchControls>();
  touches.FingerDown(1, glm::vec2(GetParam()) * glm::vec2(0.45f, 0.55f));
  touches.FingerUp(1);
  game_.Frames(2);
  const engine::Rect crouch = Find("Canvas/pnGamePlay/TouchControls/Crouch")
                                  .GetComponent<engine::RectTransform>()
                                  ->ScreenRect();
  const auto amber = [](glm::vec3 c) { return c.r > c.g + 0.08f && c.g > c.b + 0.15f; };
  const float up = Share(Shoot("control-up"), AreaOn(crouch, 4), amber);
  touches.FingerDown(2, crouch.Centre());
  game_.Frames(1);
  const float held = Share(Shoot("control-held"), AreaOn(crouch, 4), amber);
  touches.FingerUp(2);
  game_.Frames(1);
  const float released = Share(renderer_->ReadFrame(), AreaOn(crouch, 4), amber);
  EXPECT_GT(held, up + 0.3f) << "held, its face lights up";
  EXPECT_LT(released, up + 0.05f) << "and lets go with the finger";
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenSizeShots,
                         ::testing::Values(glm::ivec2(800, 480), glm::ivec2(1280, 720),
                                           glm::ivec2(2340, 1080)),
                         [](const ::testing::TestParamInfo<glm::ivec2>& info) {
                           return SizeName(info.param);
                         });

}  // namespace
}  // namespace scenes::test
