#include "engine/nav/NavMesh.h"

#include <cstddef>

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/nav/CrowdSetup.h"
#include "engine/nav/DetourMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/nav/NavQuery.h"
#include "engine/nav/TerrainRaster.h"

namespace engine {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Below this speed the direction of travel is noise: the object keeps its heading.
constexpr float kTurnMinSpeed = 0.05f;

// Detour objects come from its own allocator, so they must go back through its free functions, not
// through delete.
struct QueryFree {
  void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};
struct CrowdFree {
  void operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
};
using QueryPtr = std::unique_ptr<dtNavMeshQuery, QueryFree>;
using CrowdPtr = std::unique_ptr<dtCrowd, CrowdFree>;

glm::vec3 ToVec(const float* v) { return {v[0], v[1], v[2]}; }

// Path length left: along the corners the crowd looks ahead to, then straight to the target
// when the path runs on past them.
float PathRemaining(const dtCrowdAgent& agent) {
  // On a partial path this is the reachable end the corridor was planned to, not the point asked
  // for.
  const float* target = agent.corridor.getTarget();
  if (agent.ncorners == 0) {
    return dtVdist(agent.npos, target);
  }
  float left = dtVdist(agent.npos, &agent.cornerVerts[0]);
  for (int i = 1; i < agent.ncorners; ++i) {
    left += dtVdist(&agent.cornerVerts[static_cast<std::ptrdiff_t>(i - 1) * 3],
                    &agent.cornerVerts[static_cast<std::ptrdiff_t>(i) * 3]);
  }
  const int last = agent.ncorners - 1;
  // The end flag marks a last corner that is the target itself. Without it the path runs on:
  // corners after 3 m and 4 m more, with the target 5 m past them, give 3 + 4 + 5 = 12 m, which is
  // too short if the rest bends.
  if ((agent.cornerFlags[last] & DT_STRAIGHTPATH_END) == 0) {
    left += dtVdist(&agent.cornerVerts[static_cast<std::ptrdiff_t>(last) * 3], target);
  }
  return left;
}

// The turn about the up axis that faces +z along the level unit `direction`, from the half-angle
// formulas (no trigonometry: this runs for every moving agent every frame).
glm::quat FacingAlong(glm::vec3 direction) {
  const float cosHalf = std::sqrt(std::max(0.0f, 0.5f * (1.0f + direction.z)));
  const float sinHalf =
      std::copysign(std::sqrt(std::max(0.0f, 0.5f * (1.0f - direction.z))), direction.x);
  return {cosHalf, 0.0f, sinHalf, 0.0f};
}

void Turn(Transform& transform, const float* velocity, float maxDegrees) {
  const glm::vec3 flat(velocity[0], 0.0f, velocity[2]);
  const float length = glm::length(flat);
  if (length < kTurnMinSpeed || maxDegrees <= 0.0f) {
    return;
  }
  const glm::quat want = FacingAlong(flat / length);
  const glm::quat have = transform.Rotation();
  const float cosHalf = std::min(1.0f, std::abs(glm::dot(have, want)));
  const float degrees = glm::degrees(2.0f * std::acos(cosHalf));
  transform.SetRotation(degrees <= maxDegrees ? want : Slerp(have, want, maxDegrees / degrees));
}

}  // namespace

struct NavMesh::Impl {
  // One registered agent. The component pointer is valid from Register (OnEnable) to
  // Unregister (OnDisable), which the engine always pairs, like its own tick list.
  struct Slot {
    NavMeshAgent* agent = nullptr;
    // Points into the crowd's own fixed array, so it holds until that crowd is replaced: Grow
    // renews it and Drop clears it.
    dtCrowdAgent* crowdAgent = nullptr;  // null while off the crowd
    int crowdIndex = -1;
    // The values last handed to the crowd; Sync compares the component's fields with them.
    float sentSpeed = 0.0f;
    float sentAcceleration = 0.0f;
    bool stopped = false;     // the crowd was told to hold it
    bool moving = false;      // heading for a planned target
    bool joinLogged = false;  // the off-mesh line was written
    // Where the agent stood when its path was last requested; Follow measures from here whether
    // the plan gained ground.
    glm::vec3 requestFrom{0.0f};
  };

