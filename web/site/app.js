// The page: the game's state drawn on the canvas, mouse, touch and keys
// mapped onto the game's operations in the worker, the collection, files,
// and the browser's storage for the game and the settings. No rule of play
// is here: every mark, undo and hint is the game's own answer.
"use strict";

const $ = (id) => document.getElementById(id);
const KeptKey = "vardeko.kept";
const SettingsKey = "vardeko.settings";
const RecordsKey = "vardeko.records";
const Command = { Undo: 0, Redo: 1, Restart: 2, ShowSolution: 3, ToggleMode: 4 };
const Button = { Left: 0, Right: 1 };
const LongPressMs = 450;
const BusyBoxDelayMs = 600;

// ---- the worker and its calls, answered in order ----
let worker = null;
let nextId = 1;
const pending = new Map();
// Which module the worker runs, and with threads the views onto its
// shared memory: the cancel flag and the random puzzle's tries.
const module = { threaded: false, cancel: null, attempts: null, starts: 0 };

function startWorker() {
  worker = new Worker("worker.js");
  module.starts++;
  module.threaded = false;
  module.cancel = module.attempts = null;
  if (board.drawer) {
    // The game's worker sends the states to draw straight to the drawer.
    const channel = new MessageChannel();
    board.drawer.postMessage({ gamePort: channel.port1 }, [channel.port1]);
    worker.postMessage({ drawerPort: channel.port2 }, [channel.port2]);
  }
  worker.onmessage = (event) => {
    if (event.data.module) {
      const { threaded, memory, signals } = event.data.module;
      module.threaded = Boolean(threaded);
      if (memory && signals) {
        module.cancel = new Uint8Array(memory, signals.cancel, 1);
        module.attempts = new Int32Array(memory, signals.attempts, 1);
      }
      return;
    }
    const { id, state, error, drawn } = event.data;
    const call = pending.get(id);
    if (!call) return;
    pending.delete(id);
    if (state && drawn) drawnByDrawer.add(state);
    if (error) call.reject(new Error(error));
    else call.resolve(state);
  };
}

function send(fn, args, extra) {
  return new Promise((resolve, reject) => {
    const id = nextId++;
    pending.set(id, { resolve, reject });
    worker.postMessage({ id, fn, args, ...extra });
  });
}
const call = (fn, ...args) => send(fn, args, {});
// A call whose state the page shows: where a worker draws the board, the
// game's worker sends it the state as soon as it has it, and it draws it
// with the cursor as it is now.
function showCall(fn, ...args) {
  if (board.drawer) board.drawer.postMessage({ cursor: view.cursor });
  return send(fn, args, { draw: true });
}

// Long work (a hint's trials, a check, a random puzzle) shows a box after
// a moment, with the seconds it has taken and, for a random puzzle on the
// threaded module, the tries so far.
async function longCall(text, fn, ...args) {
  const started = performance.now();
  const progress = () => {
    const seconds = Math.floor((performance.now() - started) / 1000);
    let line = text;
    if (fn === "vw_random" && module.attempts) line += " try " + Math.max(1, Atomics.load(module.attempts, 0)) + ",";
    $("busy-text").textContent = line + " " + seconds + " s";
  };
  const timer = setTimeout(() => { progress(); $("busy").hidden = false; }, BusyBoxDelayMs);
  const ticker = setInterval(progress, 250);
  try {
    return await showCall(fn, ...args);
  } finally {
    clearTimeout(timer);
    clearInterval(ticker);
    $("busy").hidden = true;
  }
}

// Cancel: with threads the work is told to stop and answers with the game
// as it was; without them (or when it does not stop soon) the worker is
// stopped and a fresh one started on the game as it was kept.
const CancelWaitMs = 3000;
async function cancelLongCall() {
  if (module.cancel) {
    Atomics.store(module.cancel, 0, 1);
    const deadline = performance.now() + CancelWaitMs;
    while (pending.size && performance.now() < deadline) await new Promise((r) => setTimeout(r, 20));
    if (!pending.size) return;
  }
  worker.terminate();
  for (const [, p] of pending) p.reject(new Error("cancelled"));
  pending.clear();
  startWorker();
  const kept = localStorage.getItem(KeptKey);
  const state = kept ? await showCall("vw_continue", kept) : await showCall("vw_start", 10, 10);
  show(state, "");
}

// ---- settings and the game kept in the browser ----
const settings = Object.assign({ zoom: 1, tapWater: false, rows: 10, cols: 10, difficulty: 1, symmetric: false, name: "" },
  JSON.parse(localStorage.getItem(SettingsKey) || "{}"));
