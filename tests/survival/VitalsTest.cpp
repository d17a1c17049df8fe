// Health decided by the vitals: resistance, clamp, refusals at 0 and 100, regeneration.

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "SurvivalScene.h"

namespace Thornvale {
namespace {

class VitalsTest : public test::SurvivalScene {
 protected:
  VitalsTest() : hub(Player()) {
    // Objects made outside a scene build wake at once, which is all these tests need.
    hub.ChangeHealth.AddListener(
        nullptr, [this](const HealthEventData& data) { heard.push_back(data.Delta); });
    hub.Health.AddChangeListener(nullptr, [this] { ++healthChanges; });
    Frames(1);  // the vitals take on ChangeHealth before their first frame
  }

  PlayerEventHandler& hub;
  std::vector<float> heard;
  int healthChanges = 0;
};

struct HealthCase {
  const char* name;
  float health;
  float delta;
  float resistance;
  bool approved;
  float healthAfter;
};

class HealthRequestTest : public VitalsTest, public testing::WithParamInterface<HealthCase> {};

TEST_P(HealthRequestTest, ApprovesChangesAndClamps) {
  const HealthCase& c = GetParam();
  hub.Health.SetAndDontUpdate(c.health);
  vitals->m_Resistance = c.resistance;
  EXPECT_EQ(hub.ChangeHealth.Try(HealthEventData(c.delta)), c.approved);
  EXPECT_FLOAT_EQ(hub.Health.Get(), c.healthAfter);
  // Listeners hear approved requests with the requested delta, not the reduced one.
  EXPECT_EQ(heard, c.approved ? std::vector<float>{c.delta} : std::vector<float>{});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HealthRequestTest,
    testing::Values(HealthCase{"HealingAtFullIsRefused", 100.0f, 5.0f, 0.1f, false, 100.0f},
                    HealthCase{"DamageLessResistance", 50.0f, -30.0f, 0.1f, true, 23.0f},
                    HealthCase{"DamageClampsAtZero", 10.0f, -50.0f, 0.1f, true, 0.0f},
                    HealthCase{"DeadRefusesHealing", 0.0f, 50.0f, 0.1f, false, 0.0f},
                    HealthCase{"DeadRefusesDamage", 0.0f, -5.0f, 0.1f, false, 0.0f},
                    HealthCase{"HealingClampsAtFull", 99.5f, 1.0f, 0.1f, true, 100.0f},
                    HealthCase{"FullResistanceChangesNothing", 60.0f, -30.0f, 1.0f, true, 60.0f},
                    HealthCase{"ResistanceAboveOneHealsNothing", 60.0f, -30.0f, 1.5f, true, 60.0f},
                    HealthCase{"ResistanceBelowZeroAddsNothing", 50.0f, -30.0f, -0.5f, true, 20.0f},
                    HealthCase{"NotANumberIsRefused", 50.0f,
                               std::numeric_limits<float>::quiet_NaN(), 0.1f, false, 50.0f}),
    [](const testing::TestParamInfo<HealthCase>& info) { return info.param.name; });

TEST_F(VitalsTest, ARequestThatIsNotANumberIsReportedAndLeavesTheEntityMortal) {
  EXPECT_FALSE(hub.ChangeHealth.Try(HealthEventData(std::numeric_limits<float>::quiet_NaN())));
  EXPECT_EQ(game.Log().Count("[GenericVitals] - A health change that is not a number was refused."),
            1);
  EXPECT_TRUE(hub.ChangeHealth.Try(HealthEventData(-200.0f)));
  EXPECT_EQ(hub.Health.Get(), 0.0f);
}

TEST_F(VitalsTest, RegenerationWaitsTwoSecondsAfterDamageThenRestoresTenPerSecond) {
  hub.ChangeHealth.Try(HealthEventData(-30.0f / 0.9f));  // 100 -> 70
  ASSERT_NEAR(hub.Health.Get(), 70.0f, 1e-4f);
  Seconds(1.9);
  EXPECT_NEAR(hub.Health.Get(), 70.0f, 1e-4f);
  Seconds(1.1);  // 3 s after the hit: about 1 s of regeneration
  EXPECT_NEAR(hub.Health.Get(), 80.0f, 0.5f);
  Seconds(5.0);
  EXPECT_EQ(hub.Health.Get(), 100.0f);  // exactly full, then regeneration stops
  heard.clear();
  Frames(10);
  EXPECT_TRUE(heard.empty());
}

TEST_F(VitalsTest, ResistedDamageAndRefusedHealingDoNotPauseRegeneration) {
  hub.Health.SetAndDontUpdate(50.0f);
  vitals->m_Resistance = 1.0f;
  hub.ChangeHealth.Try(HealthEventData(-30.0f));
  Frames(6);
  EXPECT_GT(hub.Health.Get(), 50.0f);  // regeneration was never paused

  hub.Health.SetAndDontUpdate(100.0f);
  const double pausedUntil = vitals->m_HealthRegeneration.m_NextRegenTime;
  hub.ChangeHealth.Try(HealthEventData(5.0f));
  EXPECT_EQ(vitals->m_HealthRegeneration.m_NextRegenTime, pausedUntil);
}

TEST_F(VitalsTest, NoRegenerationWhenDisabledOrDead) {
  vitals->m_HealthRegeneration.m_Enabled = false;
  hub.ChangeHealth.Try(HealthEventData(-10.0f));
  const float hurt = hub.Health.Get();
  Seconds(5.0);
  EXPECT_EQ(hub.Health.Get(), hurt);

  vitals->m_HealthRegeneration.m_Enabled = true;
  hub.ChangeHealth.Try(HealthEventData(-200.0f));
  ASSERT_EQ(hub.Health.Get(), 0.0f);
  Seconds(5.0);
  EXPECT_EQ(hub.Health.Get(), 0.0f);
}

}  // namespace
}  // namespace Thornvale
