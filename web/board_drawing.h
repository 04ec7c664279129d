#pragma once

#include <string>

#include "game/game.h"

namespace vardeko::web {

// The board as the desktop window draws it (the board painter, the
// default colours), as a list of drawing commands the page replays on its
// 2D canvas: the JSON field "drawing" with the surface's width and height,
// "ops" (numbers: an operation code and its arguments) and "texts".
std::string BoardDrawingJson(const game::Game& game);

}  // namespace vardeko::web
