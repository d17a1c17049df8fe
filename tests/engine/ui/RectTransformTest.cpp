#include "UiScene.h"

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
  const Case cases[] = {
      {{10, 20}, true},  {{39.99f, 59.99f}, true}, {{40, 30}, false},
      {{20, 60}, false}, {{9.99f, 30}, false},     {{20, 19.99f}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rect.Contains(c.point), c.inside) << c.point.x << ", " << c.point.y;
  }
  EXPECT_FALSE((Rect{10, 20, 0, 0}.Contains({10, 20}))) << "an empty rect holds nothing";
}

TEST_F(UiScene, PlaceAnchorsToTheNearestRectAboveOrElseTheScreen) {
  events.SetScreenSize({800, 600});
  Object& corner = engine.CreateObject("Corner");
  auto& cornerRect = corner.AddComponent<RectTransform>();
  cornerRect.Place({1, 1}, {-50, -40});
  EXPECT_EQ(corner.GetTransform().Position(), glm::vec3(750, 560, 0));

  // The frame is a 200 x 100 rect whose bottom-left corner is at (100, 100).
  Object& frame = Panel("Frame", {200, 150}, {200, 100});
  Object& group = engine.CreateObject("Group", &frame);  // groups have no rect of their own
  group.GetTransform().SetPosition({500, 500, 3});
  Object& icon = engine.CreateObject("Icon", &group);
  auto& iconRect = icon.AddComponent<RectTransform>();
  icon.GetTransform().SetPosition({0, 0, 2});
  iconRect.Place({0.25f, 1}, {5, 0});
  EXPECT_EQ(icon.GetTransform().Position(), glm::vec3(155, 200, 2)) << "z is kept";
}

TEST(RectTransformPlace, UsesTheDefaultScreenWithoutAnEventSystem) {
  Engine engine;
  Object& centre = engine.CreateObject("Centre");
  centre.AddComponent<RectTransform>().Place({0.5f, 0.5f});
  EXPECT_EQ(centre.GetTransform().Position(),
            glm::vec3(kDefaultScreenSize.x / 2, kDefaultScreenSize.y / 2, 0));
}

}  // namespace
}  // namespace engine::test
