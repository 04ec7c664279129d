#pragma once

namespace vardeko::ui {

// In the text below, the compiler joins the adjacent literals into one string. A line ends only
// where \n is written, so a literal whose sentence runs on into the next one must end with a
// space.
inline constexpr const char* kHelpCaption = "Rules and Keys";

// The rules and every mouse action and key of both modes, as F1 shows them
// (the README lists the same).
inline constexpr const char* kHelpText =
    "Rules\n"
    "Every number is an island of exactly that many land cells, joined side by side. "
    "Each island holds exactly one number. "
    "All water cells form one connected sea. "
    "No 2 x 2 block of cells is all water.\n"
    "\n"
    "Play mode\n"
    "Left button: land; right button: water; a second press clears the cell. "
    "Press and drag: the same mark on every cell passed, one undo step. "
    "A mark that breaks a rule is refused, and the message says which rule.\n"
    "F2 or Enter: start again.  S: show the stored solution.  E: Edit mode.  "
    "N: the next unsolved puzzle of the folder.\n"
    "H: a hint and its reason; H again on the same position places it. A trial's hint says its idea first; "
    "each further H shows the next link of its chain on the board, and the H after the last places the mark.\n"
    "\n"
    "How hints reason\n"
    "The cells around a complete island are water. "
    "A cell beside two islands is water. "
    "A cell whose water would close a 2 x 2 pool is land. "
    "A cell whose land would make an island too big is water. "
    "A cell no island can reach is water. "
    "An island, or land without a number, that can grow only one way grows there. "
    "Water that can flow out only one way flows out there. "
    "A cell an island cannot reach its size without is land. "
    "A cell whose land would cut the water in two is water. "
    "A cell whose water could never join the rest of the water is land. "
    "When the water needs every open cell it can reach, they are all water. "
    "When the numbers' total of land is placed, the open cells are water; when it needs them all, they are land. "
    "What every way to complete an island covers is land, and what every way touches is water. "
    "A cell no island can be completed through is water. "
    "A trial supposes a cell were the other way and follows these rules until one breaks: then the cell is as the "
    "hint says; the hint takes the trial of the shortest chain.\n"
    "C and P under the board: copy and paste a bookmark of the position.\n"
    "\n"
    "Edit mode\n"
    "Left and right button: raise and lower a clue (Shift: by 10).  "
    "Ctrl+button: Border cell on or off.  Enter: Play mode.\n"
    "\n"
    "Both modes\n"
    "Arrow keys: show and move the cursor; Home, End and Ctrl+arrows jump to the edge.  "
    "Space and X: left and right button at the cursor (with Shift and Ctrl as for the mouse).\n"
    "Ctrl+Z: undo.  Ctrl+Y or Ctrl+Shift+Z: redo.  + and - or Ctrl+wheel: zoom.  "
    "Wheel and Shift+wheel: scroll a large board.\n"
    "Ctrl+O: open a puzzle.  Ctrl+Q: exit.  Alt+F, Alt+O, Alt+A: the menus.  F1: this window.\n"
    "\n"
    "The game\n"
    "File > Puzzles...: the collection, each puzzle with its state and best time.  "
    "File > Continue Last Game: the game as it was when the program last closed.  "
    "The message area shows the play time.";

}  // namespace vardeko::ui
