#pragma once
/// The one seedable random source of a run, with the ranges the game draws from.

#include <cstdint>
#include <random>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

/// Deterministic for a given seed on every platform (the mapping to ranges is our own).
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { Seed(seed); }

  /// Restarts the sequence.
  void Seed(std::uint64_t seed);

  /// Integer in [min, max); returns min when max <= min.
  std::int32_t Range(std::int32_t min, std::int32_t max);
  /// Float in [min, max], both ends included.
  float Range(float min, float max);
  /// Float in [0, 1].
  float Value();
  /// Uniform point inside the unit sphere (length <= 1).
  glm::vec3 InsideUnitSphere();
  /// Uniform point inside the unit circle (length <= 1).
  glm::vec2 InsideUnitCircle();

 private:
  std::uint64_t Next64();
  std::mt19937_64 generator_;
};

}  // namespace engine
