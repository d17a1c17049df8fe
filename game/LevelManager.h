#pragma once
/// Sets up the level to play when "GamePlay" starts: switches its group on, places the player at
/// its spawn point and switches on the countdown of level 9, the timed level.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class LevelManager : public engine::Behaviour<LevelManager> {
 public:
  /// One inactive group per level; entry k-1 is level k. Its length is the number of levels.
  std::vector<engine::Ref<engine::Object>> Levels;
  /// The player (optional).
  engine::Ref<engine::Object> Player;
  /// Place the player at the level's spawn point when the level starts.
  bool respawnPlayer = true;
  /// One spawn point per level; entry k-1 belongs to level k.
  std::vector<engine::Ref<engine::Object>> playerSpawns;
  /// The level being set up (1-based).
  std::int32_t curLevel = 0;
  /// Test mode: play testLevelNum instead of the stored level (and store it).
  bool testLevel = false;
  std::int32_t testLevelNum = 1;
  /// The countdown object of level 9, switched on only for that level.
  engine::Ref<engine::Object> Level9Timer;

  static void Describe(engine::TypeBuilder<LevelManager>& type);

  void Start() override;

  /// The number of levels: the length of Levels.
  std::int32_t LevelCount() const { return static_cast<std::int32_t>(Levels.size()); }

 private:
  /// True when the player is moved to the level's spawn point.
  bool PlacesPlayer() const;
  /// Levels 1 to this number can be set up: each has a group and, when the player is placed, a
  /// spawn point.
  std::int32_t PlayableLevels() const;
  /// Why `level` cannot be set up, for the log.
  std::string WhyNotPlayable(std::int32_t level) const;
};

}  // namespace game
