/*
 * Finds the point of a Detour mesh nearest to a given position. BoxOf joins the bounds of the
 * loaded tiles; the caller passes that box to NearestOnMesh, which clips the search to it and runs
 * queryPolygons. Detour hands the candidates to a NearestPolygon, whose winner is read back
 * afterwards. The box is a snapshot, so it must be taken again when the mesh's tiles change.
 */
#include "engine/nav/NavQuery.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/common.hpp>
#include <glm/vector_relational.hpp>

#include "engine/nav/NavMeshData.h"

namespace engine::detail {
namespace {

// Keeps the nearest of the polygons Detour hands over, measured as Detour measures it.
class NearestPolygon final : public dtPolyQuery {
 public:
  NearestPolygon(const dtNavMeshQuery& query, glm::vec3 point) : query_(query), point_(point) {}

  // Detour may call this several times in one search, with a batch of polygons each time; best_
  // carries over between calls, so each search needs a fresh object.
  void process(const dtMeshTile* tile, dtPoly** /*polys*/, dtPolyRef* refs, int count) override {
    for (int i = 0; i < count; ++i) {
      float closest[3];
      bool over = false;
      if (dtStatusFailed(query_.closestPointOnPoly(refs[i], &point_.x, closest, &over))) {
        continue;
      }
      float diff[3];
      dtVsub(diff, &point_.x, closest);
      float distance = dtVlenSqr(diff);
      // Straight above or below a polygon, only the height beyond the climb counts: with a climb
      // of 0.5, a gap of 0.4 scores 0 and a gap of 0.9 scores 0.16.
      if (over) {
        const float above = dtAbs(diff[1]) - tile->header->walkableClimb;
        distance = above > 0.0f ? above * above : 0.0f;
      }
      if (distance < best_) {
        best_ = distance;
        ref_ = refs[i];
        nearest_ = {closest[0], closest[1], closest[2]};
      }
    }
  }

  dtPolyRef Ref() const { return ref_; }
  glm::vec3 Nearest() const { return nearest_; }

 private:
  const dtNavMeshQuery& query_;
  glm::vec3 point_;
  float best_ = std::numeric_limits<float>::infinity();
  dtPolyRef ref_ = 0;
  glm::vec3 nearest_{0.0f};
};

bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

MeshBox BoxOf(const dtNavMesh& mesh) {
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  MeshBox box{glm::vec3(kInfinity), glm::vec3(-kInfinity)};
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh.getTile(i);
    if (tile && tile->header) {
      box.min = glm::min(
          box.min, glm::vec3(tile->header->bmin[0], tile->header->bmin[1], tile->header->bmin[2]));
      box.max = glm::max(
          box.max, glm::vec3(tile->header->bmax[0], tile->header->bmax[1], tile->header->bmax[2]));
    }
  }
  return box;
}

bool NearestOnMesh(const dtNavMeshQuery& query, const dtQueryFilter& filter, const MeshBox& box,
                   glm::vec3 point, float reach, dtPolyRef& ref, glm::vec3& nearest) {
  ref = 0;
  if (!Finite(point) || glm::any(glm::greaterThan(glm::abs(point), glm::vec3(kNavWorldLimit))) ||
      !(reach > 0.0f)) {
    return false;
  }
  // Only the part of the search box over the mesh: Detour visits every tile cell the box
  // covers, occupied or not. Heights need no clipping; Detour looks at them only inside tiles.
  glm::vec3 low = point - reach;
  glm::vec3 high = point + reach;
  for (int axis : {0, 2}) {
    // With x = 10, reach 5 and a mesh from 12 to 100, the range 5 to 15 becomes 12 to 15. The
    // inverted box of an empty mesh leaves low above high, so the search ends here.
    low[axis] = std::max(low[axis], box.min[axis]);
    high[axis] = std::min(high[axis], box.max[axis]);
    if (low[axis] > high[axis]) {
      return false;
    }
  }
  // Halved first: the height range may span the whole float range.
  const glm::vec3 centre = low * 0.5f + high * 0.5f;
  const glm::vec3 halfSize = high * 0.5f - low * 0.5f;
  // Measures from the original point, not from the centre of the clipped box.
  NearestPolygon nearestPolygon(query, point);
  // A query that meets no polygon still succeeds, so the zero ref has to be tested too.
  if (dtStatusFailed(query.queryPolygons(&centre.x, &halfSize.x, &filter, &nearestPolygon)) ||
      nearestPolygon.Ref() == 0) {
    return false;
  }
  ref = nearestPolygon.Ref();
  nearest = nearestPolygon.Nearest();
  return true;
}

}  // namespace engine::detail