function saveSettings() { localStorage.setItem(SettingsKey, JSON.stringify(settings)); }

async function keepGame() {
  const answer = await call("vw_keep");
  if (answer && answer.kept) localStorage.setItem(KeptKey, answer.kept);
}

// ---- what is shown ----
const view = { state: null, cursor: null, refused: null, geometry: null, playMsAt: 0, playMsBase: 0 };
// The canvas, and who draws on it: a worker of its own (draw_worker.js)
// where the browser can hand the canvas over, else the page itself.
const board = { canvas: $("board"), painter: null, drawer: null };
// The states the game's worker sent to the drawer, which the page need
// not send it again.
const drawnByDrawer = new WeakSet();

const look = () => ({ room: window.innerWidth, zoom: settings.zoom, ratio: window.devicePixelRatio || 1 });

function startDrawing() {
  if (!("transferControlToOffscreen" in board.canvas) || typeof OffscreenCanvas !== "function") {
    board.painter = new BoardView(board.canvas);
    return;
  }
  board.drawer = new Worker("draw_worker.js");
  board.drawer.onmessage = (event) => noteDrawn(event.data.drawnAt - performance.timeOrigin);
  const canvas = board.canvas.transferControlToOffscreen();
  board.drawer.postMessage({ canvas, look: look(), cursor: view.cursor }, [canvas]);
}

// How many times the board was drawn and when last, and who waits for the
// next drawing: the browser test and the press benchmark.
const drawn = { count: 0, at: 0 };
const drawnWaiters = [];
function noteDrawn(at) {
  drawn.count++;
  drawn.at = at;
  for (const resolve of drawnWaiters.splice(0)) resolve(at);
}

// The board's place at the page's width and zoom, for its size on the
// page and the hit-testing; the painter works out the same.
function placeBoard() {
  if (!view.state) return;
  const geometry = boardGeometry(view.state, look());
  view.geometry = geometry;
  board.canvas.style.width = geometry.width + "px";
  board.canvas.style.height = geometry.height + "px";
}

// Draws the state shown with the cursor and the refused mark; sent is a
// state the drawer has not been sent.
function draw(sent) {
  if (!view.state) return;
  if (board.painter) {
    board.painter.draw(view.state, view.geometry, view);
    noteDrawn(performance.now());
    return;
  }
  board.drawer.postMessage({ look: look(), cursor: view.cursor, redraw: true, ...(sent ? { show: sent } : {}) });
}

function show(state, message) {
  if (!state) return;
  if (typeof state.records === "string") {
    localStorage.setItem(RecordsKey, state.records);
    showCollectionStates();
  }
  if (state.newPuzzle) view.cursor = null;
  view.state = state;
  view.playMsBase = state.playMs;
  view.playMsAt = performance.now();
  placeBoard();
  view.refused = refusedCell(state);
  let text = message !== undefined ? message : state.message;
  if (state.refusal) text = state.refusal;
  if (state.solved) {
    const seconds = Math.floor(state.playMs / 1000);
    text = "Solved in " + timeText(state.playMs);
    if (state.bestSeconds < seconds) text += " (best " + timeText(state.bestSeconds * 1000) + ")";
    text += ".";
    call("vw_solved_seen");
  }
  if (text !== undefined && text !== null) $("message").textContent = text;
  $("undo").disabled = !state.canUndo;
  $("redo").disabled = !state.canRedo;
  $("hint").disabled = !state.canHint;
  $("mode").textContent = state.mode === 0 ? "Edit" : "Play";
  showTime();
  if (!drawnByDrawer.has(state)) draw(state);
}

function timeText(ms) {
  const seconds = Math.floor(ms / 1000);
  const minutes = Math.floor(seconds / 60);
  const rest = String(seconds % 60).padStart(2, "0");
  return minutes >= 60 ? `${Math.floor(minutes / 60)}:${String(minutes % 60).padStart(2, "0")}:${rest}` : `${minutes}:${rest}`;
}

function showTime() {
  const state = view.state;
  if (!state || !state.timed) { $("time").textContent = ""; return; }
  const running = !state.finished && document.visibilityState === "visible";
  const ms = view.playMsBase + (running ? performance.now() - view.playMsAt : 0);
  $("time").textContent = "Time " + timeText(ms);
}
setInterval(showTime, 1000);

function setName(name) {
  settings.name = name;
  saveSettings();
  $("puzzle-name").textContent = name;
  showListed(name);
}

// The list shows the puzzle in play when it is one of the collection's,
// else nothing chosen: never a puzzle left for a random one or a file.
function showListed(name) {
  const index = collection.findIndex((puzzle) => puzzle.folder + " / " + puzzle.name === name);
  $("puzzles").value = index >= 0 ? String(index) : "";
}

