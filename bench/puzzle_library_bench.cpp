// The puzzle browser's listing: 1,000 made puzzle files of 10 x 10 to
// 30 x 30 in four folders, half of them with a solution and progress
// after the puzzle, and a records file that knows 600 of them. One
// listing loads the records and reads every file's size, key and state;
// the goal is under 0.5 s.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "bench/bench_command_line.h"
#include "game/puzzle_library.h"
#include "io/puzzle_file.h"
#include "io/puzzle_records.h"
#include "io/text_lines.h"

namespace vardeko::game {
namespace {

namespace fs = std::filesystem;

constexpr int kFiles = 1000;
constexpr const char* kFolders[] = {"Easy", "Medium", "Hard", "Mine"};

// A folder of made puzzles, removed at the end of the run.
class MadeCollection {
 public:
  MadeCollection() {
    std::string pattern = (fs::temp_directory_path() / "vardeko-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temp folder");
    root_ = pattern;
    std::mt19937 random(2031);
    PuzzleRecords records;
    for (int i = 0; i < kFiles; ++i) {
      const int rows = 10 + static_cast<int>(random() % 21), cols = 10 + static_cast<int>(random() % 21);
      CellGrid puzzle(rows, cols), solution(rows, cols), progress(rows, cols);
      for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c) {
          // Never beside another clue: the file would read the two as one.
          const bool clue = random() % 6 == 0 && !IsClue(puzzle[r][c - 1]);
          puzzle[r][c] = clue ? 1 + static_cast<Cell>(random() % 12) : Empty;
          solution[r][c] = clue ? puzzle[r][c] : (random() % 2 ? Land : Water);
          progress[r][c] = clue ? puzzle[r][c] : (random() % 3 == 0 ? Water : Empty);
        }
      const bool full = i % 2 == 0;
      TextLines lines;
      WritePuzzleLines(lines, rows, cols, puzzle, full ? &solution : nullptr, full ? &progress : nullptr);
      const fs::path folder = root_ / kFolders[i % 4];
      fs::create_directories(folder);
      std::ofstream((folder / ("puzzle " + std::to_string(i) + ".vdk")).string(), std::ios::binary) << lines.ToText();
      const std::string key = PuzzleRecords::KeyOf(rows, cols, puzzle);
      if (i % 5 < 2) records.RecordSolved(key, 60 + i);
      else if (i % 5 == 2) records.KeepProgress(key, progress);
    }
    records_path_ = (root_ / "records.txt").string();
    records.Save(records_path_);
  }
  ~MadeCollection() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  std::string Root() const { return root_.string(); }
  const std::string& RecordsPath() const { return records_path_; }

 private:
  fs::path root_;
  std::string records_path_;
};

void BM_ListAThousandPuzzlesWithTheirStates(benchmark::State& state) {
  const MadeCollection collection;
  std::size_t listed = 0, solved = 0;
  for (auto _ : state) {
    PuzzleRecords records;
    records.Load(collection.RecordsPath());
    const std::vector<PuzzleFolder> folders = ListPuzzleFolders(collection.Root(), records);
    listed = solved = 0;
    for (const PuzzleFolder& folder : folders)
      for (const PuzzleEntry& entry : folder.Puzzles) {
        ++listed;
        solved += entry.State == PuzzleState::Solved;
      }
    benchmark::DoNotOptimize(folders.data());
  }
  if (listed != kFiles || solved != kFiles * 2 / 5) state.SkipWithError("the listing is not the collection made");
  state.counters["files"] = static_cast<double>(listed);
  state.counters["solved"] = static_cast<double>(solved);
  state.counters["goal_ms"] = 500;
}
BENCHMARK(BM_ListAThousandPuzzlesWithTheirStates)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vardeko::game

int main(int argc, char** argv) {
  vardeko::bench::BenchCommandLine line(
      argc, argv,
      {"bench_puzzle_library_bench",
       "Times the puzzle browser's listing of 1,000 made puzzle files with their states (goal: under 500 ms).",
       nullptr, vardeko::bench::GoogleBenchmark::Always},
      {});
  return line.RunGoogleBenchmarks();
}
