#pragma once
/// The navigation module: the level's navigation mesh, nearest-point sampling, and the crowd
/// that moves every NavMeshAgent.

#include <cstdint>
#include <filesystem>
#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/Module.h"
#include "engine/nav/NavBuildInput.h"

namespace engine {

class Engine;
class NavMeshAgent;

/// How the module builds, caches and crowds.
struct NavMeshOptions {
  /// Folder of the disk cache; empty: every load builds.
  std::filesystem::path cacheFolder;
  /// Folder of cache files shipped with the game (data/navcache), only ever read: a mesh
  /// found there is used before building or writing anything; empty: none.
  std::filesystem::path shippedFolder;
  /// Worker threads for a build, 1 to 64.
  std::int32_t buildThreads = 4;
  /// Agents the crowd holds before it has to grow, >= 1 (it doubles as needed).
  std::int32_t crowdCapacity = 64;
  /// Metres, > 0: how far an agent, a destination or a warp point may lie from the mesh and
  /// still be moved onto it.
  float placementReach = 5.0f;
};

/// Where a loaded mesh came from.
enum class NavMeshSource : std::uint8_t { Built, Cache, Shipped };

/// The result of SamplePosition.
struct NavSample {
  bool found = false;
  /// The nearest point on the mesh; the query point itself when nothing was found.
  glm::vec3 position{0.0f};
};

/// Holds at most one mesh at a time; a scene builder loads the level's, and it is dropped
/// before the next scene loads. Agents move in the navigation phase, in game time.
class NavMesh final : public Module {
 public:
  /// Area mask of ordinary ground (area 0: every polygon of our meshes).
  static constexpr std::int32_t kGroundAreaMask = 1;
  /// Area mask of every area.
  static constexpr std::int32_t kAllAreas = -1;
  /// Distance within which an agent counts as at its destination and is set down on it, metres.
  static constexpr float kArrivalTolerance = 0.05f;

  /// The engine must outlive the module (it does once the module is added to it).
  explicit NavMesh(Engine& engine, NavMeshOptions options = {});
  ~NavMesh() override;
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  /// Replaces the mesh with the one for `input` (checked: a bad input is an assertion): read
  /// from the cache when a matching file is there, else built on the worker threads and
  /// written to the cache. A cache file that does not match or load is logged and replaced.
  /// Agents join the new mesh at their transforms in the next navigation phase.
  NavMeshSource Load(const NavBuildInput& input);
  /// Drops the mesh; agents wait, off the crowd, for the next one.
  void Clear();
  /// True while a mesh is loaded.
  bool HasMesh() const;

  /// The nearest mesh point within `maxDistance` metres (> 0) of `point`, on polygons whose
  /// area bit is in `areaMask` (kAllAreas: any); its height is the terrain's there.
  NavSample SamplePosition(glm::vec3 point, float maxDistance, std::int32_t areaMask) const;

  PhaseSet Phases() const override { return {Phase::Navigation}; }
  /// Moves the agents by the frame's game time (none: they stand still).
  void RunPhase(Phase phase, const GameTime& time) override;
  /// The next scene brings its own mesh.
  void OnBeforeSceneLoad() override;

 private:
  friend class NavMeshAgent;
  struct Impl;

  void Register(NavMeshAgent& agent);
  void Unregister(NavMeshAgent& agent);
  glm::vec3 AgentVelocity(const NavMeshAgent& agent) const;
  void SetAgentVelocity(NavMeshAgent& agent, glm::vec3 velocity);
  bool WarpAgent(NavMeshAgent& agent, glm::vec3 point);
  bool AgentOnMesh(const NavMeshAgent& agent) const;

  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
