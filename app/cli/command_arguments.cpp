#include "app/cli/command_arguments.h"

#include <charconv>
#include <cmath>

#include "io/message_quote.h"

namespace vardeko::cli {

CommandArguments::CommandArguments(const std::string& command, const Args& args,
                                   std::initializer_list<KnownOption> known)
    : command_(command) {
  bool options_end = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A negative number is an operand too, so that "generate -3 5" can
    // say what is wrong with it.
    const bool number = arg.size() >= 2 && arg[1] >= '0' && arg[1] <= '9';
    if (options_end || arg.size() < 2 || arg[0] != '-' || number) {
      operands_.push_back(arg);
      continue;
    }
    if (arg == "--") {
      options_end = true;
      continue;
    }
    const KnownOption* matched = nullptr;
    for (const KnownOption& option : known)
      if (arg == option.name) matched = &option;
    if (!matched) Fail("unknown option " + QuotedForMessage(arg, '\''));
    if (!matched->takes_value) {
      options_.emplace_back(arg, std::nullopt);
    } else if (i + 1 < args.size()) {
      options_.emplace_back(arg, args[++i]);
    } else {
      Fail(arg + " needs a value");
    }
  }
}

bool CommandArguments::Has(const std::string& option) const {
  for (const auto& [name, value] : options_)
    if (name == option) return true;
  return false;
}

std::optional<std::string> CommandArguments::Value(const std::string& option) const {
  std::optional<std::string> found;
  for (const auto& [name, value] : options_)
    if (name == option) found = value;
  return found;
}

const std::vector<std::string>& CommandArguments::Operands(std::initializer_list<const char*> names) const {
  if (operands_.size() == names.size()) return operands_;
  std::string wanted;
  for (const char* name : names) wanted += (wanted.empty() ? "" : " and ") + std::string(name);
  if (operands_.size() < names.size()) Fail("needs " + wanted);
  Fail("takes only " + wanted + ", not also " + QuotedForMessage(operands_[names.size()], '\''));
}

void CommandArguments::Fail(const std::string& what) const { throw CliUsageError{command_ + ": " + what}; }

bool ParseNumber(const std::string& text, double low, double high, double& value) {
  std::size_t used = 0;
  double number = 0;
  try {
    number = std::stod(text, &used);
  } catch (const std::exception&) {
    return false;
  }
  if (used != text.size() || !std::isfinite(number) || number < low || number > high) return false;
  value = number;
  return true;
}

bool ParseSeconds(const std::string& text, std::chrono::milliseconds& limit) {
  double seconds = 0;
  if (!ParseNumber(text, 0, 1e9, seconds) || seconds <= 0) return false;
  limit = std::chrono::milliseconds(std::max<long long>(1, std::llround(seconds * 1000)));
  return true;
}

bool ParseWholeNumber(const std::string& text, long long low, long long high, long long& value) {
  long long number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || number < low || number > high)
    return false;
  value = number;
  return true;
}

bool ParseWholeNumber(const std::string& text, int low, int high, int& value) {
  long long number = 0;
  if (!ParseWholeNumber(text, static_cast<long long>(low), static_cast<long long>(high), number)) return false;
  value = static_cast<int>(number);
  return true;
}

}  // namespace vardeko::cli
