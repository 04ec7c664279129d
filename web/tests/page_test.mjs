// The page end to end in headless Chromium (Debian's, driven by
// playwright-core) against the loopback server, with real pointer events:
// open a shipped puzzle, mark, undo, take a hint, solve it to "Solved!",
// reload and find the position kept, make a random puzzle and check it.
// Served with the cross-origin isolation headers the page runs the
// threaded module; served without them, the one-thread module.
// Screenshots go to $VARDEKO_SCREENSHOTS when set.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { spawn, execFileSync } from "node:child_process";
import { createRequire } from "node:module";
import fs from "node:fs";
import net from "node:net";
import path from "node:path";

const here = path.dirname(new URL(import.meta.url).pathname);
const site = process.env.VARDEKO_SITE;
const require = createRequire(process.env.VARDEKO_NODE_MODULES + "/");
const { chromium } = require("playwright-core");
const shots = process.env.VARDEKO_SCREENSHOTS;

const freePort = () => new Promise((resolve) => {
  const server = net.createServer().listen(0, "127.0.0.1", () => {
    const { port } = server.address();
    server.close(() => resolve(port));
  });
});

let servers = [], browser, base, plainBase;

async function serve(...options) {
  const port = await freePort();
  servers.push(spawn("python3", [path.join(here, "..", "serve.py"), site, "--port", String(port), ...options], { stdio: "inherit" }));
  const address = `http://127.0.0.1:${port}/`;
  for (let i = 0; i < 100; ++i) {
    try { if ((await fetch(address)).ok) break; } catch { await new Promise((r) => setTimeout(r, 100)); }
  }
  return address;
}

before(async () => {
  assert.ok(site && fs.existsSync(path.join(site, "index.html")), "VARDEKO_SITE names the built site");
  base = await serve();
  plainBase = await serve("--no-isolation");
  const executablePath = execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();
  // Playwright starts it on a fresh profile of its own.
  browser = await chromium.launch({
    executablePath,
    args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync"],
  });
});

after(async () => {
  if (browser) await browser.close();
  for (const server of servers) server.kill();
});

const state = (page) => page.evaluate(() => window.vardekoPage.state());
const cellOf = (s, row, col) => s.board[(row - 1) * s.cols + (col - 1)];

async function click(page, row, col, button = "left") {
  const { x, y } = await page.evaluate(([r, c]) => window.vardekoPage.cellCenter(r, c), [row, col]);
  await page.mouse.click(x, y, { button });
}

// Waits until the page's state passes the check, and gives it back.
async function until(page, check, what) {
  for (let i = 0; i < 200; ++i) {
    const s = await state(page);
    if (s && check(s)) return s;
    await page.waitForTimeout(50);
  }
  assert.fail("the page never showed " + what);
}

// A desktop-size page of the site at url, ready, with the errors it throws
// gathered; before runs in the page ahead of its own scripts.
async function openPage(url, before) {
  const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
  const errors = [];
  page.on("pageerror", (error) => errors.push(String(error)));
  if (before) await page.addInitScript(before);
  await page.goto(url);
  await page.waitForSelector("body[data-ready=true]");
  return { page, errors };
}

async function openShipped(page, name) {
  // Its label may carry its state after the name.
  const value = await page.evaluate((n) => [...document.querySelectorAll("#puzzles option")]
    .find((o) => o.textContent === n || o.textContent.startsWith(n + " ")).value, name);
  await page.locator("#puzzles").selectOption(value);
  await page.waitForFunction((n) => document.getElementById("puzzle-name").textContent.endsWith(" / " + n), name);
  return state(page);
}

// The solution stored in a shipped file: '-' land, '*' water, digits clues.
function solutionOf(text) {
  const lines = text.split(/\r?\n/);
  const rows = Number(lines[0]);
  const at = lines.indexOf("solution");
  return lines.slice(at + 1, at + 1 + rows);
}

