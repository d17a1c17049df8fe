/*
 * Checks what a control with a drag handler hears while a finger presses, moves and releases. The
 * Drags fixture adds one MovableControl to the UiScene, and its Down, Move and Up each send one
 * event and step a frame. The control puts its callbacks into one list together with their events,
 * so the tests can compare order, positions and deltas, and it moves itself along with the
 * pointer.
 */
#include <functional>
#include <memory>
#include <vector>

#include "UiScene.h"
#include "engine/ui/DragHandler.h"

namespace engine::test {
namespace {

enum class Phase { Begin, Drag, End };

struct Heard {
  Phase phase;
  PointerEvent event;
};

// An on-screen control the player can drag to a new place: it follows the pointer and records
// what it heard.
class MovableControl : public Behaviour<MovableControl, DragHandler> {
 public:
  static void Describe(TypeBuilder<MovableControl>& type) { type.Name("MovableControl"); }
  void OnBeginDrag(const PointerEvent& event) override { heard->push_back({Phase::Begin, event}); }
  void OnDrag(const PointerEvent& event) override {
    heard->push_back({Phase::Drag, event});
    // With the pivot at the centre, the control jumps so that its centre lies under the pointer,
    // wherever it was grabbed.
    GetTransform().SetPosition(event.position);
  }
  void OnEndDrag(const PointerEvent& event) override { heard->push_back({Phase::End, event}); }

  // Shared so that a test can still read it after the control is destroyed.
  std::shared_ptr<std::vector<Heard>> heard = std::make_shared<std::vector<Heard>>();
};

class Drags : public UiScene {
 protected:
  Drags() : control(Panel("Fire", {1000, 200}, {100, 100}).AddComponent<MovableControl>()) {}

  void Down(glm::vec2 at) {
    events.PointerDown(kTouch, at);
    Frame();
  }
  void Move(glm::vec2 to) {
    events.PointerMove(kTouch, to);
    Frame();
  }
  void Up(glm::vec2 at) {
    events.PointerUp(kTouch, at);
    Frame();
  }

  static constexpr std::int32_t kTouch = 2;
  MovableControl& control;
};

// The id is the literal 2 because kTouch is protected inside Drags; the two must stay equal.
void ExpectHeard(const Heard& heard, Phase phase, glm::vec3 position, glm::vec3 delta,
                 glm::vec3 pressPosition) {
  EXPECT_EQ(heard.phase, phase);
  EXPECT_EQ(heard.event.pointerId, 2);
  EXPECT_EQ(heard.event.position, position);
  EXPECT_EQ(heard.event.delta, delta);
  EXPECT_EQ(heard.event.pressPosition, pressPosition);
}

TEST_F(Drags, BeginDragAndEndCarryThePointerPositions) {
  Down({990, 210});
  EXPECT_TRUE(control.heard->empty()) << "a press alone is no drag";
  // The first move gives two events, Begin and Drag, with the same values: from {990, 210} to
  // {900, 300} is {-90, 90}. The release adds an End but no Drag, which makes four in all.
  Move({900, 300});
  events.PointerMove(kTouch + 1, {10, 10});  // another finger elsewhere has its own deltas
  Move({850, 320});
  Up({840, 330});

  const glm::vec3 press{990, 210, 0};
  ASSERT_EQ(control.heard->size(), 4u);
  ExpectHeard((*control.heard)[0], Phase::Begin, {900, 300, 0}, {-90, 90, 0}, press);
  ExpectHeard((*control.heard)[1], Phase::Drag, {900, 300, 0}, {-90, 90, 0}, press);
  ExpectHeard((*control.heard)[2], Phase::Drag, {850, 320, 0}, {-50, 20, 0}, press);
  ExpectHeard((*control.heard)[3], Phase::End, {840, 330, 0}, {-10, 10, 0}, press);
  EXPECT_EQ(events.PointerPosition(), glm::vec3(840, 330, 0));
}

TEST_F(Drags, TheDraggedControlFollowsThePointerAndIsHitWhereItLands) {
  Object& glyph = Panel("Glyph", {1000, 200}, {50, 50}, &control.GetObject());
  Down({1000, 200});  // on the glyph: the drag bubbles up to the control
  Move({400, 500});
  Up({400, 500});

  EXPECT_EQ(control.GetTransform().Position(), glm::vec3(400, 500, 0));
  EXPECT_EQ(glyph.GetTransform().Position(), glm::vec3(400, 500, 0));
  EXPECT_EQ(events.HitTest({400, 500}), &glyph);
  EXPECT_EQ(events.HitTest({1000, 200}), nullptr);
}

TEST_F(Drags, NoDragWithoutAPressOnTheControl) {
  Down({1000, 200});
  Up({1000, 200});
  Move({900, 200});  // hovering
  Down({100, 100});  // beside the control
  // Sliding onto the control does not begin a drag, because the press began on something else.
  Move({1000, 200});
  Up({1000, 200});
  EXPECT_TRUE(control.heard->empty());
}

TEST_F(Drags, AControlGoneMidDragHearsNothingMore) {
  struct Case {
    const char* what;
    std::function<void(MovableControl&)> change;
  };
  const Case cases[] = {
      {"destroyed", [](MovableControl& c) { c.GetEngine().Destroy(c.GetObject()); }},
      {"switched off", [](MovableControl& c) { c.GetObject().SetActive(false); }},
      {"disabled", [](MovableControl& c) { c.SetEnabled(false); }},
  };
  float x = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MovableControl& moving = Panel("Stick", {x, 200}, {100, 100}).AddComponent<MovableControl>();
    const auto heard = moving.heard;
    Down({x, 200});
    Move({x + 10, 200});
    // The first move yields Begin and Drag. After the change not even an End is added, so the
    // count stays at two.
    ASSERT_EQ(heard->size(), 2u);
    c.change(moving);
    Move({x + 20, 200});
    Up({x + 20, 200});
    EXPECT_EQ(heard->size(), 2u);
    x += 200;
  }
}

TEST_F(Drags, ASecondPressEndsTheFirstDrag) {
  Down({1000, 200});
  Move({900, 200});
  events.PointerDown(kTouch, {100, 100});  // the release was lost
  Frame();
  ASSERT_EQ(control.heard->size(), 3u);
  // The drag ends at the new press: {100, 100} minus {900, 200} gives {-800, -100}, and
  // pressPosition is still that of the first press.
  ExpectHeard((*control.heard)[2], Phase::End, {100, 100, 0}, {-800, -100, 0}, {1000, 200, 0});
  // The second press landed on nothing, as the control now spans x 850 to 950, so moving on adds
  // no events.
  Move({150, 100});
  Up({150, 100});
  EXPECT_EQ(control.heard->size(), 3u);
}

}  // namespace
}  // namespace engine::test
