// The UI's one order: what the draw list paints last is what the hit test finds first.

#include <string>
#include <vector>

#include "UiScene.h"
#include "engine/ui/ColourGrid.h"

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
  EXPECT_EQ(list.SceneItemCount(), 4u) << "all but the advert's";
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

// The painter draws a frame's corners, a fill and a shadow from the item alone, so the item
// carries them, with the frame's corners and the glyphs grown by the UI scale.
TEST_F(UiScene, ItemsCarryTheirLooksAtTheUiScale) {
  Object& card = Panel("Card", {200, 200}, {160, 100});
  auto& image = *card.GetComponent<Image>();
  image.sprite = "PanelFrame";
  image.border = 24.0f;
  image.borderScale = 0.5f;
  image.fillAmount = 1.5f;
  Object& caption = Panel("Caption", {200, 200}, {160, 40}, &card);
  caption.GetComponent<Image>()->SetEnabled(false);
  auto& text = caption.AddComponent<Text>();
  text.text = "Hunt";
  text.fontSize = 20;
  text.shadow = 0.6f;

  const UiDrawList list = UiDrawList::Build(engine, nullptr, 2.0f);
  ASSERT_EQ(list.Items().size(), 2u);
  const UiDrawItem& frame = list.Items()[0];
  EXPECT_EQ(frame.sprite, "PanelFrame");
  EXPECT_FLOAT_EQ(frame.border, 24.0f);
  EXPECT_FLOAT_EQ(frame.borderScale, 1.0f);
  EXPECT_FLOAT_EQ(frame.fill, 1.0f) << "a fill past full draws the whole rect";
  const UiDrawItem& label = list.Items()[1];
  EXPECT_EQ(label.fontSize, 40);
  EXPECT_FLOAT_EQ(label.shadow, 0.6f);
  EXPECT_FLOAT_EQ(frame.shadow, 0.0f) << "an image casts no text shadow";
}

// A grid of cells is one widget that draws its cells edge to edge over its rect, row by row from
// the bottom-left, after its object's image; it catches no pointer, and draws nothing while its
// colours do not fill it.
TEST_F(UiScene, AColourGridDrawsItsCellsEdgeToEdgeAndCatchesNoPointer) {
  Object& map = Panel("Map", {150, 120}, {90, 40});
  auto& grid = map.AddComponent<ColourGrid>();
  grid.columns = 3;
  grid.rows = 2;
  grid.alpha = 0.5f;
  for (int i = 0; i < 6; ++i) {
    grid.colours.push_back(glm::vec3(0.1f * static_cast<float>(i)));
  }
  map.GetComponent<Image>()->raycastTarget = false;

  const UiDrawList list = UiDrawList::Build(engine, nullptr, 1.0f);
  ASSERT_EQ(list.Items().size(), 7u) << "the image, then six cells";
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const UiDrawItem& cell = list.Items()[static_cast<std::size_t>(i) + 1];
    EXPECT_FLOAT_EQ(cell.rect.x, 105.0f + 30.0f * static_cast<float>(i % 3));
    EXPECT_FLOAT_EQ(cell.rect.y, 100.0f + 20.0f * static_cast<float>(i / 3));
    EXPECT_FLOAT_EQ(cell.rect.width, 30.0f);
    EXPECT_FLOAT_EQ(cell.rect.height, 20.0f);
    EXPECT_EQ(cell.colour, glm::vec4(glm::vec3(0.1f * static_cast<float>(i)), 0.5f));
    EXPECT_TRUE(cell.sprite.empty());
  }
  EXPECT_EQ(list.HitTest({150, 120}), nullptr);

  grid.colours.pop_back();
  EXPECT_EQ(UiDrawList::Build(engine, nullptr, 1.0f).Items().size(), 1u)
      << "five colours for six cells: no cells";
}

}  // namespace
}  // namespace engine::test
