// Wall-clock ticks: calendar conversion, the local zone offset, and the test clocks.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/services/WallClock.h"

namespace engine {
namespace {

// A calendar date and time with the tick count expected for it. The first case below fixes the
// origin: midnight on 1 January of year 1 is tick 0.
struct DateCase {
  int year;
  unsigned month;
  unsigned day;
  unsigned hour;
  unsigned minute;
  unsigned second;
  std::uint64_t ticks;  // from an independent calendar
};

void PrintTo(const DateCase& c, std::ostream* out) {
  *out << c.year << '-' << c.month << '-' << c.day << ' ' << c.hour << ':' << c.minute << ':'
       << c.second;
}

class TicksFromDateTest : public testing::TestWithParam<DateCase> {};

TEST_P(TicksFromDateTest, MatchesTheKnownTickCount) {
  const DateCase& c = GetParam();
  EXPECT_EQ(TicksFromDate(c.year, c.month, c.day, c.hour, c.minute, c.second), c.ticks);
}

// The dates sit around the leap year rules: 1900 has no 29 February, 2000 has one. As a check on
// the unit, 2000-02-29 12:00 lies 59.5 days after 2000-01-01, which is 5,140,800 seconds or
// 51,408,000,000,000 ticks.
INSTANTIATE_TEST_SUITE_P(Dates, TicksFromDateTest,
                         testing::Values(DateCase{1, 1, 1, 0, 0, 0, 0},
                                         DateCase{1900, 3, 1, 0, 0, 0,
                                                  599317056000000000},  // 1900 had no 29 Feb
                                         DateCase{1970, 1, 1, 0, 0, 0, 621355968000000000},
                                         DateCase{2000, 1, 1, 0, 0, 0, 630822816000000000},
                                         DateCase{2000, 2, 29, 12, 0, 0, 630874224000000000},
                                         DateCase{2024, 1, 1, 0, 0, 0, 638396640000000000},
                                         DateCase{9999, 12, 31, 23, 59, 59, 3155378975990000000}));

TEST(TicksFromUnixTimeTest, CountsFromTheUnixEpochInHundredNanoseconds) {
  EXPECT_EQ(TicksFromUnixTime(0, 0), kUnixEpochTicks);
  // A tick is 100 ns and the rest is cut off: 999,999,999 ns gives 9,999,999 ticks. Rounding up
  // would land in the next second.
  EXPECT_EQ(TicksFromUnixTime(1, 999'999'999), kUnixEpochTicks + kTicksPerSecond + 9'999'999);
  EXPECT_EQ(TicksFromUnixTime(946'684'800, 0), TicksFromDate(2000, 1, 1));
  // This many seconds before 1970 is the start of year 1, where the unsigned tick count begins.
  EXPECT_EQ(TicksFromUnixTime(-62'135'596'800, 0), 0u);
}

// Runs each case under a chosen time zone and puts the previous one back.
class LocalTicksTest : public testing::Test {
 protected:
  LocalTicksTest() {
    // Copied into a string because the pointer from getenv may no longer be valid once setenv
    // changes the variable.
    if (const char* zone = ::getenv("TZ")) {
      previous_ = zone;
    }
  }
  ~LocalTicksTest() override {
    // An unset TZ is put back as unset, not as an empty value, and tzset makes the C library take
    // up the restored zone.
    if (previous_) {
      ::setenv("TZ", previous_->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }
  // Changes the zone for the whole process, which is why the destructor has to undo it.
  static void UseZone(const char* zone) {
    ::setenv("TZ", zone, 1);
    ::tzset();
  }

  std::optional<std::string> previous_;
};

TEST_F(LocalTicksTest, AppliesTheZoneOffsetInForceAtThatInstant) {
  constexpr std::uint64_t kHour = 3600 * kTicksPerSecond;
  const std::int64_t winter = 1'609'459'200;  // 2021-01-01 00:00 UTC
  const std::int64_t summer = 1'625'097'600;  // 2021-07-01 00:00 UTC

  // Offsets in TZ strings count westwards, so their sign is the reverse of the usual one: EAT-3 is
  // three hours ahead of UTC and EST5 is five hours behind.
  UseZone("UTC0");
  EXPECT_EQ(LocalTicksFromUnixTime(winter, 0), TicksFromDate(2021, 1, 1));
  UseZone("EAT-3");
  EXPECT_EQ(LocalTicksFromUnixTime(winter, 0), TicksFromDate(2021, 1, 1) + 3 * kHour);
  UseZone("EST5");
  // Midnight UTC less five hours is 19:00 on the day before, and 500 ns are 5 ticks.
  EXPECT_EQ(LocalTicksFromUnixTime(winter, 500), TicksFromDate(2020, 12, 31, 19) + 5);
  // Summer time runs from the last Sunday in March to the last Sunday in October. The same zone
  // must therefore give one hour in winter and two in summer, depending on the instant converted
  // and not on today's date.
  UseZone("CET-1CEST,M3.5.0,M10.5.0/3");
  EXPECT_EQ(LocalTicksFromUnixTime(winter, 0), TicksFromDate(2021, 1, 1, 1));
  EXPECT_EQ(LocalTicksFromUnixTime(summer, 0), TicksFromDate(2021, 7, 1, 2));
}

class WallClockTest : public testing::Test {
 protected:
  Engine engine_;
  WallClock& clock_ = engine_.AddModule(std::make_unique<WallClock>(engine_));
};

TEST_F(WallClockTest, FixedTicksStayPut) {
  clock_.SetFixedTicks(630822816000000000);
  engine_.Step(2.0);
  EXPECT_EQ(clock_.NowTicks(), 630822816000000000u);
}

TEST_F(WallClockTest, SimulatedTicksFollowUnscaledSteps) {
  engine_.Step(5.0);  // time before the clock is set does not count
  clock_.SetSimulatedTicks(TicksFromDate(2024, 1, 1));
  // With scaled time standing still, only unscaled time can move the clock.
  engine_.Time().SetTimeScale(0.0f);
  engine_.Step(0.25);
  engine_.Step(0.5);
  // The two steps add up to 0.75 s. Multiplying before dividing keeps the integer arithmetic
  // exact.
  EXPECT_EQ(clock_.NowTicks(), TicksFromDate(2024, 1, 1) + kTicksPerSecond * 3 / 4);
}

TEST_F(WallClockTest, SystemClockReadsToday) {
  // Starts from a fixed tick 0, so a clock that failed to switch back would miss the lower bound.
  clock_.SetFixedTicks(0);
  clock_.UseSystemClock();
  // Bounds wide enough for any zone and any plausible machine date; wrong units miss them.
  EXPECT_GT(clock_.NowTicks(), TicksFromDate(2020, 1, 1));
  EXPECT_LT(clock_.NowTicks(), TicksFromDate(2200, 1, 1));
}

}  // namespace
}  // namespace engine
