// The trainer in a web page, driven in headless Chromium and held against the native program
// run headless with the same keys: the same screen in colour numbers, the same flight log
// byte for byte, the same console text.
//   VANTOREL_BINARY  the native program     BUILD_WEB  the folder make web fills
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { copyFileSync, mkdirSync, readFileSync, readdirSync, utimesSync, writeFileSync }
  from "node:fs";
import { join } from "node:path";
import { Folder, ended, pageSuite, serve } from "./harness.mjs";
import { Binary, EgaVga, Flights, Phosphor, assertSameScreen, colourNumbers, decodePng, keysOf,
         lastState, native as nativeIn, nativeDebrief, paletteOf, readPixels } from "./native.mjs";

const suite = pageSuite("vantorel-page-");

const native = (settings, name) => nativeIn(settings, name, suite.scratch);

async function open(query, viewport = { width: 1280, height: 800 }, device = {}) {
  const page = await suite.browser.newPage({ viewport, ...device });
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  await page.goto(suite.server.url + "?" + new URLSearchParams(query));
  page.errors = errors;
  return page;
}

// The program's canvas read back from the page, as colour numbers of the given palette.
async function canvasScreen(page, palette) {
  const { width, height, rgba } = await page.evaluate(() => {
    const c = document.getElementById("pixels");
    const data = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
    return { width: c.width, height: c.height, rgba: Array.from(data) };
  });
  const pixels = new Uint8Array(width * height);
  for (let i = 0; i < pixels.length; ++i) {
    const hex = rgba.slice(i * 4, i * 4 + 3).map((v) => v.toString(16).padStart(2, "0")).join("");
    pixels[i] = palette.indexOf(hex);
  }
  return { width, height, pixels };
}

async function download(page, id, folder = null) {
  const [file] = await Promise.all([page.waitForEvent("download"), page.click("#" + id)]);
  // Kept under the name the browser offers, as a user would save it.
  if (folder) copyFileSync(await file.path(), join(folder, file.suggestedFilename()));
  return readFileSync(await file.path());
}

// The debrief the page showed, against the native debrief of the files downloaded into folder
// (their time set to the page's, for the date on the picture).
async function assertSameDebrief(page, folder, adapter, what) {
  const svg = await download(page, "picture");
  const now = await page.evaluate(() => Date.now() / 1000);
  utimesSync(join(folder, "vantorel-flight.csv"), now, now);
  const expected = nativeDebrief(folder, ["vantorel-flight.csv", "--adapter", adapter]);
  assert.equal(svg.toString(), expected.svg.toString(), what + ", debrief picture");
  assert.equal(await page.textContent("#judgementtext") + "\n", expected.text,
               what + ", debrief judgement");
  return expected.text;
}

