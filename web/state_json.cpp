#include "web/state_json.h"

#include <cstdio>

#include "web/board_drawing.h"

namespace vardeko::web {

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
          out += escaped;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

namespace {

std::string Bool(bool value) { return value ? "true" : "false"; }

std::string Cells(const CellGrid& grid, int rows, int cols) {
  std::string out = "[";
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= cols; ++c) {
      if (out.size() > 1) out += ',';
      out += std::to_string(grid[r][c]);
    }
  return out + "]";
}

std::string Cell(const HintCell& cell) { return "[" + std::to_string(cell.row) + "," + std::to_string(cell.col) + "]"; }

std::string HintJson(const game::Game& game) {
  const game::OfferedHint* offer = game.HintOnOffer();
  if (!offer) return "null";
  std::string reasons = "[";
  for (const HintCell& reason : offer->reasons) {
    if (reasons.size() > 1) reasons += ',';
    reasons += Cell(reason);
  }
  reasons += "]";
  return "{\"placeable\":" + Bool(offer->placeable) + ",\"cell\":" + Cell(offer->cell) +
         ",\"land\":" + Bool(offer->land) + ",\"reasons\":" + reasons + "," + JsonField("sentence", offer->sentence) +
         "}";
}

}  // namespace

std::string JsonField(const std::string& name, const std::string& text) { return Quoted(name) + ":" + Quoted(text); }

std::string StateJson(const game::Game& game, const game::Changes& changes, const std::string& message,
                      const std::string& extra) {
  using game::Command;
  const game::GameState& state = game.State();
  const BoardModel& model = state.Model;
  std::string out = "{";
  out += "\"rows\":" + std::to_string(model.Rows) + ",\"cols\":" + std::to_string(model.Cols);
  out += ",\"mode\":" + std::to_string(state.Mode);
  out += ",\"board\":" + Cells(model.Board, model.Rows, model.Cols);
  out += ",\"status\":" + Cells(model.StatusGrid, model.Rows, model.Cols);
  out += ",\"hasSolution\":" + Bool(state.HasSolution != 0);
  out += "," + JsonField("fileName", state.FileName);
  out += ",\"canUndo\":" + Bool(game.CanUndo()) + ",\"canRedo\":" + Bool(game.CanRedo());
  out += ",\"canHint\":" + Bool(game.Can(Command::Hint));
  out += ",\"canShowSolution\":" + Bool(game.Can(Command::ShowSolution));
  out += ",\"puzzleChanged\":" + Bool(game.PuzzleChanged());
  out += ",\"timed\":" + Bool(game.Timed()) + ",\"finished\":" + Bool(game.PlayFinished());
  out += ",\"playMs\":" + std::to_string(game.PlayTime().count());
  out += ",\"hint\":" + HintJson(game);
  out += "," + BoardDrawingJson(game);
  out += ",\"solved\":" + Bool(changes.solved) + ",\"newPuzzle\":" + Bool(changes.new_puzzle);
  out += "," + JsonField("refusal", changes.refusal);
  out += ",\"refusedAt\":[" + std::to_string(changes.row) + "," + std::to_string(changes.col) + "]";
  out += "," + JsonField("message", message);
  if (!extra.empty()) out += "," + extra;
  return out + "}";
}

}  // namespace vardeko::web