  Impl(Engine& e, NavMeshOptions o) : engine(e), options(std::move(o)) {}

  Engine& engine;
  NavMeshOptions options;
  // Declared before the query and crowd that point into it: members are destroyed in reverse
  // order, so the mesh goes last.
  detail::DetourMeshPtr mesh;
  detail::MeshBox box;
  QueryPtr query;
  CrowdPtr crowd;
  dtQueryFilter filter;
  // Survives Drop, so once the crowd has grown, the next mesh starts with the larger size.
  int capacity = 0;
  NavAgentSettings agentSize;
  Heightfield terrain;
  std::vector<Slot> slots;

  // The mesh only approximates the ground (by a cell height or so on slopes), and all of it
  // is terrain: what agents stand on and sampling returns is the terrain itself.
  glm::vec3 OnGround(const float* point) const {
    return {point[0], detail::TerrainHeightAt(terrain, point[0], point[2]), point[2]};
  }
  void Install(detail::DetourMeshPtr loaded, const NavBuildInput& input);
  void Drop();
  void Leave(Slot& slot);
  bool FindNearest(glm::vec3 point, dtPolyRef& ref, float* nearest) const;
  CrowdPtr MakeCrowd(int agents) const;
  int AddToCrowd(const Slot& slot, const float* position);
  void Grow();
  void TryJoin(Slot& slot);
  void Sync(Slot& slot);
  void RequestTarget(Slot& slot);
  void Follow(Slot& slot, float deltaSeconds);
  void Arrive(Slot& slot);
};

void NavMesh::Impl::Install(detail::DetourMeshPtr loaded, const NavBuildInput& input) {
  Drop();
  // The query is set up before any member changes, so a failure leaves the module empty. Moving
  // the owning pointer does not move the mesh, so the query's pointer stays right.
  QueryPtr newQuery(dtAllocNavMeshQuery());
  if (!newQuery || dtStatusFailed(newQuery->init(loaded.get(), detail::kQueryNodes))) {
    AssertionFailed("the navigation query could not be set up");
    return;
  }
  box = detail::BoxOf(*loaded);
  mesh = std::move(loaded);
  query = std::move(newQuery);
  agentSize = input.agent;
  terrain = input.terrain;
  // MakeCrowd reads agentSize and mesh, so this has to come after both are set.
  crowd = MakeCrowd(capacity);
}

void NavMesh::Impl::Drop() {
  for (Slot& slot : slots) {
    slot.crowdAgent = nullptr;
    slot.crowdIndex = -1;
    slot.moving = false;
    slot.stopped = false;
    // Lets an agent that is out of reach warn once more for the next mesh.
    slot.joinLogged = false;
  }
  crowd.reset();
  query.reset();
  mesh.reset();
  terrain = {};
}

// Also works for a slot without a seat. Clearing stopped makes Sync send the hold again after a
// rejoin if isStopped is still set.
void NavMesh::Impl::Leave(Slot& slot) {
  if (crowd && slot.crowdIndex >= 0) {
    crowd->removeAgent(slot.crowdIndex);
  }
  slot.crowdAgent = nullptr;
  slot.crowdIndex = -1;
  slot.moving = false;
  slot.stopped = false;
}

// Writes nearest, which needs room for three floats, only on success. Without a query there is no
// mesh and the answer is false.
bool NavMesh::Impl::FindNearest(glm::vec3 point, dtPolyRef& ref, float* nearest) const {
  glm::vec3 found;
  if (!query ||
      !detail::NearestOnMesh(*query, filter, box, point, options.placementReach, ref, found)) {
    return false;
  }
  dtVcopy(nearest, &found.x);
  return true;
}