test("a shipped puzzle is marked, undone, hinted, solved and kept over a reload", async () => {
  const { page, errors } = await openPage(base);
  const collection = JSON.parse(fs.readFileSync(path.join(site, "puzzles.json"), "utf8"));
  const puzzle = collection.find((p) => p.name === "first-steps-5x5");
  assert.ok(puzzle, "the collection holds first-steps-5x5");
  const solution = solutionOf(puzzle.text);

  let s = await openShipped(page, "first-steps-5x5");
  assert.equal(s.rows, 5);
  // A mark, then undo.
  let empty = null;
  for (let r = 1; r <= 5 && !empty; ++r)
    for (let c = 1; c <= 5 && !empty; ++c) if (cellOf(s, r, c) === 0) empty = { r, c };
  const land = solution[empty.r - 1][empty.c - 1] === "-";
  await click(page, empty.r, empty.c, land ? "left" : "right");
  s = await until(page, (x) => cellOf(x, empty.r, empty.c) === (land ? -2 : -1), "the mark");
  assert.ok(s.canUndo);
  await page.locator("#undo").click();
  s = await until(page, (x) => cellOf(x, empty.r, empty.c) === 0, "the mark undone");

  // A hint outlines a cell and says why; asked again, it places the mark.
  await page.locator("#hint").click();
  s = await until(page, (x) => x.hint && x.hint.placeable, "a hint");
  const [hr, hc] = s.hint.cell;
  assert.notEqual(await page.locator("#message").textContent(), "");
  await page.keyboard.press("h");
  s = await until(page, (x) => cellOf(x, hr, hc) === (solution[hr - 1][hc - 1] === "-" ? -2 : -1) && x.hint === null, "the hint placed, its outlines gone");
  if (shots) await page.screenshot({ path: path.join(shots, "desktop-hint.png") });

  // Every other cell as its solution says, by mouse; the last one solves it.
  for (let r = 1; r <= 5; ++r)
    for (let c = 1; c <= 5; ++c) {
      if (cellOf(s, r, c) !== 0) continue;
      await click(page, r, c, solution[r - 1][c - 1] === "-" ? "left" : "right");
      s = await until(page, (x) => cellOf(x, r, c) !== 0, `row ${r}, column ${c} marked`);
    }
  await page.waitForFunction(() => document.getElementById("message").textContent.startsWith("Solved in"));
  if (shots) await page.screenshot({ path: path.join(shots, "desktop-solved.png") });
  const solvedBoard = (await state(page)).board;

  // Save offers the puzzle with its solution and the marks as a download.
  const [download] = await Promise.all([page.waitForEvent("download"), page.locator("#save").click()]);
  assert.equal(download.suggestedFilename(), "first-steps-5x5.vdk");
  const saved = fs.readFileSync(await download.path(), "utf8").split(/\r?\n/);
  assert.deepEqual(saved.slice(0, 2), ["5", "5"]);
  assert.ok(saved.includes("solution") && saved.includes("progress"), "the file has its solution and progress");

  // The position comes back after a reload.
  await page.reload();
  await page.waitForSelector("body[data-ready=true]");
  s = await state(page);
  assert.deepEqual(s.board, solvedBoard);
  assert.equal(await page.locator("#puzzle-name").textContent(), "Easy / first-steps-5x5");
  const listed = () => page.evaluate(() => { const list = document.getElementById("puzzles"); return list.options[list.selectedIndex].textContent; });
  assert.match(await listed(), /^first-steps-5x5/, "the list shows the puzzle in play");
  // The list marks it solved, with its time.
  await page.waitForFunction(() => [...document.querySelectorAll("#puzzles option")]
    .some((o) => /^first-steps-5x5 \u2713 \d+:\d\d$/.test(o.textContent)));

  // A random puzzle of the size chosen.
  await page.locator("#random").click();
  await page.locator("#random-rows").fill("6");
  await page.locator("#random-cols").fill("7");
  await page.locator("#random-difficulty").selectOption("0");
  await page.locator("#random-make").click();
  s = await until(page, (x) => x.rows === 6 && x.cols === 7, "a random 6 x 7 puzzle");
  assert.ok(s.board.some((c) => c > 0), "the random puzzle has clues");
  assert.ok(s.hasSolution);
  assert.equal(await listed(), "Choose...", "the list no longer shows the puzzle left");
  // Check Puzzle proves it, in the desktop's words.
  await page.locator("#check").click();
  await page.waitForFunction(() => document.getElementById("message").textContent === "This puzzle has exactly one solution.");
  assert.deepEqual(errors, []);
  await page.close();
});

