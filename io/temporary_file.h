#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "io/file_descriptor.h"

namespace vardeko {

// The new file a save writes before it takes the place of the old one.
// Where the file system allows, it has no name until it is complete, so a
// save killed while writing leaves nothing behind; elsewhere it is named
// from the start. Once named it is ".vardeko-" and six random letters and
// digits, and it is locked for as long as its save lives: a save killed
// between naming it and renaming it leaves it unlocked, and the next save
// into the folder removes it.
class TemporaryFile {
 public:
  TemporaryFile() = default;
  // Removes the file's name unless it has replaced its target.
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  // Makes the file in `folder`, first removing what killed saves left
  // there; `unnamed` false asks for a named file from the start. Returns
  // 0 or the error that stopped it (EACCES where the folder takes no new
  // file).
  int Create(const std::string& folder, bool unnamed = true);
  int fd() const { return file_.get(); }

  // Gives a complete unnamed file its name (a named one has it already).
  // Returns 0 or the error.
  int GiveName();
  // Renames the named file over `target`. Returns 0 or the error.
  int RenameOver(const std::string& target);

 private:
  std::string folder_;
  std::string path_;  // empty while the file has no name of its own
  FileDescriptor file_;
};

// Whether `name` is one a temporary file is given.
bool IsTemporaryFileName(std::string_view name);

// Removes the temporary files in `folder` that no save holds: those of
// saves that were killed. Files it cannot open or lock stay.
void RemoveAbandonedTemporaryFiles(const std::string& folder);

// The system calls by which a save's bytes reach the disk and take the old
// file's place. Saves make them through SaveSystemCalls(), which are the
// real ones except while a test has swapped in its own: a failing disk is
// not something a test can arrange otherwise.
struct SaveSystemCallTable {
  ssize_t (*write)(int fd, const void* data, std::size_t size);
  int (*fsync)(int fd);
  int (*rename)(const char* from, const char* to);
};

const SaveSystemCallTable& SaveSystemCalls();

// For tests only: while it lives, saves make `calls` in place of the real
// system calls; the calls before it come back when it goes.
class ScopedSaveSystemCallsForTesting {
 public:
  explicit ScopedSaveSystemCallsForTesting(const SaveSystemCallTable& calls);
  ~ScopedSaveSystemCallsForTesting();
  ScopedSaveSystemCallsForTesting(const ScopedSaveSystemCallsForTesting&) = delete;
  ScopedSaveSystemCallsForTesting& operator=(const ScopedSaveSystemCallsForTesting&) = delete;

 private:
  SaveSystemCallTable previous_;
};

}  // namespace vardeko
