#pragma once
// Low-poly solids added to one node's mesh. Every solid is closed and faces outward: each
// triangle is turned so its normal points away from a point known to be inside the solid.

#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "tools/modelgen/Model.h"

namespace modelgen {

// Rotation from angles in degrees: yaw about +Y, then pitch about +X, then roll about +Z.
// A positive pitch tips +Z (forward) down towards -Y.
glm::dquat Turn(double pitch, double yaw = 0.0, double roll = 0.0);
// Placement of a solid in the node's frame.
glm::dmat4 At(glm::dvec3 position, glm::dquat rotation = glm::dquat(1.0, 0.0, 0.0, 0.0));

class Shapes {
 public:
  Shapes(Model& model, int node);

  // Box of edge lengths `size` centred on the placement.
  void Box(int material, const glm::dmat4& at, glm::dvec3 size);
  // Six-sided block along Z from -length/2 (cross-section `back`, width x height) to
  // +length/2 (cross-section `front`, shifted by `frontShift` in X and Y): snouts, wedges.
  void Block(int material, const glm::dmat4& at, glm::dvec2 back, glm::dvec2 front, double length,
             glm::dvec2 frontShift = glm::dvec2(0.0));
  // Faceted ellipsoid centred on the placement.
  void Ellipsoid(int material, const glm::dmat4& at, glm::dvec3 radii, int segments = 8,
                 int rings = 6);
  // Tube through `path` with a radius per point (0 closes to a tip), capped at both ends.
  void Tube(int material, const glm::dmat4& at, const std::vector<glm::dvec3>& path,
            const std::vector<double>& radii, int sides = 6);
  // Lumpy faceted ellipsoid (rocks, leaf clumps): an icosphere whose corners are pushed in or
  // out by up to `lumpiness` of the radius, drawn from `seed`.
  void Lump(int material, const glm::dmat4& at, glm::dvec3 radii, double lumpiness,
            std::uint64_t seed, int subdivisions = 1);

 private:
  void Triangle(int material, glm::dvec3 a, glm::dvec3 b, glm::dvec3 c, glm::dvec3 inside);
  Primitive& PrimitiveFor(int material);

  Model& model_;
  int node_;
};

}  // namespace modelgen