CrowdPtr NavMesh::Impl::MakeCrowd(int agents) const {
  CrowdPtr made(dtAllocCrowd());
  if (!made || !made->init(agents, agentSize.radius, mesh.get())) {
    AssertionFailed("the navigation crowd could not be set up");
    return nullptr;
  }
  detail::ConfigureCrowd(*made);
  return made;
}

// Returns the index in the crowd, or -1 when it is full. Negative speeds and accelerations go in
// as zero.
int NavMesh::Impl::AddToCrowd(const Slot& slot, const float* position) {
  dtCrowdAgentParams params;
  detail::DescribeCrowdAgent(params, agentSize.radius, agentSize.height,
                             std::max(0.0f, slot.agent->speed),
                             std::max(0.0f, slot.agent->acceleration));
  return crowd->addAgent(position, &params);
}

// The crowd's capacity is fixed at creation: a bigger one takes every agent over as it is,
// position, velocity and target.
void NavMesh::Impl::Grow() {
  // Made before the old crowd is touched, so a failure leaves the agents and the capacity as they
  // were.
  CrowdPtr bigger = MakeCrowd(capacity * 2);
  if (!bigger) {
    return;
  }
  // Kept alive to the end of the function, because the references named was point into it.
  CrowdPtr old = std::move(crowd);
  crowd = std::move(bigger);
  capacity *= 2;
  for (Slot& slot : slots) {
    if (slot.crowdIndex < 0) {
      continue;
    }
    const dtCrowdAgent& was = *slot.crowdAgent;
    slot.crowdIndex = AddToCrowd(slot, was.npos);
    dtCrowdAgent& now = *crowd->getEditableAgent(slot.crowdIndex);
    slot.crowdAgent = &now;
    dtVcopy(now.vel, was.vel);
    dtVcopy(now.nvel, was.nvel);
    dtVcopy(now.dvel, was.dvel);
    if (was.targetState == DT_CROWDAGENT_TARGET_VELOCITY) {
      // In this state targetPos holds the requested velocity, not a point.
      crowd->requestMoveVelocity(slot.crowdIndex, was.targetPos);
    } else if (was.targetState != DT_CROWDAGENT_TARGET_NONE &&
               was.targetState != DT_CROWDAGENT_TARGET_FAILED) {
      // The new crowd searches the path again from the agent's position; the slot's moving and
      // requestFrom carry on unchanged.
      crowd->requestMoveTarget(slot.crowdIndex, was.targetRef, was.targetPos);
    }
  }
}

// Runs in every phase for an agent without a seat, so one that was out of reach gets in once it is
// near the mesh.
void NavMesh::Impl::TryJoin(Slot& slot) {
  NavMeshAgent& agent = *slot.agent;
  Transform& transform = agent.GetTransform();
  dtPolyRef ref = 0;
  float nearest[3];
  if (!FindNearest(transform.Position(), ref, nearest)) {
    if (!slot.joinLogged) {
      slot.joinLogged = true;
      const glm::vec3 at = transform.Position();
      char where[96];
      std::snprintf(where, sizeof where, " within %.1f m of (%.2f, %.2f, %.2f)",
                    static_cast<double>(options.placementReach), static_cast<double>(at.x),
                    static_cast<double>(at.y), static_cast<double>(at.z));
      engine.GetLog().Warning("NavMeshAgent on '" + agent.GetObject().Path() +
                              "' has no navigation mesh" + where + "; it stays where it is");
    }
    return;
  }
  int index = AddToCrowd(slot, nearest);
  // A full crowd doubles, say from 64 to 128, which leaves room for this agent. If Grow fails, the
  // second try does too and the agent tries again next phase.
  if (index < 0) {
    Grow();
    index = AddToCrowd(slot, nearest);
  }
  if (index < 0) {
    return;
  }
  slot.crowdIndex = index;
  slot.crowdAgent = crowd->getEditableAgent(index);
  slot.sentSpeed = agent.speed;
  slot.sentAcceleration = agent.acceleration;
  transform.SetPosition(OnGround(slot.crowdAgent->npos));
  // A new crowd agent has no target, so a destination kept across a warp or a change of mesh must
  // be planned again.
  agent.state_.destinationChanged = agent.state_.hasDestination;
}

