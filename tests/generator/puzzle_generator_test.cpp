#include "solver/generator/puzzle_generator.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "solver/exact/solution_count.h"
#include "tests/generator/generate_request.h"
#include "solver/generator/generation_attempt.h"
#include "solver/generator/solution_generator.h"

namespace vardeko {
namespace {

using testing::Request;

// A made puzzle has exactly one solution, the one it came with, and the
// grade that was asked for.
TEST(PuzzleGenerator, MakesUniquePuzzlesOfTheWantedGrade) {
  struct Case {
    int rows, cols;
    Difficulty difficulty;
  };
  // Two rows is the smallest height that works: a request with one row throws, as tested further
  // down.
  const Case cases[] = {
      {7, 7, Difficulty::Easy}, {8, 6, Difficulty::Medium}, {9, 9, Difficulty::Hard}, {2, 5, Difficulty::Easy}};
  for (const Case& test : cases) {
    const GenerateOutcome outcome = GeneratePuzzle(Request(test.rows, test.cols, test.difficulty, 11));
    const std::string name = DifficultyName(test.difficulty) + " " + std::to_string(test.rows) + "x" + std::to_string(test.cols);
    // Has to hold before made is dereferenced below, since other outcomes carry no puzzle.
    ASSERT_EQ(outcome.status, GenerateStatus::Made) << name;
    const GeneratedPuzzle& made = *outcome.made;
    EXPECT_EQ(made.difficulty, test.difficulty) << name;
    // Grades the clues afresh, so a wrong label in made.difficulty cannot pass by agreeing with
    // itself.
    EXPECT_EQ(GradePuzzle(made.puzzle, test.rows, test.cols), test.difficulty) << name;
    EXPECT_EQ(made.puzzle, PuzzleOf(made.solution)) << name;
    const SolutionCount count = CountSolutions(made.puzzle, test.rows, test.cols, SearchLimits{});
    ASSERT_EQ(count.kind, SolutionKind::One) << name;
    // Uniqueness alone would not show that the stored solution is the one the clues lead to.
    EXPECT_EQ(count.first, made.solution) << name;
  }
}

// A Hard puzzle of a board past 15 x 15 is not a grind: its explanation
// asks at most twice the trial budget of its board (30 steps up to 400
// cells), where thinning on to the clue density asked many more.
TEST(PuzzleGenerator, AHardPuzzleOfALargerBoardKeepsItsTrialsWithinReason) {
  // One seed: under the sanitizers a 16 x 16 Hard puzzle takes seconds.
  for (std::uint64_t seed : {2}) {
    const GenerateOutcome outcome = GeneratePuzzle(Request(16, 16, Difficulty::Hard, seed));
    ASSERT_EQ(outcome.status, GenerateStatus::Made) << seed;
    const GeneratedPuzzle& made = *outcome.made;
    const TrialLoad load = TrialLoadOf(made.puzzle, 16, 16, &made.solution);
    EXPECT_EQ(DifficultyName(load.grade), "Hard") << seed;
    EXPECT_TRUE(load.solved) << seed;
    EXPECT_LE(load.trial_steps, 60) << seed;
  }
}

// A Hard try whose thinning passes the trial budget by short trials
// alone ends there: thinned further, it piles up more short trials before
// a long one comes. Seed 7's first try on 11 x 11 passed the budget (10
// steps) so, and thinned further it made a puzzle of 19 trial steps.
TEST(PuzzleGenerator, AHardTryPastTheBudgetByShortTrialsAloneEndsThere) {
  const GenerateOutcome outcome = GeneratePuzzle(Request(11, 11, Difficulty::Hard, 7));
  ASSERT_EQ(outcome.status, GenerateStatus::Made);
  const GeneratedPuzzle& made = *outcome.made;
  const TrialLoad load = TrialLoadOf(made.puzzle, 11, 11, &made.solution);
  EXPECT_EQ(DifficultyName(load.grade), "Hard");
  EXPECT_TRUE(load.solved);
  EXPECT_LE(load.trial_steps, 10);
}

TEST(PuzzleGenerator, TheSameSeedMakesTheSamePuzzleOnAnyThreadCount) {
  // Easy repairs its thinning, Medium reasons about island shapes: both
  // check many changes at once.
  for (Difficulty difficulty : {Difficulty::Easy, Difficulty::Medium}) {
    const int size = difficulty == Difficulty::Easy ? 9 : 12;
    GenerateRequest one = Request(size, size, difficulty, 5);
    one.threads = 1;
    // Copied from the first request so that the two differ in nothing but the thread count.
    GenerateRequest several = one;
    several.threads = 5;
    const GenerateOutcome a = GeneratePuzzle(one);
    const GenerateOutcome b = GeneratePuzzle(several);
    ASSERT_TRUE(a.made && b.made) << DifficultyName(difficulty);
    EXPECT_EQ(a.made->puzzle, b.made->puzzle) << DifficultyName(difficulty);
    // The attempt count must match too: which thread finishes first may not influence which
    // attempt wins.
    EXPECT_EQ(a.attempts, b.attempts) << DifficultyName(difficulty);
    // Without a second seed, a generator that ignored the seed would pass the comparisons above.
    GenerateRequest other = one;
    other.seed = 6;
    EXPECT_NE(GeneratePuzzle(other).made->puzzle, a.made->puzzle) << DifficultyName(difficulty);
  }
}

// With threads, tries run side by side; the answer is still the first
// try in order that succeeds, so a seed whose first tries fail makes the
// puzzle that tries one after another make.
TEST(PuzzleGenerator, TriesSideBySideMakeThePuzzleOfTriesOneAfterAnother) {
  for (std::uint64_t seed : {1, 2}) {
    GenerateRequest one = Request(9, 9, Difficulty::Hard, seed);
    one.threads = 1;
    GenerateRequest several = one;
    several.threads = 4;
    const GenerateOutcome a = GeneratePuzzle(one);
    const GenerateOutcome b = GeneratePuzzle(several);
    ASSERT_TRUE(a.made && b.made) << seed;
    EXPECT_GE(a.attempts, 2) << seed;  // else nothing ran side by side
    EXPECT_EQ(a.made->puzzle, b.made->puzzle) << seed;
    EXPECT_EQ(a.attempts, b.attempts) << seed;
  }
}

TEST(PuzzleGenerator, ARequestItCannotMeetEnds) {
  // A 3 x 3 board leaves no room for a puzzle that needs long reasoning.
  const GenerateOutcome impossible = GeneratePuzzle(Request(3, 3, Difficulty::Hard, 1));
  EXPECT_EQ(impossible.status, GenerateStatus::OutOfAttempts);
  EXPECT_FALSE(impossible.made);
  // With no max_attempts set, the whole default budget for this board size is used up before
  // giving up.
  EXPECT_EQ(impossible.attempts, DefaultMaxAttempts(3, 3));

  GenerateRequest few = Request(3, 3, Difficulty::Hard, 1);
  few.max_attempts = 7;
  EXPECT_EQ(GeneratePuzzle(few).attempts, 7);

  // Sizes out of range are refused with an exception and not reported as a status: one row is too
  // few, 100 columns too many.
  EXPECT_THROW(GeneratePuzzle(Request(1, 5, Difficulty::Easy, 1)), std::invalid_argument);
  EXPECT_THROW(GeneratePuzzle(Request(5, 100, Difficulty::Easy, 1)), std::invalid_argument);
}

TEST(PuzzleGenerator, TheTimeLimitAndCancelEndARequest) {
  GenerateRequest large = Request(60, 60, Difficulty::Hard, 1);
  large.time_limit = std::chrono::milliseconds(50);
  const GenerateOutcome timed_out = GeneratePuzzle(large);
  EXPECT_EQ(timed_out.status, GenerateStatus::TimedOut);
  EXPECT_FALSE(timed_out.made);

  // Zero means no time limit, not one that has already expired, so the request runs on until it is
  // cancelled.
  large.time_limit = std::chrono::milliseconds(0);
  std::atomic<bool> cancel{false};
  GenerateProgress progress;
  // Waits until one attempt has been counted, so that the cancel arrives while the generator is
  // working and not before it starts. The join below therefore relies on progress being updated
  // during the run.
  std::thread canceller([&] {
    while (progress.attempts.load() == 0) std::this_thread::yield();
    cancel = true;
  });
  const GenerateOutcome cancelled = GeneratePuzzle(large, &cancel, &progress);
  canceller.join();
  EXPECT_EQ(cancelled.status, GenerateStatus::Cancelled);
  EXPECT_FALSE(cancelled.made);
}

// A stop may come between any two stages of an attempt, even after the
// solution settled and before its clues are thinned; the attempt then
// ends with nothing. Small boards run through their stages in
// microseconds, so a sweep of delays lands a stop in each of them.
TEST(PuzzleGenerator, AStopAtAnyMomentEndsAnAttemptWithNothing) {
  AttemptPlan plan;
  plan.rows = plan.cols = 3;
  plan.difficulty = Difficulty::Hard;
  plan.thinning.threads = 1;
  for (int delay_us = 0; delay_us < 400; delay_us += 2) {
    std::atomic<bool> stop{false};
    std::mt19937 rng(static_cast<unsigned>(delay_us));
    std::thread stopper([&] {
      std::this_thread::sleep_for(std::chrono::microseconds(delay_us));
      stop = true;
    });
    const std::optional<GeneratedPuzzle> made = RunAttempt(plan, rng, &stop);
    stopper.join();
    EXPECT_FALSE(made) << delay_us;  // no 3 x 3 puzzle is Hard
  }
}

}  // namespace
}  // namespace vardeko
