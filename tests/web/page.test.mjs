// The trainer in a web page, driven in headless Chromium and held against the native program
// run headless with the same keys: the same screen in colour numbers, the same flight log
// byte for byte, the same console text.
//   VANTOREL_BINARY  the native program     BUILD_WEB  the folder make web fills
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { copyFileSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { inflateSync } from "node:zlib";
import { ended, launch, serve } from "./harness.mjs";

const Binary = process.env.VANTOREL_BINARY || "build/vantorel";
const Debrief = join(dirname(Binary), "debrief", "vantorel-debrief");
const Folder = process.env.BUILD_WEB || "build-web";

const EgaVga = ["000000", "0000aa", "00aa00", "00aaaa", "aa0000", "aa00aa", "aa5500", "aaaaaa",
                "555555", "5555ff", "55ff55", "55ffff", "ff5555", "ff55ff", "ffff55", "ffffff"];
const Phosphor = { amber: "ffb000", green: "33ff33", white: "ffffff" };

let server, browser, scratch;

before(async () => {
  scratch = mkdtempSync(join(tmpdir(), "vantorel-page-"));
  server = await serve(Folder);
  browser = await launch();
});

after(async () => {
  await browser?.close();
  server?.close();
  rmSync(scratch, { recursive: true, force: true });
});

// The native program headless: its console text, flight log, drill record and last screen.
function native(settings, name) {
  const log = join(scratch, name + ".csv"), shot = join(scratch, name + ".png");
  const stdout = execFileSync(Binary, {
    // The page has glibc's generic sine, cosine and arctangent; on a processor with FMA the
    // native program would take glibc's variant for it, which rounds a few results otherwise.
    env: { ...process.env, GLIBC_TUNABLES: "glibc.cpu.hwcaps=-AVX2,-FMA",
           VANTOREL_VIDEO: "headless", VANTOREL_TRACE: log,
           VANTOREL_SCREENSHOT: shot, ...settings },
  });
  let screen = null;
  try { screen = decodePng(readFileSync(shot)); } catch { /* no graphics mode */ }
  const record = existsSync(log + ".drill") ? readFileSync(log + ".drill") : null;
  return { text: stdout.toString("utf8"), log: readFileSync(log), record, screen };
}

// A palette PNG of the program's own kind (8 bits, no filters) as colour numbers.
function decodePng(bytes) {
  let at = 8, width = 0, height = 0;
  const packed = [];
  while (at < bytes.length) {
    const size = bytes.readUInt32BE(at), type = bytes.toString("latin1", at + 4, at + 8);
    const data = bytes.subarray(at + 8, at + 8 + size);
    if (type === "IHDR") [width, height] = [data.readUInt32BE(0), data.readUInt32BE(4)];
    if (type === "IDAT") packed.push(data);
    at += 12 + size;
  }
  const raw = inflateSync(Buffer.concat(packed)), pixels = new Uint8Array(width * height);
  for (let y = 0; y < height; ++y) {
    assert.equal(raw[y * (width + 1)], 0, "row filter");
    pixels.set(raw.subarray(y * (width + 1) + 1, (y + 1) * (width + 1)), y * width);
  }
  return { width, height, pixels };
}

async function open(query, viewport = { width: 1280, height: 800 }) {
  const page = await browser.newPage({ viewport });
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  await page.goto(server.url + "?" + new URLSearchParams(query));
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

function assertSameScreen(actual, expected, what) {
  assert.equal(`${actual.width}x${actual.height}`, `${expected.width}x${expected.height}`, what);
  const first = actual.pixels.findIndex((v, i) => v !== expected.pixels[i]);
  assert.equal(first, -1, `${what}: first different pixel at ` +
               `(${first % actual.width}, ${Math.floor(first / actual.width)})`);
}

const Flights = [
  { adapter: "vga", keys: "Enter 8*5 6*3 wait:400 + + - 4 F3 wait:300 5 Space 8 wait:200 Esc" },
  { adapter: "ega", keys: "Enter 8*3 4*2 wait:500 - - - = wait:300 Esc" },
  { adapter: "hercules", phosphor: "amber", keys: "Enter 8*4 6 wait:600 + wait:200 Esc" },
];

describe("a flight from a key script", () => {
  for (const flight of Flights) {
    test(`on ${flight.adapter}: the native screen and flight log, and again after Fly again`,
         async () => {
      const expected = native({ VANTOREL_ADAPTER: flight.adapter, VANTOREL_KEYS: flight.keys,
                                VANTOREL_PHOSPHOR: flight.phosphor || "green" }, flight.adapter);
      const palette = flight.adapter === "hercules"
        ? ["000000", Phosphor[flight.phosphor]] : EgaVga;
      const page = await open({ ...flight, rate: "0" });
      for (const run of ["first run", "run after Fly again"]) {
        assert.equal(await ended(page), 0);
        assertSameScreen(await canvasScreen(page, palette), expected.screen, run + ", canvas");
        assert.deepEqual(await download(page, "log"), expected.log, run + ", flight log");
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
    [{ drill: "vor" }, /^vantorel: drill must be vor-outbound, .* not "vor"\n$/],
    [{ drill: "vor-inbound", seed: "-1" }, /^vantorel: seed must be a whole number from 0 /],
    [{ seed: "7" }, /^vantorel: seed chooses a drill's start: set drill too\n$/],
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
  const keysOf = (log) => log.toString().trim().split("\n").slice(2)
    .map((row) => row.split(",")[1]).filter((k) => k !== "");
  const lastState = (log) => {
    const row = log.toString().trim().split("\n").at(-1).split(",");
    return { speed: row[5], turnRate: row[6], obsCourse: row[10] };
  };
  const log = await download(page, "log");
  assert.deepEqual(keysOf(log), keysOf(expected.log));
  assert.deepEqual(lastState(log), lastState(expected.log));
  await page.close();
});

test("the picture stays 4:3 at whole multiples of the screen as the window changes size",
     async () => {
  for (const adapter of ["vga", "hercules"]) {
    const page = await open({ adapter, keys: "Enter" }, { width: 700, height: 500 });
    await page.waitForSelector("#screen:not([hidden])");
    const width = adapter === "vga" ? 640 : 720;
    for (const [w, h] of [[700, 500], [1600, 1000], [1800, 2400], [2900, 1300], [500, 400]]) {
      await page.setViewportSize({ width: w, height: h });
      await page.waitForTimeout(50);
      const box = await page.evaluate(() => {
        const r = document.getElementById("screen").getBoundingClientRect();
        const m = document.getElementById("monitor").getBoundingClientRect();
        return { w: r.width, h: r.height, left: r.left - m.left, right: m.right - r.right,
                 top: r.top - m.top, bottom: m.bottom - r.bottom };
      });
      const at = `${adapter} in ${w}x${h}`;
      assert.equal(box.w * 3, box.h * 4, at + ": 4:3");
      assert.ok(box.w >= width ? box.w % width === 0 : box.w < width, at + ": whole multiple");
      assert.ok(Math.abs(box.left - box.right) <= 1 && Math.abs(box.top - box.bottom) <= 1,
                at + ": in the middle");
    }
    await page.close();
  }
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
  assert.equal(await page.evaluate(() => document.getElementById("screen").height), 480);
  await page.selectOption("#adapter", "ega");
  await page.waitForFunction(() => document.getElementById("screen").height === 350 &&
                                   document.body.dataset.state === "running");
  assert.match(page.url(), /adapter=ega/);
  await page.selectOption("#adapter", "cga");
  assert.equal(await ended(page), 0);
  assert.match(await page.textContent("#console"), /only supports/);
  assert.deepEqual(page.errors, []);
  await page.close();
});

// The lines the program writes for a verdict, from the page's verdict table.
async function verdictLines(page) {
  return page.evaluate(() => [
    ...[...document.querySelectorAll("#criteria tr")].map((row) => {
      const [result, label, figure] = [".pass, .fail", ".label", ".figure"]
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
const DrillFlights = [
  { drill: "vor-outbound", seed: "1", keys: "Enter " + PassKeys, verdict: "pass" },
  { drill: "adf-inbound", seed: "18446744073709551615", keys: "Enter 8*2 4 wait:900 Esc",
    verdict: "fail" },
];

describe("a drill", () => {
  for (const flight of DrillFlights) {
    test(`${flight.drill}, seed ${flight.seed}: the native task, screen, logs and verdict ` +
         "(" + flight.verdict + "), and again after Fly again", async () => {
      const expected = native({ VANTOREL_DRILL: flight.drill, VANTOREL_SEED: flight.seed,
                                VANTOREL_KEYS: flight.keys }, flight.drill);
      const { task, verdict } = nativeDrill(expected.text);
      assert.equal(verdict.at(-1), "Verdict: " + flight.verdict);
      const page = await open({ drill: flight.drill, seed: flight.seed, keys: flight.keys,
                                rate: "0" });
      for (const [n, run] of ["first run", "run after Fly again"].entries()) {
        const saved = join(scratch, `saved-${flight.drill}-${n}`);
        mkdirSync(saved);
        assert.equal(await ended(page, 60000), 0);
        assert.equal(await page.textContent("#tasktext"), task, run + ", task");
        assert.equal(await page.textContent("#taskseed"), flight.seed, run + ", seed");
        assert.deepEqual(await verdictLines(page), verdict, run + ", verdict");
        assertSameScreen(await canvasScreen(page, EgaVga), expected.screen, run + ", canvas");
        assert.deepEqual(await download(page, "log", saved), expected.log, run + ", flight log");
        assert.deepEqual(await download(page, "record", saved), expected.record, run + ", record");
        // The debrief finds the record beside the downloaded log and judges the drill the same.
        const judged = execFileSync(Debrief, ["vantorel-flight.csv"], { cwd: saved }).toString();
        assert.deepEqual(nativeDrill(judged).verdict, verdict, run + ", debrief");
        assert.equal(await page.textContent("#console"), afterClear(expected.text),
                     run + ", console");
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

  test("chosen on the page, it closes the run and starts one with the drill", async () => {
    const page = await open({ keys: "Enter" });
    await page.waitForSelector("#screen:not([hidden])");
    assert.equal(await page.isVisible("#task"), false);
    await page.selectOption("#drill", "vor-inbound");
    await page.waitForSelector("#task:not([hidden])");
    assert.match(await page.textContent("#tasktext"), /^intercept the \d{3} radial inbound/);
    const [drill, seed] = drillInAddress(page);
    assert.equal(drill, "vor-inbound");
    assert.equal(seed, await page.textContent("#taskseed"));
    await page.selectOption("#drill", "");
    await page.waitForFunction(() => document.body.dataset.state === "running" &&
                                     document.getElementById("task").hidden &&
                                     !document.getElementById("screen").hidden);
    await page.waitForTimeout(200);
    assert.equal(await page.isVisible("#task"), false);
    assert.deepEqual(drillInAddress(page), [null, null]);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});