// Needs a seated slot. The order matters: releasing a hold raises destinationChanged, and the last
// step turns that into a request in the same call.
void NavMesh::Impl::Sync(Slot& slot) {
  NavMeshAgent& agent = *slot.agent;
  if (agent.speed != slot.sentSpeed || agent.acceleration != slot.sentAcceleration) {
    dtCrowdAgentParams params = slot.crowdAgent->params;
    params.maxSpeed = std::max(0.0f, agent.speed);
    params.maxAcceleration = std::max(0.0f, agent.acceleration);
    crowd->updateAgentParameters(slot.crowdIndex, &params);
    slot.sentSpeed = agent.speed;
    slot.sentAcceleration = agent.acceleration;
  }
  if (agent.isStopped != slot.stopped) {
    slot.stopped = agent.isStopped;
    if (slot.stopped) {
      const float still[3] = {0.0f, 0.0f, 0.0f};
      // A request for zero velocity brakes within the agent's acceleration. It also replaces the
      // path, which is why releasing the hold has to plan again.
      crowd->requestMoveVelocity(slot.crowdIndex, still);
      slot.moving = false;
    } else {
      agent.state_.destinationChanged = agent.state_.hasDestination;
    }
  }
  // While the agent is held the flag stays raised, so a destination set in that time is planned
  // when the hold ends.
  if (agent.state_.destinationChanged && !slot.stopped) {
    agent.state_.destinationChanged = false;
    RequestTarget(slot);
  }
}

void NavMesh::Impl::RequestTarget(Slot& slot) {
  NavMeshAgent& agent = *slot.agent;
  dtPolyRef ref = 0;
  float nearest[3];
  if (!FindNearest(agent.state_.destination, ref, nearest)) {
    crowd->resetMoveTarget(slot.crowdIndex);
    // The crowd works out no new steering for an agent without a target, so an old wish must not
    // drive it on. vel is left alone, so it slows down instead of stopping dead.
    dtVset(slot.crowdAgent->dvel, 0.0f, 0.0f, 0.0f);
    slot.moving = false;
    agent.state_.remaining = kInfinity;
    return;
  }
  crowd->requestMoveTarget(slot.crowdIndex, ref, nearest);
  slot.moving = true;
  slot.requestFrom = ToVec(slot.crowdAgent->npos);
  agent.state_.remaining = dtVdist(slot.crowdAgent->npos, nearest);
}

void NavMesh::Impl::Follow(Slot& slot, float deltaSeconds) {
  NavMeshAgent& agent = *slot.agent;
  const dtCrowdAgent& crowdAgent = *slot.crowdAgent;
  Transform& transform = agent.GetTransform();
  // Written even for an agent with no target, since its neighbours can push it aside.
  transform.SetPosition(OnGround(crowdAgent.npos));
  if (agent.updateRotation) {
    Turn(transform, crowdAgent.vel, agent.angularSpeed * deltaSeconds);
  }
  if (!slot.moving) {
    return;
  }
  if (crowdAgent.targetState == DT_CROWDAGENT_TARGET_FAILED) {
    slot.moving = false;
    agent.state_.remaining = kInfinity;
    return;
  }
  // The path is still being searched, so the straight line stands in and nothing counts as arrived
  // yet.
  if (crowdAgent.targetState != DT_CROWDAGENT_TARGET_VALID) {
    agent.state_.remaining = dtVdist(crowdAgent.npos, crowdAgent.targetPos);
    return;
  }
  agent.state_.remaining = PathRemaining(crowdAgent);
  if (agent.state_.remaining > std::max(agent.stoppingDistance, kArrivalTolerance)) {
    return;
  }
  // The end of a partial path: plan again from here while that still gains ground.
  if (crowdAgent.partial &&
      glm::distance(ToVec(crowdAgent.npos), slot.requestFrom) > kArrivalTolerance) {
    // targetRef and targetPos still name the requested point. When a plan has moved the agent no
    // more than 0.05 m, the test above sends it to Arrive; otherwise it would ask again for ever.
    crowd->requestMoveTarget(slot.crowdIndex, crowdAgent.targetRef, crowdAgent.targetPos);
    slot.requestFrom = ToVec(crowdAgent.npos);
    return;
  }
  Arrive(slot);
}

