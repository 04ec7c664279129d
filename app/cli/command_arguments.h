#pragma once

#include <chrono>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "app/cli/commands.h"

namespace vardeko::cli {

// Thrown for arguments a command cannot use; main() prints the message
// with a pointer to --help and exits 2.
struct CliUsageError {
  std::string message;
};

// An option a command knows: "--seed" with a value, "--hypotheses" without.
struct KnownOption {
  const char* name;
  bool takes_value;
};

// The arguments of one command, options before, between or after the
// operands; "--" ends the options. Unknown options, a missing value and
// the wrong number of operands throw CliUsageError naming the fault.
class CommandArguments {
 public:
  CommandArguments(const std::string& command, const Args& args, std::initializer_list<KnownOption> known);

  bool Has(const std::string& option) const;
  // The value of the last use of the option; nothing when not given.
  std::optional<std::string> Value(const std::string& option) const;
  // The operands, which must be exactly as many as names says ("FILE", or
  // "ROWS" and "COLS").
  const std::vector<std::string>& Operands(std::initializer_list<const char*> names) const;

  // "generate: --seed needs a whole number from 0 to 4294967295": a fault
  // of one option's value.
  [[noreturn]] void Fail(const std::string& what) const;

 private:
  std::string command_;
  std::vector<std::pair<std::string, std::optional<std::string>>> options_;
  std::vector<std::string> operands_;
};

// Values of options, each false for anything but what it names.
// A positive number of seconds, fractions allowed.
bool ParseSeconds(const std::string& text, std::chrono::milliseconds& limit);
// A whole number from low to high.
bool ParseWholeNumber(const std::string& text, long long low, long long high, long long& value);
bool ParseWholeNumber(const std::string& text, int low, int high, int& value);
// A number from low to high, fractions allowed.
bool ParseNumber(const std::string& text, double low, double high, double& value);

}  // namespace vardeko::cli
