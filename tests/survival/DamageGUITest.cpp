// The damage overlay: blood peaks as strong as the damage, the hold and fade, and the
// indicator pointing towards the hit.

#include <gtest/gtest.h>

#include <cmath>

#include "SurvivalScene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "survival/vitals/DamageGUI.h"

namespace Thornvale::GUISystem {
namespace {

// Sends health changes through a real player and reads back what the damage overlay draws. A hit
// goes into the hub's ChangeHealth attempt, and once it is approved the overlay sets off two
// faders: one for the blood image, and one for an arrow that also turns towards the hit point. The
// fixture keeps raw pointers to the images, and the tests sample their alpha frame by frame. The
// look direction is fixed before the first frame because the arrow's angles are relative to it.
class DamageGUITest : public test::SurvivalScene {
 protected:
  DamageGUITest() {
    Load([this] {
      hub = &Player();
      engine::Object& canvas = engine.CreateObject("Canvas");
      // The overlay reaches the player through a GUIController on an ancestor. Without one, a GUI
      // component finds no player and would hear no damage.
      canvas.AddComponent<GUIController>();
      engine::Object& overlay = engine.CreateObject("DamageGUI", &canvas);
      blood = &engine.CreateObject("Blood", &overlay).AddComponent<engine::Image>();
      blood->alpha = 0.0f;
      engine::Object& indicatorObject = engine.CreateObject("Indicator", &overlay);
      indicator = &indicatorObject.AddComponent<engine::RectTransform>();
      arrow = &indicatorObject.AddComponent<engine::Image>();
      arrow->alpha = 0.0f;
      gui = &overlay.AddComponent<DamageGUI>();
      gui->m_BloodScreenFader.m_Image = *blood;
      gui->m_IndicatorFader.m_Image = *arrow;
      gui->m_IndicatorRT = *indicator;
    });
    // Looking along +z makes -x the left side and +x the right, which the signed angles in the
    // indicator cases rely on.
    hub->LookDirection.Set({0.0f, 0.0f, 1.0f});
    Frames(1);
  }

  // Damage through the player's vitals, from `from` (or no hit point).
  void Hit(float delta, glm::vec3 from = glm::vec3(0.0f)) {
    // The delta is signed: negative for damage, positive for healing. A zero vector stands for no
    // hit point, so tests of the arrow must pass another position.
    hub->ChangeHealth.Try(HealthEventData(delta, nullptr, from));
  }

  // Runs frames until the blood stops rising and returns its peak.
  float BloodPeak() {
    float peak = 0.0f;
    // Runs all 60 frames whatever happens. The running maximum keeps the peak even if the fade-out
    // has begun by then.
    for (int i = 0; i < 60; ++i) {
      Frames(1);
      peak = std::max(peak, blood->alpha);
    }
    return peak;
  }

  PlayerEventHandler* hub = nullptr;
  engine::Image* blood = nullptr;
  engine::Image* arrow = nullptr;
  engine::RectTransform* indicator = nullptr;
  DamageGUI* gui = nullptr;
};

// The damage is given as a positive number, and the test negates it for Hit.
struct PeakCase {
  float damage;
  float peak;
};

class BloodPeakTest : public DamageGUITest, public testing::WithParamInterface<PeakCase> {};

TEST_P(BloodPeakTest, PeakIsTheDamageOverAHundredBetweenMinimumAndOne) {
  Hit(-GetParam().damage);
  EXPECT_FLOAT_EQ(BloodPeak(), GetParam().peak);
}

INSTANTIATE_TEST_SUITE_P(Damages, BloodPeakTest,
                         testing::Values(PeakCase{10.0f, 0.4f}, PeakCase{60.0f, 0.6f},
                                         PeakCase{150.0f, 1.0f}));

TEST_F(DamageGUITest, HealingAndRefusedDamageShowNothing) {
  // At 50 there is room to heal, so the blank overlay is due to the sign of the change and not to
  // a refused request.
  hub->Health.SetAndDontUpdate(50.0f);
  Hit(20.0f);
  // With health at 0 the vitals refuse the damage. The hit point is given so that the arrow would
  // also show if the overlay reacted to refused requests.
  hub->Health.SetAndDontUpdate(0.0f);
  Hit(-30.0f, {0.0f, 0.0f, 5.0f});
  Frames(30);
  EXPECT_EQ(blood->alpha, 0.0f);
  EXPECT_EQ(arrow->alpha, 0.0f);
}

TEST_F(DamageGUITest, HoldsThePeakForHalfASecondThenFadesOutSlowly) {
  Hit(-50.0f);
  Seconds(0.4);  // risen and holding
  EXPECT_FLOAT_EQ(blood->alpha, 0.5f);
  Seconds(0.3);  // the hold is over: fading at 0.3 per second of the rest
  EXPECT_LT(blood->alpha, 0.5f);
  EXPECT_GT(blood->alpha, 0.45f);
  Seconds(20.0);
  // A fade that takes a share of the rest only gets close to zero, so the exact 0 means that the
  // fader finishes the last bit itself.
  EXPECT_EQ(blood->alpha, 0.0f);
}

TEST_F(DamageGUITest, ASecondHitRestartsFromTheCurrentAlphaAndTheBloodNeverClears) {
  Hit(-60.0f);
  Seconds(0.2);
  ASSERT_FLOAT_EQ(blood->alpha, 0.6f);
  Hit(-10.0f);  // towards the minimum peak, from 0.6
  float lowest = 1.0f;
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    lowest = std::min(lowest, blood->alpha);
  }
  // The lowest alpha seen is the new peak. A fader that cleared the image before the second hit
  // would have dipped to 0.
  EXPECT_FLOAT_EQ(lowest, 0.4f);
}

TEST_F(DamageGUITest, WithoutAHoldTheFadeOutStartsRightAfterThePeak) {
  gui->m_BloodScreenFader.m_FadeOutPause = 0.0f;
  Hit(-80.0f);
  float previous = 0.0f;
  bool falling = false;
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    // The first drop marks the turn, so the previous sample is the highest one. The bound is 0.79
    // and not 0.8 to allow for a little fading within the peak's own frame.
    if (!falling && blood->alpha < previous) {
      falling = true;
      EXPECT_GT(previous, 0.79f);  // it turned at the peak, in the frame the peak was set
    }
    EXPECT_TRUE(!falling || blood->alpha <= previous);
    previous = blood->alpha;
  }
  // Without this check the test would also pass if the alpha never fell at all.
  EXPECT_TRUE(falling);
}

