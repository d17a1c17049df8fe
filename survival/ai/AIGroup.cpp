/*
 * Fills the group in Start, then lets Update replace the dead one at a time. Both go through
 * TrySpawn, which checks the time of day, picks a random point and prefab, and sets the time
 * before which Update will not spawn again. An agent's hub announces its death, which removes its
 * entry by id and makes room.
 */
#include "survival/ai/AIGroup.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/nav/NavMesh.h"
#include "survival/ai/TimeOfDay.h"
#include "survival/events/GameController.h"

namespace Thornvale::AI {

namespace {
constexpr float kNavSearchDistance = 10.0f;
}  // namespace

// The source's agents report their deaths to the source, so entries carried over here would never
// leave the copy's count.
AIGroup::AIGroup(const AIGroup& other)
    : Behaviour(other),
      m_EnableSpawning(other.m_EnableSpawning),
      m_MakeAgentsChildren(other.m_MakeAgentsChildren),
      m_Prefabs(other.m_Prefabs),
      m_GroupRadius(other.m_GroupRadius),
      m_MaxCount(other.m_MaxCount),
      m_SpawnMode(other.m_SpawnMode),
      m_SpawnInterval(other.m_SpawnInterval) {}

void AIGroup::Describe(engine::TypeBuilder<AIGroup>& type) {
  type.Name("AIGroup")
      .Field("m_EnableSpawning", &AIGroup::m_EnableSpawning)
      .Field("m_MakeAgentsChildren", &AIGroup::m_MakeAgentsChildren)
      .Field("m_Prefabs", &AIGroup::m_Prefabs)
      .Field("m_GroupRadius", &AIGroup::m_GroupRadius)
      .Field("m_MaxCount", &AIGroup::m_MaxCount)
      .Field("m_SpawnInterval", &AIGroup::m_SpawnInterval);
}

void AIGroup::Start() {
  engine::Random& random = GetEngine().GetRandom();
  const auto* nav = GetEngine().Find<engine::NavMesh>();
  const glm::vec3 centre = GetTransform().Position();
  for (std::int32_t i = 0; i < m_MaxCount; ++i) {
    // x from one draw and z from another, as the spawn area has always been drawn.
    const glm::vec2 u = random.InsideUnitCircle();
    const glm::vec2 v = random.InsideUnitCircle();
    // Separate draws let a point fall outside the radius: with radius 10, u.x = 0.9 and v.y = 0.9
    // give the offset (9, 0, 9), about 12.7 from the centre.
    glm::vec3 point = centre + glm::vec3(u.x * m_GroupRadius, 0.0f, v.y * m_GroupRadius);
    if (nav && nav->HasMesh()) {
      const engine::NavSample sample =
          nav->SamplePosition(point, kNavSearchDistance, engine::NavMesh::kAllAreas);
      if (sample.found) {
        point = sample.position;
      }
    }
    m_SpawnPoints.push_back(point);
    // Skips the tests in Update, so neither m_EnableSpawning nor the interval holds back the
    // initial fill; the time of day still does.
    TrySpawn();
  }
  if (PlayerEventHandler* player = GameController::LocalPlayer(GetEngine())) {
    m_Player = player->GetObject();
  }
}

void AIGroup::Update() {
  // The clamp keeps a negative m_MaxCount from turning into a huge unsigned limit.
  if (!m_EnableSpawning || !(GetEngine().Time().Now() > m_LastUpdateTime) ||
      m_AliveAgents.size() >= static_cast<std::size_t>(std::max(m_MaxCount, 0)) || !m_Player) {
    return;
  }
  const engine::Transform& player = m_Player->GetTransform();
  // Negative when the group's centre is behind the player: facing (0, 0, 1), a group at offset (0,
  // 0, -5) gives -5 and spawns, one at (0, 0, 5) gives 5 and waits.
  if (glm::dot(player.Forward(), GetTransform().Position() - player.Position()) < 0.0f) {
    TrySpawn();
  }
}

bool AIGroup::SpawnAllowed() const {
  if (m_SpawnMode == SpawnMode::AllDay) {
    return true;
  }
  const TimeOfDay* time = TimeOfDay::Instance(GetEngine());
  if (!time) {
    return false;
  }
  const bool night = time->State.Is(ET::TimeOfDay::Night);
  return night ? m_SpawnMode == SpawnMode::AtNight : m_SpawnMode == SpawnMode::AtDaytime;
}

void AIGroup::TrySpawn() {
  if (!SpawnAllowed() || m_SpawnPoints.empty() || m_Prefabs.empty()) {
    return;  // tried again on the next frame that passes the other tests
  }
  // Holds a future time: a spawn at 12 s with interval 30 blocks Update until after 42 s. It is
  // set before the prefab test, so drawing an empty prefab slot also costs an interval.
  m_LastUpdateTime = GetEngine().Time().Now() + m_SpawnInterval;
  engine::Random& random = GetEngine().GetRandom();
  const glm::vec3 point = m_SpawnPoints[static_cast<std::size_t>(
      random.Range(0, static_cast<int>(m_SpawnPoints.size())))];
  const auto& prefab =
      m_Prefabs[static_cast<std::size_t>(random.Range(0, static_cast<int>(m_Prefabs.size())))];
  if (!prefab) {
    return;
  }
  const glm::quat rotation = engine::EulerToQuat({0.0f, random.Range(-360.0f, 360.0f), 0.0f});
  engine::Object& instance = GetEngine().Instantiate(*prefab, point, rotation);
  auto* hub = instance.GetComponent<EntityEventHandler>();
  if (m_MakeAgentsChildren) {
    instance.SetParent(&GetObject(), true);
  }
  // An instance without a hub is counted too, for good: it can never announce its death, and
  // leaving it out would let the group spawn such instances without end.
  const std::uint64_t id = m_NextAgentId++;
  m_AliveAgents.push_back({id, hub});
  if (hub) {
    // Captures the id rather than an index, since erasing an entry shifts those behind it.
    hub->Death.AddListener(this, [this, id] { On_AgentDeath(id); });
  }
}

void AIGroup::On_AgentDeath(std::uint64_t id) {
  auto found = std::find_if(m_AliveAgents.begin(), m_AliveAgents.end(),
                            [id](const Agent& agent) { return agent.id == id; });
  if (found != m_AliveAgents.end()) {
    m_AliveAgents.erase(found);
  }
}

}  // namespace Thornvale::AI
