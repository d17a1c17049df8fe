/*
 * Draws numbers from one 64-bit generator; the methods share its state, so the order and number of
 * calls decide what later calls return.
 */
#include "engine/core/Random.h"

#include <glm/geometric.hpp>

namespace engine {

void Random::Seed(std::uint64_t seed) { generator_.seed(seed); }

std::uint64_t Random::Next64() { return generator_(); }

std::int32_t Random::Range(std::int32_t min, std::int32_t max) {
  if (max <= min) {
    return min;
  }
  // Rejection sampling: an unbiased pick even for spans that do not divide 2^64.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // The largest multiple of span up to UINT64_MAX. For span 10 the six draws from here up are
  // repeated, as they would favour remainders 0 to 5.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t draw = Next64();
  while (draw >= limit) {
    draw = Next64();
  }
  return static_cast<std::int32_t>(min + static_cast<std::int64_t>(draw % span));
}

float Random::Value() {
  // 24 random bits over 2^24 - 1 reaches 1.0 exactly, as the inclusive range promises.
  const auto bits = static_cast<std::uint32_t>(Next64() >> 40);
  return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

// Redraws from the enclosing cube until a point fits: (0.8, 0.8, 0.8) has squared length 1.92 and
// is dropped, so the number of draws varies.
glm::vec3 Random::InsideUnitSphere() {
  for (;;) {
    glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) {
      return p;
    }
  }
}

glm::vec2 Random::InsideUnitCircle() {
  for (;;) {
    glm::vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) {
      return p;
    }
  }
}

}  // namespace engine
