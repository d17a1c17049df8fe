/*
 * Generates a world in stages that each read what the earlier ones wrote: terrain heights first,
 * then walls sized from those heights, then trees, then rocks. Noise seeded from the settings
 * shapes the ground, while one random source and one spacing grid are shared by both scatter
 * passes. Because of that sharing, the order of the stages and of the random draws is part of the
 * result. HashWorld condenses a world into one number, so that two results can be compared
 * cheaply.
 */
#include "scenes/world/WorldGenerator.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/Hash64.h"
#include "engine/core/Random.h"
#include "scenes/world/GradientNoise.h"

namespace scenes::world {

namespace {

// A clearing's ground blends back into the hills between its radius and this many radii.
constexpr float kClearingSkirt = 1.6f;
constexpr float kWallThickness = 2.0f;
// Walls reach this far below the lowest ground, so nothing slips under them.
constexpr float kWallFooting = 5.0f;
// Scatter keeps this far inside the playable square, metres.
constexpr float kScatterMargin = 2.0f;
// Candidate places tried per obstacle asked for, before the scatter gives up.
constexpr int kAttemptsPerObstacle = 30;
// Separate stream for the scatter: more trees must not change the hills.
constexpr std::uint64_t kScatterStream = 0x9E3779B97F4A7C15ull;

// Limits for one kind of obstacle. Scatter draws the size of each candidate from these ranges and
// rejects the places that break the gap or the slope limit.
struct ObstacleStyle {
  ObstacleKind kind;
  float minRadius, maxRadius;
  float minHeight, maxHeight;  // trees: metres; rocks: times the radius
  float gap;                   // free ground kept to the next obstacle, metres
  float maxSlope;              // rise over run of the ground it may stand on
};

constexpr ObstacleStyle kTree{ObstacleKind::Tree, 0.2f, 0.45f, 7.0f, 14.0f, 2.5f, 0.7f};
constexpr ObstacleStyle kRock{ObstacleKind::Rock, 0.6f, 2.0f, 0.4f, 0.9f, 1.5f, 1.0f};

// Eases from 0 to 1 with no kink at either end: a quarter of the way gives about 0.16, halfway
// gives 0.5. The edges must differ, or the division has no meaning.
float SmoothStep(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

float Distance(float ax, float az, float bx, float bz) {
  return std::sqrt((ax - bx) * (ax - bx) + (az - bz) * (az - bz));
}

void MakeTerrain(const WorldSettings& settings, World& world) {
  const float half = settings.size * 0.5f;
  // The cell count is rounded to a whole number and the cell size recomputed from it, so the grid
  // spans the full size exactly: 400 m at 0.3 gives 1333 cells of about 0.30008 m.
  const int cells = std::max(1, static_cast<int>(std::lround(settings.size / settings.cellSize)));
  engine::Heightfield& terrain = world.terrain;
  terrain.columns = cells + 1;
  terrain.rows = cells + 1;
  terrain.cellSize = settings.size / static_cast<float>(cells);
  terrain.origin = glm::vec3(-half, 0.0f, -half);

  const GradientNoise noise(settings.seed);
  // Shifts and scales the noise so that -1 becomes 0 and 1 becomes hillHeight.
  const auto hills = [&](float x, float z) {
    return settings.hillHeight * 0.5f *
           (noise.Fractal(x / settings.hillScale, z / settings.hillScale, settings.octaves) + 1.0f);
  };
  // Target heights come from the untouched hills, before any flattening, so one clearing's target
  // does not depend on another.
  std::vector<float> clearingHeights;
  clearingHeights.reserve(settings.clearings.size());
  for (const ClearingSpot& spot : settings.clearings) {
    clearingHeights.push_back(hills(spot.x, spot.z));
  }
  terrain.heights.resize(static_cast<std::size_t>(terrain.columns) *
                         static_cast<std::size_t>(terrain.rows));
  for (int row = 0; row < terrain.rows; ++row) {
    for (int column = 0; column < terrain.columns; ++column) {
      const float x = terrain.origin.x + static_cast<float>(column) * terrain.cellSize;
      const float z = terrain.origin.z + static_cast<float>(row) * terrain.cellSize;
      float height = hills(x, z);
      // Clearings are applied in list order, each pulling the height left by the previous one
      // towards its own target, so where two overlap the later one has the last word. With radius
      // 18 the pull is full up to 18 m, half at 23.4 m and gone at 28.8 m.
      for (std::size_t i = 0; i < settings.clearings.size(); ++i) {
        const float d = Distance(x, z, settings.clearings[i].x, settings.clearings[i].z);
        const float radius = settings.clearingRadius;
        const float flat = 1.0f - SmoothStep(radius, radius * kClearingSkirt, d);
        height += (clearingHeights[i] - height) * flat;
      }
      // Distance to the nearest side of the square, which makes the rim follow the square's
      // outline. The rim is added after the clearings, so a skirt that reaches into it is still
      // raised. With width 16 and rim height 12, a point 4 m from the edge rises by 10.125 m. A
      // width of zero skips the division.
      const float fromEdge = half - std::max(std::abs(x), std::abs(z));
      if (settings.boundaryWidth > 0.0f && fromEdge < settings.boundaryWidth) {
        height +=
            settings.rimHeight * SmoothStep(0.0f, 1.0f, 1.0f - fromEdge / settings.boundaryWidth);
      }
      terrain.heights[static_cast<std::size_t>(row) * static_cast<std::size_t>(terrain.columns) +
                      static_cast<std::size_t>(column)] = height;
    }
  }
  // The centre's height is read back from the finished grid because the spot may lie between
  // samples, where the surface differs slightly from the hill function.
  for (std::size_t i = 0; i < settings.clearings.size(); ++i) {
    const ClearingSpot& spot = settings.clearings[i];
    world.clearings.push_back(
        {glm::vec3(spot.x, terrain.HeightAt(spot.x, spot.z), spot.z), settings.clearingRadius});
  }
}

// Needs the finished heights, and at least one of them, since both extremes are dereferenced.
// Lowest ground 0, highest 30 and wall height 30 give walls from -5 to 60, centred at 27.5.
void MakeWalls(const WorldSettings& settings, World& world) {
  const auto [low, high] =
      std::minmax_element(world.terrain.heights.begin(), world.terrain.heights.end());
  const float bottom = *low - kWallFooting;
  const float top = *high + settings.wallHeight;
  const float y = (bottom + top) * 0.5f;
  const float height = top - bottom;
  // Half a thickness inwards, so the outer faces lie on the edge of the square. Each wall runs the
  // full side, so they overlap at the corners and leave no opening.
  const float inner = settings.size * 0.5f - kWallThickness * 0.5f;
  world.walls = {
      {{0.0f, y, inner}, {settings.size, height, kWallThickness}},
      {{0.0f, y, -inner}, {settings.size, height, kWallThickness}},
      {{inner, y, 0.0f}, {kWallThickness, height, settings.size}},
      {{-inner, y, 0.0f}, {kWallThickness, height, settings.size}},
  };
}

// Obstacles bucketed by ground area, for the spacing checks.
class SpacingGrid {
 public:
  static constexpr float kBucket = 8.0f;

  // Looks only in the nine buckets around the point, which is enough while both radii plus the gap
  // stay within kBucket. The list in `placed` must be the one whose indices were given to Add. The
  // gap is that of the newcomer, so rocks keep the rock gap to trees.
  bool IsFree(const std::vector<Obstacle>& placed, float x, float z, float radius,
              float gap) const {
    const int bx = Bucket(x);
    const int bz = Bucket(z);
    for (int dz = -1; dz <= 1; ++dz) {
      for (int dx = -1; dx <= 1; ++dx) {
        auto it = buckets_.find(Key(bx + dx, bz + dz));
        if (it == buckets_.end()) {
          continue;
        }
        for (std::size_t index : it->second) {
          const Obstacle& other = placed[index];
          if (Distance(x, z, other.base.x, other.base.z) < radius + other.radius + gap) {
            return false;
          }
        }
      }
    }
    return true;
  }

  // Stores an index rather than a pointer, because the obstacle list may move in memory as it
  // grows.
  void Add(const Obstacle& obstacle, std::size_t index) {
    buckets_[Key(Bucket(obstacle.base.x), Bucket(obstacle.base.z))].push_back(index);
  }

 private:
  // Rounds down instead of towards zero: -0.5 falls in bucket -1, where a plain cast would merge
  // it with bucket 0.
  static int Bucket(float v) { return static_cast<int>(std::floor(v / kBucket)); }
  static std::int64_t Key(int x, int z) {
    // The z half goes through an unsigned type so that a negative z does not spread its sign bits
    // over the x half.
    return (static_cast<std::int64_t>(x) << 32) ^ static_cast<std::uint32_t>(z);
  }
  std::unordered_map<std::int64_t, std::vector<std::size_t>> buckets_;
};

float SlopeAt(const engine::Heightfield& terrain, float x, float z) {
  const float dx = terrain.HeightAt(x + 1.0f, z) - terrain.HeightAt(x - 1.0f, z);
  const float dz = terrain.HeightAt(x, z + 1.0f) - terrain.HeightAt(x, z - 1.0f);
  return std::sqrt(dx * dx + dz * dz) * 0.5f;
}

void Scatter(const ObstacleStyle& style, int count, engine::Random& random, SpacingGrid& spacing,
             World& world) {
  // The largest obstacle must fit: the gap checks assume neighbours lie within one bucket.
  static_assert(kRock.maxRadius * 2.0f + kRock.gap <= SpacingGrid::kBucket);
  const float reach = world.playableHalfSize - kScatterMargin;
  int placed = 0;
  // Stops at whichever comes first, the wanted count or the attempt limit, so crowded ground ends
  // with fewer obstacles instead of an endless loop.
  for (int attempt = 0; attempt < count * kAttemptsPerObstacle && placed < count; ++attempt) {
    // All four values are drawn before any test, so a rejected candidate uses up as many draws as
    // an accepted one. Reordering these lines changes the world a seed gives.
    const float x = random.Range(-reach, reach);
    const float z = random.Range(-reach, reach);
    const float radius = random.Range(style.minRadius, style.maxRadius);
    const float tall = random.Range(style.minHeight, style.maxHeight);
    // Keeps the whole footprint off the skirt as well as the flat ground: around an 18 m clearing,
    // a rock of radius 2 stays at least 30.8 m from the centre.
    const bool inClearing =
        std::any_of(world.clearings.begin(), world.clearings.end(), [&](const Clearing& clearing) {
          return Distance(x, z, clearing.centre.x, clearing.centre.z) <
                 clearing.radius * kClearingSkirt + radius;
        });
    if (inClearing || SlopeAt(world.terrain, x, z) > style.maxSlope ||
        !spacing.IsFree(world.obstacles, x, z, radius, style.gap)) {
      continue;
    }
    Obstacle obstacle;
    obstacle.kind = style.kind;
    obstacle.base = glm::vec3(x, world.terrain.HeightAt(x, z), z);
    obstacle.radius = radius;
    obstacle.height = style.kind == ObstacleKind::Rock ? tall * radius : tall;
    // The size before the push is the index this obstacle is about to get, so Add has to come
    // first.
    spacing.Add(obstacle, world.obstacles.size());
    world.obstacles.push_back(obstacle);
    ++placed;
  }
}

}  // namespace

World GenerateWorld(const WorldSettings& settings) {
  World world;
  world.playableHalfSize = settings.size * 0.5f - settings.boundaryWidth;
  MakeTerrain(settings, world);
  MakeWalls(settings, world);
  engine::Random random(settings.seed ^ kScatterStream);
  SpacingGrid spacing;
  Scatter(kTree, settings.trees, random, spacing, world);
  // Rocks continue the random stream and the grid the trees have used, so a different tree count
  // also moves the rocks, while a different rock count leaves the trees in place.
  Scatter(kRock, settings.rocks, random, spacing, world);
  return world;
}

// Adds fields one at a time, so padding inside the structs stays out of the hash. Each list is
// preceded by its length, cast to a fixed width, which marks where one list ends and the next
// begins. Changing the order changes the hash of an unchanged world.
std::uint64_t HashWorld(const World& world) {
  engine::Hash64 hash;
  const engine::Heightfield& terrain = world.terrain;
  hash.AddValue(terrain.columns);
  hash.AddValue(terrain.rows);
  hash.AddValue(terrain.cellSize);
  hash.AddValue(terrain.origin);
  hash.Add(terrain.heights.data(), terrain.heights.size() * sizeof(float));
  hash.AddValue(static_cast<std::int32_t>(world.clearings.size()));
  for (const Clearing& clearing : world.clearings) {
    hash.AddValue(clearing.centre);
    hash.AddValue(clearing.radius);
  }
  hash.AddValue(static_cast<std::int32_t>(world.obstacles.size()));
  for (const Obstacle& obstacle : world.obstacles) {
    hash.AddValue(static_cast<std::int32_t>(obstacle.kind));
    hash.AddValue(obstacle.base);
    hash.AddValue(obstacle.radius);
    hash.AddValue(obstacle.height);
  }
  hash.AddValue(static_cast<std::int32_t>(world.walls.size()));
  for (const Wall& wall : world.walls) {
    hash.AddValue(wall.centre);
    hash.AddValue(wall.size);
  }
  hash.AddValue(world.playableHalfSize);
  return hash.Value();
}

}  // namespace scenes::world
