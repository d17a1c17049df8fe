#pragma once
/// Triangle meshes as the renderer takes them: vertices with normals, colours and the index of
/// the model node that moves them, built in code or read from model files.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

/// One corner of a triangle, in the mesh's own space (metres, +Y up).
struct Vertex {
  glm::vec3 position{0.0f};
  /// Unit length.
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  /// Red, green, blue, each 0..1; the renderer multiplies it with the renderer's colour.
  glm::vec3 colour{1.0f};
  /// The pose matrix (MeshRenderer::pose) that moves this vertex; 0 for unposed meshes.
  float node = 0.0f;
};

/// A run of a mesh's triangles with the box around them, so that a pass can leave out the parts
/// of a big mesh (the ground) it does not see.
struct MeshPart {
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
  glm::vec3 boundsMin{0.0f};
  glm::vec3 boundsMax{0.0f};
};

/// An indexed triangle list; immutable once shared with a renderer.
struct MeshData {
  std::vector<Vertex> vertices;
  /// Three per triangle, counter-clockwise seen from the front.
  std::vector<std::uint32_t> indices;
  /// Corners of the box around every vertex (mesh space).
  glm::vec3 boundsMin{0.0f};
  glm::vec3 boundsMax{0.0f};
  /// Runs of `indices` in order, together covering them all, each culled on its own; empty: the
  /// mesh is culled whole. Set once the indices are final (Append drops them).
  std::vector<MeshPart> parts;

  /// Number of triangles.
  std::size_t TriangleCount() const { return indices.size() / 3; }
  /// Recomputes boundsMin and boundsMax from the vertices (zero for an empty mesh).
  void ComputeBounds();
  /// Adds `other` with its vertices moved by `transform` (normals turned with it); the result
  /// is culled whole.
  void Append(const MeshData& other, const glm::mat4& transform);
};

/// Shared, immutable mesh; the renderer keeps its GPU copy as long as the mesh lives.
using Mesh = std::shared_ptr<const MeshData>;

/// A box of `size` metres centred on the origin, one colour, flat-shaded faces.
MeshData MakeBox(glm::vec3 size, glm::vec3 colour);
/// A sphere of `radius` metres around the origin: `rings` >= 2 bands, `segments` >= 3 around.
MeshData MakeSphere(float radius, int rings, int segments, glm::vec3 colour);

}  // namespace engine
