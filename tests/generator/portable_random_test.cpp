// The program's own draws over std::mt19937: the numbers for a seed are
// fixed here once, as they must come out under any standard library.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

#include "solver/random/portable_random.h"

namespace vardeko {
namespace {

struct SeedCase {
  unsigned seed;
  std::vector<std::uint32_t> below;  // UniformBelow for 1, 2, 3, 10, 1000, 4000000000
  std::vector<int> between;          // four UniformBetween(-5, 5)
  double first_unit;
  std::vector<int> chances;  // eight Chance(0.3)
  std::vector<int> failures;  // five FailuresBeforeSuccess(0.25)
  std::vector<int> shuffled;  // 0 .. 9 shuffled
};

TEST(PortableRandom, GivesTheRecordedNumbersForASeed) {
  const std::vector<SeedCase> cases = {
      {1, {0, 1, 0, 8, 263, 550290313}, {0, -4, -5, -5}, 0.092338594768797799, {0, 0, 0, 0, 0, 1, 0, 1},
       {3, 0, 6, 0, 0}, {2, 9, 0, 1, 5, 8, 4, 6, 3, 7}},
      {7, {0, 0, 1, 6, 283, 3107259287u}, {1, -1, -3, 4}, 0.26387083903789865, {0, 1, 0, 0, 0, 0, 0, 0},
       {7, 5, 0, 7, 0}, {0, 3, 2, 9, 6, 5, 7, 1, 4, 8}},
      {2024, {0, 0, 1, 0, 523, 2555999780u}, {3, 5, -2, -5}, 0.10606287447626572, {0, 0, 0, 1, 0, 0, 0, 0},
       {2, 3, 10, 6, 1}, {0, 8, 7, 1, 4, 2, 5, 6, 3, 9}},
  };
  for (const SeedCase& c : cases) {
    SCOPED_TRACE(c.seed);
    std::mt19937 rng(c.seed);
    std::vector<std::uint32_t> below;
    for (const std::uint32_t bound : {1u, 2u, 3u, 10u, 1000u, 4000000000u}) below.push_back(UniformBelow(rng, bound));
    EXPECT_EQ(below, c.below);
    std::vector<int> between;
    for (int i = 0; i < 4; ++i) between.push_back(UniformBetween(rng, -5, 5));
    EXPECT_EQ(between, c.between);
    EXPECT_EQ(UniformUnit(rng), c.first_unit);
    UniformUnit(rng);
    std::vector<int> chances;
    for (int i = 0; i < 8; ++i) chances.push_back(Chance(rng, 0.3) ? 1 : 0);
    EXPECT_EQ(chances, c.chances);
    std::vector<int> failures;
    for (int i = 0; i < 5; ++i) failures.push_back(FailuresBeforeSuccess(rng, 0.25));
    EXPECT_EQ(failures, c.failures);
    std::vector<int> items(10);
    std::iota(items.begin(), items.end(), 0);
    Shuffle(items.begin(), items.end(), rng);
    EXPECT_EQ(items, c.shuffled);
  }
}

// Rejection keeps every value equally likely, also for a bound that does
// not divide 2^32 and one that takes most of it.
TEST(PortableRandom, DrawsAreEvenAndWithinTheirBounds) {
  std::mt19937 rng(99);
  std::array<int, 3> thirds{};
  for (int i = 0; i < 30000; ++i) ++thirds[UniformBelow(rng, 3)];
  for (const int count : thirds) EXPECT_NEAR(count, 10000, 400);
  int upper_half = 0;
  for (int i = 0; i < 10000; ++i) {
    const std::uint32_t draw = UniformBelow(rng, 3'000'000'000u);
    ASSERT_LT(draw, 3'000'000'000u);
    upper_half += draw >= 1'500'000'000u ? 1 : 0;
  }
  EXPECT_NEAR(upper_half, 5000, 250);
  for (int i = 0; i < 1000; ++i) {
    const double unit = UniformUnit(rng);
    ASSERT_GE(unit, 0.0);
    ASSERT_LT(unit, 1.0);
  }
  EXPECT_FALSE(Chance(rng, 0.0));
  EXPECT_TRUE(Chance(rng, 1.0));
  std::array<int, 4> first_place{};
  for (int i = 0; i < 8000; ++i) {
    std::array<int, 4> items{0, 1, 2, 3};
    Shuffle(items.begin(), items.end(), rng);
    ++first_place[items[0]];
  }
  for (const int count : first_place) EXPECT_NEAR(count, 2000, 200);
}

}  // namespace
}  // namespace vardeko
