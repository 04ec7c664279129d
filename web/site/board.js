// Draws the board on a 2D canvas by replaying the drawing the module makes
// with the desktop window's own board painter (the same colours, island
// status, the hint's rings and a trial's chain), and maps a point back to
// a cell. Only the keyboard cursor and a refused mark's flash, which are
// the page's, are drawn here. The page and its worker both load this
// file: the worker draws on the page's canvas where the browser hands it
// over (an OffscreenCanvas), so a press is drawn without waiting for the
// page's thread, and the page keeps the same geometry for its hit-testing.
"use strict";

const BoardColors = { cursor: "#e600c8", refused: "#d00000" };
// The painter's cell is 20 units; the page scales it to its cell size.
const PainterCell = 20;
const Op = { brush: 1, pen: 2, penWidth: 3, fontSize: 4, rectangle: 5, moveTo: 6, lineTo: 7, text: 8 };

// A colour of the settings file (0xBBGGRR) as CSS.
function cssColor(value) {
  return `rgb(${value & 0xff},${(value >> 8) & 0xff},${(value >> 16) & 0xff})`;
}

// Where the board lies at the page's width (room), zoom and pixel ratio:
// the cell size, the frame, and the size in CSS pixels.
function boardGeometry(state, look) {
  const room = Math.max(200, Math.min(look.room - 24, 900));
  const fit = Math.floor((room - 8) / state.cols);
  const cell = Math.max(12, Math.round(Math.min(44, fit) * look.zoom));
  const unit = cell / PainterCell;
  return {
    rows: state.rows, cols: state.cols, cell, unit, frame: state.drawing.margin * unit,
    width: state.drawing.width * unit, height: state.drawing.height * unit, ratio: look.ratio,
  };
}

// Row and column (1-based) under a point of the canvas, or null.
function boardCellAt(geometry, x, y) {
  const col = Math.floor((x - geometry.frame) / geometry.cell) + 1;
  const row = Math.floor((y - geometry.frame) / geometry.cell) + 1;
  if (row < 1 || col < 1 || row > geometry.rows || col > geometry.cols) return null;
  return { row, col };
}

// The cell of a refused mark, which flashes until the next state is shown.
function refusedCell(state) {
  return state.refusal ? { row: state.refusedAt[0], col: state.refusedAt[1] } : null;
}

class BoardView {
  constructor(canvas) {
    this.canvas = canvas;
    this.ctx = canvas.getContext("2d");
  }

  // The board with the page's marks ({cursor, refused}, each a cell or
  // null); the canvas takes the board's size in device pixels, so it is
  // sharp on screens of any pixel ratio.
  draw(state, geometry, marks) {
    const width = Math.round(geometry.width * geometry.ratio), height = Math.round(geometry.height * geometry.ratio);
    if (this.canvas.width !== width || this.canvas.height !== height) {
      this.canvas.width = width;
      this.canvas.height = height;
    }
    const ctx = this.ctx;
    ctx.setTransform(geometry.ratio * geometry.unit, 0, 0, geometry.ratio * geometry.unit, 0, 0);
    this.replay(state.drawing);
    ctx.setTransform(geometry.ratio, 0, 0, geometry.ratio, 0, 0);
    if (marks.refused) this.outline(geometry, marks.refused, BoardColors.refused, 3);
    if (marks.cursor) this.outline(geometry, marks.cursor, BoardColors.cursor, 2);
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

  outline(geometry, { row, col }, color, width, inset = 1) {
    const ctx = this.ctx, s = geometry.cell, f = geometry.frame;
    ctx.strokeStyle = color;
    ctx.lineWidth = width;
    const x = f + (col - 1) * s, y = f + (row - 1) * s, d = inset + width / 2;
    ctx.strokeRect(x + d, y + d, s - 2 * d, s - 2 * d);
  }
}
