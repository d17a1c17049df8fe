#include "engine/nav/NavQuery.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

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
  /// The nearest's measure: its squared distance, or for a polygon right above or below, the
  /// square of the height beyond the climb.
  float Measure() const { return best_; }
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
      box.climb = std::max(box.climb, tile->header->walkableClimb);
    }
  }
  return box;
}

namespace {

// Metres every way the first, smaller searches look (see NearestOnMesh), each four times the last.
constexpr std::array<float, 3> kNearReaches{1.0f, 4.0f, 16.0f};

// The nearest polygon of a search, and its measure (NearestPolygon::Measure).
struct Found {
  dtPolyRef ref = 0;
  glm::vec3 nearest{0.0f};
  float measure = 0.0f;
};

// The polygons of the box `halfSize` about `point`, clipped to the mesh's box, searched for the
// nearest; null when the box misses the mesh or holds none.
std::optional<Found> SearchBox(const dtNavMeshQuery& query, const dtQueryFilter& filter,
                               const MeshBox& box, glm::vec3 point, glm::vec3 halfSize) {
  // Only the part of the search box over the mesh: Detour visits every tile cell the box
  // covers, occupied or not. Heights need no clipping; Detour looks at them only inside tiles.
  glm::vec3 low = point - halfSize;
  glm::vec3 high = point + halfSize;
  for (int axis : {0, 2}) {
    low[axis] = std::max(low[axis], box.min[axis]);
    high[axis] = std::min(high[axis], box.max[axis]);
    if (low[axis] > high[axis]) {
      return std::nullopt;
    }
  }
  // Halved first: the height range may span the whole float range.
  const glm::vec3 centre = low * 0.5f + high * 0.5f;
  const glm::vec3 clipped = high * 0.5f - low * 0.5f;
  NearestPolygon nearest(query, point);
  if (dtStatusFailed(query.queryPolygons(&centre.x, &clipped.x, &filter, &nearest)) ||
      nearest.Ref() == 0) {
    return std::nullopt;
  }
  return Found{nearest.Ref(), nearest.Nearest(), nearest.Measure()};
}

}  // namespace

bool NearestOnMesh(const dtNavMeshQuery& query, const dtQueryFilter& filter, const MeshBox& box,
                   glm::vec3 point, float reach, dtPolyRef& ref, glm::vec3& nearest) {
  ref = 0;
  if (!Finite(point) || glm::any(glm::greaterThan(glm::abs(point), glm::vec3(kNavWorldLimit))) ||
      !(reach > 0.0f)) {
    return false;
  }
  // Most points asked about lie on the mesh or close by (an agent's goal, a hunter's feet), and
  // a small box about them costs a fraction of the whole reach's; a wandering animal's goal, a
  // point somewhere in a sphere of tens of metres, is settled by a middling one. What a smaller
  // box finds nearer than its edge is what the whole reach would find: every polygon outside it
  // is farther (its heights reach one climb more, as a polygon right above or below measures
  // only the height past the climb), and the polygons inside come in the same order in both
  // searches, so even a tie goes the same way.
  std::optional<Found> found;
  for (const float near : kNearReaches) {
    const glm::vec3 halfSize(near, near + box.climb, near);
    if (!glm::all(glm::lessThan(halfSize, glm::vec3(reach)))) {
      break;
    }
    found = SearchBox(query, filter, box, point, halfSize);
    if (found && found->measure < near * near) {
      break;
    }
    found.reset();
  }
  if (!found) {
    found = SearchBox(query, filter, box, point, glm::vec3(reach));
  }
  if (!found) {
    return false;
  }
  ref = found->ref;
  nearest = found->nearest;
  return true;
}

}  // namespace engine::detail
