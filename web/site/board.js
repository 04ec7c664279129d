// Draws the board on a 2D canvas by replaying the drawing the module makes
// with the desktop window's own board painter (the same colours, island
// status, the hint's rings and a trial's chain), and maps a point back to
// a cell. Only the keyboard cursor and a refused mark's flash, which are
// the page's, are drawn here.
"use strict";

const BoardColors = { cursor: "#e600c8", refused: "#d00000" };
// The painter's cell is 20 units; the page scales it to its cell size.
const PainterCell = 20;
const Op = { brush: 1, pen: 2, penWidth: 3, fontSize: 4, rectangle: 5, moveTo: 6, lineTo: 7, text: 8 };

// A colour of the settings file (0xBBGGRR) as CSS.
function cssColor(value) {
  return `rgb(${value & 0xff},${(value >> 8) & 0xff},${(value >> 16) & 0xff})`;
}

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
    this.unit = cell / PainterCell;
    this.frame = state.drawing.margin * this.unit;
    const ratio = window.devicePixelRatio || 1;
    const width = state.drawing.width * this.unit, height = state.drawing.height * this.unit;
    this.canvas.style.width = width + "px";
    this.canvas.style.height = height + "px";
    this.canvas.width = Math.round(width * ratio);
    this.canvas.height = Math.round(height * ratio);
    this.ratio = ratio;
  }

  // Row and column (1-based) under a point of the canvas, or null.
  cellAt(state, x, y) {
    const col = Math.floor((x - this.frame) / this.cell) + 1;
    const row = Math.floor((y - this.frame) / this.cell) + 1;
    if (row < 1 || col < 1 || row > state.rows || col > state.cols) return null;
    return { row, col };
  }

  draw(state, view) {
    const ctx = this.ctx;
    ctx.setTransform(this.ratio * this.unit, 0, 0, this.ratio * this.unit, 0, 0);
    this.replay(state.drawing);
    ctx.setTransform(this.ratio, 0, 0, this.ratio, 0, 0);
    if (view.refused) this.outline(view.refused.row, view.refused.col, BoardColors.refused, 3);
    if (view.cursor) this.outline(view.cursor.row, view.cursor.col, BoardColors.cursor, 2);
  }

  // The painter's commands, with the conventions its canvas keeps: a
  // rectangle fills x1 <= x < x2 and is outlined with the pen centred on
  // its edge; a line leaves its end point; a text's cell is filled with
  // the brush behind the glyphs, its top-left corner at the point.
  replay(drawing) {
    const ctx = this.ctx, ops = drawing.ops;
    let brush = "#000", pen = "#000", penWidth = 1, fontPx = 13, x0 = 0, y0 = 0;
    ctx.lineCap = "square";
    for (let k = 0; k < ops.length;) {
      switch (ops[k]) {
        case Op.brush: brush = cssColor(ops[k + 1]); k += 2; break;
        case Op.pen: pen = cssColor(ops[k + 1]); k += 2; break;
        case Op.penWidth: penWidth = ops[k + 1]; k += 2; break;
        case Op.fontSize: fontPx = ops[k + 1] * 4 / 3; k += 2; break;
        case Op.rectangle: {
          const [x1, y1, x2, y2] = ops.slice(k + 1, k + 5);
          ctx.fillStyle = brush;
          ctx.fillRect(x1, y1, x2 - x1, y2 - y1);
          ctx.strokeStyle = pen;
          ctx.lineWidth = penWidth;
          const inset = penWidth === 1 ? 0.5 : 0;
          ctx.strokeRect(x1 + inset, y1 + inset, x2 - x1 - 2 * inset, y2 - y1 - 2 * inset);
          k += 5;
          break;
        }
        case Op.moveTo: x0 = ops[k + 1]; y0 = ops[k + 2]; k += 3; break;
        case Op.lineTo: {
          const x = ops[k + 1], y = ops[k + 2];
          ctx.strokeStyle = pen;
          ctx.lineWidth = penWidth;
          ctx.lineCap = "butt";
          ctx.beginPath();
          ctx.moveTo(x0 + 0.5, y0 + 0.5);
          ctx.lineTo(x + 0.5, y + 0.5);
          ctx.stroke();
          x0 = x; y0 = y;
          k += 3;
          break;
        }
        case Op.text: {
          const x = ops[k + 1], y = ops[k + 2], text = drawing.texts[ops[k + 3]];
          ctx.font = `${fontPx}px Arial, "Liberation Sans", sans-serif`;
          ctx.textBaseline = "top";
          ctx.textAlign = "left";
          ctx.fillStyle = brush;
          ctx.fillRect(x, y, ctx.measureText(text).width, fontPx * 1.15);
          ctx.fillStyle = "#000";
          ctx.fillText(text, x, y + fontPx * 0.1);
          k += 4;
          break;
        }
        default: return;  // a code this page does not know: stop rather than misread the rest
      }
    }
  }

  outline(row, col, color, width, inset = 1) {
    const ctx = this.ctx, s = this.cell, f = this.frame;
    ctx.strokeStyle = color;
    ctx.lineWidth = width;
    const x = f + (col - 1) * s, y = f + (row - 1) * s, d = inset + width / 2;
    ctx.strokeRect(x + d, y + d, s - 2 * d, s - 2 * d);
  }
}
