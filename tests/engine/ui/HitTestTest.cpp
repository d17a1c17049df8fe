/*
 * Checks which object HitTest returns for a screen point: the topmost in draw order that can catch
 * a pointer, or null. One test overlaps several panels, one makes a front panel unable to catch in
 * different ways and expects the panel behind it, and one makes a text catch.
 */
#include <functional>

#include "UiScene.h"

namespace engine::test {
namespace {

std::string NameOrNull(const Object* object) { return object ? object->Name() : "null"; }

TEST_F(UiScene, HitTestFindsTheTopmostInDrawOrder) {
  // Later roots draw over earlier roots' whole trees; children over their parent; later
  // siblings over earlier ones.
  Object& back = Panel("Back", {200, 200}, {400, 400});
  Panel("Left", {100, 200}, {100, 100}, &back);
  Panel("LeftOverlay", {150, 200}, {100, 100}, &back);
  Panel("Front", {350, 200}, {100, 100});
  Panel("FrontChild", {300, 200}, {100, 100}, &back);  // a child of Back, so under Front

  struct Case {
    glm::vec2 point;
    const char* expected;
  };
  // In x, Left spans 50 to 150, LeftOverlay 100 to 200, FrontChild 250 to 350 and Front 300 to
  // 400. So x = 120 and x = 330 each lie on two of them and show which one draws on top.
  const Case cases[] = {
      {{20, 20}, "Back"},         {{60, 200}, "Left"},   {{120, 200}, "LeftOverlay"},
      {{260, 200}, "FrontChild"}, {{330, 200}, "Front"}, {{390, 200}, "Front"},
      {{450, 200}, "null"},       {{-1, 200}, "null"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NameOrNull(events.HitTest(c.point)), c.expected) << c.point.x << ", " << c.point.y;
  }

  // Moving a sibling first puts it under the others.
  Object& overlay = *back.Children()[1];
  // Index 0 puts LeftOverlay before Left, so at x = 120, where both lie, Left now wins.
  overlay.SetSiblingIndex(0);
  EXPECT_EQ(NameOrNull(events.HitTest({120, 200})), "Left");
}

TEST_F(UiScene, HitTestLooksThroughWhatCannotCatchAPointer) {
  struct Case {
    const char* what;
    std::function<void(Object& front)> change;
    bool endFrame;  // removed components only go at the end of the frame
  };
  const Case cases[] = {
      {"raycast target off", [](Object& o) { o.GetComponent<Image>()->raycastTarget = false; },
       false},
      {"image disabled", [](Object& o) { o.GetComponent<Image>()->SetEnabled(false); }, false},
      {"object inactive", [](Object& o) { o.SetActive(false); }, false},
      {"parent panel inactive", [](Object& o) { o.Parent()->SetActive(false); }, false},
      {"parent destroyed this frame", [](Object& o) { o.GetEngine().Destroy(*o.Parent()); }, false},
      {"plain text label",
       [](Object& o) {
         o.GetEngine().Destroy(*o.GetComponent<Image>());
         // Leaves raycastTarget at its default, so the label lets the pointer through.
         o.AddComponent<Text>().text = "label";
       },
       true},
      {"no rect", [](Object& o) { o.GetEngine().Destroy(*o.GetComponent<RectTransform>()); }, true},
  };
  float x = 50;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Panel("Back", {x, 100}, {80, 80});
    Object& panel = engine.CreateObject("Panel");
    Object& front = Panel("Front", {x, 100}, {80, 80}, &panel);
    // Shows that Front catches the pointer at first, so that the change alone explains why Back is
    // found afterwards.
    ASSERT_EQ(events.HitTest({x, 100}), &front);
    c.change(front);
    // The other changes must count at once, with no frame in between.
    if (c.endFrame) {
      Frame();
    }
    EXPECT_EQ(NameOrNull(events.HitTest({x, 100})), "Back");
    x += 100;
  }
}

TEST_F(UiScene, TextCatchesPointersWhenAskedTo) {
  Panel("Back", {100, 100}, {80, 80});
  Object& label = engine.CreateObject("Label");
  label.AddComponent<RectTransform>();
  label.GetTransform().SetPosition({100, 100, 0});
  label.AddComponent<Text>().raycastTarget = true;
  EXPECT_EQ(events.HitTest({100, 100}), &label);
}

}  // namespace
}  // namespace engine::test
