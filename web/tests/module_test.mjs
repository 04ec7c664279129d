// The module's C interface under node: what the page relies on beyond the
// browser test's happy path (bad files, refused marks, the kept game and
// the records going round through text).
import { test } from "node:test";
import assert from "node:assert/strict";
import { createRequire } from "node:module";
import fs from "node:fs";
import path from "node:path";

const out = process.env.VARDEKO_WEB_OUT;
const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), "..", "..");
const createVardeko = createRequire(import.meta.url)(path.join(out, "vardeko.js"));
const puzzle = (name) => fs.readFileSync(path.join(root, "Puzzles", "Easy", name + ".vdk"), "utf8");

// The row and column (from 1) of the first cell without a clue of a
// 7 x 7 board, and its index: a press there is never refused.
function firstOpenCell(board) {
  const cell = board.indexOf(0);
  return { cell, row: Math.floor(cell / 7) + 1, col: (cell % 7) + 1 };
}

async function game() {
  const module = await createVardeko();
  return (fn, types = [], args = []) => JSON.parse(module.ccall(fn, "string", types, args));
}

test("a file that is not a puzzle is refused with a message and the puzzle on the board stays", async () => {
  const call = await game();
  const opened = call("vw_open", ["string"], [puzzle("cove-7x7")]);
  for (const text of ["", "not a puzzle", "7\n7\n-------\n"]) {
    const s = call("vw_open", ["string"], [text]);
    assert.notEqual(s.message, "", JSON.stringify(text));
    assert.deepEqual(s.board, opened.board);
  }
});

test("a mark that breaks a rule is refused, says why and changes nothing", async () => {
  const call = await game();
  // Two clues side by side: the land between them would join two islands.
  call("vw_open", ["string"], ["3\n3\n1-1\n---\n---\n"]);
  const s = call("vw_press", ["number", "number", "number", "number", "number"], [0, 0, 0, 1, 2]);
  assert.notEqual(s.refusal, "");
  assert.deepEqual(s.refusedAt, [1, 2]);
  assert.equal(s.board[1], 0);
  assert.equal(s.canUndo, false);
});

test("the kept game and the records come back from their text in a new module", async () => {
  const first = await game();
  first("vw_records_load", ["string"], [""]);
  const { cell, row, col } = firstOpenCell(first("vw_open_collection", ["string"], [puzzle("cove-7x7")]).board);
  first("vw_press", ["number", "number", "number", "number", "number"], [0, 0, 0, row, col]);
  const records = first("vw_leave").records;
  const kept = first("vw_keep").kept;
  assert.ok(records && kept);

  const second = await game();
  const back = second("vw_continue", ["string"], [kept]);
  assert.equal(back.message, "");
  assert.equal(back.board[cell], -2);
  second("vw_records_load", ["string"], [records]);
  second("vw_open_collection", ["string"], [puzzle("pebble-5x5")]);
  assert.equal(second("vw_open_collection", ["string"], [puzzle("cove-7x7")]).board[cell], -2);
});

test("records of a later version are never written over", async () => {
  const call = await game();
  call("vw_records_load", ["string"], ["vardeko-records 999\n"]);
  const { row, col } = firstOpenCell(call("vw_open_collection", ["string"], [puzzle("cove-7x7")]).board);
  assert.equal(call("vw_press", ["number", "number", "number", "number", "number"], [0, 0, 0, row, col]).refusal, "");
  assert.equal(call("vw_leave").records, undefined);
});

// The board comes drawn by the desktop's painter: its clues among the
// texts; a trial's hint says its idea, each further ask one link (its
// number drawn in the cell), and the ask after the last places the mark.
test("the board's drawing and a trial's hint stepped through link by link", async () => {
  const call = await game();
  // Where the rules alone stop, a trial decides row 3, column 5 through 3 links.
  let s = call("vw_open", ["string"], ["5\n5\n-----\n-----\n6----\n--2--\n1---3\n"]);
  assert.deepEqual([...s.drawing.texts].sort(), ["1", "2", "3", "6"]);
  assert.equal(s.drawing.width, 2 + 5 * 20 + 4);
  for (let asks = 0; asks < 100 && !s.message.startsWith("Suppose"); ++asks) {
    s = call("vw_hint");
    if (!s.message.startsWith("Suppose")) s = call("vw_hint");
  }
  assert.match(s.message, /^Suppose row 3, column 5 were water; then .* Hint \(H\): step 1 of 3\.$/);
  const stuck = s.board;
  for (let link = 1; link <= 3; ++link) {
    s = call("vw_hint");
    assert.ok(s.message.startsWith(`${link}. Row `), s.message);
    assert.ok(s.drawing.texts.includes(String(link)), JSON.stringify(s.drawing.texts));
    assert.deepEqual(s.board, stuck);
  }
  assert.match(s.message, /so row 3, column 5 is land\. Hint \(H\): mark it\.$/);
  s = call("vw_hint");
  assert.equal(s.board[2 * 5 + 4], -2);
  assert.equal(s.hint, null);
});

test("the difficulties offered by size, as the desktop dialog offers them", async () => {
  const call = await game();
  assert.deepEqual(call("vw_offered", ["number", "number"], [6, 12]).offered, [true, true, false]);
  assert.deepEqual(call("vw_offered", ["number", "number"], [7, 7]).offered, [true, true, true]);
});
