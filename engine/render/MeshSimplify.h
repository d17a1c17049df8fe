#pragma once
/// Coarser copies of meshes, for things drawn far from the eye.

#include "engine/render/MeshData.h"

namespace engine {

/// A copy of `mesh` with about `share` (0..1) of its triangles, made with meshoptimizer: corners
/// that share a place, a colour and a node are joined, edges collapsed while the surface stays
/// close to the original, and the result flat-shaded with each part keeping its colour. Null
/// when the mesh is empty or the copy would save less than a tenth of the triangles.
Mesh SimplifiedMesh(const MeshData& mesh, float share);

}  // namespace engine
