/*
 * Settles on one level number, then builds that level from it. The number comes from the test
 * setting or the stored preferences, is checked against the levels that can be set up and gives
 * way to the fallback when it is out of range. Only then are objects touched, all through the same
 * index: the timer, the player's position and last the level's group.
 */
#include "game/LevelManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "game/GameStore.h"
#include "game/Preferences.h"
#include "game/TimedLevel.h"

namespace game {
namespace {

// Where play goes when the stored level cannot be set up.
constexpr std::int32_t kFallbackLevel = 1;

}  // namespace

void LevelManager::Describe(engine::TypeBuilder<LevelManager>& type) {
  type.Name("LevelManager")
      .Field("Levels", &LevelManager::Levels)
      .Field("Player", &LevelManager::Player)
      .Field("respawnPlayer", &LevelManager::respawnPlayer)
      .Field("playerSpawns", &LevelManager::playerSpawns)
      .Field("curLevel", &LevelManager::curLevel)
      .Field("testLevel", &LevelManager::testLevel)
      .Field("testLevelNum", &LevelManager::testLevelNum)
      .Field("Level9Timer", &LevelManager::Level9Timer);
}

bool LevelManager::PlacesPlayer() const { return Player && respawnPlayer; }

// The shorter list sets the limit: 10 groups with 8 spawn points give 8 when the player is placed,
// but 10 when it is not. Only lengths count, so an entry within the limit may still be an empty
// reference.
std::int32_t LevelManager::PlayableLevels() const {
  std::size_t playable = Levels.size();
  if (PlacesPlayer()) {
    playable = std::min(playable, playerSpawns.size());
  }
  return static_cast<std::int32_t>(playable);
}

// Expects a level that already failed the range check in Start: one that lies within the level
// count can then only lack a spawn point.
std::string LevelManager::WhyNotPlayable(std::int32_t level) const {
  const std::string which = (testLevel ? "Test level " : "Stored level ") + std::to_string(level);
  if (level < 1 || level > LevelCount()) {
    return which + " is not one of the " + std::to_string(LevelCount()) + " levels";
  }
  return which + " has no spawn point (" + std::to_string(playerSpawns.size()) + " spawn points)";
}

void LevelManager::Start() {
  engine::Log& log = GetEngine().GetLog();
  engine::KeyValueStore& store = StoreOf(*this);
  // Past this check at least one level is playable, which keeps the fallback to level 1 inside the
  // lists indexed below.
  if (PlayableLevels() == 0) {
    log.Error("No level can be set up (" + std::to_string(LevelCount()) + " levels, " +
              std::to_string(playerSpawns.size()) + " spawn points); nothing is switched on");
    return;
  }

  const std::int32_t requested = testLevel ? testLevelNum : Preferences::Instance(store).Level();
  curLevel = requested;
  if (requested < 1 || requested > PlayableLevels()) {
    log.Warning(WhyNotPlayable(requested) + "; playing level " + std::to_string(kFallbackLevel));
    curLevel = kFallbackLevel;
  }
  // The stored level names the level actually played: the end-of-level rules (unlock, next
  // level) read it, and a test level stays chosen for the next visit of the level selection.
  if (testLevel || curLevel != requested) {
    Preferences::Instance(store).SetLevel(curLevel);
  }

  // Levels count from 1 and list entries from 0, so level 9 uses entry 8.
  const auto index = static_cast<std::size_t>(curLevel - 1);
  if (curLevel == kTimedLevel && Level9Timer) {
    Level9Timer->SetActive(true);
  }
  if (PlacesPlayer()) {
    if (const engine::Object* spawn = playerSpawns[index].Get()) {
      engine::Transform& player = Player->GetTransform();
      player.SetPosition(spawn->GetTransform().Position());
      player.SetRotation(spawn->GetTransform().Rotation());
    }
  }
  if (engine::Object* group = Levels[index].Get()) {
    group->SetActive(true);
  }
  log.Info("level " + std::to_string(curLevel));
}

}  // namespace game
