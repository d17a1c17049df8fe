#pragma once
/// What a pass can see: bounding spheres, the six planes of a view (a camera's frustum or the
/// sun's shadow box), and the choice of which copies of an instanced batch a pass draws at
/// which level of detail. Plain arithmetic, no GL.

#include <array>
#include <span>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

/// A sphere in world space.
struct Bounds {
  glm::vec3 centre{0.0f};
  float radius = 0.0f;
};

/// The sphere around the box `boxMin`..`boxMax` once placed by `world`, its radius scaled by the
/// placement's largest axis scale.
Bounds SphereAround(glm::vec3 boxMin, glm::vec3 boxMax, const glm::mat4& world);

/// The space a view-projection matrix shows, as six inward-facing planes.
class Frustum {
 public:
  explicit Frustum(const glm::mat4& viewProjection);
  /// False only when the sphere lies wholly outside one of the planes.
  bool Sees(const Bounds& bounds) const;

 private:
  std::array<glm::vec4, 6> planes_;
};

/// How far a pass draws instanced copies in full detail, and at all; metres from the eye.
struct DetailRange {
  /// Beyond it a copy is drawn with its batch's simplified mesh (when it has one).
  float fullDetail = 0.0f;
  /// Beyond it a copy is not drawn; 0: as far as the frustum reaches.
  float drawDistance = 0.0f;
};

/// The placements one pass draws of a batch, split by level of detail.
struct VisibleCopies {
  std::vector<glm::mat4> near;
  std::vector<glm::mat4> far;
};

/// Sorts the copies whose `spheres` the frustum sees into `out` (cleared first): within
/// `range.fullDetail` of `eye` (or always, when `hasFarMesh` is false) into near, else far;
/// copies beyond the draw distance are left out. `spheres[i]` bounds `placements[i]`.
void SelectCopies(const Frustum& frustum, glm::vec3 eye, const DetailRange& range, bool hasFarMesh,
                  std::span<const glm::mat4> placements, std::span<const Bounds> spheres,
                  VisibleCopies& out);

}  // namespace engine
