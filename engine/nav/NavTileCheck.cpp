#include "engine/nav/NavTileCheck.h"

#include <DetourNavMesh.h>

#include <cstring>
#include <vector>

namespace engine::detail {
namespace {

// Detour lays a tile out as these arrays one after the other, each padded to 4 bytes.
std::int64_t Align4(std::int64_t bytes) { return (bytes + 3) & ~std::int64_t{3}; }

struct Sections {
  std::int64_t verts = 0;
  std::int64_t polys = 0;
  std::int64_t detailMeshes = 0;
  std::int64_t detailVerts = 0;
  std::int64_t detailTris = 0;
  std::int64_t bvTree = 0;
  std::int64_t end = 0;
};

Sections Layout(const dtMeshHeader& h) {
  Sections s;
  std::int64_t at = Align4(sizeof(dtMeshHeader));
  s.verts = at;
  at += Align4(std::int64_t{sizeof(float)} * 3 * h.vertCount);
  s.polys = at;
  at += Align4(std::int64_t{sizeof(dtPoly)} * h.polyCount);
  at += Align4(std::int64_t{sizeof(dtLink)} * h.maxLinkCount);
  s.detailMeshes = at;
  at += Align4(std::int64_t{sizeof(dtPolyDetail)} * h.detailMeshCount);
  s.detailVerts = at;
  at += Align4(std::int64_t{sizeof(float)} * 3 * h.detailVertCount);
  s.detailTris = at;
  at += Align4(std::int64_t{4} * h.detailTriCount);
  s.bvTree = at;
  at += Align4(std::int64_t{sizeof(dtBVNode)} * h.bvNodeCount);
  at += Align4(std::int64_t{sizeof(dtOffMeshConnection)} * h.offMeshConCount);
  s.end = at;
  return s;
}

template <class T>
std::vector<T> Read(const NavTile& tile, std::int64_t offset, int count) {
  std::vector<T> items(static_cast<std::size_t>(count));
  if (count > 0) {
    std::memcpy(items.data(), tile.bytes.data() + offset, sizeof(T) * items.size());
  }
  return items;
}

std::string CheckPolys(const dtMeshHeader& h, const std::vector<dtPoly>& polys) {
  for (const dtPoly& poly : polys) {
    if (poly.getType() != DT_POLYTYPE_GROUND || poly.vertCount < 3 ||
        poly.vertCount > DT_VERTS_PER_POLYGON) {
      return "a polygon has a bad type or corner count";
    }
    for (int j = 0; j < poly.vertCount; ++j) {
      if (poly.verts[j] >= h.vertCount) {
        return "a polygon names a vertex past the end";
      }
      const unsigned short nei = poly.neis[j];
      if ((nei & DT_EXT_LINK) == 0 && nei != 0 && nei - 1 >= h.polyCount) {
        return "a polygon names a neighbour past the end";
      }
    }
  }
  return {};
}

std::string CheckDetail(const dtMeshHeader& h, const std::vector<dtPoly>& polys,
                        const std::vector<dtPolyDetail>& meshes,
                        const std::vector<unsigned char>& tris) {
  for (int i = 0; i < h.polyCount; ++i) {
    const dtPolyDetail& d = meshes[static_cast<std::size_t>(i)];
    if (std::int64_t{d.vertBase} + d.vertCount > h.detailVertCount ||
        std::int64_t{d.triBase} + d.triCount > h.detailTriCount) {
      return "a detail mesh reaches past the end";
    }
    const int corners = polys[static_cast<std::size_t>(i)].vertCount + d.vertCount;
    for (unsigned t = 0; t < d.triCount; ++t) {
      const unsigned char* tri = &tris[(std::size_t{d.triBase} + t) * 4];
      if (tri[0] >= corners || tri[1] >= corners || tri[2] >= corners) {
        return "a detail triangle names a vertex past the end";
      }
    }
  }
  return {};
}

std::string CheckTree(const dtMeshHeader& h, const std::vector<dtBVNode>& nodes) {
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const int index = nodes[i].i;
    const bool leafOk = index >= 0 && index < h.polyCount;
    const bool escapeOk = index < 0 && -std::int64_t{index} <= std::int64_t(nodes.size() - i);
    if (!leafOk && !escapeOk) {
      return "the bounding tree points past the end";
    }
  }
  return {};
}

}  // namespace

std::string CheckNavTile(const NavTile& tile, std::int32_t maxPolys) {
  if (tile.bytes.size() < sizeof(dtMeshHeader)) {
    return "tile shorter than its header";
  }
  dtMeshHeader h;
  std::memcpy(&h, tile.bytes.data(), sizeof h);
  if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) {
    return "tile is not Detour tile data of this version";
  }
  if (h.x != tile.x || h.y != tile.z || h.layer != 0) {
    return "tile header names another grid cell";
  }
  // Counts bound first, so the layout sums below cannot overflow.
  const int counts[] = {h.vertCount,       h.maxLinkCount,   h.detailMeshCount,
                        h.detailVertCount, h.detailTriCount, h.bvNodeCount};
  for (int count : counts) {
    if (count < 0 || count > (1 << 24)) {
      return "tile counts out of range";
    }
  }
  // Detour threads a free list through the links, so a tile needs at least one.
  if (h.maxLinkCount < 1) {
    return "tile has no room for links";
  }
  if (h.polyCount < 1 || h.polyCount > maxPolys || h.offMeshConCount != 0 ||
      h.offMeshBase != h.polyCount || h.detailMeshCount != h.polyCount) {
    return "tile polygon counts out of range";
  }
  const Sections s = Layout(h);
  if (s.end != static_cast<std::int64_t>(tile.bytes.size())) {
    return "tile size does not match its counts";
  }
  const auto polys = Read<dtPoly>(tile, s.polys, h.polyCount);
  if (std::string problem = CheckPolys(h, polys); !problem.empty()) {
    return problem;
  }
  const auto meshes = Read<dtPolyDetail>(tile, s.detailMeshes, h.detailMeshCount);
  const auto tris = Read<unsigned char>(tile, s.detailTris, h.detailTriCount * 4);
  if (std::string problem = CheckDetail(h, polys, meshes, tris); !problem.empty()) {
    return problem;
  }
  return CheckTree(h, Read<dtBVNode>(tile, s.bvTree, h.bvNodeCount));
}

}  // namespace engine::detail
