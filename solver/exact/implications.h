#pragma once

#include <cstddef>
#include <vector>

#include "solver/exact/exact_puzzle.h"

namespace vardeko::exact {

// Facts "if this cell has this value, that cell has that value" found by
// the trials on the first position of a search. That position follows
// from the puzzle alone, so the facts hold in every solution and every
// later position may use them, with their reverse ("that cell has the
// other value, so this cell has the other value") too.
class Implications {
 public:
  explicit Implications(int cells) : lists_(static_cast<std::size_t>(cells) * 2) {}

  // Records: cell = value implies other = other_value, and its reverse.
  // Past a fixed number of facts it keeps no more, to bound the memory of
  // very large boards; fewer facts only make later trials see less far.
  void Add(int cell, std::uint8_t value, int other, std::uint8_t other_value) {
    if (count_ >= kMaxFacts) return;
    count_ += 2;
    lists_[Literal(cell, value)].push_back({other, other_value});
    lists_[Literal(other, Opposite(other_value))].push_back({cell, Opposite(value)});
  }

  const std::vector<Assignment>& Of(int cell, std::uint8_t value) const { return lists_[Literal(cell, value)]; }

  static std::uint8_t Opposite(std::uint8_t value) { return value == kLand ? kWater : kLand; }

 private:
  static std::size_t Literal(int cell, std::uint8_t value) {
    return static_cast<std::size_t>(cell) * 2 + (value == kWater ? 1 : 0);
  }

  static constexpr std::size_t kMaxFacts = std::size_t{1} << 22;  // 32 MiB of facts
  std::vector<std::vector<Assignment>> lists_;
  std::size_t count_ = 0;
};

}  // namespace vardeko::exact
