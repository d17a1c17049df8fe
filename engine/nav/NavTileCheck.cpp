#include "engine/nav/NavTileCheck.h"

#include <DetourNavMesh.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace engine::detail {
namespace {

// How far a point may stray from where it belongs (its tile's box, a tile border, the inner
// side of a polygon edge). Float rounding anywhere inside kNavWorldLimit stays far below it;
// a corner in the wrong place or order lies well beyond it.
constexpr double kTolerance = 0.01;
// Counts beyond this are not ours, and keep the layout sums below from overflowing.
constexpr int kMaxCount = 1 << 24;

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
std::vector<T> Read(const NavTile& tile, std::int64_t offset, std::int64_t count) {
  std::vector<T> items(static_cast<std::size_t>(count));
  if (count > 0) {
    std::memcpy(items.data(), tile.bytes.data() + offset, sizeof(T) * items.size());
  }
  return items;
}

// A point of the tile, in doubles so the geometry below is not rounded again.
struct Point {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

// The arrays of a tile whose counts and size have been checked.
struct Tile {
  dtMeshHeader h{};
  std::vector<Point> verts;
  std::vector<dtPoly> polys;
  std::vector<dtPolyDetail> meshes;
  std::vector<Point> detailVerts;
  std::vector<unsigned char> tris;
  std::vector<dtBVNode> nodes;