// The crowd eases agents toward their target without ever quite reaching it: within the
// tolerance the agent is set down on the target, and in any case it is halted.
void NavMesh::Impl::Arrive(Slot& slot) {
  NavMeshAgent& agent = *slot.agent;
  dtCrowdAgent& crowdAgent = *slot.crowdAgent;
  // Skipped when the agent halts at its stopping distance: with 0.5 m allowed and 0.4 m left it
  // stays there and remaining keeps 0.4.
  if (agent.state_.remaining <= kArrivalTolerance) {
    float target[3];
    dtVcopy(target, crowdAgent.corridor.getTarget());
    // The corridor makes the move over the mesh and npos is read back from it, so the two stay in
    // step.
    crowdAgent.corridor.movePosition(target, query.get(), &filter);
    dtVcopy(crowdAgent.npos, crowdAgent.corridor.getPos());
    agent.GetTransform().SetPosition(OnGround(crowdAgent.npos));
    agent.state_.remaining = 0.0f;
  }
  crowd->resetMoveTarget(slot.crowdIndex);
  dtVset(crowdAgent.vel, 0.0f, 0.0f, 0.0f);
  dtVset(crowdAgent.nvel, 0.0f, 0.0f, 0.0f);
  dtVset(crowdAgent.dvel, 0.0f, 0.0f, 0.0f);
  // hasDestination stays set, so a warp, a released hold or a new mesh sends the agent to the same
  // point again.
  slot.moving = false;
}

NavMesh::NavMesh(Engine& engine, NavMeshOptions options)
    : impl_(std::make_unique<Impl>(engine, std::move(options))) {
  NavMeshOptions& o = impl_->options;
  TG_ASSERT(o.buildThreads >= 1 && o.buildThreads <= 64, "NavMesh needs 1 to 64 build threads");
  TG_ASSERT(o.crowdCapacity >= 1, "NavMesh needs a crowd capacity >= 1");
  TG_ASSERT(o.placementReach > 0.0f, "NavMesh needs a placement reach > 0");
  o.buildThreads = std::clamp(o.buildThreads, 1, 64);
  o.crowdCapacity = std::max(1, o.crowdCapacity);
  // The argument order matters: std::max returns its first argument when the second is NaN, so
  // that becomes 0.01 too.
  o.placementReach = std::max(0.01f, o.placementReach);
  impl_->capacity = o.crowdCapacity;
}

// Defaulted here because unique_ptr needs the complete Impl to delete it.
NavMesh::~NavMesh() = default;