// Every change is kept at once, so a reload or a later visit continues.
async function act(fn, ...args) {
  try {
    const state = await showCall(fn, ...args);
    show(state);
    await keepGame();
    return state;
  } catch (error) {
    if (error.message !== "cancelled") $("message").textContent = error.message;
    return null;
  }
}

// ---- the collection and files ----
let collection = [];

async function loadCollection() {
  try {
    const response = await fetch("puzzles.json");
    collection = await response.json();
  } catch (error) {
    collection = [];
  }
  const select = $("puzzles");
  select.innerHTML = "";
  const none = document.createElement("option");
  none.textContent = "Choose...";
  none.value = "";
  select.appendChild(none);
  let group = null, folder = null;
  collection.forEach((puzzle, index) => {
    if (puzzle.folder !== folder) {
      folder = puzzle.folder;
      group = document.createElement("optgroup");
      group.label = folder;
      select.appendChild(group);
    }
    const option = document.createElement("option");
    option.value = String(index);
    option.textContent = puzzle.name;
    group.appendChild(option);
  });
}

// Each puzzle of the list with its state and best time from the records.
async function showCollectionStates() {
  const options = $("puzzles").querySelectorAll("option[value]:not([value=''])");
  for (const option of options) {
    const puzzle = collection[Number(option.value)];
    const record = await call("vw_puzzle_state", puzzle.text);
    let label = puzzle.name;
    if (record.state === "solved") label += " \u2713" + (record.best !== null ? " " + timeText(record.best * 1000) : "");
    else if (record.state === "in-progress") label += " \u2026";
    option.textContent = label;
  }
}

// As on the desktop, a puzzle being made or changed is not dropped unasked.
function mayLeavePuzzle() {
  return !view.state || !view.state.puzzleChanged ||
    confirm("The puzzle has changes that are not saved. Leave it without saving?");
}

// The puzzle left keeps its marks in the records.
async function leavePuzzle() {
  if (!mayLeavePuzzle()) return false;
  const state = await call("vw_leave");
  if (state && typeof state.records === "string") {
    localStorage.setItem(RecordsKey, state.records);
    showCollectionStates();
  }
  return true;
}

async function openText(text, name, fromCollection) {
  if (!(await leavePuzzle())) return;
  const state = await act(fromCollection ? "vw_open_collection" : "vw_open", text);
  if (state && !state.message) setName(name);
  $("board").focus();
}

// ---- pointer input: mouse buttons as on the desktop; touch by tap and long press ----
let press = null;  // the press in progress: its pointer, cell, and for touch its timer

function pointCell(event) {
  const rect = board.canvas.getBoundingClientRect();
  return boardCellAt(view.geometry, event.clientX - rect.left, event.clientY - rect.top);
}

function pressCell(button, event, cell) {
  view.cursor = null;
  return act("vw_press", button, event.shiftKey ? 1 : 0, event.ctrlKey || event.metaKey ? 1 : 0, cell.row, cell.col);
}

function boardPointerDown(event) {
  if (!view.state) return;
  const cell = pointCell(event);
  if (!cell) return;
  event.preventDefault();
  board.canvas.focus();
  if (event.pointerType === "touch") {
    const tapButton = settings.tapWater ? Button.Right : Button.Left;
    const longButton = settings.tapWater ? Button.Left : Button.Right;
    press = { id: event.pointerId, cell, touch: true, done: false };
    press.timer = setTimeout(() => { press.done = true; pressCell(longButton, event, cell); }, LongPressMs);
    press.tap = () => pressCell(tapButton, event, cell);
    return;
  }
  if (event.button !== 0 && event.button !== 2) return;
  board.canvas.setPointerCapture(event.pointerId);
  press = { id: event.pointerId, cell, touch: false };
  pressCell(event.button === 2 ? Button.Right : Button.Left, event, cell);
}

function boardPointerMove(event) {
  if (!press || press.touch || press.id !== event.pointerId) return;
  const cell = pointCell(event);
  if (!cell || (cell.row === press.cell.row && cell.col === press.cell.col)) return;
  press.cell = cell;
  act("vw_drag", cell.row, cell.col);
}

function endPress(event) {
  if (!press || press.id !== event.pointerId) return;
  if (press.touch) {
    clearTimeout(press.timer);
    if (!press.done && event.type === "pointerup") press.tap();
  } else {
    call("vw_end_drag");
  }
  press = null;
}
board.canvas.addEventListener("contextmenu", (event) => event.preventDefault());
board.canvas.addEventListener("pointerdown", boardPointerDown);
board.canvas.addEventListener("pointermove", boardPointerMove);
board.canvas.addEventListener("pointerup", endPress);
board.canvas.addEventListener("pointercancel", endPress);

