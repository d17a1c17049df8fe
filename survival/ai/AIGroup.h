#pragma once
/// Keeps a small population of framework agents alive around its position: spawn points fixed
/// on the navigation mesh at start, a full group at start, then one agent at a time, no more
/// often than an interval, at the allowed time of day and only while the player looks away.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "survival/events/EntityEventHandler.h"

namespace Thornvale::AI {

class AIGroup : public engine::Behaviour<AIGroup> {
 public:
  enum class SpawnMode : std::int32_t { AtNight = 0, AtDaytime = 1, AllDay = 2 };

  /// Periodic spawning on or off (the group is filled at start regardless).
  bool m_EnableSpawning = true;
  /// Spawned agents become children of the group's object.
  bool m_MakeAgentsChildren = true;
  /// Agent templates, at least one.
  std::vector<engine::Ref<engine::Object>> m_Prefabs;
  /// Radius of the spawn area, metres.
  float m_GroupRadius = 10.0f;
  /// Number of spawn points and most agents alive at a time.
  std::int32_t m_MaxCount = 3;
  SpawnMode m_SpawnMode = SpawnMode::AtNight;
  /// Seconds of game time between two spawns at least.
  float m_SpawnInterval = 30.0f;

  AIGroup() = default;
  /// A copy starts without spawn points or agents.
  AIGroup(const AIGroup& other);

  static void Describe(engine::TypeBuilder<AIGroup>& type);

  /// Fixes the spawn points, fills the group and finds the local player.
  void Start() override;
  /// Spawns one more agent when the rules allow it.
  void Update() override;

  const std::vector<glm::vec3>& SpawnPoints() const { return m_SpawnPoints; }
  /// Agents counted as alive: spawned and not yet dead (destroyed ones included).
  std::size_t AliveCount() const { return m_AliveAgents.size(); }

 private:
  struct Agent {
    std::uint64_t id = 0;
    engine::Ref<EntityEventHandler> hub;  // null for a template without a hub
  };

  void TrySpawn();
  bool SpawnAllowed() const;
  void On_AgentDeath(std::uint64_t id);

  double m_LastUpdateTime = 0.0;
  std::vector<glm::vec3> m_SpawnPoints;
  std::vector<Agent> m_AliveAgents;
  std::uint64_t m_NextAgentId = 1;
  engine::Ref<engine::Object> m_Player;
};

}  // namespace Thornvale::AI
