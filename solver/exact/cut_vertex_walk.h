#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace vardeko::exact {

// The cut cells of a region of the grid, by an iterative depth-first search
// with low links. Each cell carries a weight (1 to count cells, 1 for water
// to count water), summed over every subtree; for each cell the walk keeps
// the subtrees that removing the cell would cut off from the rest of the
// region and that carry weight: how many there are and their weight in all.
// The propagation walks on every call, so the scratch is kept between walks.
class CutVertexWalk {
 public:
  // Makes room for a board of size cells, every one unvisited.
  void Reset(int size);
  // Marks these cells unvisited again and empties Cells(): cheaper than
  // Reset when the next walks admit no other cell.
  void Forget(std::span<const int> cells);

  // Walks the region of the cells inside() admits around root (admitted
  // itself and not yet visited), appends its cells to Cells() in the order
  // met, and returns the region's weight.
  template <typename Inside, typename Weight>
  int Walk(int root, int stride, Inside inside, Weight weight);

  bool Visited(int cell) const { return order_[cell] != 0; }
  // Whether the cell started its walk: the rest of its region lies in its
  // subtrees, so removing it leaves nothing outside them.
  bool IsRoot(int cell) const { return parent_[cell] < 0; }
  // The subtrees with weight that removing the cell cuts off: how many, and their weight.
  int CutParts(int cell) const { return cut_parts_[cell]; }
  int CutWeight(int cell) const { return cut_weight_[cell]; }
  const std::vector<int>& Cells() const { return cells_; }

 private:
  std::vector<int> order_;  // discovery number, 0 when not yet visited
  std::vector<int> low_;
  std::vector<int> weight_below_;
  std::vector<int> parent_;
  std::vector<int> cut_parts_;
  std::vector<int> cut_weight_;
  std::vector<std::uint8_t> next_step_;
  std::vector<int> stack_;
  std::vector<int> cells_;
  int counter_ = 0;
};

template <typename Inside, typename Weight>
int CutVertexWalk::Walk(int root, int stride, Inside inside, Weight weight) {
  const int steps[4] = {-stride, stride, -1, 1};
  const auto enter = [&](int cell, int parent) {
    order_[cell] = low_[cell] = ++counter_;
    weight_below_[cell] = weight(cell);
    parent_[cell] = parent;
    next_step_[cell] = 0;
    cut_parts_[cell] = 0;
    cut_weight_[cell] = 0;
    stack_.push_back(cell);
    cells_.push_back(cell);
  };
  stack_.clear();
  enter(root, -1);
  while (!stack_.empty()) {
    const int cell = stack_.back();
    // Scan the cell's remaining neighbours until one is new; the step is
    // stored only on the way down, which keeps the scan in registers.
    int step = next_step_[cell];
    bool descended = false;
    while (step < 4) {
      const int next = cell + steps[step++];
      if (!inside(next)) continue;
      if (order_[next] == 0) {
        next_step_[cell] = static_cast<std::uint8_t>(step);
        enter(next, cell);
        descended = true;
        break;
      }
      if (next != parent_[cell] && order_[next] < low_[cell]) low_[cell] = order_[next];
    }
    if (descended) continue;
    stack_.pop_back();
    const int parent = parent_[cell];
    if (parent < 0) continue;
    weight_below_[parent] += weight_below_[cell];
    if (low_[cell] < low_[parent]) low_[parent] = low_[cell];
    if (low_[cell] >= order_[parent] && weight_below_[cell] > 0) {
      // Removing parent cuts this subtree off, and it carries weight.
      ++cut_parts_[parent];
      cut_weight_[parent] += weight_below_[cell];
    }
  }
  return weight_below_[root];
}

}  // namespace vardeko::exact
