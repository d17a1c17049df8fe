#pragma once
/// Smooth 2D gradient noise of our own, so that a seed gives the same hills on every platform.

#include <array>
#include <cstdint>

namespace scenes::world {

/// Gradient noise over the plane, seeded; uses only + × and floor, never the maths library.
class GradientNoise {
 public:
  explicit GradientNoise(std::uint64_t seed);

  /// Noise at (x, z) in noise cells (one hill per cell or so), roughly -1 to 1, 0 at every
  /// whole-numbered point.
  float At(float x, float z) const;
  /// `octaves` layers (>= 1) of noise at doubling frequency and halving amplitude, scaled back
  /// into -1 to 1.
  float Fractal(float x, float z, int octaves) const;

 private:
  int Hash(int x, int z) const;

  std::array<std::uint8_t, 512> permutation_{};
};

}  // namespace scenes::world
