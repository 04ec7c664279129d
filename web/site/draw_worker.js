// Draws the board on the page's canvas, which the page hands over to this
// worker (an OffscreenCanvas). The game's worker sends it the states the
// page shows as soon as a call has answered, worker to worker: the page's
// thread takes a worker's message up to a frame late after a press, and
// the drawing need not wait for it. This worker is never busy, so the
// page's cursor, zoom and size are drawn at once, during long work too.
"use strict";
importScripts("board.js");

// The state shown, the page's cursor, and its width, zoom and pixel ratio.
const surface = { view: null, look: null, cursor: null, shown: null };

// Draws the state shown and tells the page when (for its benchmarks).
function paint() {
  if (!surface.view || !surface.look || !surface.shown) return;
  const state = surface.shown;
  surface.view.draw(state, boardGeometry(state, surface.look), { cursor: surface.cursor, refused: refusedCell(state) });
  self.postMessage({ drawnAt: performance.timeOrigin + performance.now() });
}

// From the game's worker: a state the page shows, to be drawn now.
function fromGame(event) {
  surface.shown = event.data.state;
  if (surface.shown.newPuzzle) surface.cursor = null;  // as the page drops it
  paint();
}

// From the page: the canvas, the port of a (new) game worker, the cursor,
// the look, a state it shows that the game's worker did not send here,
// and whether to draw again.
self.onmessage = (event) => {
  const data = event.data;
  if (data.canvas) surface.view = new BoardView(data.canvas);
  if (data.gamePort) data.gamePort.onmessage = fromGame;
  if (data.look) surface.look = data.look;
  if ("cursor" in data) surface.cursor = data.cursor;
  if (data.show) surface.shown = data.show;
  if (data.redraw) paint();
};
