#include "solver/exact/cut_vertex_walk.h"

namespace vardeko::exact {

void CutVertexWalk::Reset(int size) {
  order_.assign(size, 0);
  low_.resize(size);
  weight_below_.resize(size);
  parent_.resize(size);
  cut_parts_.resize(size);
  cut_weight_.resize(size);
  next_step_.resize(size);
  cells_.clear();
  counter_ = 0;
}

void CutVertexWalk::Forget(std::span<const int> cells) {
  for (const int cell : cells) order_[cell] = 0;
  cells_.clear();
  counter_ = 0;
}

}  // namespace vardeko::exact
