#pragma once
/// The one level played against the clock: its countdown wins it, and the level selection's
/// timed-hunt button plays it whether or not it is unlocked.

#include <cstdint>

namespace game {

inline constexpr std::int32_t kTimedLevel = 9;

}  // namespace game