// ---- keys as on the desktop ----
function moveCursor(dRow, dCol, toEdge) {
  const s = view.state;
  const c = view.cursor || { row: 1, col: 1 };
  if (view.cursor) {
    if (toEdge) {
      if (dRow) c.row = dRow < 0 ? 1 : s.rows;
      if (dCol) c.col = dCol < 0 ? 1 : s.cols;
    } else {
      c.row = Math.min(s.rows, Math.max(1, c.row + dRow));
      c.col = Math.min(s.cols, Math.max(1, c.col + dCol));
    }
  }
  view.cursor = { row: c.row, col: c.col };
  draw();
}

function zoom(by) {
  settings.zoom = Math.min(3, Math.max(0.5, Math.round((settings.zoom + by) * 4) / 4));
  saveSettings();
  placeBoard();
  draw();
}

// Keys reach the game wherever the focus is, but in a field being typed in.
document.addEventListener("keydown", (event) => {
  if (!view.state || event.target.closest("input, select, textarea")) return;
  const ctrl = event.ctrlKey || event.metaKey;
  const key = event.key;
  let handled = true;
  if (key === "ArrowUp") moveCursor(-1, 0, ctrl);
  else if (key === "ArrowDown") moveCursor(1, 0, ctrl);
  else if (key === "ArrowLeft") moveCursor(0, -1, ctrl);
  else if (key === "ArrowRight") moveCursor(0, 1, ctrl);
  else if (key === "Home") moveCursor(0, -1, true);
  else if (key === "End") moveCursor(0, 1, true);
  else if ((key === " " || key === "x" || key === "X") && view.cursor) {
    const cursor = view.cursor;
    act("vw_press", key === " " ? Button.Left : Button.Right, event.shiftKey ? 1 : 0, ctrl ? 1 : 0, cursor.row, cursor.col)
      .then(() => { view.cursor = cursor; draw(); });
  } else if (ctrl && (key === "z" || key === "Z")) act("vw_command", event.shiftKey ? Command.Redo : Command.Undo);
  else if (ctrl && (key === "y" || key === "Y")) act("vw_command", Command.Redo);
  else if (ctrl) handled = false;
  else if (key === "h" || key === "H") askHint();
  else if (key === "+" || key === "=") zoom(0.25);
  else if (key === "-") zoom(-0.25);
  else if (key === "F2" || (key === "Enter" && view.state.mode === 0)) act("vw_command", Command.Restart);
  else if ((key === "e" || key === "E") && view.state.mode === 0) act("vw_command", Command.ToggleMode);
  else if (key === "Enter" && view.state.mode === 1) act("vw_command", Command.ToggleMode);
  else if ((key === "s" || key === "S") && view.state.mode === 0) act("vw_command", Command.ShowSolution);
  else handled = false;
  if (handled) event.preventDefault();
});

// ---- buttons ----
async function askHint() {
  try {
    const state = await longCall("Looking for a hint...", "vw_hint");
    show(state);
    await keepGame();
  } catch (error) {
    if (error.message !== "cancelled") $("message").textContent = error.message;
  }
}

$("undo").onclick = () => act("vw_command", Command.Undo);
$("redo").onclick = () => act("vw_command", Command.Redo);
$("restart").onclick = () => act("vw_command", Command.Restart);
$("mode").onclick = () => act("vw_command", Command.ToggleMode);
$("hint").onclick = askHint;
$("check").onclick = async () => {
  try {
    show(await longCall("Checking the puzzle...", "vw_check"));
    await keepGame();
  } catch (error) {
    if (error.message !== "cancelled") $("message").textContent = error.message;
  }
};
$("zoom-in").onclick = () => zoom(0.25);
$("zoom-out").onclick = () => zoom(-0.25);
$("cancel").onclick = cancelLongCall;

function showTapMode() {
  $("tap-land").setAttribute("aria-pressed", String(!settings.tapWater));
  $("tap-water").setAttribute("aria-pressed", String(settings.tapWater));
}
$("tap-land").onclick = () => { settings.tapWater = false; saveSettings(); showTapMode(); };
$("tap-water").onclick = () => { settings.tapWater = true; saveSettings(); showTapMode(); };

