/*
 * Builds navigation inputs by sampling a height function onto a square grid, then adding obstacles
 * as boxes and cylinders. The wall world extends the flat one, and the woodland takes its ground
 * and the foot height of its obstacles from the same function. Equal arguments repeat a world,
 * since the random generator is seeded by the caller.
 */
#include "NavWorlds.h"

#include <cmath>
#include <random>

#include <glm/trigonometric.hpp>

namespace navtest {
namespace {

template <class HeightOf>
engine::Heightfield Terrain(float size, HeightOf heightOf) {
  engine::Heightfield terrain;
  // A side has one more sample than cells: size 40 gives 41 samples, from -20 to 20. The cast
  // drops a fraction, so only a whole size is centred.
  const int samples = static_cast<int>(size) + 1;
  terrain.columns = samples;
  terrain.rows = samples;
  terrain.cellSize = 1.0f;
  terrain.origin = {-size / 2.0f, 0.0f, -size / 2.0f};
  terrain.heights.resize(static_cast<std::size_t>(samples) * samples);
  for (int r = 0; r < samples; ++r) {
    for (int c = 0; c < samples; ++c) {
      terrain.heights[static_cast<std::size_t>(r) * samples + c] = heightOf(
          terrain.origin.x + static_cast<float>(c), terrain.origin.z + static_cast<float>(r));
    }
  }
  return terrain;
}

float Hills(float x, float z) {
  return 3.0f * std::sin(x * 0.05f) * std::cos(z * 0.04f) + 0.8f * std::sin(x * 0.19f + z * 0.11f);
}

}  // namespace

engine::NavBuildInput FlatGround(float size, float height) {
  engine::NavBuildInput input;
  input.terrain = Terrain(size, [height](float, float) { return height; });
  return input;
}

engine::NavBuildInput GroundWithWall() {
  engine::NavBuildInput input = FlatGround(40.0f);
  input.boxes.push_back({{0.0f, 0.0f, 0.0f}, {kWallHalfThickness, kWallHalfLength}, 2.0f, 0.0f});
  return input;
}

engine::NavBuildInput FlatThenSlope(float slopeDegrees) {
  const float rise = std::tan(glm::radians(slopeDegrees));
  engine::NavBuildInput input;
  input.terrain = Terrain(40.0f, [rise](float x, float) { return x > 0.0f ? x * rise : 0.0f; });
  return input;
}

engine::NavBuildInput Woodland(std::uint32_t seed, float size, int trunks, int rocks) {
  engine::NavBuildInput input;
  input.terrain = Terrain(size, Hills);
  std::mt19937 random(seed);
  // Centres keep 2 m from the edge, so `size` must be at least 4 for a valid range.
  std::uniform_real_distribution<float> across(-size / 2.0f + 2.0f, size / 2.0f - 2.0f);
  std::uniform_real_distribution<float> trunkRadius(0.1f, 0.45f);
  std::uniform_real_distribution<float> rockHalf(0.3f, 1.5f);
  std::uniform_real_distribution<float> yaw(0.0f, 360.0f);
  for (int i = 0; i < trunks; ++i) {
    const float x = across(random);
    const float z = across(random);
    input.cylinders.push_back({{x, Hills(x, z), z}, trunkRadius(random), 10.0f});
  }
  // Rocks draw after the trunks: more rocks leave the trunks in place, but another trunk count
  // changes the rocks too.
  for (int i = 0; i < rocks; ++i) {
    const float x = across(random);
    const float z = across(random);
    input.boxes.push_back(
        {{x, Hills(x, z), z}, {rockHalf(random), rockHalf(random)}, 1.0f, yaw(random)});
  }
  return input;
}

}  // namespace navtest
