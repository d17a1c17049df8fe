/*
 * Drives buttons and draggable widgets with script commands and checks what the event system
 * delivered, how many frames it took and what a refused command says. Each test lays out its
 * panels in screen coordinates first, because position, size and creation order decide which one
 * catches the touch. Refusals are compared word for word, and the frame, log and drag counts then
 * show that nothing reached the widgets.
 */
#include <gtest/gtest.h>

#include <string>

#include "HostTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace engine::test {
namespace {

using ScriptPointerTest = ScriptTest;

TEST_F(ScriptPointerTest, ClickPressesTheButtonThroughTheEventSystem) {
  Object& menu = engine.CreateObject("Menu");
  ButtonPanel("Play", {640, 360}, &menu);
  Object& shop = engine.CreateObject("ShopPanel", &menu);
  ButtonPanel("Buy", {640, 200}, &shop);
  ASSERT_EQ(Run("click Play\nclick ShopPanel\nexpect log clicked Buy").message, "")
      << "a panel with one button below it clicks that button";
  EXPECT_EQ(engine.Time().FrameCount(), 2u) << "one frame a click";
  // A new script still finds the line logged during the previous one, so log checks reach back
  // past the start of their own script.
  EXPECT_EQ(Run("expect log clicked Play").outcome, ScriptOutcome::Passed);
}

TEST_F(ScriptPointerTest, AClickThatAPlayerCouldNotMakeFailsAndSaysWhy) {
  Object& menu = engine.CreateObject("Menu");
  // Each object below has one reason of its own to refuse a click. Overlay shares Covered's centre
  // and spans x 440 to 840 and y 210 to 510, so it covers that button and none of the others.
  ButtonPanel("Locked", {200, 200}, &menu).GetComponent<Button>()->interactable = false;
  ButtonPanel("Covered", {640, 360}, &menu);
  Panel("Overlay", {640, 360}, {400, 300}, &menu);
  ButtonPanel("Away", {2000, 100}, &menu);
  Object& bare = engine.CreateObject("Bare", &menu);
  bare.AddComponent<RectTransform>();
  bare.GetTransform().SetPosition({1000, 600, 0});
  bare.AddComponent<Button>();
  // Off loses only its Button component while Gone is inactive as a whole, and the two are
  // reported differently: the first is found and called disabled, the second is not found among
  // active objects.
  ButtonPanel("Off", {100, 600}, &menu).GetComponent<Button>()->SetEnabled(false);
  ButtonPanel("Gone", {900, 100}, &menu).SetActive(false);

  struct Case {
    const char* line;
    const char* message;
  };
  const Case cases[] = {
      {"click Locked", "expected 'Menu/Locked' interactable, found it not interactable"},
      {"click Covered", "'Menu/Covered' is covered at (640, 360) by 'Menu/Overlay'"},
      {"click Away", "'Menu/Away' is centred at (2000, 100), off the 1280x720 screen"},
      {"click Bare",
       "nothing catches a touch at (1000, 600), the centre of 'Menu/Bare' (it "
       "needs a RectTransform and a raycast target such as an Image)"},
      {"click Off", "the Button on 'Menu/Off' is disabled"},
      {"click Gone", "no active object at 'Gone'; inactive: Menu/Gone"},
      {"click Overlay",
       "'Menu/Overlay' has no Button on it or below; on it: RectTransform, "
       "Image"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Failure(c.line), std::string("lodge.tgs:1: ") + c.message) << c.line;
  }
  // The refusals come before any frame is stepped, so a failed click costs no game time.
  EXPECT_EQ(engine.Time().FrameCount(), 0u);
  EXPECT_EQ(Run("expect log clicked").outcome, ScriptOutcome::Failed) << "nothing was clicked";
}

TEST_F(ScriptPointerTest, InteractableChecksReadTheButtonOnOrBelowThePath) {
  Object& shop = engine.CreateObject("ShopPanel");
  ButtonPanel("Deduct", {300, 300}, &shop).GetComponent<Button>()->interactable = false;
  ButtonPanel("Restore", {600, 300});
  // Both forms of the check accept a panel and look below it for the button. The failure text then
  // names the button that was read, Deduct, and not the path the script gave.
  ASSERT_EQ(Run("expect not-interactable ShopPanel\nexpect interactable Restore").message, "");
  EXPECT_EQ(Failure("expect interactable ShopPanel"),
            "lodge.tgs:1: expected 'ShopPanel/Deduct' interactable, found it not interactable");
  EXPECT_EQ(Failure("expect not-interactable Restore"),
            "lodge.tgs:1: expected 'Restore' not interactable, found it interactable");
}

TEST_F(ScriptPointerTest, DragMovesAWidgetThroughTheEventSystem) {
  Object& knob = Panel("Stick", {100, 100}, {80, 80});
  Knob& handler = knob.AddComponent<Knob>();
  ASSERT_EQ(Run("drag Stick 400 300.5").message, "");
  EXPECT_EQ(knob.GetTransform().Position(), glm::vec3(400.0f, 300.5f, 0.0f));
  EXPECT_EQ(handler.drags, 1);
  EXPECT_EQ(engine.Time().FrameCount(), 6u) << "press, four moves, release";

  Panel("Plain", {900, 500}, {50, 50});
  // Lid is added only now, after the drag has left Stick at (400, 300.5). It spans x 350 to 450
  // and y 250 to 350, so it lies over Stick's new centre and the next drag is refused.
  Panel("Lid", {400, 300}, {100, 100});
  EXPECT_EQ(Failure("drag Stick 0 0"), "lodge.tgs:1: 'Stick' is covered at (400, 300.5) by 'Lid'");
  EXPECT_EQ(Failure("drag Plain 0 0"), "lodge.tgs:1: nothing on 'Plain' or above it handles drags");
  engine.CreateObject("Loose");
  EXPECT_EQ(Failure("drag Loose 0 0"), "lodge.tgs:1: 'Loose' has no RectTransform to drag by");
  EXPECT_EQ(Failure("drag Stick 0"), "lodge.tgs:1: missing Y");
  // Still one drag: the refused commands never reached the handler.
  EXPECT_EQ(handler.drags, 1);
}

}  // namespace
}  // namespace engine::test
