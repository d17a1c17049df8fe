// Mouse buttons' edges per frame, and motion and wheel gathered between two frames.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/services/Mouse.h"

namespace engine {
namespace {

class MouseTest : public testing::Test {
 protected:
  // Button edges, motion and wheel change only when a frame is stepped, so the tests call this
  // between feeding input and reading it.
  void Frame() { engine_.Step(1.0 / 60.0); }

  Engine engine_;
  Mouse& mouse_ = engine_.AddModule(std::make_unique<Mouse>());
};

TEST_F(MouseTest, ButtonsGoDownAndUpForOneFrameEachAndAQuickClickStillShows) {
  mouse_.Press(MouseButton::Left);
  Frame();
  EXPECT_TRUE(mouse_.GetButton(MouseButton::Left));
  EXPECT_TRUE(mouse_.GetButtonDown(MouseButton::Left));
  EXPECT_FALSE(mouse_.GetButton(MouseButton::Right));
  Frame();
  EXPECT_TRUE(mouse_.GetButton(MouseButton::Left));
  EXPECT_FALSE(mouse_.GetButtonDown(MouseButton::Left));
  mouse_.Release(MouseButton::Left);
  Frame();
  EXPECT_FALSE(mouse_.GetButton(MouseButton::Left));
  EXPECT_TRUE(mouse_.GetButtonUp(MouseButton::Left));

  mouse_.Press(MouseButton::Right);
  mouse_.Release(MouseButton::Right);
  // Press and release share one frame here, so both edges are set while the button already reads
  // as not held.
  Frame();
  EXPECT_TRUE(mouse_.GetButtonDown(MouseButton::Right));
  EXPECT_TRUE(mouse_.GetButtonUp(MouseButton::Right));
  EXPECT_FALSE(mouse_.GetButton(MouseButton::Right));
}

TEST_F(MouseTest, ReleaseAllLetsGoOfHeldButtonsOnly) {
  mouse_.Press(MouseButton::Left);
  mouse_.Press(MouseButton::Middle);
  // Makes both buttons held first, so that the up edges in the next frame can only come from
  // ReleaseAll.
  Frame();
  mouse_.ReleaseAll();
  Frame();
  EXPECT_FALSE(mouse_.GetButton(MouseButton::Left));
  EXPECT_TRUE(mouse_.GetButtonUp(MouseButton::Left));
  EXPECT_TRUE(mouse_.GetButtonUp(MouseButton::Middle));
  EXPECT_FALSE(mouse_.GetButtonUp(MouseButton::Right)) << "was never down";
}

TEST_F(MouseTest, MotionAndWheelAddUpUntilTheNextFrameAndLastOneFrame) {
  // The moves add up per axis: 3 + 2 = 5 and -1 + 4 = 3. The wheel steps give 1 - 3 = -2.
  mouse_.MoveBy({3.0f, -1.0f});
  mouse_.MoveBy({2.0f, 4.0f});
  mouse_.Scroll(1);
  mouse_.Scroll(-3);
  EXPECT_EQ(mouse_.Motion(), glm::vec2(0.0f)) << "not before the frame";
  Frame();
  EXPECT_EQ(mouse_.Motion(), glm::vec2(5.0f, 3.0f));
  EXPECT_EQ(mouse_.Wheel(), -2);
  // A frame without new input must read zero; totals left over from the last frame would move
  // things twice.
  Frame();
  EXPECT_EQ(mouse_.Motion(), glm::vec2(0.0f));
  EXPECT_EQ(mouse_.Wheel(), 0);
}

}  // namespace
}  // namespace engine
