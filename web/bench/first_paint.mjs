// How soon a cold load of the page shows a shipped 10 x 10 puzzle in
// headless Chromium over the loopback: from the navigation's start to the
// first drawing of the board, with nothing cached (a new browser context
// each load) and the puzzle the kept game, as a returning player's page
// opens it. A benchmark, not a test; the goal is 1 s.
//   node web/bench/first_paint.mjs SITE NODE_MODULES [--loads N] [--no-isolation]
import { spawn, execFileSync } from "node:child_process";
import { createRequire } from "node:module";
import net from "node:net";
import path from "node:path";

const [site, nodeModules, ...rest] = process.argv.slice(2);
if (!site || !nodeModules) {
  console.error("usage: node first_paint.mjs SITE NODE_MODULES [--loads N] [--no-isolation]");
  process.exit(2);
}
const loads = rest.includes("--loads") ? Number(rest[rest.indexOf("--loads") + 1]) : 10;
const isolation = !rest.includes("--no-isolation");
const here = path.dirname(new URL(import.meta.url).pathname);
const { chromium } = createRequire(path.resolve(nodeModules) + "/")("playwright-core");

const port = await new Promise((resolve) => {
  const server = net.createServer().listen(0, "127.0.0.1", () => {
    const { port } = server.address();
    server.close(() => resolve(port));
  });
});
const server = spawn("python3", [path.join(here, "..", "serve.py"), site, "--port", String(port),
  ...(isolation ? [] : ["--no-isolation"])], { stdio: "inherit" });
const base = `http://127.0.0.1:${port}/`;
for (let i = 0; i < 100; ++i) {
  try { if ((await fetch(base)).ok) break; } catch { await new Promise((r) => setTimeout(r, 100)); }
}
const browser = await chromium.launch({
  executablePath: execFileSync("sh", ["-c", "command -v chromium"]).toString().trim(),
  args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync"],
});
const viewport = { width: 1280, height: 1000 };
try {
  // A first visit opens a shipped 10 x 10 puzzle and leaves it kept.
  const setup = await browser.newContext({ viewport });
  const first = await setup.newPage();
  await first.goto(base);
  await first.waitForSelector("body[data-ready=true]");
  const { value, name } = await first.evaluate(() => {
    const option = [...document.querySelectorAll("#puzzles option")].find((o) => /-10x10$/.test(o.textContent));
    return { value: option.value, name: option.textContent };
  });
  await first.locator("#puzzles").selectOption(value);
  await first.waitForFunction(() => window.vardekoPage.state().rows === 10 && localStorage.getItem("vardeko.kept"));
  const storageState = await setup.storageState();
  await setup.close();

  const paintMs = [], readyMs = [];
  let module = null;
  for (let i = 0; i < loads; ++i) {
    const context = await browser.newContext({ viewport, storageState });
    const page = await context.newPage();
    await page.goto(base);
    // Times since the navigation's start (performance.now's origin).
    paintMs.push(await page.evaluate(() => new Promise((resolve) => {
      const look = () => {
        const page = window.vardekoPage;
        if (page && page.drawn().count > 0) resolve(page.drawn().at);
        else requestAnimationFrame(look);
      };
      look();
    })));
    await page.waitForSelector("body[data-ready=true]");
    readyMs.push(await page.evaluate(() => performance.now()));
    const shown = await page.evaluate(() => [window.vardekoPage.state().rows, window.vardekoPage.state().cols]);
    if (shown[0] !== 10 || shown[1] !== 10) throw new Error(`the page showed a ${shown[0]} x ${shown[1]} board`);
    module = await page.evaluate(() => window.vardekoPage.module());
    await context.close();
  }
  const figure = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const at = (f) => sorted[Math.min(sorted.length - 1, Math.round(f * (sorted.length - 1)))];
    return `median ${at(0.5).toFixed(0)} ms, max ${at(1).toFixed(0)} ms`;
  };
  console.log(`${name}, ${loads} cold loads, ${module.threaded ? "threaded" : "one-thread"} module`);
  console.log(`navigation to the board's first drawing: ${figure(paintMs)}`);
  console.log(`navigation to the page ready (collection listed): ${figure(readyMs)}`);
} finally {
  await browser.close();
  server.kill();
}
