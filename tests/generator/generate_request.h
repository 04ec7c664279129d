#pragma once

#include <cstdint>

#include "solver/generator/puzzle_generator.h"

namespace vardeko::testing {

// A request as the generator tests make them: two threads, so the tries
// run side by side as in the window, whatever the machine.
inline GenerateRequest Request(int rows, int cols, Difficulty difficulty, std::uint64_t seed) {
  GenerateRequest request;
  request.rows = rows;
  request.cols = cols;
  request.difficulty = difficulty;
  request.seed = seed;
  request.threads = 2;
  return request;
}

}  // namespace vardeko::testing
