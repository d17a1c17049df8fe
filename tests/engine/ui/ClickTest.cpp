/*
 * Feeds pointer presses, moves and releases into the event system of the UiScene fixture and
 * checks which buttons react. Buttons built with MakeButton append their name to `clicked`, so a
 * test compares both the order and the number of clicks with one list. The tests step a frame
 * after the input before they look at the outcome. Small handler components added to some objects
 * interfere with a press or record it, and the last test compares ProbeClick with real taps.
 */
#include <algorithm>
#include <functional>

#include "UiScene.h"
#include "engine/ui/PointerHandler.h"

namespace engine::test {
namespace {

using Names = std::vector<std::string>;

TEST_F(UiScene, ALabelInsideAButtonClicksTheButton) {
  Button& play = MakeButton("Play", {200, 200}, {200, 80});
  Object& label = engine.CreateObject("Label", &play.GetObject());
  label.AddComponent<RectTransform>().size = {180, 60, 0};
  label.GetTransform().SetPosition({200, 200, 0});
  // Text does not catch pointers by default, so the label has to ask for it to lie in the way of
  // the button.
  label.AddComponent<Text>().raycastTarget = true;
  Panel("Icon", {140, 200}, {40, 40}, &label);

  // The topmost object is the label, so the click has to climb to the button above it in the tree;
  // from the icon it climbs two levels, Icon to Label to Play.
  ASSERT_EQ(events.HitTest({200, 200}), &label);
  Tap({200, 200});
  Tap({140, 200});
  EXPECT_EQ(clicked, (Names{"Play", "Play"}));
}

TEST_F(UiScene, OnlyTheTopmostOfOverlappingButtonsIsClicked) {
  MakeButton("Under", {200, 200}, {200, 100});
  MakeButton("Over", {300, 200}, {200, 100});
  // Under spans x 100 to 300 and Over 200 to 400, so x = 250 lies on both and x = 150 only on
  // Under.
  Tap({250, 200});
  EXPECT_EQ(clicked, (Names{"Over"}));
  Tap({150, 200});
  EXPECT_EQ(clicked, (Names{"Over", "Under"}));
}

TEST_F(UiScene, AnInactivePanelNeitherReceivesNorCoversClicks) {
  MakeButton("Play", {640, 360}, {200, 80});
  Object& shop = Panel("ShopPanel", {640, 360}, {1280, 720});
  MakeButton("Buy", {640, 360}, {200, 80}, &shop);
  shop.SetActive(false);

  Tap({640, 360});
  EXPECT_EQ(clicked, (Names{"Play"}));
  shop.SetActive(true);
  Tap({640, 360});
  Tap({100, 100});  // the shop's backdrop shields the menu
  EXPECT_EQ(clicked, (Names{"Play", "Buy"}));
}

TEST_F(UiScene, ANonInteractableButtonIgnoresClicksAndStopsThem) {
  Button& back = MakeButton("Back", {200, 200}, {300, 200});
  // Locked is a child of Back and lies within it, so a click that climbed past a locked button
  // would show up as "Back".
  Button& locked = MakeButton("Locked", {200, 200}, {100, 50}, &back.GetObject());
  locked.interactable = false;
  Tap({200, 200});
  EXPECT_TRUE(clicked.empty()) << "the click goes neither to it nor to the button it sits on";
  // A direct call honours `interactable` too, not just the pointer path.
  locked.Click();
  EXPECT_TRUE(clicked.empty());

  // Unlocked between down and up: the press began on a locked button, so it does not count.
  events.PointerDown(kMousePointer, {200, 200});
  // This frame makes sure the press has been handled while the button is still locked.
  Frame();
  locked.interactable = true;
  events.PointerUp(kMousePointer, {200, 200});
  Frame();
  EXPECT_TRUE(clicked.empty());
  Tap({200, 200});
  EXPECT_EQ(clicked, (Names{"Locked"}));
}

TEST_F(UiScene, AClickNeedsDownAndUpOnTheSameButton) {
  MakeButton("Left", {100, 100}, {100, 100});
  MakeButton("Right", {300, 100}, {100, 100});
  struct Case {
    const char* what;
    std::vector<glm::vec2> path;  // down at the first point, moves, up at the last
    Names expected;
  };
  // Left spans 50 to 150 on both axes and Right 250 to 350 in x, so {200, 300} and {600, 600} lie
  // on neither.
  const Case cases[] = {
      {"down and up on one", {{100, 100}, {110, 90}}, {"Left"}},
      {"down on one, up on the other", {{100, 100}, {300, 100}}, {}},
      {"down on one, up on nothing", {{100, 100}, {200, 300}}, {}},
      {"down on nothing, up on one", {{200, 300}, {300, 100}}, {}},
      {"wandering off and back", {{100, 100}, {300, 100}, {600, 600}, {100, 120}}, {"Left"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clicked.clear();
    events.PointerDown(kMousePointer, c.path.front());
    Frame();
    // Visits just the points between the first and the last: a two-point path has no moves, the
    // four-point path moves to indices 1 and 2.
    for (std::size_t i = 1; i + 1 < c.path.size(); ++i) {
      events.PointerMove(kMousePointer, c.path[i]);
      Frame();
    }
    events.PointerUp(kMousePointer, c.path.back());
    Frame();
    EXPECT_EQ(clicked, c.expected);
  }
}

TEST_F(UiScene, EachTouchKeepsItsOwnPress) {
  MakeButton("Left", {100, 100}, {100, 100});
  MakeButton("Right", {300, 100}, {100, 100});
  events.PointerDown(1, {100, 100});
  events.PointerDown(2, {300, 100});
  events.PointerUp(1, {100, 100});
  // Touch 2 pressed Right but ends on Left, where touch 1 pressed. Presses are kept per pointer
  // id, so this must not count as a click on either button.
  events.PointerUp(2, {100, 100});
  Frame();
  EXPECT_EQ(clicked, (Names{"Left"}));
  EXPECT_EQ(events.PointerPosition(), glm::vec3(100, 100, 0));
}

TEST_F(UiScene, AnUpWithoutADownAndASecondDownClickNothing) {
  MakeButton("Play", {100, 100}, {100, 100});
  events.PointerUp(kMousePointer, {100, 100});
  Frame();
  EXPECT_TRUE(clicked.empty());

  // A lost release: the first press ends without a click, the second one counts.
  events.PointerDown(kMousePointer, {100, 100});
  events.PointerDown(kMousePointer, {100, 100});
  events.PointerUp(kMousePointer, {100, 100});
  Frame();
  EXPECT_EQ(clicked, (Names{"Play"}));
}

TEST_F(UiScene, HandlersRunInBindOrder) {
  Button& play = MakeButton("Play", {100, 100}, {100, 100});
  std::vector<int> order;
  // MakeButton has already bound the handler that records the name, so these start at 2.
  play.onClick.Add([&order] { order.push_back(2); });
  play.onClick.Add([&order, &play] {
    order.push_back(3);
    // Adds a handler while the handlers are being run. The first tap gives 2, 3; the second gives
    // 2, 3, 4 and binds one more 4, which would wait for a third tap.
    play.onClick.Add([&order] { order.push_back(4); });
  });
  Tap({100, 100});
  EXPECT_EQ(clicked, (Names{"Play"}));
  EXPECT_EQ(order, (std::vector<int>{2, 3})) << "a handler bound during a click waits";
  Tap({100, 100});
  EXPECT_EQ(order, (std::vector<int>{2, 3, 2, 3, 4}));
  EXPECT_EQ(clicked, (Names{"Play", "Play"}));
}

TEST_F(UiScene, APressWhoseButtonGoesAwayClicksNothing) {
  struct Case {
    const char* what;
    std::function<void(Button&)> change;
  };
  const Case cases[] = {
      {"object destroyed", [](Button& b) { b.GetEngine().Destroy(b.GetObject()); }},
      {"button removed", [](Button& b) { b.GetEngine().Destroy(b); }},
      {"object switched off", [](Button& b) { b.GetObject().SetActive(false); }},
      {"panel switched off", [](Button& b) { b.GetObject().Parent()->SetActive(false); }},
      {"button disabled", [](Button& b) { b.SetEnabled(false); }},
      {"made non-interactable", [](Button& b) { b.interactable = false; }},
  };
  // The cases share one scene, so each gets its own place: buttons 80 wide at steps of 100 do not
  // overlap one left by an earlier case.
  float x = 50;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Object& panel = engine.CreateObject("Panel");
    Button& button = MakeButton("Gone", {x, 100}, {80, 80}, &panel);
    events.PointerDown(kMousePointer, {x, 100});
    Frame();
    c.change(button);
    // Removal takes effect at the end of a frame, so this step ensures the object or component is
    // really gone before the release.
    Frame();
    events.PointerUp(kMousePointer, {x, 100});
    Frame();
    EXPECT_TRUE(clicked.empty());
    x += 100;
  }
}

TEST_F(UiScene, AButtonRebuiltInPlaceIsNotClickedByTheOldPress) {
  Button& old = MakeButton("Old", {100, 100}, {100, 100});
  events.PointerDown(kMousePointer, {100, 100});
  Frame();
  engine.Destroy(old.GetObject());
  // The old button is gone before the new one takes its place, so the release lands on a button
  // that never saw the press. A press belongs to its button, not to a spot on the screen.
  Frame();
  MakeButton("New", {100, 100}, {100, 100});
  events.PointerUp(kMousePointer, {100, 100});
  Frame();
  EXPECT_TRUE(clicked.empty());
  Tap({100, 100});
  EXPECT_EQ(clicked, (Names{"New"}));
}

// Destroys its own object the moment it is pressed, as a "close on touch" backdrop does.
class CloseOnPress : public Behaviour<CloseOnPress, PointerHandler> {
 public:
  static void Describe(TypeBuilder<CloseOnPress>& type) { type.Name("CloseOnPress"); }
  void OnPointerDown(const PointerEvent&) override { GetEngine().Destroy(GetObject()); }
};

// Hides its own object as the press ends, before the click would run.
class HideOnRelease : public Behaviour<HideOnRelease, PointerHandler> {
 public:
  static void Describe(TypeBuilder<HideOnRelease>& type) { type.Name("HideOnRelease"); }
  void OnPointerUp(const PointerEvent&) override { GetObject().SetActive(false); }
};

TEST_F(UiScene, AButtonGoneInTheSameFrameAsItsPressIsNotClicked) {
  MakeButton("Under", {100, 100}, {100, 100});
  Button& closer = MakeButton("Closer", {100, 100}, {100, 100});
  closer.GetObject().AddComponent<CloseOnPress>();
  Tap({100, 100});
  EXPECT_TRUE(clicked.empty()) << "neither the doomed button nor the one it uncovered";
  // The frame inside the first Tap has removed Closer, so Under is now topmost.
  Tap({100, 100});
  EXPECT_EQ(clicked, (Names{"Under"}));

  clicked.clear();
  Button& hider = MakeButton("Hider", {300, 100}, {100, 100});
  hider.GetObject().AddComponent<HideOnRelease>();
  Tap({300, 100});
  EXPECT_TRUE(clicked.empty());
}

// Tells when the press that went down on it begins and ends.
class HoldRecorder : public Behaviour<HoldRecorder, PointerHandler> {
 public:
  static void Describe(TypeBuilder<HoldRecorder>& type) { type.Name("HoldRecorder"); }
  void OnPointerDown(const PointerEvent& event) override { downs.push_back(event); }
  void OnPointerUp(const PointerEvent& event) override { ups.push_back(event); }
  std::vector<PointerEvent> downs;
  std::vector<PointerEvent> ups;
};

TEST_F(UiScene, AHeldWidgetHearsTheReleaseWhereverItHappens) {
  Object& fire = Panel("Fire", {1100, 200}, {120, 120});
  auto& hold = fire.AddComponent<HoldRecorder>();
  Panel("Glyph", {1100, 200}, {60, 60}, &fire);

  // The press lands on Glyph, which has no handler, and climbs to Fire.
  events.PointerDown(3, {1100, 210});
  events.PointerMove(3, {900, 300});
  Frame();
  ASSERT_EQ(hold.downs.size(), 1u);
  EXPECT_EQ(hold.downs[0].pointerId, 3);
  EXPECT_EQ(hold.downs[0].pressPosition, glm::vec3(1100, 210, 0));
  EXPECT_TRUE(hold.ups.empty());

  events.PointerUp(3, {600, 300});
  Frame();
  ASSERT_EQ(hold.ups.size(), 1u);
  EXPECT_EQ(hold.ups[0].position, glm::vec3(600, 300, 0));
  // The delta counts from the pointer's previous position, 600 - 900 = -300, while pressPosition
  // stays where the press began.
  EXPECT_EQ(hold.ups[0].delta, glm::vec3(-300, 0, 0));
  EXPECT_EQ(hold.ups[0].pressPosition, glm::vec3(1100, 210, 0));
}

TEST_F(UiScene, ProbeClickSaysWhyAButtonCannotBePressed) {
  Button& open = MakeButton("Open", {100, 100}, {80, 80});
  Button& locked = MakeButton("Locked", {300, 100}, {80, 80});
  locked.interactable = false;
  Button& hidden = MakeButton("Hidden", {500, 100}, {80, 80});
  // Spans x 400 to 600 and so hides Hidden (460 to 540) without touching Locked or Off on either
  // side.
  Object& cover = Panel("Curtain", {500, 100}, {200, 200});
  Button& off = MakeButton("Off", {700, 100}, {80, 80});
  off.GetObject().SetActive(false);
  Button& bare = engine.CreateObject("Bare").AddComponent<Button>();
  Button& outside = MakeButton("Outside", {1300, 100}, {80, 80});
  Button& nested = MakeButton("Nested", {900, 100}, {80, 80});
  // Inner is a button itself and takes the click at the centre of Nested, whereas the Caption
  // below has no button and passes it up to Labelled.
  MakeButton("Inner", {900, 100}, {40, 40}, &nested.GetObject());
  Button& labelled = MakeButton("Labelled", {1100, 100}, {80, 80});
  Panel("Caption", {1100, 100}, {60, 60}, &labelled.GetObject());

  struct Case {
    Button* button;
    ClickReach reach;
    Object* cover;
  };
  const Case cases[] = {
      {&open, ClickReach::Reaches, nullptr},
      {&locked, ClickReach::NotInteractable, nullptr},
      {&hidden, ClickReach::Covered, &cover},
      {&off, ClickReach::Inactive, nullptr},
      {&bare, ClickReach::NoTarget, nullptr},
      {&outside, ClickReach::OffScreen, nullptr},
      {&nested, ClickReach::Covered, nested.GetObject().Children()[0]},
      {&labelled, ClickReach::Reaches, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button->GetObject().Name());
    const ClickProbe probe = events.ProbeClick(*c.button);
    EXPECT_EQ(probe.reach, c.reach);
    EXPECT_EQ(probe.cover, c.cover);
    // The probe must agree with what a real tap at the centre does.
    const auto* rect = c.button->GetObject().GetComponent<RectTransform>();
    // Bare has no rect and thus no centre to tap, and Outside has its centre off the screen.
    if (rect && c.reach != ClickReach::OffScreen) {
      clicked.clear();
      Tap(rect->Centre());
      // Looks for this button's own name rather than for any click, because the tap on Nested
      // clicks Inner.
      const bool pressed =
          std::find(clicked.begin(), clicked.end(), c.button->GetObject().Name()) != clicked.end();
      EXPECT_EQ(pressed, c.reach == ClickReach::Reaches);
    }
  }
}

}  // namespace
}  // namespace engine::test