  const Point& Corner(const dtPoly& poly, int j) const { return verts[poly.verts[j]]; }
};

std::vector<Point> ReadPoints(const NavTile& tile, std::int64_t offset, int count) {
  const std::vector<float> xyz = Read<float>(tile, offset, std::int64_t{3} * count);
  std::vector<Point> points(static_cast<std::size_t>(count));
  for (std::size_t i = 0; i < points.size(); ++i) {
    points[i] = {xyz[i * 3], xyz[i * 3 + 1], xyz[i * 3 + 2]};
  }
  return points;
}

bool Finite(const float* v) {
  return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

bool Near(double a, double b) { return std::abs(a - b) <= kTolerance; }

std::string CheckHeader(const dtMeshHeader& h, const NavTile& tile, const NavMeshData& grid) {
  if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) {
    return "tile is not Detour tile data of this version";
  }
  if (h.x != tile.x || h.y != tile.z || h.layer != 0) {
    return "tile header names another grid cell";
  }
  const int counts[] = {h.vertCount,       h.maxLinkCount,   h.detailMeshCount,
                        h.detailVertCount, h.detailTriCount, h.bvNodeCount};
  for (int count : counts) {
    if (count < 0 || count > kMaxCount) {
      return "tile counts out of range";
    }
  }
  // Detour threads a free list through the links, so a tile needs at least one.
  if (h.maxLinkCount < 1) {
    return "tile has no room for links";
  }
  if (h.polyCount < 1 || h.polyCount > grid.maxPolysPerTile || h.offMeshConCount != 0 ||
      h.offMeshBase != h.polyCount || h.detailMeshCount != h.polyCount) {
    return "tile polygon counts out of range";
  }
  // The box must be the tile's grid cell, so neighbouring tiles meet and never overlap.
  if (!Finite(h.bmin) || !Finite(h.bmax) || std::abs(h.bmin[1]) > kNavWorldLimit ||
      std::abs(h.bmax[1]) > kNavWorldLimit || h.bmin[1] > h.bmax[1]) {
    return "tile box out of range";
  }
  const double cellX = double{grid.origin.x} + double{grid.tileSize} * tile.x;
  const double cellZ = double{grid.origin.z} + double{grid.tileSize} * tile.z;
  if (!Near(h.bmin[0], cellX) || !Near(h.bmin[2], cellZ) ||
      !Near(h.bmax[0], cellX + grid.tileSize) || !Near(h.bmax[2], cellZ + grid.tileSize)) {
    return "tile box is not its grid cell";
  }
  if (!std::isfinite(h.walkableHeight) || !std::isfinite(h.walkableRadius) ||
      !std::isfinite(h.walkableClimb) || h.walkableHeight < 0.0f || h.walkableRadius < 0.0f ||
      h.walkableClimb < 0.0f) {
    return "tile agent sizes out of range";
  }
  // Detour scales query boxes by this factor into 16-bit tree coordinates.
  const float q = h.bvQuantFactor;
  if (!std::isfinite(q) || q <= 0.0f || (h.bmax[0] - h.bmin[0]) * q >= 65535.0f ||
      (h.bmax[1] - h.bmin[1]) * q >= 65535.0f || (h.bmax[2] - h.bmin[2]) * q >= 65535.0f) {
    return "tile tree scale out of range";
  }
  return {};
}

// Every point inside the tile's box: Detour squares distances between them in floats.
std::string CheckPoints(const dtMeshHeader& h, const std::vector<Point>& points) {
  for (const Point& p : points) {
    const bool inside = p.x >= h.bmin[0] - kTolerance && p.x <= h.bmax[0] + kTolerance &&
                        p.y >= h.bmin[1] - kTolerance && p.y <= h.bmax[1] + kTolerance &&
                        p.z >= h.bmin[2] - kTolerance && p.z <= h.bmax[2] + kTolerance;
    if (!inside) {  // also false for NaN
      return "a vertex lies outside the tile";
    }
  }
  return {};
}

// Twice the signed area of the corners seen from above. Recast winds every polygon the same
// way, which makes this negative and puts the inside on the side of each edge where Outside()
// below is negative.
double TwiceArea(const Tile& t, const dtPoly& poly) {
  double area = 0.0;
  for (int j = 0; j < poly.vertCount; ++j) {
    const Point& a = t.Corner(poly, j);
    const Point& b = t.Corner(poly, (j + 1) % poly.vertCount);
    area += a.x * b.z - b.x * a.z;
  }
  return area;
}

// How far `c` lies on the outer side of the line through edge a -> b, times the edge's length.
double Outside(const Point& a, const Point& b, const Point& c) {
  return (b.x - a.x) * (c.z - a.z) - (b.z - a.z) * (c.x - a.x);
}

// Detour walks from polygon to polygon assuming each is convex and wound the Recast way: a ray
// through a polygon wound backwards or dented can lead back where it came from, forever.
std::string CheckShape(const Tile& t, const dtPoly& poly) {
  const int n = poly.vertCount;
  for (int j = 0; j < n; ++j) {
    for (int k = j + 1; k < n; ++k) {
      if (poly.verts[j] == poly.verts[k]) {
        return "a polygon repeats a corner";
      }
    }
  }
  for (int j = 0; j < n; ++j) {
    const Point& a = t.Corner(poly, j);
    const Point& b = t.Corner(poly, (j + 1) % n);
    const double length = std::sqrt((b.x - a.x) * (b.x - a.x) + (b.z - a.z) * (b.z - a.z));
    if (!(length > kTolerance)) {
      return "a polygon has an edge of no length";
    }
    for (int k = 0; k < n; ++k) {
      if (Outside(a, b, t.Corner(poly, k)) > kTolerance * length) {
        return "a polygon is dented or wound backwards";
      }
    }
  }
  if (!(TwiceArea(t, poly) < -kTolerance * kTolerance)) {
    return "a polygon is wound backwards or has no area";
  }
  return {};
}

// Tile border sides Detour links across (the sides our tiles have: +x, +z, -x, -z).
bool OnBorder(const dtMeshHeader& h, int side, const Point& a, const Point& b) {
  switch (side) {
    case 0:
      return a.x == b.x && Near(a.x, h.bmax[0]);
    case 2:
      return a.z == b.z && Near(a.z, h.bmax[2]);
    case 4:
      return a.x == b.x && Near(a.x, h.bmin[0]);
    case 6:
      return a.z == b.z && Near(a.z, h.bmin[2]);
    default:
      return false;
  }
}

// Detour links polygons by these entries without looking at the geometry: a neighbour must
// share the edge, corner for corner, and name this polygon back; a border edge must lie
// straight along the tile side it names.
std::string CheckNeighbours(const Tile& t, int index) {
  const dtPoly& poly = t.polys[static_cast<std::size_t>(index)];
  const int n = poly.vertCount;
  for (int j = 0; j < n; ++j) {
    const unsigned short nei = poly.neis[j];
    const unsigned short a = poly.verts[j];
    const unsigned short b = poly.verts[(j + 1) % n];
    if (nei == 0) {
      continue;
    }
    if (nei & DT_EXT_LINK) {
      const int side = nei & 0xff;
      if (nei != (DT_EXT_LINK | side) || !OnBorder(t.h, side, t.verts[a], t.verts[b])) {
        return "a border edge does not lie on the tile side it names";
      }
      continue;
    }
    if (nei - 1 >= t.h.polyCount) {
      return "a polygon names a neighbour past the end";
    }
    if (nei - 1 == index) {
      return "a polygon names itself as its neighbour";
    }
    const dtPoly& other = t.polys[static_cast<std::size_t>(nei - 1)];
    bool named = false;
    for (int k = 0; k < other.vertCount && !named; ++k) {
      named = other.verts[k] == b && other.verts[(k + 1) % other.vertCount] == a &&
              other.neis[k] == index + 1;
    }
    if (!named) {
      return "a polygon's neighbour does not share the edge back";
    }
  }
  return {};
}

std::string CheckPolys(const Tile& t) {
  for (int i = 0; i < t.h.polyCount; ++i) {
    const dtPoly& poly = t.polys[static_cast<std::size_t>(i)];
    if (poly.getType() != DT_POLYTYPE_GROUND || poly.vertCount < 3 ||
        poly.vertCount > DT_VERTS_PER_POLYGON) {
      return "a polygon has a bad type or corner count";
    }
    for (int j = 0; j < poly.vertCount; ++j) {
      if (poly.verts[j] >= t.h.vertCount) {
        return "a polygon names a vertex past the end";
      }
    }
  }
  int edges = 0;
  int borderEdges = 0;
  for (int i = 0; i < t.h.polyCount; ++i) {
    const dtPoly& poly = t.polys[static_cast<std::size_t>(i)];
    if (std::string problem = CheckShape(t, poly); !problem.empty()) {
      return problem;
    }
    if (std::string problem = CheckNeighbours(t, i); !problem.empty()) {
      return problem;
    }
    for (int j = 0; j < poly.vertCount; ++j) {
      ++edges;
      borderEdges += (poly.neis[j] & DT_EXT_LINK) ? 1 : 0;
    }
  }
  // The room Detour's tile builder makes: a link per edge and two more per border edge.
  if (t.h.maxLinkCount < edges + 2 * borderEdges) {
    return "tile has too little room for links";
  }
  return {};
}

// Detour finds heights on, and nearest points of, a polygon through its detail triangles; with
// none, or none whose edges mark the polygon's outline, it follows a null pointer.
std::string CheckDetail(const Tile& t) {
  for (int i = 0; i < t.h.polyCount; ++i) {
    const dtPolyDetail& d = t.meshes[static_cast<std::size_t>(i)];
    if (std::int64_t{d.vertBase} + d.vertCount > t.h.detailVertCount ||
        std::int64_t{d.triBase} + d.triCount > t.h.detailTriCount) {
      return "a detail mesh reaches past the end";
    }
    if (d.triCount == 0) {
      return "a polygon has no detail triangles";
    }
    const int corners = t.polys[static_cast<std::size_t>(i)].vertCount + d.vertCount;
    bool outlined = false;
    for (unsigned k = 0; k < d.triCount; ++k) {
      const unsigned char* tri = &t.tris[(std::size_t{d.triBase} + k) * 4];
      if (tri[0] >= corners || tri[1] >= corners || tri[2] >= corners) {
        return "a detail triangle names a vertex past the end";
      }
      if (tri[0] == tri[1] || tri[1] == tri[2] || tri[2] == tri[0]) {
        return "a detail triangle repeats a corner";
      }
      // Two bits per edge, of which only the outline bit is in use.
      const unsigned char flags = tri[3];
      if ((flags & ~0x15) != 0) {
        return "a detail triangle has unknown edge flags";
      }
      outlined = outlined || flags != 0;
    }
    if (!outlined) {
      return "a polygon's detail triangles mark none of its outline";
    }
  }
  return {};
}

// A polygon's box in the tree's 16-bit units.
struct Box {
  static constexpr double kFar = std::numeric_limits<double>::infinity();
  double min[3] = {kFar, kFar, kFar};
  double max[3] = {-kFar, -kFar, -kFar};
  void Add(const dtMeshHeader& h, const Point& p) {
    const double at[3] = {p.x, p.y, p.z};
    for (int a = 0; a < 3; ++a) {
      const double q = (at[a] - h.bmin[a]) * h.bvQuantFactor;
      min[a] = std::min(min[a], q);
      max[a] = std::max(max[a], q);
    }
  }
};

std::vector<Box> PolygonBoxes(const Tile& t) {
  std::vector<Box> boxes(static_cast<std::size_t>(t.h.polyCount));
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const dtPoly& poly = t.polys[i];
    const dtPolyDetail& d = t.meshes[i];
    for (int j = 0; j < poly.vertCount; ++j) {
      boxes[i].Add(t.h, t.Corner(poly, j));
    }
    for (unsigned j = 0; j < d.vertCount; ++j) {
      boxes[i].Add(t.h, t.detailVerts[d.vertBase + j]);
    }
  }
  return boxes;
}

// Detour's tree builder truncates to whole units and its queries widen by one; a unit more
// either way is rounding, anything beyond hides the polygon from queries.
bool Holds(const dtBVNode& node, const Box& box) {
  for (int a = 0; a < 3; ++a) {
    if (node.bmin[a] > box.min[a] + 1.0 || box.max[a] > node.bmax[a] + 2.0) {
      return false;
    }
  }
  return true;
}

bool Inside(const dtBVNode& node, const dtBVNode& parent) {
  for (int a = 0; a < 3; ++a) {
    if (node.bmin[a] < parent.bmin[a] || node.bmax[a] > parent.bmax[a]) {
      return false;
    }
  }
  return true;
}

// Detour walks the tree as a flat array: a leaf (i >= 0) names a polygon, an inner node (i < 0)
// is followed by its subtree, -i nodes long counting itself, and skipped as a whole when its
// box misses the query. Every polygon must sit in a leaf whose box, and every box above it,
// holds the polygon. Nodes after the first tree are walked like more trees (Detour's builder
// leaves one spare leaf at the end).
std::string CheckTree(const Tile& t) {
  if (t.nodes.empty()) {
    return {};  // Detour then tests every polygon
  }
  const std::vector<Box> boxes = PolygonBoxes(t);
  std::vector<bool> found(boxes.size(), false);
  struct Open {
    std::int64_t end;
    const dtBVNode* node;
  };
  std::vector<Open> open;
  const auto count = static_cast<std::int64_t>(t.nodes.size());
  for (std::int64_t k = 0; k < count; ++k) {
    while (!open.empty() && open.back().end <= k) {
      open.pop_back();
    }
    const dtBVNode& node = t.nodes[static_cast<std::size_t>(k)];
    if (!open.empty() && !Inside(node, *open.back().node)) {
      return "a box of the bounding tree leaves the box above it";
    }
    if (node.i >= 0) {
      if (node.i >= t.h.polyCount) {
        return "the bounding tree points past the end";
      }
      const auto polygon = static_cast<std::size_t>(node.i);
      found[polygon] = found[polygon] || Holds(node, boxes[polygon]);
      continue;
    }
    const std::int64_t end = k - std::int64_t{node.i};
    if (end > (open.empty() ? count : open.back().end)) {
      return "the bounding tree points past the end";
    }
    open.push_back({end, &node});
  }
  for (bool f : found) {
    if (!f) {
      return "the bounding tree hides a polygon";
    }
  }
  return {};
}

}  // namespace

