#pragma once

#include <string>

#include "game/game.h"

namespace vardeko::web {

// The text as a JSON string, quoted and escaped.
std::string Quoted(const std::string& text);
// "name":"text" with the text escaped for JSON.
std::string JsonField(const std::string& name, const std::string& text);

// What the page draws after an operation, as one JSON object: the size,
// mode, board and island status (row by row, playing cells only), what
// may be asked now, the hint on offer, the board's drawing, the play time,
// and the operation's own news (refusal, solved, message). `extra` is more fields, already
// written, or empty.
std::string StateJson(const game::Game& game, const game::Changes& changes, const std::string& message,
                      const std::string& extra);

}  // namespace vardeko::web