NavMeshSource NavMesh::Load(const NavBuildInput& input) {
  Impl& m = *impl_;
  Log& log = m.engine.GetLog();
  m.Drop();
  if (const std::string problem = CheckNavBuildInput(input); !problem.empty()) {
    AssertionFailed("navigation build input: " + problem);
    return NavMeshSource::Built;
  }
  const std::uint64_t key = NavCacheKey(input);
  std::error_code error;
  if (const std::filesystem::path shipped = m.options.shippedFolder.empty()
                                                ? std::filesystem::path()
                                                : NavCacheFile(m.options.shippedFolder, key);
      !shipped.empty() && std::filesystem::exists(shipped, error)) {
    std::string whyNot;
    if (std::optional<NavMeshData> cached = ReadNavCache(shipped, key, whyNot)) {
      if (detail::DetourMeshPtr loaded = detail::LoadDetourMesh(*cached, whyNot)) {
        m.Install(std::move(loaded), input);
        log.Info("Navigation mesh read from " + shipped.string());
        return NavMeshSource::Shipped;
      }
    }
    log.Warning("Shipped navigation mesh " + shipped.string() + " " + whyNot);
  }
  const bool caching = !m.options.cacheFolder.empty();
  const std::filesystem::path file = caching ? NavCacheFile(m.options.cacheFolder, key) : "";
  if (caching) {
    RemoveStaleNavCacheTemps(m.options.cacheFolder);
  }
  if (caching && std::filesystem::exists(file, error)) {
    std::string whyNot;
    if (std::optional<NavMeshData> cached = ReadNavCache(file, key, whyNot)) {
      if (detail::DetourMeshPtr loaded = detail::LoadDetourMesh(*cached, whyNot)) {
        m.Install(std::move(loaded), input);
        log.Info("Navigation mesh read from " + file.string());
        return NavMeshSource::Cache;
      }
    }
    log.Warning("Navigation cache " + file.string() + " " + whyNot + "; building it again");
  }

  NavBuildOutput built = BuildNavMesh(input, m.options.buildThreads);
  for (const std::string& problem : built.problems) {
    log.Warning("Navigation mesh " + problem);
  }
  std::string whyNot;
  detail::DetourMeshPtr loaded = detail::LoadDetourMesh(built.mesh, whyNot);
  if (!loaded) {
    AssertionFailed("the freshly built navigation mesh " + whyNot);
    return NavMeshSource::Built;
  }
  m.Install(std::move(loaded), input);
  log.Info("Navigation mesh built: " + std::to_string(built.mesh.tiles.size()) + " tiles");
  if (caching && !WriteNavCache(file, key, built.mesh, whyNot)) {
    log.Warning("Navigation cache " + file.string() + " not written: " + whyNot);
  }
  return NavMeshSource::Built;
}

void NavMesh::Clear() { impl_->Drop(); }

// Tests the crowd because Install sets it last: when it is there, so are the mesh and the query.
bool NavMesh::HasMesh() const { return impl_->crowd != nullptr; }

NavSample NavMesh::SamplePosition(glm::vec3 point, float maxDistance, std::int32_t areaMask) const {
  const Impl& m = *impl_;
  // Written as a negated comparison so that NaN is refused as well.
  if (!m.query || !(maxDistance > 0.0f) || !std::isfinite(maxDistance)) {
    return {false, point};
  }
  dtQueryFilter filter;
  // Polygon flags have 16 bits: kAllAreas (-1) becomes 0xffff and kGroundAreaMask stays 1, the
  // flag the builder gives each polygon.
  filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
  dtPolyRef ref = 0;
  glm::vec3 nearest;
  if (!detail::NearestOnMesh(*m.query, filter, m.box, point, maxDistance, ref, nearest)) {
    return {false, point};
  }
  const glm::vec3 ground = m.OnGround(&nearest.x);
  // Moving to the terrain's height can take the point out of range: 0.9 m away on the level and
  // 0.5 m lower is 1.03 m, too far for a limit of 1 m.
  if (glm::distance(ground, point) > maxDistance) {
    return {false, point};
  }
  return {true, ground};
}

void NavMesh::RunPhase(Phase, const GameTime& time) {
  const float deltaSeconds = time.DeltaTime();
  Impl& m = *impl_;
  if (!m.crowd) {
    return;
  }
  // Index loop: joining may grow the crowd, which re-seats every agent but keeps the list.
  for (std::size_t i = 0; i < m.slots.size(); ++i) {
    Impl::Slot& slot = m.slots[i];
    if (slot.crowdIndex < 0) {
      m.TryJoin(slot);
    }
    if (slot.crowdIndex >= 0) {
      // Also reached by an agent that has just joined, so its destination is requested before this
      // frame's update.
      m.Sync(slot);
    }
  }
  // With game time stopped, joins and changed settings have still gone through above.
  if (deltaSeconds <= 0.0f) {
    return;
  }
  m.crowd->update(deltaSeconds, nullptr);
  for (Impl::Slot& slot : m.slots) {
    if (slot.crowdIndex >= 0) {
      m.Follow(slot, deltaSeconds);
    }
  }
}

