// How soon a cold load of the page shows a shipped 10 x 10 puzzle in
// headless Chromium over the loopback: from the navigation's start to the
// first drawing of the board, with nothing cached (a new browser context
// each load) and the puzzle the kept game, as a returning player's page
// opens it. A benchmark, not a test; the goal is 1 s.
//   node web/bench/first_paint.mjs SITE NODE_MODULES [--loads N] [--no-isolation]
import { figure, launchChromium, serveSite } from "./page_session.mjs";

const [site, nodeModules, ...rest] = process.argv.slice(2);
if (!site || !nodeModules) {
  console.error("usage: node first_paint.mjs SITE NODE_MODULES [--loads N] [--no-isolation]");
  process.exit(2);
}
const loads = rest.includes("--loads") ? Number(rest[rest.indexOf("--loads") + 1]) : 10;
const isolation = !rest.includes("--no-isolation");
const { base, stop } = await serveSite(site, isolation);
const browser = await launchChromium(nodeModules);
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
  console.log(`${name}, ${loads} cold loads, ${module.threaded ? "threaded" : "one-thread"} module`);
  console.log(`navigation to the board's first drawing: ${figure(paintMs, { digits: 0 })}`);
  console.log(`navigation to the page ready (collection listed): ${figure(readyMs, { digits: 0 })}`);
} finally {
  await browser.close();
  stop();
}
