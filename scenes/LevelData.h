#pragma once
/// What differs between the levels of "GamePlay", read from the "levels" list of
/// data/levels.json: where the player starts and how many animals must be killed.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace scenes {

/// The game has exactly this many levels; level 9 is the timed one.
inline constexpr std::size_t kLevelCount = 10;

/// One level's data.
struct LevelData {
  /// The clearing the player starts in, 1-based into the world's clearings.
  std::int32_t spawnClearing = 1;
  /// The direction the player faces at the start, degrees clockwise from north (+z).
  float spawnHeading = 0.0f;
  /// Animals to kill to win the level.
  std::int32_t enterTotalEnimes = 0;
};

/// Reads the "levels" list of a levels file's text; `fileName` only names the file in errors and
/// `clearingCount` is the number of clearings the world has. Fails with one line naming the file,
/// the level and the field: a missing list, a list of other than kLevelCount levels, and a
/// missing, mistyped, out-of-range or unknown field.
engine::Result<std::vector<LevelData>> ParseLevels(std::string_view text,
                                                   const std::string& fileName,
                                                   std::size_t clearingCount);

}  // namespace scenes