test("an isolated page runs the threaded module, makes a puzzle on its threads and cancels without a restart", async () => {
  const { page, errors } = await openPage(base);
  assert.equal(await page.evaluate(() => crossOriginIsolated), true);
  await page.waitForFunction(() => window.vardekoPage.module().sharedSignals);
  assert.equal((await page.evaluate(() => window.vardekoPage.module())).threaded, true);
  const cores = await page.evaluate(() => navigator.hardwareConcurrency);
  assert.equal((await state(page)).threads, cores, "the solver may use every core the browser reports");

  // A large hard puzzle takes long enough to show its tries, and Cancel
  // stops it through the shared flag: the same worker, the same puzzle.
  const before = await state(page);
  const starts = (await page.evaluate(() => window.vardekoPage.module())).workerStarts;
  await page.locator("#random").click();
  await page.locator("#random-rows").fill("50");
  await page.locator("#random-cols").fill("50");
  await page.locator("#random-difficulty").selectOption("2");
  await page.locator("#random-make").click();
  await page.waitForFunction(() => /^Making a puzzle\.\.\. try \d+, \d+ s$/.test(document.getElementById("busy-text").textContent) &&
    !document.getElementById("busy").hidden);
  await page.locator("#cancel").click();
  await page.waitForFunction(() => document.getElementById("busy").hidden);
  assert.deepEqual((await state(page)).board, before.board, "the puzzle is the one before");
  assert.equal((await page.evaluate(() => window.vardekoPage.module())).workerStarts, starts, "the worker was not restarted");

  // The form is still open after the cancel.
  // Symmetric clues: every clue's image under a half turn is a clue.
  await page.locator("#random-rows").fill("11");
  await page.locator("#random-cols").fill("13");
  await page.locator("#random-difficulty").selectOption("1");
  await page.locator("#random-symmetric").check();
  await page.locator("#random-make").click();
  const made = await until(page, (x) => x.rows === 11 && x.cols === 13 && x.hasSolution, "a random 11 x 13 puzzle");
  for (let r = 1; r <= 11; ++r)
    for (let c = 1; c <= 13; ++c)
      if (cellOf(made, r, c) > 0) assert.ok(cellOf(made, 12 - r, 14 - c) > 0, `the image of the clue in row ${r}, column ${c}`);
  await page.locator("#check").click();
  await page.waitForFunction(() => document.getElementById("message").textContent === "This puzzle has exactly one solution.");

  assert.deepEqual(errors, []);
  await page.close();
});

test("a page that is not isolated runs the one-thread module and still makes and checks a puzzle", async () => {
  const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
  await page.goto(plainBase);
  await page.waitForSelector("body[data-ready=true]");
  assert.equal(await page.evaluate(() => crossOriginIsolated), false);
  const module = await page.evaluate(() => window.vardekoPage.module());
  assert.equal(module.threaded, false);
  assert.equal(module.sharedSignals, false);
  assert.equal((await state(page)).threads, 1);
  await page.locator("#random").click();
  // Hard only where the game makes it quickly, as in the desktop dialog.
  await page.locator("#random-rows").fill("6");
  await page.waitForFunction(() => document.querySelector('#random-difficulty option[value="2"]').disabled);
  await page.locator("#random-rows").fill("8");
  await page.locator("#random-cols").fill("8");
  await page.waitForFunction(() => !document.querySelector('#random-difficulty option[value="2"]').disabled);
  await page.locator("#random-make").click();
  await until(page, (x) => x.rows === 8 && x.cols === 8 && x.hasSolution, "a random 8 x 8 puzzle");
  await page.locator("#check").click();
  await page.waitForFunction(() => document.getElementById("message").textContent === "This puzzle has exactly one solution.");
  await page.close();
});

