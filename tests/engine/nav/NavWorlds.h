#pragma once
// Small build inputs for the navigation tests: flat ground, ground with a wall, a slope, and a
// wooded hillside with many obstacles.

#include <cstdint>

#include "engine/nav/NavBuildInput.h"

namespace navtest {

// Flat ground `size` metres a side centred on the origin (1 m samples) at height `height`.
engine::NavBuildInput FlatGround(float size, float height = 0.0f);

// FlatGround(40) with a wall 2 m thick and 16 m long across the x = 0 line (|z| < 8).
engine::NavBuildInput GroundWithWall();
inline constexpr float kWallHalfThickness = 1.0f;
inline constexpr float kWallHalfLength = 8.0f;

// 40 m of ground, flat for x < 0 and rising at `slopeDegrees` for x > 0.
engine::NavBuildInput FlatThenSlope(float slopeDegrees);

// Rolling hills `size` metres a side with `trunks` trunks and `rocks` rocks placed by `seed`.
engine::NavBuildInput Woodland(std::uint32_t seed, float size, int trunks, int rocks);

}  // namespace navtest
