// How soon a press is answered on a 30 x 30 board in headless Chromium: a
// real mouse press on the page, through the worker to the game and back,
// until the board is drawn with the answer (by the worker where it has the
// canvas, else by the page) and until the first frame that can show it;
// also from the page's own handler of the press to the drawn board.
// A benchmark, not a test; the goal is 16 ms.
//   node web/bench/press_latency.mjs SITE NODE_MODULES [--presses N] [--no-isolation]
import { figure, launchChromium, serveSite } from "./page_session.mjs";

const [site, nodeModules, ...rest] = process.argv.slice(2);
if (!site || !nodeModules) {
  console.error("usage: node press_latency.mjs SITE NODE_MODULES [--presses N] [--no-isolation]");
  process.exit(2);
}
const presses = rest.includes("--presses") ? Number(rest[rest.indexOf("--presses") + 1]) : 60;
const isolation = !rest.includes("--no-isolation");
const { base, stop } = await serveSite(site, isolation);
const browser = await launchChromium(nodeModules);
try {
  const page = await browser.newPage({ viewport: { width: 1280, height: 1000 } });
  await page.goto(base);
  await page.waitForSelector("body[data-ready=true]");
  const value = await page.evaluate(() => [...document.querySelectorAll("#puzzles option")]
    .find((o) => o.textContent.startsWith("deep-ocean-30x30")).value);
  await page.locator("#puzzles").selectOption(value);
  await page.waitForFunction(() => window.vardekoPage.state().rows === 30);
  const empties = await page.evaluate(() => {
    const s = window.vardekoPage.state();
    const cells = [];
    s.board.forEach((code, i) => { if (code === 0) cells.push([Math.floor(i / s.cols) + 1, (i % s.cols) + 1]); });
    return cells;
  });
  const drawnMs = [], frameMs = [], handledMs = [];
  for (let i = 0; i < presses; ++i) {
    const [row, col] = empties[(i * 37) % empties.length];
    const { x, y } = await page.evaluate(([r, c]) => window.vardekoPage.cellCenter(r, c), [row, col]);
    // From the press event's time stamp to the draw that shows its answer
    // and to the start of the frame after it.
    await page.evaluate(() => {
      // Told of the drawing as it happens, rather than by polling with timers.
      // Where the worker draws, the page hears of it later than it happened,
      // so every frame's start from the press on is noted and the first one
      // at or after the drawing is the frame that can show it.
      window.pressAnswered = new Promise((resolve) => document.getElementById("board").addEventListener("pointerdown", (event) => {
        const pressedAt = event.timeStamp, handledAt = performance.now();
        const frames = [];
        let drawnAt = null;
        const nextFrame = (frameAt) => {
          frames.push(frameAt);
          const shown = drawnAt === null ? undefined : frames.find((at) => at >= drawnAt);
          if (shown === undefined) requestAnimationFrame(nextFrame);
          else resolve([drawnAt - pressedAt, shown - pressedAt, drawnAt - handledAt]);
        };
        requestAnimationFrame(nextFrame);
        window.vardekoPage.nextDraw().then((at) => { drawnAt = at; });
      }, { capture: true, once: true }));
    });
    await page.mouse.click(x, y, { button: i % 2 ? "right" : "left" });
    const [drawn, frame, handled] = await page.evaluate(() => window.pressAnswered);
    drawnMs.push(drawn);
    frameMs.push(frame);
    handledMs.push(handled);
    await page.waitForTimeout(30);
  }
  const module = await page.evaluate(() => window.vardekoPage.module());
  const drawer = (await page.evaluate(() => window.vardekoPage.drawnInWorker())) ? "drawn in the worker" : "drawn by the page";
  console.log(`30 x 30, ${presses} presses, ${module.threaded ? "threaded" : "one-thread"} module, ${drawer}`);
  console.log(`press to board drawn with the answer: ${figure(drawnMs, { p90: true })}`);
  console.log(`press to the frame that can show it:  ${figure(frameMs, { p90: true })}`);
  // The part the page and the worker take, without the browser's wait
  // before it hands the press to the page.
  console.log(`page's handler to board drawn:        ${figure(handledMs, { p90: true })}`);
} finally {
  await browser.close();
  stop();
}