$("puzzles").onchange = async () => {
  const puzzle = collection[Number($("puzzles").value)];
  if (puzzle) await openText(puzzle.text, puzzle.folder + " / " + puzzle.name, true);
};
$("open").onclick = () => $("file").click();
$("file").onchange = async () => {
  const file = $("file").files[0];
  if (!file) return;
  if (file.size > 64 * 1024 * 1024) { $("message").textContent = "The file is too large to be a puzzle."; return; }
  await openText(await file.text(), file.name.replace(/\.vdk$/i, ""));
  $("file").value = "";
};
$("save").onclick = async () => {
  const state = await call("vw_save", 1);
  if (!state || !state.file) { if (state) $("message").textContent = state.message; return; }
  const link = document.createElement("a");
  link.href = URL.createObjectURL(new Blob([state.file], { type: "text/plain" }));
  link.download = (settings.name.split(" / ").pop() || "puzzle") + ".vdk";
  link.click();
  URL.revokeObjectURL(link.href);
};
$("random").onclick = () => { $("random-form").hidden = !$("random-form").hidden; offerDifficulties(); };
// The difficulties the game makes quickly on the size asked; one that is
// not offered gives way to Medium, as in the desktop dialog.
const clampSide = (v) => Math.min(50, Math.max(5, Number(v) || 10));
async function offerDifficulties() {
  const { offered } = await call("vw_offered", clampSide($("random-rows").value), clampSide($("random-cols").value));
  const select = $("random-difficulty");
  offered.forEach((ok, level) => { select.options[level].disabled = !ok; });
  if (!offered[Number(select.value)]) select.value = "1";
}
$("random-rows").addEventListener("input", offerDifficulties);
$("random-cols").addEventListener("input", offerDifficulties);
$("random-form").onsubmit = async (event) => {
  event.preventDefault();
  settings.rows = clampSide($("random-rows").value);
  settings.cols = clampSide($("random-cols").value);
  settings.difficulty = Number($("random-difficulty").value);
  settings.symmetric = $("random-symmetric").checked;
  saveSettings();
  if (!(await leavePuzzle())) return;
  const seed = crypto.getRandomValues(new Uint32Array(1))[0];
  try {
    const state = await longCall("Making a puzzle...", "vw_random", settings.rows, settings.cols, settings.difficulty, seed,
      settings.symmetric ? 1 : 0);
    show(state);
    if (state && !state.newPuzzle) return;  // nothing made: the message says why
    setName("Random " + settings.rows + " x " + settings.cols);
    $("random-form").hidden = true;
    await keepGame();
  } catch (error) {
    if (error.message !== "cancelled") $("message").textContent = error.message;
  }
};

document.addEventListener("visibilitychange", () => {
  call("vw_set_present", document.visibilityState === "visible" ? 1 : 0);
  if (document.visibilityState === "hidden") keepGame();
});
window.addEventListener("resize", () => { placeBoard(); draw(); });

// ---- start: the kept game, else the first puzzle of the collection ----
(async function start() {
  startDrawing();
  startWorker();
  showTapMode();
  $("random-rows").value = settings.rows;
  $("random-cols").value = settings.cols;
  $("random-difficulty").value = String(settings.difficulty);
  $("random-symmetric").checked = settings.symmetric;
  const loading = loadCollection();
  await call("vw_records_load", localStorage.getItem(RecordsKey) || "");
  const kept = localStorage.getItem(KeptKey);
  let state = null;
  if (kept) {
    try { state = await call("vw_continue", kept); } catch (error) { state = null; }
    if (state && state.message) state = null;  // not a kept game any more
  }
  await loading;
  if (state) {
    setName(settings.name);
  } else if (collection.length) {
    state = await call("vw_open_collection", collection[0].text);
    setName(collection[0].folder + " / " + collection[0].name);
  } else {
    state = await call("vw_start", 10, 10);
  }
  await call("vw_set_present", document.visibilityState === "visible" ? 1 : 0);
  show(state, "");
  await showCollectionStates();
  document.body.dataset.ready = "true";
})();

// Read-only views for the browser test: the state drawn and where a cell
// is on the page.
window.vardekoPage = {
  state: () => view.state,
  drawn: () => ({ ...drawn }),
  // When the board is next drawn (the time, as performance.now gives it).
  nextDraw: () => new Promise((resolve) => drawnWaiters.push(resolve)),
  module: () => ({ threaded: module.threaded, sharedSignals: Boolean(module.cancel), workerStarts: module.starts }),
  cellCenter(row, col) {
    const rect = board.canvas.getBoundingClientRect(), g = view.geometry;
    return { x: rect.left + g.frame + (col - 0.5) * g.cell, y: rect.top + g.frame + (row - 0.5) * g.cell };
  },
  // Whether a worker draws the board (on the canvas handed over to it).
  drawnInWorker: () => board.drawer !== null,
};
