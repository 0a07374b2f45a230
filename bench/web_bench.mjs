// The page measured in headless Chromium: the pass rate over a 30-second flight, the script
// time of each browser frame, the time from a key's event to the canvas drawn, the time from
// navigation to the title screen's first frame (from the network and from the service worker's
// cache with the network gone), and the size of the page's files. A benchmark, not a test: it
// prints figures and checks nothing.
//   node bench/web_bench.mjs [FOLDER] [SECONDS]   (make bench-web)
import { readFileSync, statSync } from "node:fs";
import { join } from "node:path";
import { launch, serve } from "../tests/web/harness.mjs";

const folder = process.argv[2] || "build-web/page";
const seconds = Number(process.argv[3] || 30);
const server = await serve(folder);
const browser = await launch();

// Every timer and animation-frame callback timed, and every key's handling (a key ends the
// wait for the pass that reads it, which runs then); what ran between two frames is one frame's
// (the page draws at the end of each pass: frames are counted by a loop of ours).
function timeScripts() {
  let busy = 0;
  window.frameScriptMs = [];
  const timed = (fn) => function (...args) {
    const start = performance.now();
    try { return fn.apply(this, args); } finally { busy += performance.now() - start; }
  };
  const setTimeoutOriginal = window.setTimeout, rafOriginal = window.requestAnimationFrame;
  window.setTimeout = (fn, ms, ...args) => setTimeoutOriginal(timed(fn), ms, ...args);
  window.requestAnimationFrame = (fn) => rafOriginal(timed(fn));
  const frame = () => {
    frameScriptMs.push(busy);
    busy = 0;
    rafOriginal(frame);
  };
  rafOriginal(frame);
  // From the first listener of a key's event to the last, the page's and the program's own
  // and what they left to run at once.
  let keyStart = 0;
  window.addEventListener("keydown", () => { keyStart = performance.now(); }, true);
  window.addEventListener("keydown", () => { busy += performance.now() - keyStart; });
  window.keyTimes = {};
  window.addEventListener("keydown", (e) => { keyTimes[e.key] = performance.now(); }, true);
  // A key's latency: its event's time stamp to the first draw on the canvas after it.
  window.keyLatencies = [];
  let pending = null;
  window.addEventListener("keydown", (e) => { pending = e.timeStamp; }, true);
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    if (pending !== null) {
      keyLatencies.push(performance.now() - pending);
      pending = null;
    }
    return put.apply(this, args);
  };
}

const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(p / 100 * sorted.length))];
};

// Navigation to the first frame, five times from a fresh page.
async function firstFrame(page) {
  await page.waitForFunction(() => performance.getEntriesByName("vantorel-first-frame").length);
  return page.evaluate(() => performance.getEntriesByName("vantorel-first-frame")[0].startTime);
}
const firstFrames = [];
for (let i = 0; i < 5; ++i) {
  const page = await browser.newPage();
  await page.goto(server.url);
  firstFrames.push(await firstFrame(page));
  await page.close();
}

// The same offline: one visit fills the service worker's cache, then the server is gone.
const offlineServer = await serve(folder);
const offline = await browser.newContext();
const visit = await offline.newPage();
await visit.goto(offlineServer.url);
await visit.waitForFunction(() => navigator.serviceWorker.controller);
offlineServer.close();
const offlineFrames = [];
for (let i = 0; i < 5; ++i) {
  await visit.reload();
  offlineFrames.push(await firstFrame(visit));
}
await offline.close();

// A flight at the default rate: thrust and a turn typed, then the clock alone.
const page = await browser.newPage();
await page.addInitScript(timeScripts);
await page.goto(server.url);
await page.waitForSelector("#screen:not([hidden])");
await page.keyboard.press("Enter");
for (const key of ["8", "8", "8", "6"]) await page.keyboard.press(key);
await page.evaluate(() => { frameScriptMs.length = 0; keyLatencies.length = 0; });
// Keys through the flight at random moments between passes, each changing the screen in the
// pass that reads it: the OBS course and its readout. (A turn's key shows only when the heading
// has moved a degree, many passes later: its first draw is any other change's.)
const started = Date.now();
while (Date.now() - started < seconds * 1000) {
  await page.waitForTimeout(150 + Math.random() * 100);
  await page.keyboard.press(Math.random() < 0.5 ? "+" : "-");
}
const frames = await page.evaluate(() => frameScriptMs.slice(1));
const latencies = await page.evaluate(() => keyLatencies);
await page.keyboard.press("Escape");
await page.waitForFunction(() => document.body.dataset.state === "ended");
const [download] = await Promise.all([page.waitForEvent("download"), page.click("#log")]);
const rows = readFileSync(await download.path(), "utf8").trim().split("\n");
const passes = Number(rows.at(-1).split(",")[0]);
const { Enter, Escape } = await page.evaluate(() => keyTimes);
const rate = passes / ((Escape - Enter) / 1000);

// Every file of the page: those its service worker keeps, and the worker itself.
const files = [...readFileSync(join(folder, "sw.js"), "utf8").matchAll(/name: "([^"]+)"/g)]
  .map((m) => m[1]).concat("sw.js");
const bytes = files.map((f) => statSync(join(folder, f)).size);
const line = (what, value, goal) => console.log(`${what.padEnd(44)} ${value.padStart(12)}   ${goal}`);
console.log(`Vantorel page in headless Chromium (${seconds} s flight, ${frames.length} frames)`);
line("mean pass rate (passes a second)", rate.toFixed(2), "goal: 120 within 1%");
line("script time per frame, median (ms)", percentile(frames, 50).toFixed(3), "");
line("script time per frame, 99th percentile (ms)", percentile(frames, 99).toFixed(3), "goal: at most 2");
line(`key to canvas, median of ${latencies.length} keys (ms)`, percentile(latencies, 50).toFixed(1), "goal: at most 8");
line("key to canvas, 90th percentile (ms)", percentile(latencies, 90).toFixed(1), "goal: at most 12");
line("navigation to first frame, median of 5 (ms)", percentile(firstFrames, 50).toFixed(1), "goal: at most 300");
line("the same offline, median of 5 (ms)", percentile(offlineFrames, 50).toFixed(1), "goal: at most 300");
line(`the page's ${files.length} files (KB)`, (bytes.reduce((a, b) => a + b) / 1024).toFixed(1),
     "goal: at most 450");
for (const [i, f] of files.entries()) console.log(`  ${f.padEnd(42)} ${(bytes[i] / 1024).toFixed(1).padStart(12)}`);
await browser.close();
server.close();
