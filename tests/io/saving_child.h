#pragma once

// Saves run in a child process: as an ordinary user (as root permissions
// stop nothing, so a read-only folder needs a child that drops to
// "nobody"), under a file size limit that stands in for a full disk, or
// for ever until the test kills it.

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "io/atomic_file.h"
#include "io/file_error.h"

namespace vardeko::testing {

inline bool BecomeOrdinaryUser() { return ::geteuid() != 0 || (::setgid(65534) == 0 && ::setuid(65534) == 0); }

// Saves `bytes` over `path` as an ordinary user, with at most `size_limit`
// bytes per file. Returns "" on success, else the error's text.
inline std::string SaveAsOrdinaryUser(const std::string& path, const std::string& bytes,
                                      rlim_t size_limit = RLIM_INFINITY) {
  int pipe_ends[2];
  if (::pipe(pipe_ends) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child < 0) return "no child";
  if (child == 0) {
    ::close(pipe_ends[0]);
    std::string outcome = "S";
    try {
      rlimit limit {};
      ::getrlimit(RLIMIT_FSIZE, &limit);
      limit.rlim_cur = size_limit;
      ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG
      if (!BecomeOrdinaryUser() || ::setrlimit(RLIMIT_FSIZE, &limit) != 0) throw std::runtime_error("no setup");
      WriteFileAtomically(path, bytes);
    } catch (const FileError& error) {
      outcome = std::string("E") + error.what();
    } catch (...) {
      outcome = "Ethe child could not run the save";
    }
    [[maybe_unused]] const ssize_t ignored = ::write(pipe_ends[1], outcome.data(), outcome.size());
    ::_exit(0);
  }
  ::close(pipe_ends[1]);
  std::string outcome;
  char buffer[512];
  for (ssize_t n; (n = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0;)
    outcome.append(buffer, static_cast<std::size_t>(n));
  ::close(pipe_ends[0]);
  ::waitpid(child, nullptr, 0);
  if (outcome.empty()) return "the child died";
  return outcome == "S" ? "" : outcome.substr(1);
}

// A child that saves the texts over `path` in turn until it is killed
// (giving up after ten seconds in case the test never kills it). Returns
// once the child has begun its first save.
inline pid_t StartSaving(const std::string& path, const std::vector<std::string>& texts, bool as_ordinary_user) {
  int pipe_ends[2];
  if (::pipe(pipe_ends) != 0) return -1;
  const pid_t child = ::fork();
  if (child != 0) {
    ::close(pipe_ends[1]);
    char started = 0;
    if (child > 0 && ::read(pipe_ends[0], &started, 1) != 1) {
      ::waitpid(child, nullptr, 0);  // it failed before saving anything
      ::close(pipe_ends[0]);
      return -1;
    }
    ::close(pipe_ends[0]);
    return child;
  }
  ::close(pipe_ends[0]);
  if (as_ordinary_user && !BecomeOrdinaryUser()) ::_exit(2);
  if (::write(pipe_ends[1], "s", 1) != 1) ::_exit(2);
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  try {
    for (std::size_t i = 0; std::chrono::steady_clock::now() < give_up; ++i)
      WriteFileAtomically(path, texts[i % texts.size()]);
  } catch (...) {
    ::_exit(1);
  }
  ::_exit(0);
}

// Kills the child at a random moment within its first few saves. Returns
// false when it had stopped by itself (a save failed).
inline bool KillAfterARandomDelay(pid_t child, std::mt19937& random) {
  std::uniform_int_distribution<int> microseconds(0, 2000);
  std::this_thread::sleep_for(std::chrono::microseconds(microseconds(random)));
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace vardeko::testing
