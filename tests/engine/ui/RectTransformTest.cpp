#include <cmath>

#include "UiScene.h"

#include "engine/ui/Image.h"

namespace engine::test {
namespace {

void ExpectRect(const Rect& actual, const Rect& expected) {
  EXPECT_FLOAT_EQ(actual.x, expected.x);
  EXPECT_FLOAT_EQ(actual.y, expected.y);
  EXPECT_FLOAT_EQ(actual.width, expected.width);
  EXPECT_FLOAT_EQ(actual.height, expected.height);
}

TEST_F(UiScene, ScreenRectPlacesThePivotAtThePositionAndScalesBySizeOnly) {
  struct Case {
    const char* what;
    glm::vec3 position;
    glm::vec2 size;
    glm::vec2 pivot;
    glm::vec3 parentScale;
    Rect expected;
  };
  // The lower-left corner is the position minus pivot times scaled size. The centred pivot gives
  // 100 - 0.5 * 40 = 80 and 50 - 0.5 * 20 = 40. Parent scale {2, 3} makes the size 80 x 60, hence
  // 100 - 40 = 60 and 50 - 30 = 20. A negative scale counts by its magnitude.
  const Case cases[] = {
      {"centred pivot", {100, 50, 0}, {40, 20}, {0.5f, 0.5f}, {1, 1, 1}, {80, 40, 40, 20}},
      {"bottom-left pivot", {100, 50, 0}, {40, 20}, {0, 0}, {1, 1, 1}, {100, 50, 40, 20}},
      {"top-right pivot", {100, 50, 0}, {40, 20}, {1, 1}, {1, 1, 1}, {60, 30, 40, 20}},
      {"z plays no part", {100, 50, -7}, {40, 20}, {0, 0}, {1, 1, 1}, {100, 50, 40, 20}},
      {"parent scale grows it", {100, 50, 0}, {40, 20}, {0.5f, 0.5f}, {2, 3, 1}, {60, 20, 80, 60}},
      {"mirrored parent keeps its area",
       {100, 50, 0},
       {40, 20},
       {0, 0},
       {-1, 1, 1},
       {100, 50, 40, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Object& parent = engine.CreateObject("Scaled");
    parent.GetTransform().SetLocalScale(c.parentScale);
    Object& widget = engine.CreateObject("Widget", &parent);
    auto& rect = widget.AddComponent<RectTransform>();
    rect.size = {c.size, 0.0f};
    rect.pivot = {c.pivot, 0.0f};
    // This is a world position, so the parent's scale changes the size but does not shift the
    // pivot.
    widget.GetTransform().SetPosition(c.position);
    ExpectRect(rect.ScreenRect(), c.expected);
  }
}

TEST(Rect, ContainsTheLeftAndBottomEdgesButNotTheRightAndTop) {
  const Rect rect{10, 20, 30, 40};
  struct Case {
    glm::vec2 point;
    bool inside;
  };
  // The right edge is 10 + 30 = 40 and the top 20 + 40 = 60. Both count as outside, so rects side
  // by side share no point.
  const Case cases[] = {
      {{10, 20}, true},  {{39.99f, 59.99f}, true}, {{40, 30}, false},
      {{20, 60}, false}, {{9.99f, 30}, false},     {{20, 19.99f}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rect.Contains(c.point), c.inside) << c.point.x << ", " << c.point.y;
  }
  // The extra parentheses keep the preprocessor from splitting the braces at their commas.
  EXPECT_FALSE((Rect{10, 20, 0, 0}.Contains({10, 20}))) << "an empty rect holds nothing";
}

TEST_F(UiScene, AnchorsMeasureFromTheNearestRectAboveOrElseTheScreen) {
  events.SetScreenSize({1280, 900});  // a UI scale of 1
  Object& corner = engine.CreateObject("Corner");
  auto& cornerRect = corner.AddComponent<RectTransform>();
  cornerRect.SetAnchors({1, 1}, {1, 1}, {-100, -80}, {0, 0});
  ExpectRect(cornerRect.ScreenRect(), {1180, 820, 100, 80});

  // The frame is a 200 x 100 rect whose bottom-left corner is at (100, 100).
  Object& frame = Panel("Frame", {200, 150}, {200, 100});
  Object& group = engine.CreateObject("Group", &frame);  // groups have no rect of their own
  group.GetTransform().SetPosition({500, 500, 3});
  Object& icon = engine.CreateObject("Icon", &group);
  auto& iconRect = icon.AddComponent<RectTransform>();
  icon.GetTransform().SetPosition({0, 0, 2});
  iconRect.SetAnchors({0.25f, 1}, {0.25f, 1}, {0, -10}, {10, 0});
  ExpectRect(iconRect.ScreenRect(), {150, 190, 10, 10});
  EXPECT_EQ(icon.GetTransform().Position().z, 2) << "z is kept";
}

TEST(RectTransformAnchors, UseTheDefaultScreenWithoutAnEventSystem) {
  Engine engine;
  Object& centre = engine.CreateObject("Centre");
  auto& rect = centre.AddComponent<RectTransform>();
  rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f}, {-10, -10}, {10, 10});
  EXPECT_EQ(centre.GetTransform().Position(),
            glm::vec3(kDefaultScreenSize.x / 2, kDefaultScreenSize.y / 2, 0));
}

// A window that changes size moves anchored widgets to their side and stretches filling ones;
// a widget that is not anchored (a control the player dragged) keeps its pixels.
TEST_F(UiScene, EachLayoutPassFitsAnchoredRectsToTheScreen) {
  events.SetScreenSize({1280, 720});
  Object& canvas = engine.CreateObject("Canvas");
  auto& fill = canvas.AddComponent<RectTransform>();
  fill.SetAnchors({0, 0}, {1, 1}, {0, 0}, {0, 0});
  Object& corner = engine.CreateObject("Corner", &canvas);
  auto& cornerRect = corner.AddComponent<RectTransform>();
  cornerRect.SetAnchors({1, 0}, {1, 0}, {-120, 20}, {-20, 60});
  Object& bar = engine.CreateObject("Bar", &canvas);
  auto& barRect = bar.AddComponent<RectTransform>();
  barRect.pivot = {0, 1, 0};
  barRect.SetAnchors({0, 1}, {1, 1}, {10, -50}, {-10, 0});
  Object& dragged = engine.CreateObject("Dragged");
  auto& draggedRect = dragged.AddComponent<RectTransform>();
  draggedRect.size = {80, 80, 0};
  dragged.GetTransform().SetPosition({300, 200, 0});
  Object& hidden = engine.CreateObject("Hidden");
  auto& hiddenRect = hidden.AddComponent<RectTransform>();
  hiddenRect.SetAnchors({1, 1}, {1, 1}, {-10, -10}, {0, 0});
  hidden.SetActive(false);

  events.SetScreenSize({1280, 1000});  // a UI scale of 1
  events.LayOut();

  ExpectRect(fill.ScreenRect(), {0, 0, 1280, 1000});
  ExpectRect(cornerRect.ScreenRect(), {1160, 20, 100, 40});
  ExpectRect(barRect.ScreenRect(), {10, 950, 1260, 50});
  EXPECT_EQ(bar.GetTransform().Position(), glm::vec3(10, 1000, 0)) << "the pivot is the corner";
  ExpectRect(draggedRect.ScreenRect(), {260, 160, 80, 80});
  SCOPED_TRACE("inactive rects wait their turn");
  ExpectRect(hiddenRect.ScreenRect(), {1270, 710, 10, 10});
}

TEST_F(UiScene, TheEventSystemLaysOutBeforeItDeliversPointers) {
  events.SetScreenSize({1280, 720});
  Object& canvas = engine.CreateObject("Canvas");
  canvas.AddComponent<RectTransform>().SetAnchors({0, 0}, {1, 1}, {0, 0}, {0, 0});
  Object& button = engine.CreateObject("Button", &canvas);
  button.AddComponent<RectTransform>().SetAnchors({1, 1}, {1, 1}, {-100, -100}, {0, 0});
  button.AddComponent<Image>();
  events.SetScreenSize({640, 480});
  engine.Step(1.0f / 60.0f);
  // At 640 x 480 the button spans x 540 to 640 and y 380 to 480, and its old place around {1200,
  // 680} must be empty. The step alone has to bring this about, as the test does not call
  // LayOutRects.
  EXPECT_EQ(events.HitTest({600, 440}), &button);
  EXPECT_EQ(events.HitTest({1200, 680}), nullptr);
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

TEST_F(UiScene, APositionTheGameSetsStaysThroughLayoutAndResizeUntilReturned) {
  events.SetScreenSize({1280, 720});
  // Pinned rects keep their place in their parent: this canvas grows from the screen's corner.
  Object& canvas = engine.CreateObject("Canvas");
  auto& canvasRect = canvas.AddComponent<RectTransform>();
  canvasRect.pivot = {0, 0, 0};
  canvasRect.SetAnchors({0, 0}, {1, 1}, {0, 0}, {0, 0});
  Object& fire = engine.CreateObject("Fire", &canvas);
  auto& fireRect = fire.AddComponent<RectTransform>();
  fireRect.SetAnchors({1, 0}, {1, 0}, {-200, 40}, {-100, 140});
  Object& jump = engine.CreateObject("Jump", &canvas);
  auto& jumpRect = jump.AddComponent<RectTransform>();
  jumpRect.SetAnchors({1, 0}, {1, 0}, {-320, 40}, {-220, 140});

  fire.GetTransform().SetPosition({400, 300, 0});  // dropped there by the player
  engine.Step(1.0 / 60.0);
  events.LayOut();
  EXPECT_TRUE(fireRect.IsPinned());
  ExpectRect(fireRect.ScreenRect(), {350, 250, 100, 100});

  events.SetScreenSize({800, 480});
  engine.Step(1.0 / 60.0);
  ExpectRect(fireRect.ScreenRect(), {350, 250, 100, 100});  // kept in its stored pixels
  // Anchored to the new corner, at the UI scale of 800 x 480 (0.625).
  ExpectRect(jumpRect.ScreenRect(), {600, 25, 62.5f, 62.5f});

  fireRect.ReturnToAnchors();
  EXPECT_FALSE(fireRect.IsPinned());
  ExpectRect(fireRect.ScreenRect(), {675, 25, 62.5f, 62.5f});
  events.SetScreenSize({1280, 720});
  engine.Step(1.0 / 60.0);
  ExpectRect(fireRect.ScreenRect(), {1080, 40, 100, 100});  // follows its anchors again
}

TEST_F(UiScene, OffsetsAndFontsFollowTheUiScaleAndCanvasesKeepToTheSafeArea) {
  struct Case {
    glm::vec2 screen;
    SafeAreaInsets insets;
    float scale;
  };
  const Case cases[] = {
      {{1280, 720}, {}, 1.0f},
      {{2560, 1440}, {}, 2.0f},
      {{800, 480}, {}, 0.625f},
      {{960, 720}, {}, 0.75f},                // 4:3: the width decides
      {{2520, 1080}, {}, 1.5f},               // 21:9: the height decides
      {{2340, 1080}, {90, 40, 60, 0}, 1.5f},  // a notch at the left, a gesture bar below
  };
  Object& canvas = engine.CreateObject("Canvas");
  canvas.AddComponent<RectTransform>().SetAnchors({0, 0}, {1, 1}, {0, 0}, {0, 0});
  Object& corner = engine.CreateObject("Corner", &canvas);
  auto& cornerRect = corner.AddComponent<RectTransform>();
  cornerRect.SetAnchors({1, 0}, {1, 0}, {-120, 20}, {-20, 60});
  auto& label = corner.AddComponent<Text>();
  label.text = "Fire";
  label.fontSize = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.x << " x " << c.screen.y);
    events.SetScreenSize(c.screen);
    events.SetSafeArea(c.insets);
    EXPECT_FLOAT_EQ(events.UiScale(), c.scale);
    const UiDrawList& list = events.BuildDrawList();
    const float right = c.screen.x - c.insets.right;
    ExpectRect(cornerRect.ScreenRect(), {right - 120 * c.scale, c.insets.bottom + 20 * c.scale,
                                         100 * c.scale, 40 * c.scale});
    ASSERT_EQ(list.Items().size(), 1u);
    EXPECT_EQ(list.Items()[0].fontSize, static_cast<int>(std::lround(20 * c.scale)));
  }
}

// The layout pass walks only the rects that are switched on, yet it must reach every widget of
// the UI however the scene holds it, and drop those that leave.
TEST_F(UiScene, TheLayoutPassFollowsWidgetsAsTheyJoinMoveAndLeave) {
  events.SetScreenSize({1280, 720});
  // A widget under plain objects (a level's holder of a world marker's label) and its child.
  Object& level = engine.CreateObject("Level");
  Object& holder = engine.CreateObject("Holder", &level);
  Object& label = engine.CreateObject("Label", &holder);
  auto& labelRect = label.AddComponent<RectTransform>();
  labelRect.SetAnchors({1, 1}, {1, 1}, {-100, -50}, {0, 0});
  Object& tag = engine.CreateObject("Tag", &label);
  Object& tagHolder = engine.CreateObject("TagHolder", &tag);  // plain, between two rects
  auto& tagRect = tagHolder.AddComponent<RectTransform>();
  tagRect.SetAnchors({0, 0}, {0, 0}, {0, 0}, {10, 10});
  // A widget switched off while the screen changes, and one whose rect is switched off.
  Object& away = engine.CreateObject("Away");
  auto& awayRect = away.AddComponent<RectTransform>();
  awayRect.SetAnchors({1, 0}, {1, 0}, {-20, 0}, {0, 20});
  Object& frozen = engine.CreateObject("Frozen");
  auto& frozenRect = frozen.AddComponent<RectTransform>();
  frozenRect.SetAnchors({1, 0}, {1, 0}, {-20, 0}, {0, 20});
  // A canvas, and a panel that moves under it from the screen.
  Object& canvas = engine.CreateObject("Canvas");
  auto& canvasRect = canvas.AddComponent<RectTransform>();
  canvasRect.SetAnchors({0.5f, 0}, {1, 1}, {0, 0}, {0, 0});
  Object& panel = engine.CreateObject("Panel");
  auto& panelRect = panel.AddComponent<RectTransform>();
  panelRect.SetAnchors({0, 0}, {0, 0}, {0, 0}, {100, 100});
  // A widget destroyed before the pass.
  Object& gone = engine.CreateObject("Gone");
  gone.AddComponent<RectTransform>().SetAnchors({0, 0}, {1, 1}, {0, 0}, {0, 0});
  Frame();

  away.SetActive(false);
  frozenRect.SetEnabled(false);
  panel.SetParent(&canvas, false);
  engine.Destroy(gone);
  Frame();
  events.SetScreenSize({1600, 900});  // a UI scale of 1.25
  Frame();
  ExpectRect(labelRect.ScreenRect(), {1475, 837.5f, 125, 62.5f});
  ExpectRect(tagRect.ScreenRect(), {1475, 837.5f, 12.5f, 12.5f});
  ExpectRect(panelRect.ScreenRect(), {800, 0, 125, 125});
  SCOPED_TRACE("switched off, they keep the place of the old screen");
  ExpectRect(awayRect.ScreenRect(), {1260, 0, 20, 20});
  ExpectRect(frozenRect.ScreenRect(), {1260, 0, 20, 20});

  SCOPED_TRACE("switched on again, they follow the screen at the next pass");
  away.SetActive(true);
  frozenRect.SetEnabled(true);
  events.SetScreenSize({2560, 1440});  // a UI scale of 2
  Frame();
  ExpectRect(awayRect.ScreenRect(), {2520, 0, 40, 40});
  ExpectRect(frozenRect.ScreenRect(), {2520, 0, 40, 40});
  ExpectRect(labelRect.ScreenRect(), {2360, 1340, 200, 100});
}

// An object may carry two rects; the first one is the one laid out, and when it goes the other
// takes its place.
TEST_F(UiScene, TheSecondRectOfAnObjectIsLaidOutOnceTheFirstIsGone) {
  events.SetScreenSize({1280, 720});
  Object& widget = engine.CreateObject("Widget");
  auto& first = widget.AddComponent<RectTransform>();
  first.SetAnchors({0, 0}, {0, 0}, {0, 0}, {10, 10});
  auto& second = widget.AddComponent<RectTransform>();
  second.anchored = true;
  second.anchorMin = second.anchorMax = {1, 1, 0};
  second.offsetMin = {-30, -30, 0};
  second.offsetMax = {0, 0, 0};
  Frame();
  EXPECT_EQ(widget.GetTransform().Position(), glm::vec3(5, 5, 0));
  engine.Destroy(first);
  Frame();
  events.LayOut();
  EXPECT_EQ(widget.GetTransform().Position(), glm::vec3(1265, 705, 0));
}

}  // namespace
}  // namespace engine::test