TEST_F(DamageGUITest, AMissingImageIsReportedAndTheOtherFaderStillWorks) {
  gui->m_BloodScreenFader.m_Image = nullptr;
  // The hit point is needed here, since the arrow is the fader that must still work. The missing
  // image is reported once, not once for each of the ten frames.
  Hit(-20.0f, {0.0f, 0.0f, 4.0f});
  Frames(10);
  EXPECT_EQ(game.Log().Count("[ImageFader] - The image to fade is not assigned!"), 1);
  EXPECT_FLOAT_EQ(arrow->alpha, 1.0f);
}

struct IndicatorCase {
  const char* name;
  glm::vec3 from;
  float angle;  // signed: positive on the left
};

class IndicatorTest : public DamageGUITest, public testing::WithParamInterface<IndicatorCase> {};

TEST_P(IndicatorTest, PointsTowardsTheHitOnTheCircle) {
  const IndicatorCase& c = GetParam();
  Hit(-10.0f, c.from);
  Frames(2);
  const glm::vec3 euler = indicator->GetTransform().LocalEulerAngles();
  // Euler angles may come back as 0 to 360, so those above 180 are turned into negative ones: 270
  // becomes -90, the right side.
  float z = euler.z > 180.0f ? euler.z - 360.0f : euler.z;
  // 180 and -180 are the same direction, and rounding may yield either, so the sign is dropped for
  // the hit from behind.
  if (std::abs(c.angle) == 180.0f) {
    z = std::abs(z);
  }
  EXPECT_NEAR(z, c.angle, 0.01f);
  const glm::vec3 at = indicator->GetTransform().LocalPosition();
  const float radians = glm::radians(c.angle);
  // The arrow sits on a circle of radius 128 with 0 degrees at the top. A hit from the left, at 90
  // degrees, puts it at (-128, 0), and one from behind at (0, -128).
  EXPECT_NEAR(at.x, -128.0f * std::sin(radians), 0.01f);
  EXPECT_NEAR(at.y, 128.0f * std::cos(radians), 0.01f);
}

// The hit from ahead lies 3 units up and still expects 0 degrees, so height plays no part in the
// angle.
INSTANTIATE_TEST_SUITE_P(Sides, IndicatorTest,
                         testing::Values(IndicatorCase{"Ahead", {0.0f, 3.0f, 10.0f}, 0.0f},
                                         IndicatorCase{"Behind", {0.0f, 0.0f, -10.0f}, 180.0f},
                                         IndicatorCase{"Left", {-10.0f, 0.0f, 0.0f}, 90.0f},
                                         IndicatorCase{"Right", {10.0f, 0.0f, 0.0f}, -90.0f}),
                         [](const testing::TestParamInfo<IndicatorCase>& info) {
                           return info.param.name;
                         });

}  // namespace
}  // namespace Thornvale::GUISystem
