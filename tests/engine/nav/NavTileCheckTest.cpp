// The tile check: every tile the builder makes passes, and a tile spoiled in any way Detour
// cannot survive (a crash, a read past an array, a query that never ends) is refused, for the
// right reason.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <utility>

#include "NavWorlds.h"
#include "TileBytes.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavTileCheck.h"

namespace navtest {
namespace {

using engine::NavBuildInput;
using engine::NavMeshData;

// Runs CheckNavTile on tiles straight from the builder, which must pass, and on tiles with one
// deliberate fault, which must be refused. The spoiled cases share the mesh from Woods(): each
// copies its first tile, edits the copy through TileBytes and looks for its own reason in the
// answer. PolyWith, FirstLeaf and Quad find a place where the fault can be made, since a polygon
// without the right kind of edge or enough corners would not show it.
struct WorldCase {
  const char* name;
  NavBuildInput (*input)();
  friend void PrintTo(const WorldCase& c, std::ostream* os) { *os << c.name; }
};

class BuiltTiles : public ::testing::TestWithParam<WorldCase> {};

TEST_P(BuiltTiles, AllPassTheCheck) {
  const NavMeshData mesh = engine::BuildNavMesh(GetParam().input(), 4).mesh;
  // Without this, a build that gave no tiles would pass, as the loop would check nothing.
  ASSERT_FALSE(mesh.tiles.empty());
  for (const engine::NavTile& tile : mesh.tiles) {
    // An empty string means that the tile passed; otherwise it says what is wrong, and the tile's
    // grid place is added.
    EXPECT_EQ(engine::detail::CheckNavTile(tile, mesh), "") << tile.x << ", " << tile.z;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Worlds, BuiltTiles,
    ::testing::Values(WorldCase{"Flat", [] { return FlatGround(100.0f, 2.0f); }},
                      WorldCase{"Wall", [] { return GroundWithWall(); }},
                      WorldCase{"Slope", [] { return FlatThenSlope(40.0f); }},
                      WorldCase{"DenseWoods", [] { return Woodland(7, 120.0f, 400, 40); }},
                      WorldCase{"FarFromTheOrigin",
                                [] {
                                  NavBuildInput input = Woodland(11, 80.0f, 60, 10);
                                  // Far out, floats are coarser: near 4321 they lie about 0.0005
                                  // apart, near 60 about 0.000004. The check must not take that
                                  // rounding for a fault.
                                  input.terrain.origin += glm::vec3(4321.0f, -700.0f, -5678.0f);
                                  return input;
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

// A tile in the corner of a 2 x 2 grid of wooded hills: every kind of polygon, neighbour and
// border edge is in it.
const NavMeshData& Woods() {
  // Built at the first call and then shared by the later ones, so the cases don't each pay for a
  // build. It is const: whoever wants to change a tile must copy it.
  static const NavMeshData mesh = engine::BuildNavMesh(Woodland(3, 60.0f, 40, 10), 2).mesh;
  return mesh;
}

// A polygon with an edge of the kind, and the first leaf of the bounding tree.
int PolyWith(const TileBytes& t, bool (*kind)(unsigned short)) {
  // `kind` judges the stored neighbour value of an edge, and EdgeOf gives a negative number when
  // no edge of the polygon fits.
  return t.FindPoly([kind](const dtPoly& p) { return TileBytes::EdgeOf(p, kind) >= 0; });
}
int FirstLeaf(const TileBytes& t) {
  // In Detour's tree a node with `i` of zero or more is a leaf naming a polygon; a negative `i`
  // tells how far to skip when the node's box is missed.
  return t.FindNode([](const dtBVNode& n) { return n.i >= 0; });
}

// Names `neighbour` on the first edge of polygon `poly` of a kind.
void SetNeighbour(TileBytes& t, int poly, bool (*kind)(unsigned short), unsigned short neighbour) {
  // Stores the raw value, so an inner neighbour must be given as its index plus one. The polygon
  // must have an edge of this kind, or EdgeOf's negative answer would be used as an index.
  t.EditPoly(poly, [&](dtPoly& p) { p.neis[TileBytes::EdgeOf(p, kind)] = neighbour; });
}

bool Quad(const dtPoly& p) { return p.vertCount >= 4; }

// Each ordered comparison with NaN is false, so a test written as "below the minimum or above the
// maximum" would let it through.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct DamageCase {
  const char* name;
  std::function<void(TileBytes&)> damage;
  // Ties each case to its own rule: a tile refused for some other fault does not pass.
  const char* reason;  // part of what the check must answer
  friend void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }
};

class SpoiledTile : public ::testing::TestWithParam<DamageCase> {};

TEST_P(SpoiledTile, IsRefused) {
  const NavMeshData& mesh = Woods();
  // A copy, as the mesh is shared between the cases; the mesh handed to the check stays as built.
  engine::NavTile tile = mesh.tiles.front();
  // The tile must be good to begin with, so that the later refusal comes from the damage.
  ASSERT_EQ(engine::detail::CheckNavTile(tile, mesh), "");
  // Works on the copy's own bytes, so the edits are seen by the next check without being written
  // back.
  TileBytes bytes(tile.bytes);
  GetParam().damage(bytes);
  const std::string problem = engine::detail::CheckNavTile(tile, mesh);
  EXPECT_NE(problem.find(GetParam().reason), std::string::npos) << problem;
}

// What Detour would do with each tile is said where it is not plain from the name.
INSTANTIATE_TEST_SUITE_P(
    Damage, SpoiledTile,
    ::testing::Values(
        // Nearest points and heights follow a null pointer.
        DamageCase{"NoDetailTriangles",
                   [](TileBytes& t) {
                     dtPolyDetail d = t.Detail(0);
                     d.triCount = 0;
                     t.SetDetail(0, d);
                   },
                   "no detail triangles"},
        DamageCase{"DetailTriangleOnOneCorner",
                   [](TileBytes& t) { t.EditTris(0, [](auto& tri) { tri[1] = tri[2] = tri[0]; }); },
                   "repeats a corner"},
        DamageCase{"DetailOutlineUnmarked",
                   [](TileBytes& t) { t.EditTris(0, [](auto& tri) { tri[3] = 0; }); },
                   "mark none of its outline"},
        DamageCase{"DetailEdgeFlagsUnknown",
                   [](TileBytes& t) { t.EditTris(0, [](auto& tri) { tri[3] |= 0x80; }); },
                   "unknown edge flags"},
        DamageCase{"DetailCornerPastTheEnd",
                   [](TileBytes& t) { t.EditTris(0, [](auto& tri) { tri[2] = 200; }); },
                   "past the end"},
        DamageCase{"DetailVertexFarAway",
                   [](TileBytes& t) {
                     // Index 0 exists only if the tile has detail vertices. A failed ASSERT leaves
                     // just this lambda; the tile then stays good and the test fails on the
                     // missing reason as well.
                     ASSERT_GT(t.Header().detailVertCount, 0);
                     t.SetDetailVert(0, {1.0e30f, 0.0f, 0.0f});
                   },
                   "outside the tile"},
        // Detour walks polygons assuming they are convex and wound one way: a ray can turn
        // back for ever.
        DamageCase{"CornersSwapped",
                   [](TileBytes& t) {
                     // Corners 0, 1, 2, 3 become 0, 2, 1, 3, so the outline crosses itself.
                     t.EditPoly(t.FindPoly(Quad),
                                [](dtPoly& p) { std::swap(p.verts[1], p.verts[2]); });
                   },
                   "dented or wound backwards"},
        DamageCase{"CornersReversed",
                   [](TileBytes& t) {
                     // Reversing all corners keeps the shape convex, so nothing but the direction
                     // of winding is wrong with the outline.
                     t.EditPoly(0, [](dtPoly& p) { std::reverse(p.verts, p.verts + p.vertCount); });
                   },
                   "wound backwards"},
        DamageCase{"CornerRepeated",
                   [](TileBytes& t) {
                     // A quad becomes 0, 1, 0, 3, where the equal corners are not next to each
                     // other; comparing only adjacent corners would miss it. In a triangle they
                     // would be adjacent.
                     t.EditPoly(t.FindPoly(Quad), [](dtPoly& p) { p.verts[2] = p.verts[0]; });
                   },
                   "repeats a corner"},
        DamageCase{"CornerPastTheEnd",
                   [](TileBytes& t) { t.EditPoly(0, [](dtPoly& p) { p.verts[0] = 0xfff0; }); },
                   "vertex past the end"},
        DamageCase{"VertexNotANumber",
                   [](TileBytes& t) {
                     t.SetVert(0, {kNaN, 0.0f, 0.0f});
                   },
                   "outside the tile"},
        DamageCase{"VertexInTheNextTile",
                   [](TileBytes& t) {
                     glm::vec3 v = t.Vert(0);
                     // Only x leaves the tile, by 1 m; y and z keep valid values.
                     v.x = t.Header().bmax[0] + 1.0f;
                     t.SetVert(0, v);
                   },
                   "outside the tile"},
        DamageCase{"OwnNeighbour",
                   [](TileBytes& t) {
                     const int i = PolyWith(t, TileBytes::Inner);
                     SetNeighbour(t, i, TileBytes::Inner, static_cast<unsigned short>(i + 1));
                   },
                   "names itself"},
        DamageCase{"NeighbourAcrossAWall",
                   [](TileBytes& t) {
                     const int i = PolyWith(t, TileBytes::Wall);
                     // Values are index plus one: polygon 0 names polygon 1 with 2, and the others
                     // name polygon 0 with 1. That way the neighbour exists and is never the
                     // polygon itself.
                     SetNeighbour(t, i, TileBytes::Wall, i == 0 ? 2 : 1);
                   },
                   "does not share the edge back"},
        DamageCase{"NeighbourPastTheEnd",
                   [](TileBytes& t) {
                     // 0x7fff is the largest value without the DT_EXT_LINK bit, so it still reads
                     // as a neighbour inside the tile: polygon 32766.
                     SetNeighbour(t, PolyWith(t, TileBytes::Inner), TileBytes::Inner, 0x7fff);
                   },
                   "neighbour past the end"},
        DamageCase{"BorderEdgeInsideTheTile",
                   [](TileBytes& t) {
                     // DT_EXT_LINK with no side bits means side 0, but this edge is shared by two
                     // polygons inside the tile and does not lie there.
                     SetNeighbour(t, PolyWith(t, TileBytes::Inner), TileBytes::Inner, DT_EXT_LINK);
                   },
                   "tile side it names"},
        // Detour reads link bounds it never set for the diagonal sides.
        DamageCase{"BorderSideDiagonal",
                   [](TileBytes& t) {
                     t.EditPoly(PolyWith(t, TileBytes::Border), [](dtPoly& p) {
                       // The straight sides are 0, 2, 4 and 6, so setting the lowest bit gives a
                       // diagonal one: 2 becomes 3.
                       p.neis[TileBytes::EdgeOf(p, TileBytes::Border)] |= 1;
                     });
                   },
                   "tile side it names"},
        DamageCase{"BorderSideOpposite",
                   [](TileBytes& t) {
                     t.EditPoly(PolyWith(t, TileBytes::Border), [](dtPoly& p) {
                       // Flipping bit 4 names the side across the tile: 0 and 4 change places, as
                       // do 2 and 6. The side is a valid one, so only the edge's position can give
                       // it away.
                       p.neis[TileBytes::EdgeOf(p, TileBytes::Border)] ^= 4;
                     });
                   },
                   "tile side it names"},
        DamageCase{"TooFewLinks", [](TileBytes& t) { t.DropLinks(4); },
                   "too little room for links"},
        DamageCase{"BoxOffItsCell",
                   [](TileBytes& t) {
                     t.EditHeader([](dtMeshHeader& h) {
                       // Both ends move by the same metre, so the box keeps its size and only its
                       // place in the grid is wrong.
                       h.bmin[0] -= 1.0f;
                       h.bmax[0] -= 1.0f;
                     });
                   },
                   "not its grid cell"},
        DamageCase{"BoxNotANumber",
                   [](TileBytes& t) { t.EditHeader([](dtMeshHeader& h) { h.bmax[1] = kNaN; }); },
                   "box out of range"},
        DamageCase{
            "ClimbNotANumber",
            [](TileBytes& t) { t.EditHeader([](dtMeshHeader& h) { h.walkableClimb = kNaN; }); },
            "agent sizes"},
        // Detour turns query boxes into 16-bit tree units with this.
        DamageCase{
            "TreeScaleHuge",
            [](TileBytes& t) { t.EditHeader([](dtMeshHeader& h) { h.bvQuantFactor = 1.0e9f; }); },
            "tree scale"},
        DamageCase{
            "TreeLeafPastTheEnd",
            [](TileBytes& t) { t.EditNode(FirstLeaf(t), [](dtBVNode& n) { n.i = 0x7fff; }); },
            "points past the end"},
        DamageCase{"TreeSkipsPastTheEnd",
                   [](TileBytes& t) { t.EditNode(0, [](dtBVNode& n) { n.i -= 10; }); },
                   "points past the end"},
        // The rest leave Detour safe but blind: no query would find the polygon.
        DamageCase{"TreeLeafNamesAnother",
                   [](TileBytes& t) {
                     const int first = FirstLeaf(t);
                     // Picks a polygon that exists, 1 in place of 0 and 0 in place of the others,
                     // so the index passes any range check. The leaf's former polygon is then
                     // named by no leaf.
                     const int other = t.Node(first).i == 0 ? 1 : 0;
                     t.EditNode(first, [other](dtBVNode& n) { n.i = other; });
                   },
                   "hides a polygon"},
        DamageCase{"TreeLeafBoxTooNarrow",
                   [](TileBytes& t) {
                     // Asks for a leaf at least 5 tree units wide, so that shrinking it to its
                     // lower edge cuts off more than rounding could explain.
                     const int leaf = t.FindNode(
                         [](const dtBVNode& n) { return n.i >= 0 && n.bmax[0] >= n.bmin[0] + 5; });
                     t.EditNode(leaf, [](dtBVNode& n) { n.bmax[0] = n.bmin[0]; });
                   },
                   "hides a polygon"},
        DamageCase{"TreeBoxOutgrowsTheRoot",
                   [](TileBytes& t) {
                     // Node 0 is the root. A query that misses the root's box skips all below it,
                     // so the 5 units by which node 1 now sticks out could not be reached.
                     const unsigned short rootEdge = t.Node(0).bmax[0];
                     t.EditNode(1, [rootEdge](dtBVNode& n) {
                       n.bmax[0] = static_cast<unsigned short>(rootEdge + 5);
                     });
                   },
                   "leaves the box above it"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace navtest
