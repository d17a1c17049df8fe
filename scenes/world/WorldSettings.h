#pragma once
/// The shape settings of the outdoor world, read from the "world" object of data/levels.json.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/DataReader.h"

namespace scenes::world {

/// Where a level starts: the centre of a flattened clearing, metres from the world's centre.
struct ClearingSpot {
  float x = 0.0f;
  float z = 0.0f;
};

/// Everything the generator needs; the same settings always give the same world.
struct WorldSettings {
  /// Seeds the hills and the scatter of trees and rocks.
  std::uint64_t seed = 1;
  /// Side of the square world, metres, 400 to 2400 (what navigation holds), centred on the origin.
  float size = 400.0f;
  /// Distance between terrain samples, metres, 0.25 to 10 (at most 4096 cells a side).
  float cellSize = 1.0f;
  /// Height of the tallest hills, metres, 0 to 200.
  float hillHeight = 18.0f;
  /// Typical distance between hilltops, metres, 10 to 2000.
  float hillScale = 120.0f;
  /// Layers of ever smaller bumps on the hills, 1 to 8.
  std::int32_t octaves = 4;
  /// Radius of the flat ground of each clearing, metres, 2 to 100.
  float clearingRadius = 18.0f;
  /// Clearing centres, at most 64, each fully inside the boundary.
  std::vector<ClearingSpot> clearings;
  /// Width of the raised rim along the edge, metres, 0 to a quarter of `size`.
  float boundaryWidth = 16.0f;
  /// How far the rim rises above the hills at the very edge, metres, 0 to 100.
  float rimHeight = 12.0f;
  /// Height of the boundary walls above the highest ground, metres, 2 to 200.
  float wallHeight = 30.0f;
  /// Trees to scatter, 0 to 20000 (fewer when the ground runs out of room).
  std::int32_t trees = 1000;
  /// Rocks to scatter, 0 to 20000 (fewer when the ground runs out of room).
  std::int32_t rocks = 150;
};

/// Reads the "world" object of a levels file's text; `fileName` only names the file in errors.
/// Other top-level keys are left alone; missing world fields keep their defaults; unknown
/// world fields and out-of-range values fail with one line naming the file and the field.
engine::Result<WorldSettings> ParseWorldSettings(std::string_view text,
                                                 const std::string& fileName);
/// Reads and parses the levels file at `path`; a missing or unreadable file fails too.
engine::Result<WorldSettings> LoadWorldSettings(const std::string& path);

}  // namespace scenes::world