test("where a worker draws the board, the cursor is drawn while the game's worker is busy, and after a cancel restarts it", async () => {
  const { page, errors } = await openPage(plainBase);
  assert.equal(await page.evaluate(() => window.vardekoPage.drawnInWorker()), true, "Chromium hands the canvas over");
  let s = await openShipped(page, "first-steps-5x5");
  const board = page.locator("#board");
  // Without the focus ring, which a click elsewhere moves.
  const shot = async () => { await page.evaluate(() => document.activeElement.blur()); return board.screenshot(); };
  const before = await shot();

  // The one-thread module's worker is busy making a puzzle: the cursor
  // is still drawn at once.
  const starts = (await page.evaluate(() => window.vardekoPage.module())).workerStarts;
  await page.locator("#random").click();
  await page.locator("#random-rows").fill("50");
  await page.locator("#random-cols").fill("50");
  await page.locator("#random-make").click();
  await page.waitForFunction(() => !document.getElementById("busy").hidden);
  const drawnBusy = (await page.evaluate(() => window.vardekoPage.drawn())).count;
  await page.keyboard.press("ArrowDown");
  await page.waitForFunction((n) => window.vardekoPage.drawn().count > n, drawnBusy);
  assert.ok(!(await shot()).equals(before), "the cursor is drawn");
  assert.equal(await page.locator("#busy").isHidden(), false, "while the puzzle is still being made");

  // Without shared memory a cancel ends the game's worker; the board is
  // drawn again from the game as it was kept.
  await page.locator("#cancel").click();
  await page.waitForFunction((n) => window.vardekoPage.module().workerStarts === n + 1, starts);
  s = await until(page, (x) => x.rows === 5 && x.cols === 5, "the puzzle before");
  await page.waitForFunction(() => document.getElementById("busy").hidden);

  // A press after the restart is marked and drawn.
  let empty = null;
  for (let r = 1; r <= 5 && !empty; ++r)
    for (let c = 1; c <= 5 && !empty; ++c) if (cellOf(s, r, c) === 0) empty = { r, c };
  const drawnBefore = (await page.evaluate(() => window.vardekoPage.drawn())).count;
  await click(page, empty.r, empty.c);
  await until(page, (x) => cellOf(x, empty.r, empty.c) === -2, "the mark after the restart");
  await page.waitForFunction((n) => window.vardekoPage.drawn().count > n, drawnBefore);
  const marked = await shot();
  assert.ok(!marked.equals(before), "the mark is drawn");
  await page.keyboard.press("Control+z");
  await until(page, (x) => cellOf(x, empty.r, empty.c) === 0, "the mark undone");
  await page.waitForFunction(() => window.vardekoPage.state().canUndo === false);
  assert.ok((await shot()).equals(before), "the board is drawn as it was");
  assert.deepEqual(errors, []);
  await page.close();
});

test("a browser that cannot hand the canvas to the worker has the page draw the board", async () => {
  const { page, errors } = await openPage(base, () => { delete HTMLCanvasElement.prototype.transferControlToOffscreen; });
  assert.equal(await page.evaluate(() => window.vardekoPage.drawnInWorker()), false);
  let s = await openShipped(page, "first-steps-5x5");
  const shot = async () => { await page.evaluate(() => document.activeElement.blur()); return page.locator("#board").screenshot(); };
  const before = await shot();
  let empty = null;
  for (let r = 1; r <= 5 && !empty; ++r)
    for (let c = 1; c <= 5 && !empty; ++c) if (cellOf(s, r, c) === 0) empty = { r, c };
  await click(page, empty.r, empty.c, "right");
  await until(page, (x) => cellOf(x, empty.r, empty.c) === -1, "the water mark");
  assert.ok(!(await shot()).equals(before), "the mark is drawn");
  assert.deepEqual(errors, []);
  await page.close();
});

test("on a phone-size page a tap marks land, a long press water, and a puzzle left keeps its marks", async () => {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  await page.goto(base);
  await page.waitForSelector("body[data-ready=true]");
  let s = await openShipped(page, "cove-7x7");
  const box = await page.locator("#board").boundingBox();
  assert.ok(box.x + box.width <= 390, "the 7 x 7 board fits the phone's width");
  const cdp = await context.newCDPSession(page);
  const touch = async (row, col, holdMs) => {
    const { x, y } = await page.evaluate(([r, c]) => window.vardekoPage.cellCenter(r, c), [row, col]);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y }] });
    await page.waitForTimeout(holdMs);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  };
  // Two empty cells, wherever the collection's clues are.
  const empty = [];
  for (let r = 1; r <= s.rows && empty.length < 2; ++r)
    for (let c = 1; c <= s.cols && empty.length < 2; ++c) if (cellOf(s, r, c) === 0) empty.push([r, c]);
  const [[r1, c1], [r2, c2]] = empty;
  await touch(r1, c1, 30);
  s = await until(page, (x) => cellOf(x, r1, c1) === -2, "land from a tap");
  await touch(r2, c2, 700);
  s = await until(page, (x) => cellOf(x, r2, c2) === -1, "water from a long press");
  if (shots) await page.screenshot({ path: path.join(shots, "phone-390x844.png") });
  // Another puzzle and back: the marks it was left with come back.
  await openShipped(page, "first-steps-5x5");
  s = await openShipped(page, "cove-7x7");
  assert.equal(cellOf(s, r1, c1), -2);
  assert.equal(cellOf(s, r2, c2), -1);
  await context.close();
});
