/*
 * Converts calendar dates and Unix times into 100-nanosecond ticks since year 1, and tells the
 * current time from one of three sources. The date and local conversions both end in
 * TicksFromUnixTime, which checks the range and does the arithmetic. A fixed source returns its
 * stored value, a simulated one adds the engine time passed since it was set, and the system
 * source reads the clock and applies the local offset.
 */
#include "engine/services/WallClock.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/core/Engine.h"

namespace engine {
namespace {

constexpr std::int64_t kFirstUnixSecond = -62'135'596'800;  // 0001-01-01 00:00
constexpr std::int64_t kLastUnixSecond = 253'402'300'799;   // 9999-12-31 23:59:59
constexpr std::uint32_t kNanosecondsPerTick = 100;

// Seconds to add to UTC to get local time at that instant, daylight saving included; 3600 means
// one hour east.
std::int64_t LocalOffsetSeconds(std::int64_t unixSeconds) {
  const auto when = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  if (!localtime_r(&when, &local)) {
    return 0;  // outside what the C library can place in a zone: treat as UTC
  }
  return local.tm_gmtoff;
}

}  // namespace

std::uint64_t TicksFromDate(int year, unsigned month, unsigned day, unsigned hour, unsigned minute,
                            unsigned second) {
  const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{month},
                                         std::chrono::day{day}};
  // ok() refuses days the calendar lacks, such as 30 February.
  TG_ASSERT(year >= 1 && year <= 9999 && date.ok(), "a real date from year 1 to 9999");
  TG_ASSERT(hour < 24 && minute < 60 && second < 60, "a time of day 00:00:00 to 23:59:59");
  const std::chrono::sys_seconds instant = std::chrono::sys_days{date} + std::chrono::hours{hour} +
                                           std::chrono::minutes{minute} +
                                           std::chrono::seconds{second};
  return TicksFromUnixTime(instant.time_since_epoch().count(), 0);
}

std::uint64_t TicksFromUnixTime(std::int64_t seconds, std::uint32_t nanoseconds) {
  TG_ASSERT(seconds >= kFirstUnixSecond && seconds <= kLastUnixSecond,
            "Unix time from year 1 to 9999");
  TG_ASSERT(nanoseconds < 1'000'000'000u, "nanoseconds below one second");
  // Subtracting the first second makes the count non-negative before the cast. Unix second 0 gives
  // 62135596800 * 10000000, which is kUnixEpochTicks; 250 nanoseconds add 2 ticks.
  return static_cast<std::uint64_t>(seconds - kFirstUnixSecond) * kTicksPerSecond +
         nanoseconds / kNanosecondsPerTick;
}

std::uint64_t LocalTicksFromUnixTime(std::int64_t seconds, std::uint32_t nanoseconds) {
  return TicksFromUnixTime(seconds + LocalOffsetSeconds(seconds), nanoseconds);
}

std::uint64_t WallClock::NowTicks() const {
  switch (source_) {
    case Source::Fixed:
      return baseTicks_;
    case Source::Simulated: {
      const double elapsed = engine_.Time().UnscaledNow() - baseUnscaledSeconds_;
      // 1.5 seconds add 15000000 ticks. Rounding to the nearest tick keeps a product just below a
      // whole number from losing one.
      return baseTicks_ + static_cast<std::uint64_t>(std::llround(elapsed * kTicksPerSecond));
    }
    case Source::System:
      break;
  }
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  // floor goes towards the past even before 1970, so the remainder is never negative and fits the
  // unsigned nanoseconds.
  const auto whole = std::chrono::floor<std::chrono::seconds>(sinceEpoch);
  const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch - whole);
  return LocalTicksFromUnixTime(whole.count(), static_cast<std::uint32_t>(nanoseconds.count()));
}

void WallClock::SetFixedTicks(std::uint64_t ticks) {
  source_ = Source::Fixed;
  baseTicks_ = ticks;
}

void WallClock::SetSimulatedTicks(std::uint64_t ticks) {
  source_ = Source::Simulated;
  baseTicks_ = ticks;
  baseUnscaledSeconds_ = engine_.Time().UnscaledNow();
}

void WallClock::UseSystemClock() { source_ = Source::System; }

}  // namespace engine
