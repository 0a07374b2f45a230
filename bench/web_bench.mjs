// The page measured in headless Chromium: the pass rate over a 30-second flight, the script
// time of each browser frame, the time from navigation to the title screen's first frame, and
// the size of the three files. A benchmark, not a test: it prints figures and checks nothing.
//   node bench/web_bench.mjs [BUILD_WEB] [SECONDS]   (make bench-web)
import { statSync } from "node:fs";
import { join } from "node:path";
import { launch, serve } from "../tests/web/harness.mjs";

const folder = process.argv[2] || "build-web";
const seconds = Number(process.argv[3] || 30);
const server = await serve(folder);
const browser = await launch();

// Every timer and animation-frame callback timed; what ran between two frames is one frame's.
function timeScripts() {
  let busy = 0;
  window.frameScriptMs = [];
  const timed = (fn) => function (...args) {
    const start = performance.now();
    try { return fn.apply(this, args); } finally { busy += performance.now() - start; }
  };
  const setTimeoutOriginal = window.setTimeout, rafOriginal = window.requestAnimationFrame;
  window.setTimeout = (fn, ms, ...args) => setTimeoutOriginal(timed(fn), ms, ...args);
  window.requestAnimationFrame = (fn) => rafOriginal((time) => {
    frameScriptMs.push(busy);
    busy = 0;
    timed(fn)(time);
  });
  window.keyTimes = {};
  window.addEventListener("keydown", (e) => { keyTimes[e.key] = performance.now(); }, true);
}

const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(p / 100 * sorted.length))];
};

// Navigation to the first frame, five times from a fresh page.
const firstFrames = [];
for (let i = 0; i < 5; ++i) {
  const page = await browser.newPage();
  await page.goto(server.url);
  await page.waitForFunction(() => performance.getEntriesByName("vantorel-first-frame").length);
  firstFrames.push(await page.evaluate(
    () => performance.getEntriesByName("vantorel-first-frame")[0].startTime));
  await page.close();
}

// A flight at the default rate: thrust and a turn typed, then the clock alone.
const page = await browser.newPage();
await page.addInitScript(timeScripts);
await page.goto(server.url);
await page.waitForSelector("#screen:not([hidden])");
await page.keyboard.press("Enter");
for (const key of ["8", "8", "8", "6"]) await page.keyboard.press(key);
await page.evaluate(() => { frameScriptMs.length = 0; });
await page.waitForTimeout(seconds * 1000);
const frames = await page.evaluate(() => frameScriptMs.slice(1));
await page.keyboard.press("Escape");
await page.waitForFunction(() => document.body.dataset.state === "ended");
const [download] = await Promise.all([page.waitForEvent("download"), page.click("#log")]);
const { readFileSync } = await import("node:fs");
const rows = readFileSync(await download.path(), "utf8").trim().split("\n");
const passes = Number(rows.at(-1).split(",")[0]);
const { Enter, Escape } = await page.evaluate(() => keyTimes);
const rate = passes / ((Escape - Enter) / 1000);

const bytes = ["index.html", "vantorel.js", "vantorel.wasm"].map((f) => statSync(join(folder, f)).size);
const line = (what, value, goal) => console.log(`${what.padEnd(44)} ${value.padStart(12)}   ${goal}`);
console.log(`Vantorel page in headless Chromium (${seconds} s flight, ${frames.length} frames)`);
line("mean pass rate (passes a second)", rate.toFixed(2), "goal: 120 within 1%");
line("script time per frame, median (ms)", percentile(frames, 50).toFixed(3), "");
line("script time per frame, 99th percentile (ms)", percentile(frames, 99).toFixed(3), "goal: at most 2");
line("navigation to first frame, median of 5 (ms)", percentile(firstFrames, 50).toFixed(1), "goal: at most 300");
line("index.html + vantorel.js + vantorel.wasm (KB)", (bytes.reduce((a, b) => a + b) / 1024).toFixed(1),
     `goal: at most 300 (${bytes.map((b) => (b / 1024).toFixed(1)).join(" + ")})`);
await browser.close();
server.close();