describe("a flight from a key script", () => {
  for (const flight of Flights) {
    test(`on ${flight.adapter}: the native screen, flight log and debrief, and again after ` +
         "Fly again", async () => {
      const expected = native({ VANTOREL_ADAPTER: flight.adapter, VANTOREL_KEYS: flight.keys,
                                VANTOREL_PHOSPHOR: flight.phosphor || "green" }, flight.adapter);
      const palette = paletteOf(flight);
      const page = await open({ ...flight, rate: "0" });
      for (const [n, run] of ["first run", "run after Fly again"].entries()) {
        const saved = join(suite.scratch, `saved-${flight.adapter}-${n}`);
        mkdirSync(saved);
        assert.equal(await ended(page), 0);
        assertSameScreen(await canvasScreen(page, palette), expected.screen, run + ", canvas");
        assert.deepEqual(await download(page, "log", saved), expected.log, run + ", flight log");
        await assertSameDebrief(page, saved, flight.adapter, run);
        assertSameScreen(decodePng(await download(page, "shot")), expected.screen,
                         run + ", screenshot");
        assert.equal(await page.textContent("#console"), expected.text, run + ", console");
        for (const id of ["task", "verdict", "record"])
          assert.equal(await page.isVisible("#" + id), false, run + ", no drill: no " + id);
        await page.click("#again");
      }
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }
});

describe("the console text", () => {
  const Cases = [
    { adapter: "cga" }, { adapter: "ibm8514" }, { adapter: "none" },
    { adapter: "vga", keys: "Esc" }, // Esc on the title page
  ];
  for (const c of Cases) {
    test(`${c.adapter}${c.keys ? " with " + c.keys : ""}: as the native program writes it`,
         async () => {
      const expected = native({ VANTOREL_ADAPTER: c.adapter, ...(c.keys && { VANTOREL_KEYS: c.keys }) },
                              "text-" + c.adapter);
      const page = await open(c);
      assert.equal(await ended(page), 0);
      assert.equal(await page.textContent("#console"), expected.text);
      assert.equal(await page.isVisible("#console"), true);
      await page.close();
    });
  }

  const BadSettings = [
    [{ rate: "fast" }, /^vantorel: rate must be a whole number/],
    [{ drill: "vor" }, /^vantorel: drill must be none, vor-outbound, .* not "vor"\n$/],
    [{ drill: "vor-inbound", seed: "-1" }, /^vantorel: seed must be a whole number from 0 /],
    [{ seed: "7" }, /^vantorel: seed chooses a drill's start or a random wind, and needs drill or wind=random too\n$/],
    [{ wind: "gale" }, /^vantorel: wind must be calm, random or FROM\/KNOTS, .* not "gale"\n$/],
    [{ vor: "old" }, /^vantorel: vor must be classic or standard, not "old"\n$/],
  ];
  for (const [query, message] of BadSettings) {
    test(`a bad setting in the address (${new URLSearchParams(query)}) ends the run with its ` +
         "message, naming the setting", async () => {
      const page = await open(query);
      assert.equal(await ended(page), 2);
      assert.match(await page.textContent("#console"), message);
      await page.close();
    });
  }
});

// Keypad keys as a browser sends them with NumLock off: the key's other meaning, its own code.
const NumLockOff = { Numpad8: ["ArrowUp", 38], Numpad4: ["ArrowLeft", 37],
                     Numpad5: ["Clear", 12] };

test("keys pressed in the browser reach the program as in the window, and only the program",
     async () => {
  const page = await open({});
  await page.evaluate(() => {
    window.stayed = true; // gone if the page reloads
    window.notPrevented = [];
    window.addEventListener("keydown", (e) => { if (!e.defaultPrevented) notPrevented.push(e.code); });
  });
  await page.waitForSelector("#screen:not([hidden])");
  const cdp = await page.context().newCDPSession(page);
  const presses = ["Enter", "8", "4", "6", "5", "Space", "+", "-", "=", "F3", "F1", "F5",
                   "ArrowDown", "Numpad8", "Numpad4", "NumpadAdd", "NumpadSubtract", "Numpad5",
                   "NumLockOff:Numpad8", "NumLockOff:Numpad4", "NumLockOff:Numpad5", "Escape"];
  for (const key of presses) {
    if (key.startsWith("NumLockOff:")) {
      const code = key.slice(11), [name, keyCode] = NumLockOff[code];
      for (const type of ["rawKeyDown", "keyUp"])
        await cdp.send("Input.dispatchKeyEvent", { type, key: name, code, location: 3,
                       windowsVirtualKeyCode: keyCode });
    } else {
      await page.keyboard.press(key);
    }
    await page.waitForTimeout(key === "Enter" ? 300 : 40);
  }
  assert.equal(await ended(page), 0);
  assert.deepEqual(await page.evaluate(() => window.notPrevented), []);
  assert.equal(await page.evaluate(() => window.stayed && window.scrollY), 0);
  assert.equal(page.context().pages().length, 1);

  // The same keys typed ahead natively; the passes between them differ, the keys and what
  // they leave do not.
  const expected = native({ VANTOREL_KEYS: "Enter 8 4 6 5 Space + - = F3 F1 F5 Down 8 4 + - 5 " +
                                           "8 4 5 Esc" }, "live");
  const log = await download(page, "log");
  assert.deepEqual(keysOf(log), keysOf(expected.log));
  assert.deepEqual(lastState(log), lastState(expected.log));
  await page.close();
});

// Where the picture stands, in device pixels, and the enlarged canvas under it.
async function picture(page) {
  return page.evaluate(() => {
    const ratio = devicePixelRatio, s = document.getElementById("screen");
    const r = s.getBoundingClientRect(), m = document.getElementById("monitor").getBoundingClientRect();
    return { w: r.width * ratio, h: r.height * ratio, left: (r.left - m.left) * ratio,
             right: (m.right - r.right) * ratio, top: (r.top - m.top) * ratio,
             bottom: (m.bottom - r.bottom) * ratio, x: r.left * ratio, y: r.top * ratio,
             canvas: [s.width, s.height], rendering: s.style.imageRendering };
  });
}

// The first pixel of the enlarged canvas that is not its pixel of the program's canvas
// repeated, as "x,y"; null when there is none.
async function unevenlyEnlarged(page) {
  return page.evaluate(() => {
    const read = (c) => new Uint32Array(c.getContext("2d").getImageData(0, 0, c.width, c.height).data.buffer);
    const p = document.getElementById("pixels"), s = document.getElementById("screen");
    const from = read(p), to = read(s), kx = s.width / p.width, ky = s.height / p.height;
    for (let y = 0; y < s.height; ++y)
      for (let x = 0; x < s.width; ++x)
        if (to[y * s.width + x] !== from[Math.floor(y / ky) * p.width + Math.floor(x / kx)]) return `${x},${y}`;
    return null;
  });
}

test("keys typed faster than the passes start theirs at once, but never more than a pass ahead " +
     "of the clock", async () => {
  const page = await open({});
  await page.waitForSelector("#screen:not([hidden])");
  await page.keyboard.press("Enter");
  await page.waitForTimeout(300);
  // Twelve keys, each its own task at once after the other (fewer than the keyboard holds:
  // none is lost), and the times of the passes' draws from the first key on.
  const draws = await page.evaluate(async () => {
    const start = performance.now(), times = [];
    const put = CanvasRenderingContext2D.prototype.putImageData;
    let drawing = false; // a pass's draws come in one task
    CanvasRenderingContext2D.prototype.putImageData = function (...args) {
      if (!drawing) {
        times.push(performance.now() - start);
        drawing = true;
        queueMicrotask(() => { drawing = false; });
      }
      return put.apply(this, args);
    };
    const next = () => new Promise((done) => {
      const channel = new MessageChannel();
      channel.port1.onmessage = done;
      channel.port2.postMessage(0);
    });
    const screen = document.getElementById("screen");
    for (const key of "+-+-+-+-+-+-") {
      await next();
      screen.dispatchEvent(new KeyboardEvent("keydown", { key, bubbles: true }));
    }
    await new Promise((done) => setTimeout(done, 200));
    return times;
  });
  // The nth pass after the first key starts no sooner than n - 2 periods after it, give or take
  // the half millisecond of the page's clocks (a timer rounded to the millisecond against
  // performance.now(), coarsened by the browser): a pass a period early is what this catches.
  assert.ok(draws.length >= 12, `${draws.length} passes drew`);
  const Period = 1000 / 120, Slack = 0.5;
  for (const [i, t] of draws.entries())
    assert.ok(t >= (i - 1) * Period - Slack,
              `pass ${i + 1} drew ${t.toFixed(1)} ms after the first key`);
  await page.keyboard.press("Escape");
  assert.equal(await ended(page), 0);
  const log = await download(page, "log");
  assert.equal(keysOf(log).length, 12 + 1, "every key read");
  await page.close();
});

describe("the picture", () => {
  // Laptop and desktop screens at 100 % and a 150 % display: the picture fills the room at
  // 4:3 on whole device pixels, over the largest whole multiple of each axis.
  const Sizes = [
    { adapter: "vga", viewport: { width: 1366, height: 768 }, ratio: 1, size: [1024, 768], canvas: [640, 480] },
    { adapter: "vga", viewport: { width: 1920, height: 1080 }, ratio: 1, size: [1440, 1080], canvas: [1280, 960] },
    { adapter: "vga", viewport: { width: 1280, height: 720 }, ratio: 1.5, size: [1440, 1080], canvas: [1280, 960] },
    { adapter: "ega", viewport: { width: 1366, height: 768 }, ratio: 1, size: [1024, 768], canvas: [640, 700] },
    { adapter: "hercules", viewport: { width: 1280, height: 800 }, ratio: 1.25, size: [1240, 930], canvas: [720, 696] },
    // Crisp: whole multiples only, letterboxed.
    { adapter: "vga", scale: "crisp", viewport: { width: 1366, height: 768 }, ratio: 1, size: [640, 480], canvas: [640, 480] },
    { adapter: "hercules", scale: "crisp", viewport: { width: 1920, height: 1080 }, ratio: 1, size: [1440, 1080], canvas: [1440, 1044] },
  ];
  for (const c of Sizes) {
    test(`${c.adapter}${c.scale ? ", " + c.scale : ""} in ${c.viewport.width}x${c.viewport.height} ` +
         `at ${c.ratio * 100} %: ${c.size.join("x")} device pixels`, async () => {
      const page = await open({ adapter: c.adapter, keys: "Enter", ...(c.scale && { scale: c.scale }) },
                              c.viewport, { deviceScaleFactor: c.ratio });
      await page.waitForSelector("#screen:not([hidden])");
      const p = await picture(page);
      assert.deepEqual([Math.round(p.w), Math.round(p.h)], c.size);
      for (const edge of [p.w, p.h, p.x, p.y])
        assert.ok(Math.abs(edge - Math.round(edge)) < 0.01, `on whole device pixels: ${edge}`);
      assert.ok(Math.abs(p.left - p.right) <= 1 && Math.abs(p.top - p.bottom) <= 1, "in the middle");
      assert.deepEqual(p.canvas, c.canvas, "enlarged by whole multiples");
      const stretched = c.size[0] !== c.canvas[0] || c.size[1] !== c.canvas[1];
      assert.equal(p.rendering, stretched && !c.scale ? "auto" : "pixelated");
      // What each pass changed shows on the enlarged canvas too: the OBS moved by hand, and the
      // turn's map and DI card.
      for (const key of ["+", "+", "6", "6"]) await page.keyboard.press(key);
      await page.waitForTimeout(300);
      assert.equal(await unevenlyEnlarged(page), null);
      await page.close();
    });
  }

  test("follows the window as it changes size, and the choice of crisp", async () => {
    const page = await open({ keys: "Enter" }, { width: 700, height: 500 });
    await page.waitForSelector("#screen:not([hidden])");
    for (const [w, h] of [[700, 500], [1600, 1000], [1800, 2400], [2900, 1300], [500, 400]]) {
      await page.setViewportSize({ width: w, height: h });
      await page.waitForTimeout(50);
      const p = await picture(page);
      assert.equal(p.w * 3, p.h * 4, `${w}x${h}: 4:3`);
      assert.ok(Math.min(p.left + p.right, p.top + p.bottom) <= 4, `${w}x${h}: fills the room`);
    }
    await page.selectOption("#scale", "crisp");
    await page.setViewportSize({ width: 1600, height: 1000 });
    await page.waitForTimeout(50);
    assert.equal((await picture(page)).w, 1280);
    assert.match(page.url(), /scale=crisp/);
    await page.close();
  });
});

test("F11, Alt+Enter and the button toggle fullscreen, and the program never sees them",
     async () => {
  const page = await open({ keys: "Enter" });
  await page.waitForSelector("#screen:not([hidden])");
  const fullscreen = () => page.evaluate(() => document.fullscreenElement !== null);
  await page.keyboard.press("F11");
  await page.waitForFunction(() => document.fullscreenElement);
  await page.keyboard.press("Alt+Enter");
  await page.waitForFunction(() => !document.fullscreenElement);
  await page.click("#fullscreen");
  await page.waitForFunction(() => document.fullscreenElement);
  await page.click("#fullscreen");
  await page.waitForFunction(() => !document.fullscreenElement);
  assert.equal(await fullscreen(), false);
  await page.keyboard.press("Escape");
  assert.equal(await ended(page), 0);
  const keys = (await download(page, "log")).toString().trim().split("\n").slice(2)
    .map((row) => row.split(",")[1]).filter((k) => k !== "");
  assert.deepEqual(keys, ["27"]);
  await page.close();
});

test("another adapter chosen on the page closes the run and starts one on it", async () => {
  const page = await open({ keys: "Enter" });
  await page.waitForSelector("#screen:not([hidden])");
  assert.equal(await page.evaluate(() => document.getElementById("pixels").height), 480);
  await page.selectOption("#adapter", "ega");
  await page.waitForFunction(() => document.getElementById("pixels").height === 350 &&
                                   document.body.dataset.state === "running");
  assert.match(page.url(), /adapter=ega/);
  await page.selectOption("#adapter", "cga");
  assert.equal(await ended(page), 0);
  assert.match(await page.textContent("#console"), /only supports/);
  assert.deepEqual(page.errors, []);
  await page.close();
});

// Whether the element is wholly inside the window and on top where it stands: at its corners
// and its middle nothing else covers it.
function inSight(page, selector) {
  return page.evaluate((selector) => {
    const element = document.querySelector(selector), r = element.getBoundingClientRect();
    const on = (x, y) => element.contains(document.elementFromPoint(x, y));
    return r.height > 0 && r.top >= 0 && r.bottom <= innerHeight && r.left >= 0 &&
           r.right <= innerWidth && on(r.left + 2, r.top + 2) && on(r.right - 2, r.top + 2) &&
           on(r.left + 2, r.bottom - 2) && on(r.right - 2, r.bottom - 2) &&
           on((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }, selector);
}

async function assertInSight(page, selectors, what) {
  const out = [];
  for (const selector of selectors) if (!(await inSight(page, selector))) out.push(selector);
  assert.deepEqual(out, [], what + ": not in sight");
}

// The lines the program writes for a verdict, from the page's verdict table.
async function verdictLines(page) {
  return page.evaluate(() => [
    ...[...document.querySelectorAll("#criteria tr")].map((row) => {
      const [result, label, figure] = [".pass, .fail, .wind, .note", ".label", ".figure"]
        .map((kind) => row.querySelector(kind).textContent);
      return `  ${result}  ${label.padEnd(40)}${figure}`;
    }),
    "Verdict: " + document.getElementById("verdict").dataset.verdict,
  ]);
}

// A drill's lines on the native console: the task of its headline and the verdict after the
// closing notice.
function nativeDrill(text) {
  const lines = text.trimEnd().split("\n"), at = lines.findLastIndex((l) => l.startsWith("Drill "));
  return { task: lines[0].replace(/^Drill \S+, seed \d+: /, ""), verdict: lines.slice(at + 1) };
}

// The task line written before graphics mode is gone from the page's console once the program
// clears it as graphics mode ends, as from a terminal's; the task stays beside the screen.
function afterClear(text) {
  return text.slice(text.indexOf("\n") + 1);
}

function drillInAddress(page) {
  const query = new URL(page.url()).searchParams;
  return [query.get("drill"), query.get("seed")];
}

const PassKeys = readFileSync(new URL("../../docs/drill-pass.keys", import.meta.url), "utf8").trim();
const CrosswindKeys = readFileSync(new URL("../../docs/drill-crosswind.keys", import.meta.url),
                                   "utf8").trim();
const HoldKeys = readFileSync(new URL("../../docs/hold.keys", import.meta.url), "utf8").trim();
const ApproachKeys = readFileSync(new URL("../../docs/vor-approach.keys", import.meta.url), "utf8").trim();
const ArcKeys = readFileSync(new URL("../../docs/dme-arc.keys", import.meta.url), "utf8").trim();
const DrillFlights = [
  { drill: "vor-outbound", seed: "1", keys: "Enter " + PassKeys, verdict: "pass" },
  // A teardrop entry and two circuits; an arc and its last radial inbound.
  { drill: "hold", seed: "1", keys: "Enter " + HoldKeys, verdict: "pass" },
  { drill: "dme-arc", seed: "0", keys: "Enter " + ArcKeys, verdict: "pass" },
  { drill: "adf-inbound", seed: "18446744073709551615", keys: "Enter 8*2 4 wait:900 Esc",
    verdict: "fail" },
  // In a crosswind, the wind shown with the task; then on the standard receiver, in a hidden
  // wind drawn from the seed.
  { drill: "vor-outbound", seed: "1", wind: "200/15", keys: "Enter " + CrosswindKeys,
    verdict: "pass" },
  { drill: "vor-inbound", seed: "2", wind: "random", vor: "standard",
    keys: "Enter 4*3 wait:300 5 8 wait:2000 Esc", verdict: "fail" },
];

describe("a drill", () => {
  for (const flight of DrillFlights) {
    const conditions = { ...(flight.wind && { wind: flight.wind }),
                         ...(flight.vor && { vor: flight.vor }) };
    const name = [flight.drill, flight.wind, flight.vor].filter(Boolean).join("-")
      .replace("/", ".");
    test(`${flight.drill}, seed ${flight.seed}${flight.wind ? ", wind " + flight.wind : ""}` +
         `${flight.vor ? ", " + flight.vor + " VOR" : ""}: the native task, screen, logs and ` +
         "verdict (" + flight.verdict + "), and again after Fly again", async () => {
      const expected = native({ VANTOREL_DRILL: flight.drill, VANTOREL_SEED: flight.seed,
                                VANTOREL_KEYS: flight.keys,
                                ...(flight.wind && { VANTOREL_WIND: flight.wind }),
                                ...(flight.vor && { VANTOREL_VOR: flight.vor }) },
                              name);
      const { task, verdict } = nativeDrill(expected.text);
      assert.equal(verdict.at(-1), "Verdict: " + flight.verdict);
      const page = await open({ drill: flight.drill, seed: flight.seed, keys: flight.keys,
                                rate: "0", ...conditions });
      for (const [n, run] of ["first run", "run after Fly again"].entries()) {
        const saved = join(suite.scratch, `saved-${name}-${n}`);
        mkdirSync(saved);
        assert.equal(await ended(page, 60000), 0);
        assert.equal(await page.textContent("#tasktext"), task, run + ", task");
        if (flight.wind && flight.wind !== "random")
          assert.match(task, new RegExp("; wind " + flight.wind + "$"), run + ", wind with the task");
        for (const line of verdict.filter((l) => l.startsWith("  wind  ")))
          assert.ok(line.length > 48, run + ", the wind and its correction in the verdict");
        assert.equal(await page.textContent("#taskseed"), flight.seed, run + ", seed");
        assert.deepEqual(await verdictLines(page), verdict, run + ", verdict");
        assert.equal(await page.isVisible("#status"), false, run + ", the verdict in its place");
        assertSameScreen(await canvasScreen(page, EgaVga), expected.screen, run + ", canvas");
        assert.deepEqual(await download(page, "log", saved), expected.log, run + ", flight log");
        assert.deepEqual(await download(page, "record", saved), expected.record, run + ", record");
        // The debrief finds the record beside the downloaded log and judges the drill the same,
        // on the page and natively.
        const judged = await assertSameDebrief(page, saved, "vga", run);
        assert.deepEqual(nativeDrill(judged).verdict, verdict, run + ", debrief");
        assert.equal(await page.textContent("#console"), afterClear(expected.text),
                     run + ", console");
        for (const id of ["verdict", "again"])
          assert.ok(await inSight(page, "#" + id), `${run}, #${id} in sight`);
        await page.click("#again");
      }
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }

  test("without a seed one is drawn and shown, kept for Fly again, and New seed draws another",
       async () => {
    const keys = "Enter 8 wait:100 Esc";
    const page = await open({ drill: "station-passage", keys, rate: "0" });
    assert.equal(await ended(page), 0);
    const seed = await page.textContent("#taskseed");
    assert.match(seed, /^\d+$/);
    assert.equal(await page.inputValue("#seed"), seed);
    assert.deepEqual(drillInAddress(page), ["station-passage", seed]);
    const expected = native({ VANTOREL_DRILL: "station-passage", VANTOREL_SEED: seed,
                              VANTOREL_KEYS: keys }, "drawn");
    assert.equal(await page.textContent("#console"), afterClear(expected.text));
    assert.deepEqual(await download(page, "log"), expected.log);

    await page.click("#again");
    assert.equal(await ended(page), 0);
    assert.equal(await page.textContent("#taskseed"), seed);
    assert.deepEqual(await download(page, "log"), expected.log);

    await page.click("#newseed");
    assert.equal(await ended(page), 0);
    const next = await page.textContent("#taskseed");
    assert.match(next, /^\d+$/);
    assert.equal(await page.inputValue("#seed"), next);
    assert.equal(await page.inputValue("#drill"), "station-passage");
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test("a hold and a DME arc chosen on the page: the task and where the drill stands",
       async () => {
    const page = await open({ keys: "Enter" });
    await page.waitForSelector("#screen:not([hidden])");
    for (const [drill, task, status] of [
      ["hold", /^hold at the station on the \d{3} radial, (left|right) turns, 1-minute legs/,
       /^not yet over the station\n\d:\d\d left to reach it$/],
      ["dme-arc", /^fly the \d\.\d DME arc (anti)?clockwise from the \d{3} radial to the \d{3} radial, then track the \d{3} radial inbound/,
       /^not yet on the arc\n\d:\d\d left to join it$/],
    ]) {
      await page.selectOption("#drill", drill);
      await page.waitForFunction(([task, status]) =>
        new RegExp(task).test(document.getElementById("tasktext").textContent) &&
        !document.getElementById("task").hidden &&
        new RegExp(status).test(document.getElementById("status").innerText) &&
        !document.getElementById("status").hidden, [task.source, status.source]);
      assert.deepEqual(drillInAddress(page)[0], drill);
    }
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test("chosen on the page, it closes the run and starts one with the drill", async () => {
    const page = await open({ keys: "Enter" });
    await page.waitForSelector("#screen:not([hidden])");
    assert.equal(await page.isVisible("#task"), false);
    await page.selectOption("#drill", "vor-inbound");
    await page.waitForSelector("#task:not([hidden])");
    assert.match(await page.textContent("#tasktext"), /^intercept the \d{3} radial inbound/);
    // Where the drill stands, below the task while it is flown.
    await page.waitForFunction(() => /^not established\n\d:\d\d left to establish$/.test(
      document.getElementById("status").innerText) && !document.getElementById("status").hidden);
    const [drill, seed] = drillInAddress(page);
    assert.equal(drill, "vor-inbound");
    assert.equal(seed, await page.textContent("#taskseed"));
    await page.selectOption("#drill", "");
    await page.waitForFunction(() => document.body.dataset.state === "running" &&
                                     document.getElementById("task").hidden &&
                                     !document.getElementById("screen").hidden);
    await page.waitForTimeout(200);
    assert.equal(await page.isVisible("#task"), false);
    assert.equal(await page.isVisible("#status"), false);
    assert.deepEqual(drillInAddress(page), [null, null]);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});

describe("a wind", () => {
  test("random in a free flight: not on the page while flown, told when it ends; the native " +
       "flight", async () => {
    const keys = "Enter 8*4 wait:360 Esc"; // some three seconds at the default rate
    const expected = native({ VANTOREL_WIND: "random", VANTOREL_SEED: "4711",
                              VANTOREL_KEYS: keys }, "random-wind");
    const [, told] = /\nWind (\d{3}\/\d{2}), drawn from seed 4711\n$/.exec(expected.text);
    const page = await open({ wind: "random", seed: "4711", keys });
    await page.waitForSelector("#screen:not([hidden])");
    await page.waitForSelector("#task:not([hidden])");
    assert.equal(await page.textContent("#tasktext"), "wind hidden");
    assert.equal(await page.textContent("#taskseed"), "4711");
    assert.equal((await page.evaluate(() => document.body.innerText)).includes(told), false);
    assert.equal(await ended(page), 0);
    assert.equal(await page.textContent("#tasktext"), "wind " + told + ", hidden until now");
    assertSameScreen(await canvasScreen(page, EgaVga), expected.screen, "canvas");
    assert.deepEqual(await download(page, "log"), expected.log, "flight log");
    assert.deepEqual(await download(page, "record"), expected.record, "record");
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test("and the receiver chosen on the page restart the run with them, kept in the address",
       async () => {
    const page = await open({ keys: "Enter" });
    await page.waitForSelector("#screen:not([hidden])");
    await page.fill("#wind", "240/15");
    await page.press("#wind", "Enter");
    await page.waitForFunction(() => document.getElementById("tasktext").textContent ===
                                     "wind 240/15" && !document.getElementById("task").hidden);
    assert.equal(await page.isVisible("#taskseed"), false);
    await page.selectOption("#vor", "standard");
    await page.waitForFunction(() => document.getElementById("tasktext").textContent ===
                                     "wind 240/15, standard VOR receiver");
    const query = new URL(page.url()).searchParams;
    assert.deepEqual([query.get("wind"), query.get("vor")], ["240/15", "standard"]);
    // Back to calm and the flight's own receiver: as without them, and gone from the address.
    await page.fill("#wind", "");
    await page.press("#wind", "Enter");
    await page.selectOption("#vor", "");
    await page.waitForFunction(() => document.body.dataset.state === "running" &&
                                     document.getElementById("task").hidden &&
                                     !document.getElementById("screen").hidden);
    const calm = new URL(page.url()).searchParams;
    assert.deepEqual([calm.get("wind"), calm.get("vor")], [null, null]);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});

// The native program's replay, headless: its last screen and console text.
function nativeReplay(source, keys, name, adapter = null) {
  const shot = join(suite.scratch, name + ".png");
  const stdout = execFileSync(Binary, {
    env: { ...process.env, GLIBC_TUNABLES: "glibc.cpu.hwcaps=-AVX2,-FMA", VANTOREL_VIDEO: "headless",
           VANTOREL_REPLAY: source, VANTOREL_KEYS: keys, VANTOREL_SCREENSHOT: shot,
           ...(adapter && { VANTOREL_ADAPTER: adapter }) },
  });
  return { text: stdout.toString("utf8"), screen: decodePng(readFileSync(shot)) };
}

// Waits for the canvas to show the screen expected: keys on the page take their turn at the
// program's next poll. Compared inside the page, where the canvas is; read out only to say
// where it differs.
async function showsScreen(page, palette, expected, what) {
  const rgba = Buffer.alloc(expected.pixels.length * 4, 255);
  expected.pixels.forEach((v, i) => Buffer.from(palette[v] || "000001", "hex").copy(rgba, i * 4));
  await page.evaluate((bytes) => {
    window.expectedScreen = Uint8Array.from(atob(bytes), (c) => c.charCodeAt(0));
  }, rgba.toString("base64"));
  try {
    await page.waitForFunction(() => {
      const c = document.getElementById("pixels"), e = window.expectedScreen;
      const d = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
      return d.length === e.length && d.every((v, i) => v === e[i]);
    }, null, { timeout: 10000, polling: 50 });
  } catch {
    assertSameScreen(await canvasScreen(page, palette), expected, what);
  }
}

// A replay on the page against the native one: its last screen (End), three passes in
// (stopped, Home, three single passes), and the closing notice after Esc.
async function replaysAsNative(page, palette, source, adapter = null) {
  await page.waitForFunction(() => /^replay /.test(document.getElementById("status").textContent));
  await page.keyboard.press("End");
  await showsScreen(page, palette, nativeReplay(source, "End", "replay-end", adapter).screen,
                    "replay at its end");
  for (const key of ["Space", "Home", "ArrowRight", "ArrowRight", "ArrowRight"])
    await page.keyboard.press(key);
  const three = nativeReplay(source, "Space Home Right*3", "replay-three", adapter);
  await showsScreen(page, palette, three.screen, "replay three passes in");
  assert.match(await page.textContent("#status"), /^replay 0:00 of \d+:\d\d ×1, paused$/);
  await page.keyboard.press("Escape");
  assert.equal(await ended(page), 0);
  assert.equal(await page.textContent("#console"), three.text);
}

describe("pause and replay", () => {
  test("the pause button stops the flight and goes on, a hidden page pauses by itself, and " +
       "neither is a key", async () => {
    const page = await open({ keys: "Enter 8*5" });
    await page.waitForSelector("#screen:not([hidden])");
    await page.waitForTimeout(200); // flying by now
    await page.click("#pause");
    await page.waitForFunction(() => document.getElementById("status").textContent === "paused");
    const canvas = () => { // kept in the page: reading it out is slow
      const c = document.getElementById("pixels");
      return c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
    };
    await page.evaluate(`window.stood = (${canvas})()`);
    await page.waitForTimeout(500); // the aircraft would move 3 pixels
    assert.equal(await page.evaluate(`(${canvas})().every((v, i) => v === window.stood[i])`), true,
                 "paused, the screen stands");
    assert.equal(await page.textContent("#pause"), "Go on");
    await page.click("#pause");
    await page.waitForFunction(() => document.getElementById("status").hidden);
    await page.evaluate(() => {
      Object.defineProperty(document, "hidden", { value: true, configurable: true });
      document.dispatchEvent(new Event("visibilitychange"));
    });
    await page.waitForFunction(() => document.getElementById("status").textContent === "paused");
    await page.keyboard.press("q"); // the key that ends a pause goes no further
    await page.waitForFunction(() => document.getElementById("status").hidden);
    await page.keyboard.press("Escape");
    assert.equal(await ended(page), 0);
    const keys = (await download(page, "log")).toString().trim().split("\n").slice(2)
      .map((row) => row.split(",")[1]).filter((k) => k !== "");
    assert.deepEqual(keys, ["56", "56", "56", "56", "56", "27"]);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test("Watch again and an opened log replay as the native program does; a log it can't " +
       "replay is said in the page", async () => {
    const flight = Flights[1]; // EGA
    const expected = native({ VANTOREL_ADAPTER: flight.adapter, VANTOREL_KEYS: flight.keys },
                            "watched");
    const log = join(suite.scratch, "watched.csv");
    const page = await open({ ...flight, rate: "0" });
    assert.equal(await ended(page), 0);
    await page.click("#watch");
    await replaysAsNative(page, EgaVga, log, flight.adapter);

    await page.setInputFiles("#openlog", { name: "opened.csv", mimeType: "text/csv",
                                           buffer: expected.log });
    await replaysAsNative(page, EgaVga, log, flight.adapter);

    const torn = expected.log.subarray(0, expected.log.indexOf("\n", 400) + 20);
    await page.evaluate((bytes) => {
      const data = new DataTransfer();
      data.items.add(new File([new Uint8Array(bytes)], "torn.csv"));
      document.getElementById("monitor")
        .dispatchEvent(new DragEvent("drop", { dataTransfer: data, bubbles: true }));
    }, [...torn]);
    assert.equal(await ended(page), 2);
    assert.match(await page.textContent("#console"), /^vantorel: torn.csv:\d+: torn row: /);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test("Copy link gives the native link, and the link opened replays the flight as the " +
       "native program does; a damaged one is refused", async () => {
    const flight = Flights[2]; // Hercules
    const linkFile = join(suite.scratch, "copied.link");
    native({ VANTOREL_ADAPTER: flight.adapter, VANTOREL_KEYS: flight.keys,
             VANTOREL_PASS_RATE: "0", VANTOREL_LINK: linkFile }, "linked");
    const fragment = readFileSync(linkFile, "utf8").trim();
    const page = await open({ ...flight, rate: "0" });
    assert.equal(await ended(page), 0);
    const link = await page.getAttribute("#copylink", "data-link");
    assert.equal(link, suite.server.url + fragment);
    // As a link is opened: no settings of its own, the phosphor green.
    await page.goto(link);
    await replaysAsNative(page, ["000000", Phosphor.green], fragment);
    // Pasted into a page already open, only the address's #flight= new: replayed at once.
    const other = await open({});
    await other.waitForSelector("#screen:not([hidden])");
    await other.evaluate((fragment) => { location.hash = fragment; }, fragment);
    await replaysAsNative(other, ["000000", Phosphor.green], fragment);
    assert.deepEqual(other.errors, []);
    await other.close();

    const damaged = fragment.slice(0, 20) + (fragment[20] === "A" ? "B" : "A") + fragment.slice(21);
    await page.goto(suite.server.url + "?rate=0" + damaged);
    assert.equal(await ended(page), 2);
    assert.equal(await page.textContent("#console"),
                 "vantorel: the link is damaged: its check does not match (copy it again, whole)\n");
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});

const Phone = { deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// The touch keys shown, with their boxes.
function touchKeys(page) {
  return page.evaluate(() => [...document.querySelectorAll("#touchkeys [data-key]")]
    .filter((b) => b.offsetParent).map((b) => ({ key: b.dataset.key, ...b.getBoundingClientRect().toJSON() })));
}

describe("on a phone, flown by taps alone", () => {
  const Keys = ["+", "-", "2", "4", "5", "6", "8", "Enter", "Esc", "Pause", "Space"];
  const Taps = ["Enter", "8", "8", "6", "+", "-", "5", "Space", "4", "2", "Esc"];
  for (const [orientation, viewport] of [["portrait", { width: 390, height: 844 }],
                                         ["landscape", { width: 844, height: 390 }]]) {
    test(`${orientation}: the screen and the keys fill the page, the settings folded away; ` +
         "the log is that of the same keys typed", async () => {
      const page = await open({}, viewport, Phone);
      await page.waitForSelector("#screen:not([hidden])");
      const layout = await page.evaluate(() => {
        const box = (e) => e.getBoundingClientRect().toJSON();
        return { screen: box(document.getElementById("screen")),
                 keys: box(document.getElementById("touchkeys")),
                 settings: getComputedStyle(document.querySelector("aside")).visibility };
      });
      const buttons = await touchKeys(page);
      assert.deepEqual(buttons.map((b) => b.key).sort(), Keys.sort());
      for (const b of buttons)
        assert.ok(b.width >= 44 && b.height >= 44, `${b.key}: ${b.width}x${b.height}`);
      assert.equal(layout.settings, "hidden", "settings folded away");
      // Within the few device pixels that keep its edges on whole ones.
      const { screen, keys } = layout;
      if (orientation === "portrait") {
        assert.ok(Math.abs(screen.width - viewport.width) <= 2, "the screen the full width");
        assert.ok(screen.top < 1 && keys.top >= screen.bottom - 1, "the keys below it");
      } else {
        assert.ok(Math.abs(screen.height - viewport.height) <= 2, "the screen the full height");
        assert.ok(keys.left >= screen.right - 1, "the keys beside it");
      }
      assert.ok(keys.bottom <= viewport.height + 1 && keys.right <= viewport.width + 1);

      // Two quick taps on one key are two keys, not a zoom.
      for (const key of Taps) {
        await page.tap(`#touchkeys [data-key="${key}"]`);
        await page.waitForTimeout(key === "Enter" ? 300 : 60);
      }
      assert.equal(await ended(page), 0);
      assert.deepEqual(await page.evaluate(() => [visualViewport.scale, scrollX, scrollY,
        document.scrollingElement.scrollHeight <= innerHeight]), [1, 0, 0, true]);
      const expected = native({ VANTOREL_KEYS: Taps.join(" ") }, "taps-" + orientation);
      const log = await download(page, "log");
      assert.deepEqual(keysOf(log), keysOf(expected.log));
      assert.deepEqual(lastState(log), lastState(expected.log));
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }

  test("an approach adds its vertical speed keys, 9, 3 and 7, whose taps set it as typed",
       async () => {
    const drill = { drill: "vor-approach", seed: "1" };
    const page = await open(drill, { width: 390, height: 844 }, Phone);
    await page.waitForSelector("#screen:not([hidden])");
    const buttons = await touchKeys(page);
    assert.deepEqual(buttons.map((b) => b.key).sort(), [...Keys, "3", "7", "9"].sort());
    for (const b of buttons)
      assert.ok(b.width >= 44 && b.height >= 44, `${b.key}: ${b.width}x${b.height}`);
    const taps = ["Enter", "3", "3", "9", "7", "3", "Esc"];
    for (const key of taps) {
      await page.tap(`#touchkeys [data-key="${key}"]`);
      await page.waitForTimeout(key === "Enter" ? 300 : 60);
    }
    assert.equal(await ended(page), 0);
    const expected = native({ VANTOREL_DRILL: drill.drill, VANTOREL_SEED: drill.seed,
                              VANTOREL_KEYS: taps.join(" ") }, "taps-approach");
    const log = await download(page, "log");
    assert.deepEqual(keysOf(log), keysOf(expected.log));
    assert.equal(log.toString().split("\n").at(-2).split(",").at(-1), "-100");
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test("every touch key's label is drawn in the fonts there are, none as the missing-glyph box",
       async () => {
    const page = await open({}, { width: 390, height: 844 }, Phone);
    const undrawn = await page.evaluate(() => {
      const found = [];
      for (const button of document.querySelectorAll("#touchkeys button")) {
        const style = getComputedStyle(button), font = `${style.fontSize} ${style.fontFamily}`;
        const draw = (text) => {
          const canvas = document.createElement("canvas");
          canvas.width = canvas.height = 64;
          const context = canvas.getContext("2d");
          context.font = font;
          context.fillText(text, 8, 48);
          return canvas.toDataURL();
        };
        const missing = draw("\u{10FFFD}"); // a character no font has
        for (const c of button.textContent.replace(/\s/g, ""))
          if (draw(c) === missing) found.push(c);
      }
      return found;
    });
    assert.deepEqual(undrawn, []);
    await page.close();
  });
});

// What a pilot needs at each moment must be in sight without scrolling, and nothing over it:
// the task and its progress while flying and paused, the verdict and what to do next after
// it, and a replay's keys while it is shown.
describe("in sight at each moment", () => {
  const Sizes = [
    ["a laptop", { width: 1366, height: 768 }, {}],
    ["a laptop", { width: 1280, height: 800 }, {}],
    ["a phone in portrait", { width: 390, height: 844 }, Phone],
    ["a phone in landscape", { width: 844, height: 390 }, Phone],
  ];
  const ReplayKeys = ["+", "-", "End", "Esc", "Home", "Right", "Space"];
  // A hold, and an approach: the longest task and verdict, and the most keys on the keypad.
  const Drills = [
    { drill: "hold", seed: "1", keys: HoldKeys },
    { drill: "vor-approach", seed: "3", keys: ApproachKeys },
  ];
  for (const [name, viewport, device] of Sizes) for (const flown of Drills) {
    const touch = Boolean(device.hasTouch);
    test(`${flown.drill} on ${name}, ${viewport.width}x${viewport.height}`, async () => {
      const { drill, seed } = flown;
      const page = await open({ drill, seed, keys: "Enter 8*4" }, viewport, device);
      await page.waitForSelector("#status:not([hidden])");
      await assertInSight(page, ["#task", "#status", touch ? "#touchkeys" : "#pause"], "flying");
      if (touch) {
        const cut = (await touchKeys(page)).filter((b) => b.top < 0 || b.bottom > viewport.height);
        assert.deepEqual(cut.map((b) => b.key), [], "every key on the keypad in sight");
      }
      assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll("#now, aside")]
        .filter((e) => e.scrollWidth > e.clientWidth).map((e) => e.id || e.localName)), [],
                       "nothing beside the screen cut at its edge");
      if (touch) await page.tap("#pausekey");
      else await page.click("#pause");
      await page.waitForFunction(() => /\npaused$/.test(document.getElementById("status").innerText));
      await assertInSight(page, ["#task", "#status"], "paused");

      await page.goto(suite.server.url + "?" + new URLSearchParams({ drill, seed, rate: "0",
                                                                keys: "Enter " + flown.keys }));
      assert.equal(await ended(page, 60000), 0);
      await assertInSight(page, ["#verdict", "#again", "#watch", "#copylink", "#downloads"],
                          "after the verdict");

      await page.click("#watch");
      // Where the replay stands, after the drill's progress at its pass.
      await page.waitForFunction(() => /^replay /m.test(document.getElementById("status").innerText));
      if (touch) {
        const keys = await touchKeys(page);
        assert.deepEqual(keys.map((b) => b.key).sort(), ReplayKeys, "the replay's keys");
        for (const b of keys)
          assert.ok(b.width >= 44 && b.height >= 44, `${b.key}: ${b.width}x${b.height}`);
        await assertInSight(page, ["#status", "#touchkeys"], "replaying");
      } else {
        await assertInSight(page, ["#status", '#keys [data-set="replay"]'], "replaying");
      }
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }
});

describe("what a new pilot tripped over", () => {
  const FreeFlight = { keys: "Enter 8 wait:50 Esc", rate: "0" };

  test("a seed typed before choosing a drill is the one the drill flies", async () => {
    const page = await open(FreeFlight);
    assert.equal(await ended(page), 0);
    await page.fill("#seed", "42");
    await page.selectOption("#drill", "vor-outbound");
    assert.equal(await ended(page), 0);
    assert.equal(await page.textContent("#taskseed"), "42");
    assert.equal(await page.inputValue("#seed"), "42");
    await page.close();
  });

  test("without a drill the seed waits for one: no run, no error, no New seed", async () => {
    const page = await open(FreeFlight);
    assert.equal(await ended(page), 0);
    assert.equal(await page.isDisabled("#newseed"), true);
    await page.fill("#seed", "7");
    await page.press("#seed", "Tab");
    await page.waitForTimeout(300);
    assert.equal(await page.evaluate(() => document.body.dataset.state), "ended");
    assert.doesNotMatch(await page.textContent("#console"), /seed/);
    assert.doesNotMatch(page.url(), /seed=/);
    await page.close();
  });

  test("a setting chosen, or Pause pressed, while the program still loads: the run starts " +
       "with the setting, and nothing fails", async () => {
    const page = await suite.browser.newPage({ viewport: { width: 1280, height: 800 } });
    const errors = [];
    page.on("pageerror", (e) => errors.push(e.message));
    let release;
    const held = new Promise((resolve) => { release = resolve; });
    await page.route("**/vantorel.wasm", async (route) => { await held; await route.continue(); });
    await page.goto(suite.server.url + "?keys=Enter");
    await page.click("#pause");
    await page.selectOption("#vor", "standard");
    release();
    await page.waitForFunction(() => document.getElementById("tasktext").textContent ===
                                     "standard VOR receiver" && !document.getElementById("task").hidden);
    assert.deepEqual(errors, []);
    await page.close();
  });

  test("the phosphor is offered for Hercules only", async () => {
    const page = await open(FreeFlight);
    for (const [adapter, shown] of [["vga", false], ["ega", false], ["hercules", true]]) {
      await page.selectOption("#adapter", adapter);
      assert.equal(await page.isVisible("#phosphor"), shown, adapter);
    }
    await page.close();
  });

  test("every chooser's every text fits it", async () => {
    const page = await open({ ...FreeFlight, adapter: "hercules" });
    const cut = await page.evaluate(() => {
      const measure = document.createElement("canvas").getContext("2d");
      const found = [];
      for (const select of document.querySelectorAll("#settings select")) {
        if (!select.offsetParent) continue; // not offered for this adapter
        const style = getComputedStyle(select);
        measure.font = `${style.fontSize} ${style.fontFamily}`;
        // The room for the text: the select's inside less its padding and its arrow.
        const room = select.clientWidth - parseFloat(style.paddingLeft) -
                     parseFloat(style.paddingRight) - 20;
        for (const option of select.options)
          if (measure.measureText(option.text).width > room) found.push(option.text);
      }
      return found;
    });
    assert.deepEqual(cut, []);
    await page.close();
  });

  test("a console line longer than 80 columns goes on in the next row", async () => {
    const page = await open({ keys: "bogus" });
    assert.equal(await ended(page), 2);
    const rows = await page.evaluate(() => {
      const text = document.getElementById("console"), node = text.firstChild;
      const top = (from, to) => {
        const range = document.createRange();
        range.setStart(node, from);
        range.setEnd(node, to);
        return Math.round(range.getClientRects()[0].top);
      };
      return { length: node.data.indexOf("\n"), first: top(0, 1), column80: top(79, 80),
               column81: top(80, 81), clipped: text.scrollWidth > text.clientWidth };
    });
    assert.ok(rows.length > 80, "the message is longer than a row");
    assert.equal(rows.column80, rows.first, "80 columns in the first row");
    assert.ok(rows.column81 > rows.first, "the 81st in the next");
    assert.equal(rows.clipped, false);
    await page.close();
  });

  const Unknown = [
    [{ adapter: "xyz" }, /adapter must be one of .* not "xyz"/, "#adapter", "vga"],
    [{ phosphor: "blue" }, /phosphor must be amber, green or white, not "blue"/, "#phosphor", "green"],
  ];
  for (const [query, message, chooser, value] of Unknown) {
    test(`${new URLSearchParams(query)}: the message names it, the chooser shows ${value}`,
         async () => {
      const page = await open(query);
      assert.equal(await ended(page), 2);
      assert.match(await page.textContent("#console"), message);
      assert.equal(await page.inputValue(chooser), value);
      await page.close();
    });
  }
});

describe("offline", () => {
  // A folder of its own, served on its own: it goes offline, or gets a new build.
  async function site(name) {
    const folder = join(suite.scratch, name);
    mkdirSync(folder);
    for (const file of pageFiles()) copyFileSync(join(Folder, file), join(folder, file));
    copyFileSync(join(Folder, "sw.js"), join(folder, "sw.js"));
    return { folder, server: await serve(folder) };
  }
  // The page's files, as its service worker lists them.
  function pageFiles() {
    return [...readFileSync(join(Folder, "sw.js"), "utf8").matchAll(/name: "([^"]+)"/g)]
      .map((m) => m[1]);
  }
  const controlled = (page) => page.waitForFunction(() => navigator.serviceWorker.controller);

  test("the page's folder holds what it serves and nothing else", () => {
    assert.deepEqual(readdirSync(Folder).sort(), [...pageFiles(), "sw.js"].sort());
  });

  test("after one visit the page opens and flies without the network, and can be installed",
       async () => {
    const { server: own } = await site("offline");
    const context = await suite.browser.newContext({ viewport: { width: 1280, height: 800 } });
    const page = await context.newPage();
    const flight = Flights[0];
    await page.goto(own.url + "?" + new URLSearchParams({ ...flight, rate: "0" }));
    await controlled(page);
    // What keeps the browser from offering to install it (a test's browser is a private one,
    // which never does).
    const cdp = await context.newCDPSession(page);
    const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
    assert.deepEqual(installabilityErrors.filter((e) => e.errorId !== "in-incognito"), []);
    own.close();
    await page.reload();
    assert.equal(await ended(page), 0);
    const expected = native({ VANTOREL_KEYS: flight.keys }, "offline");
    assertSameScreen(await canvasScreen(page, EgaVga), expected.screen, "offline, canvas");
    assert.deepEqual(await download(page, "log"), expected.log, "offline, flight log");
    assert.ok(await page.isVisible("#debrief"), "offline, the debrief");
    await context.close();
  });

  test("a new build takes over whole, and only when the page asks", async () => {
    const { folder, server: own } = await site("rebuilt");
    const context = await suite.browser.newContext({ viewport: { width: 1280, height: 800 } });
    const page = await context.newPage();
    await page.goto(own.url + "?keys=Enter");
    await controlled(page);
    const page0 = readFileSync(join(folder, "index.html"), "utf8");
    writeFileSync(join(folder, "index.html"),
                  page0.replace("<title>Vantorel</title>", "<title>Vantorel, next build</title>"));
    execFileSync("cmake", [`-DFOLDER=${folder}`, `-DFILES=${pageFiles().join(";")}`,
                           `-DTEMPLATE=${new URL("../../web/sw.js", import.meta.url).pathname}`,
                           "-P", new URL("../../cmake/page_files.cmake", import.meta.url).pathname]);
    await page.reload();
    await page.waitForSelector("#update:not([hidden])");
    assert.equal(await page.title(), "Vantorel", "the old build until asked");
    await Promise.all([page.waitForEvent("load"), page.click("#update")]);
    assert.equal(await page.title(), "Vantorel, next build", "the new build");
    assert.equal((await page.evaluate(() => caches.keys())).length, 1, "the old one gone");
    own.close();
    await context.close();
  });
});

// The instructor's controls, by the browser's own pointer and keys: a click, a drag and a tap on
// the map place the aircraft, as the flight's link shows when the native program flies it
// again; the pace button; and "Instruments only", whose screens are the native program's under
// the hood and whose flight, ended by a key, shows the track flown until another.

// Where on the page a VGA screen pixel at map units (x, y) is: the middle of it, the map's
// origin at screen pixel (107, 159).
async function onMap(page, x, y) {
  return page.evaluate(([x, y]) => {
    const box = document.getElementById("screen").getBoundingClientRect();
    const p = document.getElementById("pixels");
    return { x: box.left + (107 + x + 0.5) * box.width / p.width,
             y: box.top + (159 + y + 0.5) * box.height / p.height };
  }, [x, y]);
}

// Enter on the title page, and a few passes flown.
async function flying(page) {
  await page.waitForSelector("#screen:not([hidden])");
  await page.keyboard.press("Enter");
  await page.waitForTimeout(400);
}

// The flight's link, flown again by the native program: its log.
function nativeLogOfLink(link, name) {
  const log = join(suite.scratch, name + ".csv");
  execFileSync(Binary, ["--replay=" + link, "--trace=" + log],
               { env: { ...process.env, VANTOREL_VIDEO: "headless", VANTOREL_LOGBOOK: "none" } });
  return readFileSync(log);
}

describe("the instructor's hand", () => {
  test("a click and a drag on the map place the aircraft, as the link flies them again", async () => {
    const page = await open({});
    await page.click("#screen");
    await flying(page);
    // A click at (-60, -40): there, on its heading (east, 270). A drag down from (200, 50):
    // there, heading south (0). The aircraft stands still: the row is where it was put.
    const click = await onMap(page, -60, -40);
    await page.mouse.click(click.x, click.y);
    const from = await onMap(page, 200, 50), to = await onMap(page, 200, 90);
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await page.mouse.move(to.x, to.y, { steps: 5 });
    await page.mouse.up();
    // Off the map, on the instruments: nothing.
    const off = await onMap(page, 0, 200);
    await page.mouse.click(off.x, off.y);
    await page.waitForTimeout(200);
    // The pace button, as Tab.
    await page.click("#pace");
    await page.waitForFunction(() => document.getElementById("status").textContent === "pace \u00d72");
    assert.equal(await page.textContent("#pace"), "Pace \u00d72");
    await page.keyboard.press("Escape");
    assert.equal(await ended(page), 0);

    const log = await download(page, "log");
    const text = log.toString();
    assert.ok(text.includes(",-60,-40,270,0,0,"), "placed by the click");
    assert.ok(text.includes(",200,50,0,0,0,"), "placed and turned by the drag");
    assert.equal(text.split("\n").filter((row) => row.split(",")[1] === "9").length, 0, "no Tab");
    const link = await page.getAttribute("#copylink", "data-link");
    assert.deepEqual(nativeLogOfLink(link, "clicked"), log);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test("a tap on a touch screen places the aircraft", async () => {
    const page = await open({ touch: "1" }, { width: 390, height: 844 }, Phone);
    await page.waitForSelector("#screen:not([hidden])");
    await page.tap('#touchkeys [data-key="Enter"]');
    await page.waitForTimeout(400);
    const at = await onMap(page, 120, 30);
    await page.touchscreen.tap(at.x, at.y);
    await page.waitForTimeout(200);
    await page.tap('#touchkeys [data-key="Esc"]');
    assert.equal(await ended(page), 0);
    const log = await download(page, "log");
    assert.ok(log.toString().includes(",120,30,270,0,0,"), "placed by the tap");
    assert.deepEqual(await page.evaluate(() => [visualViewport.scale, scrollX, scrollY]), [1, 0, 0]);
    assert.deepEqual(nativeLogOfLink(await page.getAttribute("#copylink", "data-link"), "tapped"),
                     log);
    await page.close();
  });
});

describe("where am I?", () => {
  test("a tap on the map marks it and another goes on, as the link flies them again", async () => {
    // Seed 1: round 1 stands on the 080 radial at 357,-63, round 2 on the 249 at -64,25.
    const page = await open({ drill: "orientation", seed: "1", touch: "1" },
                            { width: 390, height: 844 }, Phone);
    await page.waitForSelector("#screen:not([hidden])");
    assert.equal(await page.$eval("#drill", (select) => select.selectedOptions[0].text),
                 "Where am I?");
    await page.tap('#touchkeys [data-key="Enter"]');
    await page.waitForTimeout(400);
    const first = await onMap(page, 355, -60);
    await page.touchscreen.tap(first.x, first.y);
    await page.waitForFunction(() =>
      document.getElementById("status").textContent.startsWith("round 1 of 5: "));
    // Shown a second at least: then a tap anywhere on the map goes on.
    await page.waitForTimeout(1300);
    await page.touchscreen.tap(first.x, first.y);
    await page.waitForFunction(() => document.getElementById("status").textContent
      .startsWith("round 2 of 5: mark the aircraft's position"));
    const second = await onMap(page, -60, 25);
    await page.touchscreen.tap(second.x, second.y);
    await page.waitForTimeout(300);
    await page.tap('#touchkeys [data-key="Esc"]');
    assert.equal(await ended(page), 0);
    const verdict = await verdictLines(page);
    assert.match(verdict[0], /^  pass  round 1: 080 radial, DME 1\.81 /);
    assert.match(verdict[1], /^  pass  round 2: 249 radial, DME 0\.34 /);
    const record = (await download(page, "record")).toString();
    assert.equal(record.split("\n").filter((line) => line.startsWith("mark,")).length, 3, record);
    assert.deepEqual(nativeLogOfLink(await page.getAttribute("#copylink", "data-link"), "marked"),
                     await download(page, "log"));
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});

describe("instruments only", () => {
  test("the native program's screen and log under the hood, the choice in the address",
       async () => {
    const keys = "Enter 8*5 6*3 wait:400 + + wait:200 Esc";
    const expected = native({ VANTOREL_KEYS: keys, VANTOREL_HOOD: "1" }, "hood");
    const page = await open({ keys, rate: "0", hood: "1" });
    assert.equal(await ended(page), 0);
    assert.equal(await page.isChecked("#hood"), true);
    assertSameScreen(colourNumbers(await page.evaluate(readPixels), EgaVga), expected.screen,
                     "canvas");
    assert.deepEqual(await download(page, "log"), expected.log);
    assert.deepEqual(await download(page, "record"), expected.record);
    // Unticked, a flight with the aircraft on the map, the address without it.
    await page.uncheck("#hood");
    await page.waitForFunction(() => !location.search.includes("hood"));
    await page.close();
  });

  test("a flight ended by a key shows the track flown until another", async () => {
    const page = await open({ hood: "1" });
    await page.waitForSelector("#screen:not([hidden])");
    assert.equal(await page.textContent("#tasktext"), "under the hood");
    await page.click("#screen");
    await flying(page);
    for (let i = 0; i < 5; ++i) await page.keyboard.press("8");
    await page.waitForTimeout(1500);
    await page.keyboard.press("Escape");
    await page.waitForFunction(() =>
      document.getElementById("status").textContent === "the track flown: a key goes on");
    assert.equal(await page.evaluate(() => document.body.dataset.state), "running");
    // Yellow from the start on east, where the map showed nothing.
    const yellow = await page.evaluate(() => Array.from(
      document.getElementById("pixels").getContext("2d").getImageData(107 + 52, 159, 1, 1).data));
    assert.deepEqual(yellow, [0xff, 0xff, 0x55, 0xff]);
    await page.keyboard.press("Space");
    assert.equal(await ended(page), 0);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});
