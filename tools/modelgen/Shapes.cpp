/*
 * Turns simple solids into triangles in one node's mesh, grouped by material. Each solid works out
 * its corners, moves them into the node's frame with its placement, and hands every triangle to a
 * common step together with a point inside the solid. That step drops slivers and settles the
 * winding, so the solids may list their corners in either direction. Nothing is shared between
 * triangles: each stores its own three corners.
 */
#include "tools/modelgen/Shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "tools/common/Random.h"

namespace modelgen {

namespace {

// Triangles thinner than this (square metres, doubled) are dropped: the seam of a tube's tip.
constexpr double kMinDoubleArea = 1e-10;

glm::dvec3 Apply(const glm::dmat4& at, glm::dvec3 p) { return glm::dvec3(at * glm::dvec4(p, 1.0)); }

}  // namespace

// The rightmost factor acts first on a vector: roll, then pitch, then yaw, about fixed axes.
// Turn(90) takes +Z to -Y. glm::angleAxis wants radians, hence the factor k.
glm::dquat Turn(double pitch, double yaw, double roll) {
  const double k = std::numbers::pi / 180.0;
  return glm::angleAxis(yaw * k, glm::dvec3(0, 1, 0)) *
         glm::angleAxis(pitch * k, glm::dvec3(1, 0, 0)) *
         glm::angleAxis(roll * k, glm::dvec3(0, 0, 1));
}

glm::dmat4 At(glm::dvec3 position, glm::dquat rotation) {
  // Rotation is applied before translation, so a solid turns about its own origin. The other order
  // would swing it around the node's origin.
  return glm::translate(glm::dmat4(1.0), position) * glm::mat4_cast(rotation);
}

// Keeps a reference to the model, which must outlive this object, and an index for the node. The
// node is looked up again for each triangle, so nodes may be added to the model while a Shapes is
// in use.
Shapes::Shapes(Model& model, int node) : model_(model), node_(node) {}

// Finds the node's primitive for the material or appends an empty one, so each material gets one
// primitive per node however many solids use it. Use the returned reference at once: appending
// another primitive may move it.
Primitive& Shapes::PrimitiveFor(int material) {
  auto& primitives = model_.nodes[static_cast<std::size_t>(node_)].primitives;
  for (Primitive& primitive : primitives) {
    if (primitive.material == material) {
      return primitive;
    }
  }
  primitives.push_back({material, {}});
  return primitives.back();
}

// Expects corners already in the node's frame. The inside point need only lie behind the
// triangle's plane, not at the centre of the solid.
void Shapes::Triangle(int material, glm::dvec3 a, glm::dvec3 b, glm::dvec3 c, glm::dvec3 inside) {
  const glm::dvec3 normal = glm::cross(b - a, c - a);
  // The cross product's length is twice the area. A sliver must go before the next test, since its
  // normal has no dependable direction.
  if (glm::length(normal) < kMinDoubleArea) {
    return;
  }
  // If the normal points towards the inside point, swapping two corners reverses it. The stored
  // order is then counter-clockwise seen from outside, even for a mirrored placement.
  if (glm::dot(normal, (a + b + c) / 3.0 - inside) < 0.0) {
    std::swap(b, c);
  }
  auto& corners = PrimitiveFor(material).corners;
  corners.push_back(a);
  corners.push_back(b);
  corners.push_back(c);
}

void Shapes::Box(int material, const glm::dmat4& at, glm::dvec3 size) {
  Block(material, at, {size.x, size.y}, {size.x, size.y}, size.z);
}

void Shapes::Block(int material, const glm::dmat4& at, glm::dvec2 back, glm::dvec2 front,
                   double length, glm::dvec2 frontShift) {
  // Corners 0-3 go round the back and 4-7 round the front in the same order, so corner i joins i +
  // 4 along the length. The face table relies on this.
  std::array<glm::dvec3, 8> p;
  const std::array<glm::dvec2, 4> square{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
  for (std::size_t i = 0; i < 4; ++i) {
    // The signs pick a corner and the halves make the sizes full widths: a back of 0.48 x 0.5
    // gives x = ±0.24 and y = ±0.25.
    p[i] = Apply(at, {square[i].x * back.x / 2, square[i].y * back.y / 2, -length / 2});
    p[i + 4] = Apply(at, {square[i].x * front.x / 2 + frontShift.x,
                          square[i].y * front.y / 2 + frontShift.y, length / 2});
  }
  // The mean of the corners lies inside even when the front is shifted or smaller, because the
  // block is convex.
  glm::dvec3 inside(0.0);
  for (const glm::dvec3& corner : p) {
    inside += corner / 8.0;
  }
  const std::array<std::array<std::size_t, 4>, 6> faces{
      {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}}};
  for (const auto& f : faces) {
    Triangle(material, p[f[0]], p[f[1]], p[f[2]], inside);
    Triangle(material, p[f[0]], p[f[2]], p[f[3]], inside);
  }
}

void Shapes::Ellipsoid(int material, const glm::dmat4& at, glm::dvec3 radii, int segments,
                       int rings) {
  // The poles lie on the Y axis: ring 0 is the top and the last ring the bottom. At a pole a whole
  // ring falls on one point, so one triangle of each quad there is dropped as a sliver. With 8
  // segments and 6 rings that leaves 96 - 16 = 80 triangles.
  auto point = [&](int ring, int segment) {
    const double theta = std::numbers::pi * ring / rings;
    const double phi = 2.0 * std::numbers::pi * segment / segments;
    return Apply(at, {radii.x * std::sin(theta) * std::cos(phi), radii.y * std::cos(theta),
                      radii.z * std::sin(theta) * std::sin(phi)});
  };
  const glm::dvec3 centre = Apply(at, glm::dvec3(0.0));
  for (int ring = 0; ring < rings; ++ring) {
    for (int segment = 0; segment < segments; ++segment) {
      const glm::dvec3 a = point(ring, segment);
      const glm::dvec3 b = point(ring, segment + 1);
      const glm::dvec3 c = point(ring + 1, segment + 1);
      const glm::dvec3 d = point(ring + 1, segment);
      Triangle(material, a, b, c, centre);
      Triangle(material, a, c, d, centre);
    }
  }
}

// Needs at least two path points, a radius for each, and no neighbouring points that coincide,
// since a zero-length direction can't be normalized.
void Shapes::Tube(int material, const glm::dmat4& at, const std::vector<glm::dvec3>& path,
                  const std::vector<double>& radii, int sides) {
  const std::size_t n = path.size();
  std::vector<glm::dvec3> tangents(n);
  for (std::size_t i = 0; i < n; ++i) {
    const glm::dvec3 before = path[i == 0 ? 0 : i - 1];
    const glm::dvec3 after = path[i + 1 == n ? i : i + 1];
    // An inner point takes the direction from its previous to its next neighbour, so its ring
    // splits the bend between both sections. The end points have only one neighbour to use.
    tangents[i] = glm::normalize(after - before);
  }
  // A frame carried along the path without twisting, so rings line up.
  glm::dvec3 side = std::abs(tangents[0].y) < 0.9 ? glm::dvec3(0, 1, 0) : glm::dvec3(1, 0, 0);
  std::vector<std::vector<glm::dvec3>> rings(n);
  for (std::size_t i = 0; i < n; ++i) {
    // Removes the part of the previous side that runs along the new tangent, which turns the frame
    // no more than the bend needs. The start vector switches to X for steep paths, because Y would
    // nearly vanish here.
    side = glm::normalize(side - glm::dot(side, tangents[i]) * tangents[i]);
    const glm::dvec3 up = glm::cross(tangents[i], side);
    for (int k = 0; k < sides; ++k) {
      // The half step centres a flat, not an edge, on `side`. The radius reaches the corners, so
      // with 6 sides the flats lie at about 0.87 of it.
      const double angle = 2.0 * std::numbers::pi * (k + 0.5) / sides;
      rings[i].push_back(
          Apply(at, path[i] + radii[i] * (std::cos(angle) * side + std::sin(angle) * up)));
    }
  }
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const glm::dvec3 inside = Apply(at, (path[i] + path[i + 1]) / 2.0);
    for (int k = 0; k < sides; ++k) {
      const std::size_t k0 = static_cast<std::size_t>(k);
      const std::size_t k1 = static_cast<std::size_t>((k + 1) % sides);
      Triangle(material, rings[i][k0], rings[i][k1], rings[i + 1][k1], inside);
      Triangle(material, rings[i][k0], rings[i + 1][k1], rings[i + 1][k0], inside);
    }
  }
  // Caps: fans around the end points, judged from a point just inside the tube.
  const std::array<std::pair<std::size_t, double>, 2> ends{{{0, 1.0}, {n - 1, -1.0}}};
  for (const auto& [i, inward] : ends) {
    if (radii[i] <= 0.0) {
      continue;
    }
    const glm::dvec3 centre = Apply(at, path[i]);
    // The cap's centre lies in the cap's own plane and could not tell the two sides apart, so the
    // test point moves a tenth of the radius inwards.
    const glm::dvec3 inside = Apply(at, path[i] + inward * radii[i] * 0.1 * tangents[i]);
    for (int k = 0; k < sides; ++k) {
      Triangle(material, centre, rings[i][static_cast<std::size_t>(k)],
               rings[i][static_cast<std::size_t>((k + 1) % sides)], inside);
    }
  }
}

