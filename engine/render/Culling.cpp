#include "engine/render/Culling.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace engine {

Bounds SphereAround(glm::vec3 boxMin, glm::vec3 boxMax, const glm::mat4& world) {
  const glm::vec3 centre = (boxMin + boxMax) * 0.5f;
  const float scale = std::max({glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])),
                                glm::length(glm::vec3(world[2]))});
  return {glm::vec3(world * glm::vec4(centre, 1.0f)), glm::length(boxMax - boxMin) * 0.5f * scale};
}

// Gribb and Hartmann: the planes are sums and differences of the matrix's rows.
Frustum::Frustum(const glm::mat4& viewProjection) {
  const glm::mat4 t = glm::transpose(viewProjection);
  planes_ = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
  for (glm::vec4& plane : planes_) {
    plane /= glm::length(glm::vec3(plane));
  }
}

bool Frustum::Sees(const Bounds& bounds) const {
  return std::all_of(planes_.begin(), planes_.end(), [&](const glm::vec4& plane) {
    return glm::dot(glm::vec3(plane), bounds.centre) + plane.w >= -bounds.radius;
  });
}

void SelectCopies(const Frustum& frustum, glm::vec3 eye, const DetailRange& range, bool hasFarMesh,
                  std::span<const glm::mat4> placements, std::span<const Bounds> spheres,
                  VisibleCopies& out) {
  out.near.clear();
  out.far.clear();
  const std::size_t count = std::min(placements.size(), spheres.size());
  for (std::size_t i = 0; i < count; ++i) {
    const Bounds& sphere = spheres[i];
    if (!frustum.Sees(sphere)) {
      continue;
    }
    // Measured to the sphere's nearest point, so a big copy changes detail as its edge passes.
    const float reach = std::max(0.0f, glm::length(sphere.centre - eye) - sphere.radius);
    if (range.drawDistance > 0.0f && reach > range.drawDistance) {
      continue;
    }
    (hasFarMesh && reach > range.fullDetail ? out.far : out.near).push_back(placements[i]);
  }
}

}  // namespace engine
