#include "engine/render/MeshSimplify.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <meshoptimizer.h>
#include <glm/geometric.hpp>

namespace engine {
namespace {

// How far the simplified surface may stray, as a share of the mesh's size, before the
// simplifier stops short of its target; beyond, it falls back to clustering corners.
constexpr float kSurfaceError = 0.04f;

// What makes two corners one: the same place, colour and node (normals are made anew).
struct WeldKey {
  glm::vec3 position;
  glm::vec3 colour;
  float node;
};

}  // namespace

Mesh SimplifiedMesh(const MeshData& mesh, float share) {
  const std::size_t indexCount = mesh.indices.size();
  if (indexCount < 3 || mesh.vertices.empty()) {
    return nullptr;
  }
  std::vector<WeldKey> keys;
  keys.reserve(mesh.vertices.size());
  for (const Vertex& vertex : mesh.vertices) {
    keys.push_back({vertex.position, vertex.colour, vertex.node});
  }
  std::vector<unsigned> remap(keys.size());
  const std::size_t welded = meshopt_generateVertexRemap(
      remap.data(), mesh.indices.data(), indexCount, keys.data(), keys.size(), sizeof(WeldKey));
  std::vector<WeldKey> corners(welded);
  meshopt_remapVertexBuffer(corners.data(), keys.data(), keys.size(), sizeof(WeldKey),
                            remap.data());
  std::vector<unsigned> indices(indexCount);
  meshopt_remapIndexBuffer(indices.data(), mesh.indices.data(), indexCount, remap.data());
  // Which way the surface faced around each joined corner, to keep collapsed triangles facing
  // out.
  std::vector<glm::vec3> facing(welded, glm::vec3(0.0f));
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (remap[i] != ~0u) {
      facing[remap[i]] += mesh.vertices[i].normal;
    }
  }

  const std::size_t triangleCount = indexCount / 3;
  const auto triangles = static_cast<std::size_t>(
      std::floor(static_cast<float>(triangleCount) * std::clamp(share, 0.0f, 1.0f)));
  const std::size_t target = std::min(indexCount, std::max<std::size_t>(triangles, 1) * 3);
  std::vector<unsigned> simplified(indexCount);
  std::size_t kept =
      meshopt_simplify(simplified.data(), indices.data(), indexCount, &corners[0].position.x,
                       corners.size(), sizeof(WeldKey), target, kSurfaceError, 0, nullptr);
  if (kept > target + target / 2) {
    kept = meshopt_simplifySloppy(simplified.data(), indices.data(), indexCount,
                                  &corners[0].position.x, corners.size(), sizeof(WeldKey), target,
                                  kSurfaceError, nullptr);
  }
  if (kept == 0 || kept * 10 > indexCount * 9) {
    return nullptr;
  }

  auto result = std::make_shared<MeshData>();
  for (std::size_t i = 0; i + 2 < kept; i += 3) {
    const WeldKey* a = &corners[simplified[i]];
    const WeldKey* b = &corners[simplified[i + 1]];
    const WeldKey* c = &corners[simplified[i + 2]];
    glm::vec3 across = glm::cross(b->position - a->position, c->position - a->position);
    const float area = glm::length(across);
    if (!(area > 0.0f)) {
      continue;
    }
    // Clustering may fold a triangle over: turn it back to face where its corners faced.
    const glm::vec3 before =
        facing[simplified[i]] + facing[simplified[i + 1]] + facing[simplified[i + 2]];
    if (glm::dot(across, before) < 0.0f) {
      std::swap(b, c);
      across = -across;
    }
    const glm::vec3 normal = across / area;
    for (const WeldKey* corner : {a, b, c}) {
      result->indices.push_back(static_cast<std::uint32_t>(result->vertices.size()));
      result->vertices.push_back({corner->position, normal, corner->colour, corner->node});
    }
  }
  if (result->indices.empty()) {
    return nullptr;
  }
  result->ComputeBounds();
  return result;
}

}  // namespace engine