void NavMesh::OnBeforeSceneLoad() { impl_->Drop(); }

void NavMesh::Register(NavMeshAgent& agent) {
  agent.state_.slot = static_cast<std::int32_t>(impl_->slots.size());
  Impl::Slot slot;
  slot.agent = &agent;
  impl_->slots.push_back(slot);
}

void NavMesh::Unregister(NavMeshAgent& agent) {
  Impl& m = *impl_;
  const std::int32_t index = agent.state_.slot;
  // Checking the pointer as well as the range catches a stale index that now belongs to another
  // agent.
  if (index < 0 || index >= static_cast<std::int32_t>(m.slots.size()) ||
      m.slots[static_cast<std::size_t>(index)].agent != &agent) {
    AssertionFailed("a NavMeshAgent left a crowd it was not in");
    return;
  }
  // Has to come before the swap, which overwrites the crowd index it needs.
  m.Leave(m.slots[static_cast<std::size_t>(index)]);
  // Swap with the last, so removal is O(1) and the list stays dense for the frame loop.
  if (static_cast<std::size_t>(index) + 1 != m.slots.size()) {
    m.slots[static_cast<std::size_t>(index)] = m.slots.back();
    // Removing A from A, B, C puts C at 0, so C's own index must follow; B keeps 1.
    m.slots[static_cast<std::size_t>(index)].agent->state_.slot = index;
  }
  m.slots.pop_back();
  agent.state_.slot = -1;
}

// Needs a registered agent: a slot of -1 would turn into a huge index.
glm::vec3 NavMesh::AgentVelocity(const NavMeshAgent& agent) const {
  const Impl::Slot& slot = impl_->slots[static_cast<std::size_t>(agent.state_.slot)];
  return slot.crowdAgent ? ToVec(slot.crowdAgent->vel) : glm::vec3(0.0f);
}

void NavMesh::SetAgentVelocity(NavMeshAgent& agent, glm::vec3 velocity) {
  Impl::Slot& slot = impl_->slots[static_cast<std::size_t>(agent.state_.slot)];
  if (slot.crowdAgent) {
    dtVcopy(slot.crowdAgent->vel, &velocity.x);
    // nvel is the velocity the crowd steers toward, so it must not keep the old motion.
    dtVcopy(slot.crowdAgent->nvel, &velocity.x);
  }
}

bool NavMesh::WarpAgent(NavMeshAgent& agent, glm::vec3 point) {
  Impl& m = *impl_;
  Impl::Slot& slot = m.slots[static_cast<std::size_t>(agent.state_.slot)];
  dtPolyRef ref = 0;
  float nearest[3];
  // Searched before anything changes, so a failed warp leaves the agent where it was.
  if (!m.crowd || !m.FindNearest(point, ref, nearest)) {
    return false;
  }
  m.Leave(slot);
  agent.GetTransform().SetPosition(m.OnGround(nearest));
  // Seats the agent from the transform just set, as a fresh crowd agent without its old velocity
  // or path. The slot reference holds, because growing the crowd does not touch the list.
  m.TryJoin(slot);
  if (slot.crowdIndex >= 0) {
    // Sends the kept destination or hold at once instead of in the next phase.
    m.Sync(slot);
  }
  return slot.crowdIndex >= 0;
}

bool NavMesh::AgentOnMesh(const NavMeshAgent& agent) const {
  return impl_->slots[static_cast<std::size_t>(agent.state_.slot)].crowdIndex >= 0;
}

}  // namespace engine
