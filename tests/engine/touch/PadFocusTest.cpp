// Menus with a gamepad: the d-pad and the stick move the focus between the buttons a touch
// would press, A presses the one in focus, and a panel opened on top takes the focus with it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/touch/Gamepad.h"
#include "engine/touch/PadFocus.h"
#include "engine/touch/TouchControls.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::touch {
namespace {

using engine::touch::PadButton;

// Play, Shop and Quit in a row across a 1280 x 720 screen, the order a pad would learn them.
class PadMenu : public ::testing::Test {
 protected:
  PadMenu()
      : pad(engine.AddModule(std::make_unique<Gamepad>())),
        touches(
            engine.AddModule(std::make_unique<TouchControls>(engine, InputDevice::KeyboardMouse))),
        events(engine.AddModule(std::make_unique<EventSystem>(engine))) {
    canvas = &engine.CreateObject("Canvas");
    canvas->AddComponent<RectTransform>().SetAnchors({0, 0}, {1, 1}, {0, 0}, {0, 0});
    for (const auto& [name, x] : {std::pair{"Play", 300.0f}, {"Shop", 640.0f}, {"Quit", 980.0f}}) {
      Button& button = MakeButton(name, {x, 360.0f}, *canvas);
      buttons.push_back(&button);
    }
    focus = &canvas->AddComponent<PadFocus>();
    pad.Connect("Test pad", false);
    Frame();
  }

  Button& MakeButton(const std::string& name, glm::vec2 at, Object& parent) {
    Object& object = engine.CreateObject(name, &parent);
    auto& rect = object.AddComponent<RectTransform>();
    rect.size = {200.0f, 80.0f, 0.0f};
    object.GetTransform().SetPosition({at, 0.0f});
    object.AddComponent<Image>();
    auto& button = object.AddComponent<Button>();
    button.onClick.Add([this, name] { clicked.push_back(name); });
    return button;
  }
  void Press(PadButton button) {
    pad.Press(button);
    Frame();
    pad.Release(button);
    Frame();
  }
  void Frame() { engine.Step(1.0 / 60.0); }
  std::string Focused() const {
    return focus->Focused() ? focus->Focused()->GetObject().Name() : "";
  }

  Engine engine;
  Gamepad& pad;
  TouchControls& touches;
  EventSystem& events;
  Object* canvas = nullptr;
  PadFocus* focus = nullptr;
  std::vector<Button*> buttons;
  std::vector<std::string> clicked;
};

TEST_F(PadMenu, TheDpadWalksTheRowAndAPressesTheButtonInFocus) {
  EXPECT_EQ(Focused(), "");
  Press(PadButton::DpadRight);
  EXPECT_EQ(Focused(), "Play") << "the first step takes the first button";
  Press(PadButton::DpadRight);
  Press(PadButton::DpadRight);
  EXPECT_EQ(Focused(), "Quit");
  Press(PadButton::DpadRight);
  EXPECT_EQ(Focused(), "Quit") << "nothing further right";
  Press(PadButton::DpadLeft);
  EXPECT_EQ(Focused(), "Shop");
  Press(PadButton::A);
  EXPECT_EQ(clicked, std::vector<std::string>{"Shop"});
  EXPECT_EQ(touches.LastInput(), InputDevice::Gamepad);
}

TEST_F(PadMenu, TheStickStepsOncePerPush) {
  Press(PadButton::DpadRight);
  pad.SetAxis(PadAxis::LeftX, 1.0f);
  Frame();
  Frame();
  Frame();
  EXPECT_EQ(Focused(), "Shop") << "held over, it stepped once";
  pad.SetAxis(PadAxis::LeftX, 0.0f);
  Frame();
  pad.SetAxis(PadAxis::LeftX, 1.0f);
  Frame();
  EXPECT_EQ(Focused(), "Quit");
}

TEST_F(PadMenu, APanelOnTopTakesTheFocus) {
  Press(PadButton::DpadRight);
  ASSERT_EQ(Focused(), "Play");
  // A full-screen notice with its own OK button, above the row.
  Object& notice = engine.CreateObject("Notice", canvas);
  notice.AddComponent<RectTransform>().SetAnchors({0, 0}, {1, 1}, {0, 0}, {0, 0});
  notice.AddComponent<Image>();
  MakeButton("OK", {640.0f, 200.0f}, notice);
  Frame();
  EXPECT_EQ(Focused(), "") << "the covered button lost the focus";
  Press(PadButton::DpadDown);
  EXPECT_EQ(Focused(), "OK");
  Press(PadButton::A);
  EXPECT_EQ(clicked, std::vector<std::string>{"OK"});
}

TEST_F(PadMenu, OverTheHuntOnlyAFrozenGameTakesThePad) {
  focus->onlyWhileFrozen = true;
  Press(PadButton::DpadRight);
  Press(PadButton::A);
  EXPECT_EQ(Focused(), "");
  EXPECT_TRUE(clicked.empty()) << "in play A is the player's";
  engine.Time().SetTimeScale(0.0f);
  Press(PadButton::DpadRight);
  Press(PadButton::A);
  EXPECT_EQ(clicked, std::vector<std::string>{"Play"});
  engine.Time().SetTimeScale(1.0f);
  Frame();
  EXPECT_EQ(Focused(), "") << "back in play the focus is let go";
}

}  // namespace
}  // namespace engine::touch
