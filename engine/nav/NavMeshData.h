#pragma once
/// A built navigation mesh as plain bytes: what the builder makes, the cache stores and the
/// NavMesh module loads.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

/// Metres from the world origin within which every point of a mesh lies, on every axis. Detour
/// works in floats: inside this, points keep millimetre precision and the squared distances it
/// compares stay far from overflowing.
inline constexpr float kNavWorldLimit = 10000.0f;

/// One square tile of the mesh, in Detour's tile format.
struct NavTile {
  /// Tile column, counted along +X from the mesh origin, >= 0.
  std::int32_t x = 0;
  /// Tile row, counted along +Z from the mesh origin, >= 0.
  std::int32_t z = 0;
  std::vector<std::uint8_t> bytes;

  /// Same cell, same bytes.
  bool operator==(const NavTile&) const = default;
};

/// Every tile of a mesh plus the grid they sit on.
struct NavMeshData {
  /// World corner of tile (0, 0) (its smallest x and z).
  glm::vec3 origin{0.0f};
  /// Edge length of every tile, metres, > 0.
  float tileSize = 0.0f;
  /// Tiles along +X and +Z.
  std::int32_t tilesX = 0;
  std::int32_t tilesZ = 0;
  /// Polygons one tile may hold (a power of two set by the tile count).
  std::int32_t maxPolysPerTile = 0;
  /// Tiles that hold walkable ground, by row then column.
  std::vector<NavTile> tiles;

  /// Same grid, same tiles, byte for byte.
  bool operator==(const NavMeshData&) const = default;
};

}  // namespace engine
