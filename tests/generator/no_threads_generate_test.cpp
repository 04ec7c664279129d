// Where no thread can be had, a request still makes its puzzle, and the
// same one as with threads: a seed means one puzzle everywhere.
#include <gtest/gtest.h>

#include "solver/generator/puzzle_generator.h"
#include "solver/thread_launch.h"
#include "tests/model/grid_picture.h"

namespace vardeko {
namespace {

TEST(NoThreadsGenerate, MakesThePuzzleItMakesWithThreads) {
  struct Case {
    int size;
    Difficulty difficulty;
    std::uint64_t seed;
  };
  for (const Case& c : {Case{10, Difficulty::Medium, 7}, Case{8, Difficulty::Hard, 3}, Case{12, Difficulty::Easy, 21}}) {
    GenerateRequest request;
    request.rows = request.cols = c.size;
    request.difficulty = c.difficulty;
    request.seed = c.seed;
    request.threads = 4;
    const GenerateOutcome threaded = GeneratePuzzle(request);
    ASSERT_EQ(threaded.status, GenerateStatus::Made) << c.seed;
    const RefuseThreadsForTest no_threads;
    const GenerateOutcome alone = GeneratePuzzle(request);
    ASSERT_EQ(alone.status, GenerateStatus::Made) << c.seed;
    EXPECT_EQ(alone.made->puzzle, threaded.made->puzzle) << testing::GridText(alone.made->puzzle);
    EXPECT_EQ(alone.made->solution, threaded.made->solution);
    EXPECT_EQ(alone.made->difficulty, threaded.made->difficulty);
    EXPECT_EQ(alone.attempts, threaded.attempts);
  }
}

}  // namespace
}  // namespace vardeko
