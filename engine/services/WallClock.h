#pragma once
/// Local wall-clock time as the game stores it: 100-ns ticks since 0001-01-01 00:00.

#include <cstdint>

#include "engine/core/Module.h"

namespace engine {

class Engine;

/// Ticks in one second.
inline constexpr std::uint64_t kTicksPerSecond = 10'000'000;
/// Ticks at 1970-01-01 00:00.
inline constexpr std::uint64_t kUnixEpochTicks = 621'355'968'000'000'000;

/// Ticks at a date and time of the proleptic Gregorian calendar, no time zone applied:
/// year 1 to 9999, a valid month and day, hour 0-23, minute 0-59, second 0-59.
std::uint64_t TicksFromDate(int year, unsigned month, unsigned day, unsigned hour = 0,
                            unsigned minute = 0, unsigned second = 0);
/// Ticks at a UTC instant given as Unix time: `seconds` from -62135596800 (year 1) to
/// 253402300799 (end of 9999), `nanoseconds` below 1e9 (rounded down to whole ticks).
std::uint64_t TicksFromUnixTime(std::int64_t seconds, std::uint32_t nanoseconds);
/// As TicksFromUnixTime, moved by the machine's local time-zone offset at that instant.
std::uint64_t LocalTicksFromUnixTime(std::int64_t seconds, std::uint32_t nanoseconds);

/// The clock service: the system's local time, or a fixed or simulated time for tests, the
/// headless host and scripts.
class WallClock final : public Module {
 public:
  /// Starts on the system clock. The engine must outlive the module.
  explicit WallClock(Engine& engine) : engine_(engine) {}

  /// Local time now, in ticks.
  std::uint64_t NowTicks() const;
  /// NowTicks returns `ticks` from now on.
  void SetFixedTicks(std::uint64_t ticks);
  /// NowTicks starts at `ticks` and moves on with the unscaled time the engine steps.
  void SetSimulatedTicks(std::uint64_t ticks);
  /// Back to the system clock.
  void UseSystemClock();

 private:
  enum class Source : std::uint8_t { System, Fixed, Simulated };

  Engine& engine_;
  Source source_ = Source::System;
  std::uint64_t baseTicks_ = 0;
  double baseUnscaledSeconds_ = 0.0;  // engine time when the simulated clock was set
};

}  // namespace engine
