#include "scenes/world/GradientNoise.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"

namespace scenes::world {

namespace {

// Eight unit directions; picking among fixed ones keeps the result bit-exact everywhere.
constexpr float kDiagonal = 0.70710678f;
constexpr float kGradients[8][2] = {
    {1, 0},  {kDiagonal, kDiagonal},   {0, 1},  {-kDiagonal, kDiagonal},
    {-1, 0}, {-kDiagonal, -kDiagonal}, {0, -1}, {kDiagonal, -kDiagonal}};
// The largest value 2D gradient noise with unit gradients reaches is about 1/sqrt(2).
constexpr float kToUnitRange = 1.41421356f;

float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

GradientNoise::GradientNoise(std::uint64_t seed) {
  engine::Random random(seed);
  for (int i = 0; i < 256; ++i) {
    permutation_[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
  }
  // Fisher-Yates with the engine's seeded source; its range mapping is our own and fixed.
  for (int i = 255; i > 0; --i) {
    const int j = random.Range(0, i + 1);
    std::swap(permutation_[static_cast<std::size_t>(i)], permutation_[static_cast<std::size_t>(j)]);
  }
  std::copy_n(permutation_.begin(), 256, permutation_.begin() + 256);
}

int GradientNoise::Hash(int x, int z) const {
  const auto p = [this](int i) {
    return static_cast<int>(permutation_[static_cast<std::size_t>(i)]);
  };
  return p(p(x & 255) + (z & 255)) & 7;
}

float GradientNoise::At(float x, float z) const {
  const float fx = std::floor(x);
  const float fz = std::floor(z);
  const int ix = static_cast<int>(fx);
  const int iz = static_cast<int>(fz);
  const float dx = x - fx;
  const float dz = z - fz;
  const auto corner = [&](int cx, int cz) {
    const float* g = kGradients[Hash(ix + cx, iz + cz)];
    return g[0] * (dx - static_cast<float>(cx)) + g[1] * (dz - static_cast<float>(cz));
  };
  const float u = Fade(dx);
  const float v = Fade(dz);
  const float bottom = Lerp(corner(0, 0), corner(1, 0), u);
  const float top = Lerp(corner(0, 1), corner(1, 1), u);
  return std::clamp(Lerp(bottom, top, v) * kToUnitRange, -1.0f, 1.0f);
}

float GradientNoise::Fractal(float x, float z, int octaves) const {
  float sum = 0.0f;
  float amplitude = 1.0f;
  float total = 0.0f;
  float frequency = 1.0f;
  for (int octave = 0; octave < std::max(octaves, 1); ++octave) {
    // Each octave is shifted so that the lattice points of the layers do not line up.
    const float shift = 17.31f * static_cast<float>(octave);
    sum += amplitude * At(x * frequency + shift, z * frequency - shift);
    total += amplitude;
    amplitude *= 0.5f;
    frequency *= 2.0f;
  }
  return sum / total;
}

}  // namespace scenes::world
