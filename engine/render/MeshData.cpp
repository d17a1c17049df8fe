#include "engine/render/MeshData.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/Assert.h"

namespace engine {

void MeshData::ComputeBounds() {
  if (vertices.empty()) {
    boundsMin = boundsMax = glm::vec3(0.0f);
    return;
  }
  // Starts from a real vertex, not from zero, so a mesh away from the origin gets a tight box: x
  // values 5 and 7 give 5..7, not 0..7.
  boundsMin = boundsMax = vertices.front().position;
  for (const Vertex& vertex : vertices) {
    boundsMin = glm::min(boundsMin, vertex.position);
    boundsMax = glm::max(boundsMax, vertex.position);
  }
}

void MeshData::Append(const MeshData& other, const glm::mat4& transform) {
  const auto base = static_cast<std::uint32_t>(vertices.size());
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
  for (Vertex vertex : other.vertices) {
    vertex.position = glm::vec3(transform * glm::vec4(vertex.position, 1.0f));
    vertex.normal = glm::normalize(normalMatrix * vertex.normal);
    vertices.push_back(vertex);
  }
  for (std::uint32_t index : other.indices) {
    indices.push_back(base + index);
  }
  parts.clear();
  ComputeBounds();
}

MeshData MakeBox(glm::vec3 size, glm::vec3 colour) {
  MeshData mesh;
  const glm::vec3 half = size * 0.5f;
  // Each face: its normal and two axes spanning it, counter-clockwise seen from outside.
  const glm::vec3 normals[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
  for (const glm::vec3& normal : normals) {
    const glm::vec3 u = std::abs(normal.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    const glm::vec3 v = glm::cross(normal, u);
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& corner : corners) {
      // The normal is the middle of a face of the cube from -1 to 1; scaling by `half` then gives
      // the box its size.
      const glm::vec3 point = normal + u * corner[0] + v * corner[1];
      mesh.vertices.push_back({point * half, normal, colour, 0.0f});
    }
    // u × v points along the normal, so (0, 1, 2) runs counter-clockwise seen from outside.
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  mesh.ComputeBounds();
  return mesh;
}

MeshData MakeSphere(float radius, int rings, int segments, glm::vec3 colour) {
  TG_ASSERT(rings >= 2 && segments >= 3, "a sphere needs 2 rings and 3 segments");
  MeshData mesh;
  for (int ring = 0; ring <= rings; ++ring) {
    const float polar = glm::pi<float>() * static_cast<float>(ring) / static_cast<float>(rings);
    // Runs to `segments` inclusive, so the seam has its vertices twice and a row holds segments +
    // 1 of them, the stride used below.
    for (int segment = 0; segment <= segments; ++segment) {
      const float azimuth =
          glm::two_pi<float>() * static_cast<float>(segment) / static_cast<float>(segments);
      const glm::vec3 normal{std::sin(polar) * std::cos(azimuth), std::cos(polar),
                             std::sin(polar) * std::sin(azimuth)};
      mesh.vertices.push_back({normal * radius, normal, colour, 0.0f});
    }
  }
  const auto stride = static_cast<std::uint32_t>(segments + 1);
  for (std::uint32_t ring = 0; ring < static_cast<std::uint32_t>(rings); ++ring) {
    for (std::uint32_t segment = 0; segment < static_cast<std::uint32_t>(segments); ++segment) {
      const std::uint32_t a = ring * stride + segment;
      const std::uint32_t b = a + stride;
      // At the poles one triangle of each pair has no area.
      mesh.indices.insert(mesh.indices.end(), {a, a + 1, b, a + 1, b + 1, b});
    }
  }
  mesh.ComputeBounds();
  return mesh;
}

}  // namespace engine
