#include "app/cli/cli_common.h"

#include "io/file_error.h"
#include "io/message_quote.h"

namespace vardeko::cli {

PuzzleFileContents LoadPosition(const std::string& path, BoardModel& model) {
  TextLines lines;
  try {
    lines.LoadFromFile(path);
  } catch (const FileError& error) {
    throw CliFileError{error.what()};  // "Cannot open file "X". ..." names the file already
  }
  PuzzleReadResult result;
  try {
    result = ReadPuzzleLines(lines);
  } catch (const FileError& error) {
    throw CliFileError{QuotedForMessage(path) + ": " + error.what()};
  }
  if (result.bad_clue) throw CliFileError{QuotedForMessage(path) + ": Error in file: a puzzle clue lies outside 1..99."};

  PuzzleFileContents& contents = *result.contents;
  model.Rows = contents.Rows;
  model.Cols = contents.Cols;
  model.AllocateGrids();
  model.PuzzleGrid.CopyFrom(contents.Puzzle);
  if (contents.Solution) model.SolutionGrid.CopyFrom(*contents.Solution);
  if (contents.Progress) model.Board.CopyFrom(*contents.Progress);
  else model.RestorePuzzle();
  return std::move(contents);
}

std::string FormatProgressFile(const BoardModel& model, const PuzzleFileContents& contents) {
  TextLines lines;
  WritePuzzleLines(lines, model.Rows, model.Cols, model.PuzzleGrid,
                   contents.Solution ? &model.SolutionGrid : nullptr, &model.Board);
  return lines.ToText();
}

}  // namespace vardeko::cli
