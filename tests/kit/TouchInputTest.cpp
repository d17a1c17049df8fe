// The on-screen controls as the player's control: fingers through the touch controls and the
// event system onto a stick, a fire button and the free screen, and what reaches the player.

#include <gtest/gtest.h>

#include "KitScene.h"
#include "engine/services/Keyboard.h"
#include "engine/touch/TouchButton.h"
#include "engine/touch/TouchControls.h"
#include "engine/touch/TouchLook.h"
#include "engine/touch/TouchStick.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "kit/TouchInput.h"

namespace kittest {
namespace {

using engine::touch::TouchControls;

// A 1280 x 720 screen: the stick bottom-left around (170, 170), fire bottom-right around
// (1150, 170), free screen everywhere else, all in one group that shows with the controls.
class TouchField : public KitScene {
 public:
  TouchField() {
    engine::Engine& engine = Engine();
    engine::Object& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<engine::RectTransform>().SetAnchors({0, 0}, {1, 1}, {0, 0}, {0, 0});
    group = &engine.CreateObject("TouchControls", &canvas);
    group->AddComponent<engine::RectTransform>().SetAnchors({0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto& touch = player->AddComponent<kit::TouchInput>();
    touch.look =
        Widget("TouchLook", {640, 360}, {1280, 720}).AddComponent<engine::touch::TouchLook>();
    touch.Movement =
        Widget("Movement", {170, 170}, {220, 220}).AddComponent<engine::touch::TouchStick>();
    touch.Fire = Widget("Fire", {1150, 170}, {130, 130}).AddComponent<engine::touch::TouchButton>();
    Touches().ShowWith(*group);
    Frames(1);
  }

  engine::Object& Widget(const char* name, glm::vec2 at, glm::vec2 size) {
    engine::Object& widget = Engine().CreateObject(name, group);
    auto& rect = widget.AddComponent<engine::RectTransform>();
    rect.size = {size, 0.0f};
    widget.GetTransform().SetPosition({at, 0.0f});
    widget.AddComponent<engine::Image>().alpha = 0.0f;
    return widget;
  }
  TouchControls& Touches() { return Engine().Get<TouchControls>(); }
  glm::vec3 Where() const { return player->GetTransform().Position(); }

  engine::Object* group = nullptr;
};

TEST(TouchInput, TheStickWalksTheFreeScreenLooksAndFireFiresAllAtOnce) {
  TouchField field;
  const glm::vec3 start = field.Where();
  const float startYaw = field.player->GetTransform().EulerAngles().y;

  // Thumb up on the stick, full deflection: the player walks ahead.
  field.Touches().FingerDown(1, {170, 270});
  field.Frames(1);
  EXPECT_TRUE(field.group->ActiveSelf()) << "a touch shows the controls";
  EXPECT_NEAR(field.input->moveY, 100.0f / 110.0f, 1e-4f);
  // A second finger drags free screen to the right while a third holds fire.
  field.Touches().FingerDown(2, {640, 400});
  field.Touches().FingerDown(3, {1150, 170});
  field.Frames(1);
  field.Touches().FingerMove(2, {740, 400});
  field.Frames(1);
  EXPECT_TRUE(field.input->fire);
  EXPECT_NEAR(field.input->moveY, 100.0f / 110.0f, 1e-4f) << "the stick keeps its own finger";
  field.Seconds(1.0);
  EXPECT_GT(glm::distance(field.Where(), start), 2.0f) << "the player walked";
  EXPECT_NE(field.player->GetTransform().EulerAngles().y, startYaw) << "the view turned";

  // The stick's finger wanders off the stick and onto fire: it still steers, it does not fire.
  field.Touches().FingerUp(3);
  field.Frames(1);
  EXPECT_FALSE(field.input->fire);
  field.Touches().FingerMove(1, {1150, 170});
  field.Frames(1);
  EXPECT_FALSE(field.input->fire);
  EXPECT_NEAR(field.input->moveX, 1.0f, 1e-3f) << "far to the right of the stick: full right";
  field.Touches().FingerUp(1);
  field.Frames(1);
  EXPECT_FLOAT_EQ(field.input->moveX, 0.0f);
  EXPECT_FLOAT_EQ(field.input->moveY, 0.0f);
}

TEST(TouchInput, AKeyHidesTheControlsATouchBringsThemBackAndTheSettingPinsThem) {
  TouchField field;
  EXPECT_FALSE(field.group->ActiveSelf()) << "a desktop starts with the keyboard";
  field.Touches().FingerDown(1, {170, 270});
  field.Frames(1);
  EXPECT_TRUE(field.group->ActiveSelf());
  EXPECT_GT(field.input->moveY, 0.5f) << "the touch that brought the stick back lands on it";
  field.Touches().FingerUp(1);

  auto& keys = field.Engine().Get<engine::Keyboard>();
  keys.Press(engine::Key::W);
  field.Frames(2);
  EXPECT_FALSE(field.group->ActiveSelf());
  EXPECT_EQ(field.Touches().LastInput(), engine::touch::InputDevice::KeyboardMouse);

  field.Touches().SetMode(engine::touch::ShowTouchControls::Always);
  EXPECT_TRUE(field.group->ActiveSelf());
  field.Touches().SetMode(engine::touch::ShowTouchControls::Never);
  field.Touches().FingerDown(2, {640, 400});
  field.Frames(1);
  EXPECT_FALSE(field.group->ActiveSelf()) << "pinned hidden, a touch does not show them";
}

}  // namespace
}  // namespace kittest
