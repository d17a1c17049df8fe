#pragma once
/// What every wave spawner does: create a batch of animals from a template at its spawn points
/// when the level starts, and a replacement (at the first point) whenever one of its animals
/// has died, with periodic checks that create whatever is still pending.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace animals {

class SpawnerCore : public engine::Component {
 public:
  /// Copied for each new animal; carries the kind's first controller and health classes.
  engine::Ref<engine::Object> Zombie;
  /// Where new animals stand; a batch uses them in order from the first, and stops at the last.
  std::vector<engine::Ref<engine::Object>> SpawnPoints;
  /// Animals the next batch creates; its scene value is the starting batch.
  std::int32_t tzZombieCount = 0;
  /// Seconds of game time between two periodic checks.
  float wait_before_spawn_zombie = 10.0f;
  /// Animals this spawner has created.
  std::int32_t CountEnemiesGenerate = 0;
  /// Kept for the scenes; nothing reads it.
  bool Zombiesdestroyed = false;

  static void Describe(engine::TypeBuilder<SpawnerCore>& type);

  /// Registers, notes the cap and creates the starting batch.
  void Start() override;
  /// Creates the pending batch now and starts one more periodic check chain.
  void SpawnZombies();
  /// Creates `tzZombieCount` animals (at most one per spawn point), then none are pending.
  void SpawnTzZOmbie();
  /// One more pending replacement, up to the starting batch, when `ZombieDie` is true.
  void ZombieDied(bool ZombieDie);

 protected:
  SpawnerCore() = default;
  SpawnerCore(const SpawnerCore&) = default;

  /// Publishes this spawner in its class's slot.
  virtual void Register() = 0;
  /// Switches on the controller that the copy just made registered.
  virtual void SwitchOnSpawnedController() = 0;
  /// The weapon tag the kind's spawned animals are named after.
  virtual const char* AnimalTag() const = 0;

 private:
  engine::Routine ChecktoSpawnZombies();

  std::int32_t Initial_tz_Zombie_Countl = 0;
};

}  // namespace animals