void Shapes::Lump(int material, const glm::dmat4& at, glm::dvec3 radii, double lumpiness,
                  std::uint64_t seed, int subdivisions) {
  // The golden ratio places the twelve corners of a regular icosahedron, then scaled to the unit
  // sphere.
  const double g = (1.0 + std::sqrt(5.0)) / 2.0;
  std::vector<glm::dvec3> corners{{-1, g, 0}, {1, g, 0}, {-1, -g, 0}, {1, -g, 0},
                                  {0, -1, g}, {0, 1, g}, {0, -1, -g}, {0, 1, -g},
                                  {g, 0, -1}, {g, 0, 1}, {-g, 0, -1}, {-g, 0, 1}};
  for (glm::dvec3& c : corners) {
    c = glm::normalize(c);
  }
  std::vector<std::array<std::size_t, 3>> faces{
      {0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
      {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
      {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
  // Each level splits a triangle into four: 20 faces become 80, then 320.
  for (int level = 0; level < subdivisions; ++level) {
    std::map<std::pair<std::size_t, std::size_t>, std::size_t> midpoints;
    auto midpoint = [&](std::size_t a, std::size_t b) {
      // Ordering the pair lets the two triangles beside an edge find the same midpoint. Separate
      // copies would be pushed by different random amounts and open a crack.
      const auto key = std::minmax(a, b);
      const auto found = midpoints.find(key);
      if (found != midpoints.end()) {
        return found->second;
      }
      corners.push_back(glm::normalize(corners[a] + corners[b]));
      midpoints.emplace(key, corners.size() - 1);
      return corners.size() - 1;
    };
    std::vector<std::array<std::size_t, 3>> finer;
    for (const auto& f : faces) {
      const std::size_t ab = midpoint(f[0], f[1]);
      const std::size_t bc = midpoint(f[1], f[2]);
      const std::size_t ca = midpoint(f[2], f[0]);
      finer.push_back({f[0], ab, ca});
      finer.push_back({f[1], bc, ab});
      finer.push_back({f[2], ca, bc});
      finer.push_back({ab, bc, ca});
    }
    faces = std::move(finer);
  }
  tools::Random random(seed);
  std::vector<glm::dvec3> points;
  points.reserve(corners.size());
  for (const glm::dvec3& c : corners) {
    // One draw per corner, in corner order, so the same seed gives the same lump. The corner
    // slides along its ray from the centre, which stays a valid inside point while the factor is
    // above zero.
    points.push_back(Apply(at, c * radii * (1.0 + lumpiness * random.Signed())));
  }
  const glm::dvec3 centre = Apply(at, glm::dvec3(0.0));
  for (const auto& f : faces) {
    Triangle(material, points[f[0]], points[f[1]], points[f[2]], centre);
  }
}

}  // namespace modelgen
