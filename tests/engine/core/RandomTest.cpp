#include <array>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"

namespace {

TEST(Random, SameSeedSameSequenceOtherSeedOtherSequence) {
  engine::Random a(42), b(42), c(43);
  std::vector<uint32_t> sa, sb, sc;
  for (int i = 0; i < 16; ++i) {
    sa.push_back(a.NextUInt());
    sb.push_back(b.NextUInt());
    sc.push_back(c.NextUInt());
  }
  EXPECT_EQ(sa, sb);
  EXPECT_NE(sa, sc);
}

TEST(Random, SeedZeroStillProducesNumbers) {
  engine::Random r(0);
  const uint32_t first = r.NextUInt();
  EXPECT_NE(first, r.NextUInt());
}

TEST(Random, FloatRangeIsClosedAndReachesBothEnds) {
  engine::Random r(7);
  bool sawMin = false, sawMax = false;
  // Each end has a 1 in 2^24 chance per draw; 200M draws miss one with odds below 1e-5.
  for (int i = 0; i < 200'000'000 && !(sawMin && sawMax); ++i) {
    const float v = r.Range(2.0f, 5.0f);
    ASSERT_GE(v, 2.0f);
    ASSERT_LE(v, 5.0f);
    sawMin |= v == 2.0f;
    sawMax |= v == 5.0f;
  }
  EXPECT_TRUE(sawMin);
  EXPECT_TRUE(sawMax);
}

TEST(Random, FloatRangeEdgeBounds) {
  engine::Random r(1);
  EXPECT_EQ(r.Range(3.0f, 3.0f), 3.0f);
  for (int i = 0; i < 100; ++i) {
    const float v = r.Range(5.0f, 1.0f);  // reversed bounds are swapped
    EXPECT_GE(v, 1.0f);
    EXPECT_LE(v, 5.0f);
  }
}

TEST(Random, IntRangeIsHalfOpenAndEven) {
  engine::Random r(3);
  std::array<int, 3> counts{};
  constexpr int kDraws = 30'000;
  for (int i = 0; i < kDraws; ++i) {
    const int v = r.Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    ++counts[static_cast<size_t>(v)];
  }
  for (int count : counts) EXPECT_NEAR(count, kDraws / 3, kDraws / 30);
  EXPECT_EQ(r.Range(4, 4), 4);
  EXPECT_EQ(r.Range(4, 2), 4);
  EXPECT_EQ(r.Range(-5, -4), -5);
  // The widest range must not overflow.
  const int wide = r.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  EXPECT_LT(wide, std::numeric_limits<int>::max());
}

TEST(Random, UnitCirclePointsAreInsideAndSpreadOverTheArea) {
  engine::Random r(5);
  double sumSquared = 0.0;
  constexpr int kDraws = 20'000;
  for (int i = 0; i < kDraws; ++i) {
    const engine::Vec2 p = r.InsideUnitCircle();
    ASSERT_LE(glm::length(p), 1.0f + 1e-6f);
    sumSquared += glm::dot(p, p);
  }
  // Uniform over the area gives a mean squared radius of 1/2 (uniform radius would give 1/3).
  EXPECT_NEAR(sumSquared / kDraws, 0.5, 0.02);
}

// x is drawn before y whatever the compiler's order of arguments: the point must be the same
// native and in the browser.
TEST(Random, AUnitCirclePointIsItsFirstPairInsideDrawnXThenY) {
  for (uint64_t seed = 1; seed <= 50; ++seed) {
    engine::Random disc(seed);
    engine::Random pairs(seed);
    engine::Vec2 expected;
    do {
      expected.x = pairs.Range(-1.0f, 1.0f);
      expected.y = pairs.Range(-1.0f, 1.0f);
    } while (glm::dot(expected, expected) > 1.0f);
    EXPECT_EQ(disc.InsideUnitCircle(), expected) << "seed " << seed;
    EXPECT_EQ(disc.StateHash(), pairs.StateHash()) << "seed " << seed;
  }
}

}  // namespace
