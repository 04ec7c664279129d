#include <unistd.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <iostream>
#include <mutex>
#include <random>
#include <string>
#include <thread>

#include "app/cli/command_arguments.h"
#include "app/cli/commands.h"
#include "io/puzzle_file.h"
#include "solver/generator/puzzle_generator.h"
#include "solver/thread_launch.h"

namespace vardeko::cli {

namespace {

std::string Lowercase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Any case, since the result line prints "difficulty=Hard".
Difficulty ParseDifficulty(const CommandArguments& arguments) {
  const std::optional<std::string> given = arguments.Value("--difficulty");
  if (!given) return Difficulty::Medium;
  const std::string name = Lowercase(*given);
  if (name == "medium") return Difficulty::Medium;
  if (name == "easy") return Difficulty::Easy;
  if (name == "hard") return Difficulty::Hard;
  arguments.Fail("--difficulty must be easy, medium or hard");
}

GenerateRequest ParseRequest(const CommandArguments& arguments) {
  GenerateRequest request;
  const std::vector<std::string>& size = arguments.Operands({"ROWS", "COLS"});
  for (int k = 0; k < 2; ++k) {
    long long value = 0;
    if (!ParseWholeNumber(size[k], -1'000'000'000LL, 1'000'000'000LL, value))
      arguments.Fail("rows and columns must be whole numbers, not " + size[k]);
    if (value < 2) arguments.Fail("rows and columns must be at least 2");
    if (value > 99) arguments.Fail("rows and columns must be at most 99");
    (k == 0 ? request.rows : request.cols) = static_cast<int>(value);
  }
  request.difficulty = ParseDifficulty(arguments);
  if (const auto seed = arguments.Value("--seed")) {
    long long value = 0;
    if (!ParseWholeNumber(*seed, 0LL, 4294967295LL, value)) arguments.Fail("--seed needs a whole number from 0 to 4294967295");
    request.seed = static_cast<std::uint64_t>(value);
  } else {
    request.seed = std::random_device{}();
  }
  if (const auto threads = arguments.Value("--threads"); threads && !ParseWholeNumber(*threads, 0, 1024, request.threads))
    arguments.Fail("--threads needs a whole number from 0 to 1024");
  if (const auto seconds = arguments.Value("--time-limit"); seconds && !ParseSeconds(*seconds, request.time_limit))
    arguments.Fail("--time-limit needs a positive number of seconds");
  if (const auto tries = arguments.Value("--attempts"); tries && !ParseWholeNumber(*tries, 1, 1'000'000, request.max_attempts))
    arguments.Fail("--attempts needs a whole number from 1 to 1000000");
  if (const auto island = arguments.Value("--max-island"); island && !ParseWholeNumber(*island, 1, 99, request.max_island))
    arguments.Fail("--max-island needs a whole number from 1 to 99");
  if (const auto symmetry = arguments.Value("--symmetry")) {
    const std::string name = Lowercase(*symmetry);
    if (name == "half-turn") request.symmetry = Symmetry::HalfTurn;
    else if (name != "none") arguments.Fail("--symmetry must be none or half-turn");
  }
  if (const auto density = arguments.Value("--clue-density");
      density && !ParseNumber(*density, 0.01, 1.0, request.clue_density))
    arguments.Fail("--clue-density needs a number from 0.01 to 1");
  return request;
}

std::string Size(const GenerateRequest& request) {
  return std::to_string(request.rows) + " x " + std::to_string(request.cols);
}

std::string LowerName(Difficulty difficulty) { return Lowercase(DifficultyName(difficulty)); }

std::string Tries(int count) { return std::to_string(count) + (count == 1 ? " try" : " tries"); }

// Prints a line to stderr every few seconds while the generator runs,
// when stderr is a terminal, so a long request is seen to be alive.
// Without a thread for it there are no lines; the generator goes on.
class ProgressLines {
 public:
  ProgressLines(const GenerateRequest& request, const GenerateProgress& progress) {
    if (!::isatty(STDERR_FILENO)) return;
    StartThread(thread_, [this, &request, &progress] {
      const auto start = std::chrono::steady_clock::now();
      std::unique_lock<std::mutex> lock(mutex_);
      while (!wake_.wait_for(lock, std::chrono::seconds(3), [this] { return done_; })) {
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start);
        std::cerr << "vardeko-cli: making a " << LowerName(request.difficulty) << " " << Size(request)
                  << " puzzle: try " << progress.attempts.load() << ", " << seconds.count() << " s so far\n";
      }
    });
  }
  ~ProgressLines() {
    if (!thread_.joinable()) return;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;
  std::thread thread_;
};

}  // namespace

int RunGenerate(const Args& args) {
  const CommandArguments arguments("generate", args,
                                   {{"--difficulty", true},
                                    {"--seed", true},
                                    {"--threads", true},
                                    {"--time-limit", true},
                                    {"--attempts", true},
                                    {"--max-island", true},
                                    {"--clue-density", true},
                                    {"--symmetry", true}});
  const GenerateRequest request = ParseRequest(arguments);
  GenerateProgress progress;
  GenerateOutcome outcome;
  {
    const ProgressLines lines(request, progress);
    outcome = GeneratePuzzle(request, nullptr, &progress);
  }
  const std::string wanted = "a " + LowerName(request.difficulty) + " " + Size(request) + " puzzle";
  switch (outcome.status) {
    case GenerateStatus::Made: break;
    case GenerateStatus::TimedOut:
      std::cerr << "vardeko-cli: generate: no " << wanted.substr(2) << " within the time limit ("
                << Tries(outcome.attempts) << "); allow more time or ask for an easier or smaller one\n";
      return 1;
    case GenerateStatus::OutOfAttempts:
    case GenerateStatus::Cancelled:
      std::cerr << "vardeko-cli: generate: could not make " << wanted << " in " << Tries(outcome.attempts)
                << "; the board may be too small for that difficulty\n";
      return 1;
  }
  TextLines lines;
  WritePuzzleLines(lines, request.rows, request.cols, outcome.made->puzzle, &outcome.made->solution, nullptr);
  std::cout << lines.ToText();
  std::cerr << "difficulty=" << DifficultyName(outcome.made->difficulty) << " seed=" << request.seed << "\n";
  return 0;
}

}  // namespace vardeko::cli
