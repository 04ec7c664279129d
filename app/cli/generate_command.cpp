#include <iostream>
#include <random>
#include <string>

#include "app/cli/commands.h"
#include "io/puzzle_file.h"
#include "solver/generator/puzzle_generator.h"

namespace vardeko::cli {

namespace {

int Usage() {
  std::cerr << "vardeko-cli: usage: vardeko-cli generate ROWS COLS [--seed N] [--max-island N]"
               " [--land FRACTION] [--new-island CHANCE] [--difficulty easy|medium|hard] [--threads N] [--proof-seconds N]\n";
  return 2;
}

bool ParseCount(const std::string& text, int low, int high, int& value) {
  try {
    std::size_t used = 0;
    value = std::stoi(text, &used);
    return used == text.size() && value >= low && value <= high;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

int RunGenerate(const Args& args) {
  PuzzleRequest request;
  unsigned seed = std::random_device{}();
  std::vector<std::string> sizes;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool has_value = i + 1 < args.size();
    if (arg == "--seed" && has_value) {
      int value = 0;
      if (!ParseCount(args[++i], 0, 2147483647, value)) return Usage();
      seed = static_cast<unsigned>(value);
    } else if (arg == "--proof-seconds" && has_value) {
      int seconds = 0;
      if (!ParseCount(args[++i], 1, 86400, seconds)) return Usage();
      request.proof_limit = std::chrono::seconds(seconds);
    } else if (arg == "--threads" && has_value) {
      if (!ParseCount(args[++i], 0, 1024, request.threads)) return Usage();
    } else if (arg == "--max-island" && has_value) {
      if (!ParseCount(args[++i], 1, 99, request.shape.max_island)) return Usage();
    } else if (arg == "--land" && has_value) {
      try {
        request.shape.land_fraction = std::stod(args[++i]);
      } catch (const std::exception&) {
        return Usage();
      }
      if (!(request.shape.land_fraction >= 0.0 && request.shape.land_fraction < 1.0)) return Usage();
    } else if (arg == "--new-island" && has_value) {
      try {
        request.shape.new_island_chance = std::stod(args[++i]);
      } catch (const std::exception&) {
        return Usage();
      }
      if (!(request.shape.new_island_chance >= 0.0 && request.shape.new_island_chance <= 1.0)) return Usage();
    } else if (arg == "--difficulty" && has_value) {
      const std::string name = args[++i];
      if (name == "easy") request.difficulty = Difficulty::Easy;
      else if (name == "medium") request.difficulty = Difficulty::Medium;
      else if (name == "hard") request.difficulty = Difficulty::Hard;
      else return Usage();
    } else if (!arg.empty() && arg[0] != '-') {
      sizes.push_back(arg);
    } else {
      return Usage();
    }
  }
  if (sizes.size() != 2 || !ParseCount(sizes[0], 2, 99, request.rows) ||
      !ParseCount(sizes[1], 2, 99, request.cols))
    return Usage();

  std::mt19937 rng(seed);
  const std::optional<GeneratedPuzzle> made = GeneratePuzzle(request, rng);
  if (!made) {
    std::cerr << "vardeko-cli: no puzzle found in " << request.attempts << " attempts\n";
    return 1;
  }
  TextLines lines;
  WritePuzzleLines(lines, request.rows, request.cols, made->puzzle, &made->solution, nullptr);
  std::cout << lines.ToText();
  std::cerr << "difficulty=" << DifficultyName(made->difficulty) << " seed=" << seed << "\n";
  return 0;
}

}  // namespace vardeko::cli
