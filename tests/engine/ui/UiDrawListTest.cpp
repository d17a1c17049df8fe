// The UI's one order: what the draw list paints last is what the hit test finds first.

#include <string>
#include <vector>

#include "UiScene.h"

namespace engine::test {
namespace {

std::vector<std::string> DrawnNames(const UiDrawList& list) {
  std::vector<std::string> names;
  for (const UiDrawItem& item : list.Items()) {
    const Object* object = item.object.Get();
    names.push_back((object ? object->Name() : "gone") +
                    (item.kind == UiDrawItem::Kind::Text ? ":text" : ""));
  }
  return names;
}

TEST_F(UiScene, TheDrawListPutsSurvivingRootsAboveTheSceneAndTextAboveItsImage) {
  // An advert's view made before the scene's canvas still lies above it.
  Object& advert = Panel("Advert", {200, 200}, {100, 100});
  advert.MarkPersistent();
  Object& canvas = Panel("Canvas", {200, 200}, {400, 400});
  Object& label = Panel("Label", {200, 200}, {100, 40}, &canvas);
  label.AddComponent<Text>().text = "Play";
  Panel("Front", {200, 200}, {50, 50});
  Panel("Hidden", {200, 200}, {50, 50}, &canvas).SetActive(false);

  const UiDrawList& list = events.BuildDrawList();
  EXPECT_EQ(DrawnNames(list),
            (std::vector<std::string>{"Canvas", "Label", "Label:text", "Front", "Advert"}));
  EXPECT_EQ(&events.DrawList(), &list);
}

// For every point of a grid over overlapping widgets, the hit test answers the last drawn item
// under the point that catches pointers.
TEST_F(UiScene, HitOrderIsDrawOrderBackwards) {
  Object& advert = Panel("Advert", {300, 300}, {120, 120});
  advert.MarkPersistent();
  Object& canvas = Panel("Canvas", {250, 250}, {500, 500});
  Object& card = Panel("Card", {200, 200}, {200, 200}, &canvas);
  Panel("CardCorner", {280, 280}, {100, 100}, &card);
  Object& see = Panel("SeeThrough", {150, 150}, {200, 200}, &canvas);
  see.GetComponent<Image>()->raycastTarget = false;
  Object& bar = Panel("TurnedBar", {380, 120}, {200, 30}, &canvas);
  bar.GetTransform().SetEulerAngles({0, 0, 45});
  Panel("LaterRoot", {120, 380}, {160, 160});

  const UiDrawList& list = events.BuildDrawList();
  int checked = 0;
  for (float x = 5; x < 520; x += 10) {
    for (float y = 5; y < 520; y += 10) {
      const Object* expected = nullptr;
      for (auto it = list.Items().rbegin(); it != list.Items().rend(); ++it) {
        if (it->raycastTarget && it->Contains({x, y})) {
          expected = it->object.Get();
          break;
        }
      }
      EXPECT_EQ(events.HitTest({x, y}), expected) << x << ", " << y;
      checked += expected ? 1 : 0;
    }
  }
  EXPECT_GT(checked, 0);
  EXPECT_EQ(events.HitTest({300, 300})->Name(), "Advert");
  EXPECT_EQ(events.HitTest({150, 150})->Name(), "Card") << "a graphic that catches nothing";
}

TEST(UiDrawItem, ARotatedItemCoversItsTurnedRect) {
  UiDrawItem bar;
  bar.rect = {100, 190, 200, 20};  // 200 wide, 20 high, about (200, 200)
  bar.pivot = {200, 200};
  struct Case {
    float rotation;
    glm::vec2 point;
    bool inside;
  };
  const Case cases[] = {
      {0, {290, 200}, true},   {0, {200, 280}, false},  {90, {290, 200}, false},
      {90, {200, 290}, true},  {90, {200, 110}, true},  {45, {260, 260}, true},
      {45, {260, 140}, false}, {-45, {260, 140}, true}, {180, {110, 200}, true},
  };
  for (const Case& c : cases) {
    bar.rotation = c.rotation;
    EXPECT_EQ(bar.Contains(c.point), c.inside)
        << c.rotation << " degrees, " << c.point.x << ", " << c.point.y;
  }
}

TEST_F(UiScene, ItemsCarryTheirButtonsPressedAndDisabledState) {
  Button& held = MakeButton("Held", {100, 100}, {80, 80});
  Panel("HeldIcon", {100, 100}, {20, 20}, &held.GetObject()).GetComponent<Image>()->raycastTarget =
      false;
  Button& off = MakeButton("Off", {300, 100}, {80, 80});
  off.interactable = false;
  events.PointerDown(kMousePointer, {100, 100});
  Frame();

  const UiDrawList& list = events.BuildDrawList();
  ASSERT_EQ(list.Items().size(), 3u);
  EXPECT_TRUE(list.Items()[0].pressed);
  EXPECT_FALSE(list.Items()[1].pressed) << "only the button's own graphic looks pressed";
  EXPECT_TRUE(list.Items()[2].disabled);
  EXPECT_FALSE(list.Items()[0].disabled);

  events.PointerUp(kMousePointer, {100, 100});
  Frame();
  EXPECT_FALSE(events.BuildDrawList().Items()[0].pressed);
}

}  // namespace
}  // namespace engine::test