std::string CheckNavTile(const NavTile& tile, const NavMeshData& grid) {
  if (tile.bytes.size() < sizeof(dtMeshHeader)) {
    return "tile shorter than its header";
  }
  Tile t;
  std::memcpy(&t.h, tile.bytes.data(), sizeof t.h);
  if (std::string problem = CheckHeader(t.h, tile, grid); !problem.empty()) {
    return problem;
  }
  const Sections s = Layout(t.h);
  if (s.end != static_cast<std::int64_t>(tile.bytes.size())) {
    return "tile size does not match its counts";
  }
  t.verts = ReadPoints(tile, s.verts, t.h.vertCount);
  t.detailVerts = ReadPoints(tile, s.detailVerts, t.h.detailVertCount);
  for (const std::vector<Point>* points : {&t.verts, &t.detailVerts}) {
    if (std::string problem = CheckPoints(t.h, *points); !problem.empty()) {
      return problem;
    }
  }
  t.polys = Read<dtPoly>(tile, s.polys, t.h.polyCount);
  if (std::string problem = CheckPolys(t); !problem.empty()) {
    return problem;
  }
  t.meshes = Read<dtPolyDetail>(tile, s.detailMeshes, t.h.detailMeshCount);
  t.tris = Read<unsigned char>(tile, s.detailTris, std::int64_t{4} * t.h.detailTriCount);
  if (std::string problem = CheckDetail(t); !problem.empty()) {
    return problem;
  }
  t.nodes = Read<dtBVNode>(tile, s.bvTree, t.h.bvNodeCount);
  return CheckTree(t);
}

}  // namespace engine::detail
