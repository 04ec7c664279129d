// The command line of a benchmark program, the same for every one: -h or
// --help prints a short usage and exits 0; an unknown option, a missing or
// bad value, or an operand the program takes none of goes to stderr and
// exits 2, so a typo never starts a long default run. Where the program
// uses Google Benchmark, its --benchmark_* flags are kept for it.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vardeko::bench {

// One option of the program's own: "--dir" taking a value "DIR", or a
// switch when value is null.
struct BenchOption {
  const char* name;
  const char* value;
  const char* help;
};

// How a program uses Google Benchmark: not at all, for everything it
// measures, or instead of its own table when a --benchmark_* flag is given.
enum class GoogleBenchmark { None, Always, OnItsFlags };

struct BenchUsage {
  const char* program;             // "bench_exact_bench"
  const char* about;               // what it does, a line or two
  const char* operands = nullptr;  // "FILE.vdk..." when it takes operands
  GoogleBenchmark google_benchmark = GoogleBenchmark::None;
};

class BenchCommandLine {
 public:
  BenchCommandLine(int argc, char** argv, BenchUsage usage, std::vector<BenchOption> options)
      : usage_(usage), options_(std::move(options)) {
    google_args_.push_back(argc > 0 ? argv[0] : const_cast<char*>(usage_.program));
    for (int i = 1; i < argc; ++i) {
      const std::string arg = argv[i];
      if (arg == "--help" || arg == "-h") {
        PrintUsage();
        std::exit(0);
      }
      if (usage_.google_benchmark != GoogleBenchmark::None && arg.rfind("--benchmark_", 0) == 0) {
        google_args_.push_back(argv[i]);  // Google Benchmark judges its own flags
        continue;
      }
      if (arg.size() < 2 || arg[0] != '-') {
        if (!usage_.operands) Fail("takes no operand, not '" + arg + "'");
        operands_.push_back(arg);
        continue;
      }
      const std::size_t equals = arg.find('=');
      const std::string name = arg.substr(0, equals);
      const BenchOption* option = Find(name);
      if (!option) Fail("unknown option '" + arg + "'");
      if (!option->value) {
        if (equals != std::string::npos) Fail(name + " takes no value");
        given_.emplace_back(name, std::nullopt);
      } else if (equals != std::string::npos) {
        given_.emplace_back(name, arg.substr(equals + 1));
      } else if (i + 1 < argc) {
        given_.emplace_back(name, argv[++i]);
      } else {
        Fail(name + " needs a value (" + option->value + ")");
      }
    }
  }

  bool Has(std::string_view name) const {
    for (const auto& [given, value] : given_)
      if (given == name) return true;
    return false;
  }

  // The value of the option's last use; nothing when not given.
  std::optional<std::string> Value(std::string_view name) const {
    std::optional<std::string> found;
    for (const auto& [given, value] : given_)
      if (given == name) found = value;
    return found;
  }

  std::string Text(std::string_view name, std::string fallback) const {
    const std::optional<std::string> value = Value(name);
    return value ? *value : std::move(fallback);
  }

  // A whole number from low to high; fallback when not given.
  long long Whole(std::string_view name, long long fallback, long long low, long long high) const {
    const std::optional<std::string> value = Value(name);
    if (!value) return fallback;
    return WholeNumber(*value, low, high, std::string(name));
  }

  // A number from low to high, fractions allowed; fallback when not given.
  double Number(std::string_view name, double fallback, double low, double high) const {
    const std::optional<std::string> value = Value(name);
    if (!value) return fallback;
    char* end = nullptr;
    const double number = std::strtod(value->c_str(), &end);
    if (value->empty() || *end != '\0' || !(number >= low && number <= high))
      Fail(std::string(name) + " needs a number from " + Shown(low) + " to " + Shown(high) + ", not '" + *value + "'");
    return number;
  }

  // One of the words allowed; fallback when not given.
  std::string Choice(std::string_view name, std::string fallback, std::initializer_list<const char*> allowed) const {
    const std::optional<std::string> value = Value(name);
    if (!value) return fallback;
    std::string words;
    for (const char* word : allowed) {
      if (*value == word) return *value;
      words += (words.empty() ? "" : "|") + std::string(word);
    }
    Fail(std::string(name) + " must be " + words + ", not '" + *value + "'");
  }

  // Checks text as a whole number from low to high for the option named.
  long long WholeNumber(const std::string& text, long long low, long long high, const std::string& name) const {
    char* end = nullptr;
    const long long number = std::strtoll(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || number < low || number > high)
      Fail(name + " needs a whole number from " + std::to_string(low) + " to " + std::to_string(high) + ", not '" +
           text + "'");
    return number;
  }

  const std::vector<std::string>& Operands() const { return operands_; }

  // Whether a --benchmark_* flag was given: the program then runs Google
  // Benchmark instead of its own table.
  bool GoogleBenchmarkWanted() const { return google_args_.size() > 1; }

  // Hands the --benchmark_* flags to Google Benchmark and runs what the
  // program registered. A flag it does not know exits 2 as ours do.
  int RunGoogleBenchmarks() {
    int argc = static_cast<int>(google_args_.size());
    google_args_.push_back(nullptr);
    benchmark::Initialize(&argc, google_args_.data());
    if (benchmark::ReportUnrecognizedArguments(argc, google_args_.data())) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
  }

  [[noreturn]] void Fail(const std::string& what) const {
    std::fprintf(stderr, "%s: %s (see %s --help)\n", usage_.program, what.c_str(), usage_.program);
    std::exit(2);
  }

 private:
  const BenchOption* Find(const std::string& name) const {
    for (const BenchOption& option : options_)
      if (name == option.name) return &option;
    return nullptr;
  }

  static std::string Shown(double number) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", number);
    return text;
  }

  void PrintUsage() const {
    std::string synopsis = options_.empty() ? "" : " [OPTIONS]";
    if (usage_.google_benchmark != GoogleBenchmark::None) synopsis += " [--benchmark_...]";
    if (usage_.operands) synopsis += std::string(" ") + usage_.operands;
    std::printf("usage: %s%s\n%s\n\n", usage_.program, synopsis.c_str(), usage_.about);
    for (const BenchOption& option : options_) {
      const std::string left = std::string(option.name) + (option.value ? std::string(" ") + option.value : "");
      std::printf("  %-26s %s\n", left.c_str(), option.help);
    }
    if (usage_.google_benchmark != GoogleBenchmark::None)
      std::printf("  %-26s %s\n  %-26s %s\n", "--benchmark_...",
                  "Google Benchmark's flags: --benchmark_filter=REGEX,", "",
                  "--benchmark_list_tests, --benchmark_repetitions=N, ...");
    if (usage_.google_benchmark == GoogleBenchmark::OnItsFlags)
      std::printf("  %-26s %s\n", "", "(with any of them it times with Google Benchmark instead)");
    std::printf("  %-26s %s\n", "-h, --help", "show this text");
  }

  BenchUsage usage_;
  std::vector<BenchOption> options_;
  std::vector<std::pair<std::string, std::optional<std::string>>> given_;
  std::vector<std::string> operands_;
  std::vector<char*> google_args_;
};

}  // namespace vardeko::bench
