// What the page benchmarks share: the site served on a free loopback port
// (with or without the isolation headers), headless Chromium, and the
// figures they print.
import { spawn, execFileSync } from "node:child_process";
import { createRequire } from "node:module";
import net from "node:net";
import path from "node:path";

const here = path.dirname(new URL(import.meta.url).pathname);

// Serves site; resolves once it answers, with its address and a stop.
export async function serveSite(site, isolation) {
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
  return { base, stop: () => server.kill() };
}

// Debian's Chromium driven by playwright-core from nodeModules, with
// nothing running beside the page that could disturb a timing.
export function launchChromium(nodeModules) {
  const { chromium } = createRequire(path.resolve(nodeModules) + "/")("playwright-core");
  return chromium.launch({
    executablePath: execFileSync("sh", ["-c", "command -v chromium"]).toString().trim(),
    args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync"],
  });
}

// The median and maximum of some times, and the 90th percentile when asked.
export function figure(values, { digits = 1, p90 = false } = {}) {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (f) => sorted[Math.min(sorted.length - 1, Math.round(f * (sorted.length - 1)))];
  const ms = (v) => `${v.toFixed(digits)} ms`;
  return `median ${ms(at(0.5))}${p90 ? `, 90% ${ms(at(0.9))}` : ""}, max ${ms(at(1))}`;
}
