#pragma once
/// The engine's nearest-point question to Detour, bounded: the search never reaches past the
/// mesh's own box, so no point or distance, however far or large, makes Detour walk more than
/// the mesh's tiles. Only engine/nav and the cache fuzz harness use this.

#include <DetourNavMeshQuery.h>

#include <glm/vec3.hpp>

namespace engine::detail {

/// Search nodes of a query object: how far one path search or surface move may look.
inline constexpr int kQueryNodes = 512;

/// The box around every tile of a loaded mesh (min > max when it holds none), and the largest
/// climb of its tiles.
struct MeshBox {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
  float climb = 0.0f;
};

/// The box and climb of the tiles of `mesh`.
MeshBox BoxOf(const dtNavMesh& mesh);

/// Fills `ref` and `nearest` with the nearest point within `reach` metres along every axis of
/// `point` on a polygon `filter` passes, as Detour picks it (a polygon right above or below
/// within the mesh's climb wins). False when none is, or when `point` is not finite or lies
/// beyond kNavWorldLimit; `reach` must be > 0.
bool NearestOnMesh(const dtNavMeshQuery& query, const dtQueryFilter& filter, const MeshBox& box,
                   glm::vec3 point, float reach, dtPolyRef& ref, glm::vec3& nearest);

}  // namespace engine::detail
