#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/board_model.h"
#include "solver/rules/solver_host.h"

namespace vardeko::testing {

// Records what the solver shows: a fingerprint of the Board at every
// repaint, and every message.
class RecordingHost : public SolverHost {
 public:
  explicit RecordingHost(const BoardModel& model) : model_(model) {}
  void DrawBoard() override;
  void ShowMessage(const std::string& text) override { messages.push_back(text); }

  std::vector<std::uint64_t> draws;
  std::vector<std::string> messages;

 private:
  const BoardModel& model_;
};

// Board rows as text, one character a cell: '.' Empty, 'W' Water, 'L' Land,
// 'B' Border, '1'..'9' a clue, 'a'..'z' a clue of 10..35.
void SetBoard(BoardModel& model, const std::vector<std::string>& rows);
std::vector<std::string> BoardRows(const BoardModel& model);
std::string CellText(Cell cell);

std::uint64_t Fingerprint(const CellGrid& grid);

}  // namespace vardeko::testing
