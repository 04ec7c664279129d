// Draws the game's state on a 2D canvas and maps a point back to a cell,
// as the desktop window's board does: the same colours, the same island
// status (orange while incomplete, green when complete), the hint's rings.
"use strict";

const BoardColors = {
  empty: "#f5f2e8", land: "#e8b054", landFull: "#6ab860", water: "#4280cc",
  border: "#545a66", frame: "#000", grid: "#808080", clue: "#000",
  hintTarget: "#e600c8", hintReason: "#00bee6", cursor: "#e600c8", refused: "#d00000",
};
const Empty = 0, Water = -1, Land = -2, Border = -3, IslandIncomplete = -100;

class BoardView {
  constructor(canvas) {
    this.canvas = canvas;
    this.ctx = canvas.getContext("2d");
    this.cell = 32;
    this.frame = 4;
  }

  // The canvas takes the board's size at the given cell size, sharp on
  // screens of any pixel ratio.
  layout(state, cell) {
    this.cell = cell;
    const ratio = window.devicePixelRatio || 1;
    const width = state.cols * cell + 2 * this.frame, height = state.rows * cell + 2 * this.frame;
    this.canvas.style.width = width + "px";
    this.canvas.style.height = height + "px";
    this.canvas.width = Math.round(width * ratio);
    this.canvas.height = Math.round(height * ratio);
    this.ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
  }

  // Row and column (1-based) under a point of the canvas, or null.
  cellAt(state, x, y) {
    const col = Math.floor((x - this.frame) / this.cell) + 1;
    const row = Math.floor((y - this.frame) / this.cell) + 1;
    if (row < 1 || col < 1 || row > state.rows || col > state.cols) return null;
    return { row, col };
  }

  draw(state, view) {
    const ctx = this.ctx, s = this.cell, f = this.frame;
    ctx.fillStyle = BoardColors.frame;
    ctx.fillRect(0, 0, state.cols * s + 2 * f, state.rows * s + 2 * f);
    for (let r = 1; r <= state.rows; ++r)
      for (let c = 1; c <= state.cols; ++c) this.drawCell(state, r, c);
    const hint = state.hint;
    if (hint && hint.placeable) {
      for (const [r, c] of hint.reasons) this.rings(r, c, BoardColors.hintReason);
      this.rings(hint.cell[0], hint.cell[1], BoardColors.hintTarget);
    }
    if (view.refused) this.outline(view.refused.row, view.refused.col, BoardColors.refused, 3);
    if (view.cursor) this.outline(view.cursor.row, view.cursor.col, BoardColors.cursor, 2);
  }

  drawCell(state, row, col) {
    const ctx = this.ctx, s = this.cell, f = this.frame;
    const index = (row - 1) * state.cols + (col - 1);
    const code = state.board[index];
    const incomplete = state.status[index] === IslandIncomplete;
    let fill = BoardColors.empty;
    if (code === Water) fill = BoardColors.water;
    else if (code === Land || code > 0) fill = incomplete ? BoardColors.land : BoardColors.landFull;
    else if (code === Border) fill = BoardColors.border;
    const x = f + (col - 1) * s, y = f + (row - 1) * s;
    ctx.fillStyle = BoardColors.grid;
    ctx.fillRect(x, y, s, s);
    ctx.fillStyle = fill;
    ctx.fillRect(x + (col > 1 ? 1 : 0), y + (row > 1 ? 1 : 0), s - (col > 1 ? 1 : 0), s - (row > 1 ? 1 : 0));
    if (code > 0) {
      ctx.fillStyle = BoardColors.clue;
      ctx.font = `bold ${Math.round(s * 0.55)}px "Liberation Sans", Arial, sans-serif`;
      ctx.textAlign = "center";
      ctx.textBaseline = "middle";
      ctx.fillText(String(code), x + s / 2, y + s / 2 + 1);
    }
  }

  // Each ring between dark rings, so it shows on every cell colour.
  rings(row, col, color) {
    this.outline(row, col, "#000", 1, 1);
    this.outline(row, col, color, 2, 2);
    this.outline(row, col, "#000", 1, 4);
  }

  outline(row, col, color, width, inset = 1) {
    const ctx = this.ctx, s = this.cell, f = this.frame;
    ctx.strokeStyle = color;
    ctx.lineWidth = width;
    const x = f + (col - 1) * s, y = f + (row - 1) * s, d = inset + width / 2;
    ctx.strokeRect(x + d, y + d, s - 2 * d, s - 2 * d);
  }
}
