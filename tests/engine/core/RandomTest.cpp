/*
 * Checks the random generator by its properties: repeatability from a seed, bounds that hold over
 * many draws, and the result for empty ranges. Seeds are fixed, so a failure can be repeated.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <set>

#include "engine/core/Random.h"

namespace {

TEST(Random, SameSeedSameSequenceOtherSeedOtherSequence) {
  engine::Random a(42);
  engine::Random b(42);
  engine::Random c(43);
  int differences = 0;
  for (int i = 0; i < 100; ++i) {
    const int x = a.Range(0, 1000);
    EXPECT_EQ(x, b.Range(0, 1000));
    // The comparison adds 0 or 1. With 1000 possible values, unrelated sequences rarely agree, so
    // more than 90 differences in 100 leaves ample room for chance matches.
    differences += x != c.Range(0, 1000);
  }
  EXPECT_GT(differences, 90);
}

struct IntRange {
  int min;
  int max;
};

class IntRanges : public testing::TestWithParam<IntRange> {};

TEST_P(IntRanges, StayInsideHalfOpenRangeAndReachBothEnds) {
  engine::Random random(7);
  const auto [min, max] = GetParam();
  std::set<int> seen;
  for (int i = 0; i < 5000; ++i) {
    const int x = random.Range(min, max);
    ASSERT_GE(x, min);
    ASSERT_LT(x, max);
    seen.insert(x);
  }
  // The set is sorted, so its ends are the extremes drawn: for {0, 3} they must be 0 and 2.
  EXPECT_EQ(*seen.begin(), min);
  EXPECT_EQ(*seen.rbegin(), max - 1);
}

// The kill reward draws [100, 200); a reward list of one gives index 0 only.
INSTANTIATE_TEST_SUITE_P(Ranges, IntRanges,
                         testing::Values(IntRange{0, 1}, IntRange{100, 200}, IntRange{-5, 5},
                                         IntRange{0, 3}));

TEST(Random, EmptyIntegerRangeGivesItsMinimum) {
  engine::Random random(1);
  EXPECT_EQ(random.Range(5, 5), 5);
  // A reversed range counts as empty too and gives its first argument.
  EXPECT_EQ(random.Range(5, 2), 5);
}

TEST(Random, FloatRangeIsInclusiveAndPointsLieInsideTheUnitShapes) {
  engine::Random random(3);
  for (int i = 0; i < 5000; ++i) {
    const float f = random.Range(2.0f, 3.0f);
    ASSERT_GE(f, 2.0f);
    ASSERT_LE(f, 3.0f);
    ASSERT_LE(glm::length(random.InsideUnitSphere()), 1.0f + 1e-6f);
    ASSERT_LE(glm::length(random.InsideUnitCircle()), 1.0f + 1e-6f);
  }
}

}  // namespace
