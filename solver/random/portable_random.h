#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <utility>

namespace vardeko {

// Draws over std::mt19937 that give the same numbers under every standard
// library and compiler, so that a seed means the same puzzle everywhere.
// The engine's output is fixed by the standard; the standard distributions
// and std::shuffle are not, and differ between libraries. Only integer
// arithmetic and exact floating-point steps are used here.

// A whole number from 0 to bound - 1 (bound at least 1), uniform: 32-bit
// draws at or above the largest multiple of bound are drawn again.
inline std::uint32_t UniformBelow(std::mt19937& rng, std::uint32_t bound) {
  const std::uint64_t span = std::uint64_t{1} << 32;
  const std::uint64_t limit = span - span % bound;
  for (;;) {
    const std::uint64_t draw = static_cast<std::uint32_t>(rng());
    if (draw < limit) return static_cast<std::uint32_t>(draw % bound);
  }
}

// A whole number from low to high, both included (low <= high, and the
// range at most 2^32 values).
template <typename Int>
Int UniformBetween(std::mt19937& rng, Int low, Int high) {
  const auto span = static_cast<std::uint64_t>(high) - static_cast<std::uint64_t>(low) + 1;
  if (span >= (std::uint64_t{1} << 32)) return static_cast<Int>(static_cast<std::uint64_t>(low) + static_cast<std::uint32_t>(rng()));
  return static_cast<Int>(static_cast<std::uint64_t>(low) + UniformBelow(rng, static_cast<std::uint32_t>(span)));
}

// An index into a container of `size` items (size at least 1).
inline std::size_t PickIndex(std::mt19937& rng, std::size_t size) {
  return UniformBelow(rng, static_cast<std::uint32_t>(size));
}

// A number in [0, 1) from 53 random bits of two draws.
inline double UniformUnit(std::mt19937& rng) {
  const std::uint64_t high = static_cast<std::uint32_t>(rng()) >> 5;  // 27 bits
  const std::uint64_t low = static_cast<std::uint32_t>(rng()) >> 6;   // 26 bits
  return static_cast<double>((high << 26) | low) * (1.0 / 9007199254740992.0);
}

// True with the given chance (0 never, 1 always).
inline bool Chance(std::mt19937& rng, double chance) { return UniformUnit(rng) < chance; }

// How many failures come before the first success, each try succeeding
// with the given chance (above 0): a geometric draw, by counting.
inline int FailuresBeforeSuccess(std::mt19937& rng, double chance) {
  int failures = 0;
  while (!Chance(rng, chance)) ++failures;
  return failures;
}

// Fisher-Yates: every order equally likely.
template <typename RandomIt>
void Shuffle(RandomIt first, RandomIt last, std::mt19937& rng) {
  const auto count = last - first;
  for (auto i = count - 1; i > 0; --i) {
    const auto j = static_cast<decltype(i)>(UniformBelow(rng, static_cast<std::uint32_t>(i + 1)));
    using std::swap;
    swap(first[i], first[j]);
  }
}

}  // namespace vardeko
