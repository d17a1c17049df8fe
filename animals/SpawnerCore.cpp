/*
 * Keeps a count of pending animals and turns it into copies of a template. Start fills the first
 * batch, ZombieDied raises the count, and SpawnTzZOmbie creates what is pending and clears it. The
 * routine repeats that step for as long as it runs, so a reported death alone creates nothing
 * until the next check or a direct call.
 */
#include "animals/SpawnerCore.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"

namespace animals {

void SpawnerCore::Describe(engine::TypeBuilder<SpawnerCore>& type) {
  type.Name("SpawnerCore")
      .Field("Zombie", &SpawnerCore::Zombie)
      .Field("SpawnPoints", &SpawnerCore::SpawnPoints)
      .Field("tzZombieCount", &SpawnerCore::tzZombieCount)
      .Field("Initial_tz_Zombie_Countl", &SpawnerCore::Initial_tz_Zombie_Countl)
      .Field("wait_before_spawn_zombie", &SpawnerCore::wait_before_spawn_zombie)
      .Field("CountEnemiesGenerate", &SpawnerCore::CountEnemiesGenerate)
      .Field("Zombiesdestroyed", &SpawnerCore::Zombiesdestroyed)
      .Operation("SpawnZombies", &SpawnerCore::SpawnZombies)
      .Operation("SpawnTzZOmbie", &SpawnerCore::SpawnTzZOmbie)
      .Operation("ZombieDied", &SpawnerCore::ZombieDied);
}

void SpawnerCore::Start() {
  Register();
  // Noted before the first batch, because creating it sets tzZombieCount to 0 and the cap would be
  // lost.
  Initial_tz_Zombie_Countl = tzZombieCount;
  SpawnZombies();
}

void SpawnerCore::SpawnZombies() {
  SpawnTzZOmbie();
  // Every call adds a chain; those already running go on.
  StartRoutine(ChecktoSpawnZombies());
}

void SpawnerCore::SpawnTzZOmbie() {
  engine::Engine& engine = GetEngine();
  // A batch larger than the spawn points stops at the last point.
  for (std::int32_t i = 0; i < tzZombieCount && i < static_cast<std::int32_t>(SpawnPoints.size());
       ++i) {
    if (!Zombie || !SpawnPoints[i]) {
      break;
    }
    engine::Object& copy =
        engine.Instantiate(*Zombie, SpawnPoints[i]->GetTransform().Position(),
                           glm::quat(1.0f, 0.0f, 0.0f, 0.0f), GetObject().Parent());
    // Raised before naming, so the names count from 1 and run on across batches.
    ++CountEnemiesGenerate;
    copy.SetName(std::string(AnimalTag()) + std::to_string(CountEnemiesGenerate));
    SwitchOnSpawnedController();
  }
  // Cleared even when the loop stopped early: 5 pending with 3 points makes 3 animals and leaves
  // none waiting.
  tzZombieCount = 0;
}

engine::Routine SpawnerCore::ChecktoSpawnZombies() {
  for (;;) {
    co_await engine::Seconds(wait_before_spawn_zombie);
    SpawnTzZOmbie();
  }
}

void SpawnerCore::ZombieDied(bool ZombieDie) {
  if (ZombieDie) {
    // With a starting batch of 4, a fifth death before the next check leaves 4 pending.
    tzZombieCount = std::min(tzZombieCount + 1, Initial_tz_Zombie_Countl);
  }
}

}  // namespace animals
