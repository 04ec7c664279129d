#pragma once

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
  void Add(int cell, std::uint8_t value, int other, std::uint8_t other_value) {
    lists_[Literal(cell, value)].push_back({other, other_value});
    lists_[Literal(other, Opposite(other_value))].push_back({cell, Opposite(value)});
  }

  const std::vector<Assignment>& Of(int cell, std::uint8_t value) const { return lists_[Literal(cell, value)]; }

  static std::uint8_t Opposite(std::uint8_t value) { return value == kLand ? kWater : kLand; }

 private:
  static std::size_t Literal(int cell, std::uint8_t value) {
    return static_cast<std::size_t>(cell) * 2 + (value == kWater ? 1 : 0);
  }

  std::vector<std::vector<Assignment>> lists_;
};

}  // namespace vardeko::exact
