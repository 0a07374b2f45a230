// The page's logbook, in headless Chromium: a drill flown on the page kept in the browser's
// storage across a reload and offline, its row the native trainer's; the Logbook view the
// native debrief's progress of the exported logbook; a desktop logbook imported without
// repeating a flight; the drill suggested started by its button.
//   VANTOREL_BINARY  the native program     BUILD_WEB  the folder make web fills
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { copyFileSync, mkdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { Folder, ended, pageSuite, serve } from "./harness.mjs";
import { Binary, Debrief } from "./native.mjs";

const PassKeys = readFileSync(new URL("../../docs/drill-pass.keys", import.meta.url), "utf8").trim();

const suite = pageSuite("vantorel-logbook-", { serving: false });

// The page's files in a folder of their own, served on their own, so that it can go offline.
async function site(name) {
  const folder = join(suite.scratch, name);
  mkdirSync(folder);
  const files = [...readFileSync(join(Folder, "sw.js"), "utf8").matchAll(/name: "([^"]+)"/g)]
    .map((m) => m[1]);
  for (const file of [...files, "sw.js"]) copyFileSync(join(Folder, file), join(folder, file));
  return serve(folder);
}

// Drills flown by the native trainer into a logbook of its own.
function nativeFlights(logbook, flights) {
  for (const { drill, seed, keys } of flights)
    execFileSync(Binary, [], { env: { PATH: "/usr/bin:/bin", VANTOREL_VIDEO: "headless",
                                      VANTOREL_LOGBOOK: logbook, VANTOREL_DRILL: drill,
                                      VANTOREL_SEED: seed, VANTOREL_KEYS: keys } });
  return readFileSync(logbook, "utf8");
}

// The native debrief's progress of a logbook file in folder: its text and picture.
function nativeProgress(folder, name) {
  const text = execFileSync(Debrief, ["--logbook", name, "-o", "native.svg"], { cwd: folder });
  return { text: text.toString("utf8"), svg: readFileSync(join(folder, "native.svg"), "utf8") };
}

// A CSV row's fields.
function fields(line) {
  const out = [""];
  let quoted = false;
  for (const c of line) {
    if (c === '"') quoted = !quoted;
    else if (c === "," && !quoted) out.push("");
    else out[out.length - 1] += c;
  }
  return out;
}

const stored = (page) => page.evaluate(() => localStorage.getItem("vantorel-logbook") || "");
const summary = (page) => page.textContent("#logbooksummary");

async function download(page, id, folder) {
  const [file] = await Promise.all([page.waitForEvent("download"), page.click("#" + id)]);
  const path = join(folder, file.suggestedFilename());
  copyFileSync(await file.path(), path);
  return readFileSync(path, "utf8");
}

// The Logbook view opened: its text, and its picture's SVG.
async function view(page) {
  await page.click("#logbookopen");
  await page.waitForSelector("body[data-logbook=shown]");
  const svg = await page.evaluate(async () =>
    (await fetch(document.getElementById("logbookpicture").src)).text());
  return { text: await page.textContent("#logbooktext"), svg };
}

test("a drill flown on the page is kept across a reload and offline, its row and its " +
     "progress the native program's", async (t) => {
  const own = await site("offline");
  const context = await suite.browser.newContext({ viewport: { width: 1280, height: 800 } });
  t.after(() => { own.close(); return context.close(); });
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  await page.goto(own.url + "?" + new URLSearchParams({ drill: "vor-outbound", seed: "1",
                                                        keys: "Enter " + PassKeys, rate: "0" }));
  await page.waitForFunction(() => navigator.serviceWorker.controller);
  assert.equal(await ended(page, 60000), 0);
  assert.equal(await summary(page), "1 flight kept in this browser.");

  // The row is the native trainer's, but for the time it was flown; the page's log and link
  // stayed in its memory, and are not named.
  const native = nativeFlights(join(suite.scratch, "native.csv"),
                               [{ drill: "vor-outbound", seed: "1", keys: "Enter " + PassKeys }]);
  const kept = await stored(page);
  const [header, row] = kept.split("\n");
  assert.equal(header, native.split("\n")[0]);
  const untimed = (line) => fields(line).slice(2);
  assert.deepEqual(untimed(row), untimed(native.split("\n")[1]));
  assert.equal(fields(row)[fields(header).indexOf("log")], "");

  // A run without a drill, then the page again with the network gone: the same logbook.
  await page.goto(own.url + "?keys=Esc");
  assert.equal(await ended(page), 0);
  own.close();
  await page.reload();
  assert.equal(await ended(page), 0);
  assert.equal(await stored(page), kept, "kept across the reload");
  assert.equal(await summary(page), "1 flight kept in this browser.");

  // The view is the native debrief's progress of the logbook exported, offline too.
  const folder = join(suite.scratch, "exported");
  mkdirSync(folder);
  assert.equal(await download(page, "logbookexport", folder), kept, "exported as kept");
  const shown = await view(page);
  const expected = nativeProgress(folder, "vantorel-logbook.csv");
  assert.equal(shown.text + "\n", expected.text);
  assert.equal(shown.svg, expected.svg);
  assert.match(expected.text, /\nNext drill: vor-outbound, /);

  // The drill suggested, started by its button.
  assert.equal(await page.textContent("#nextdrill"), "Fly the next drill: VOR radial outbound");
  await page.click("#nextdrill");
  await page.waitForFunction(() => /radial outbound/.test(document.getElementById("tasktext")
    .textContent));
  assert.equal(await page.inputValue("#drill"), "vor-outbound");
  assert.equal(await page.isVisible("#logbookview"), false);
  assert.deepEqual(errors, []);
});

test("a desktop logbook imported is merged in the order flown, without repeating a flight",
     async (t) => {
  const own = await site("import");
  const context = await suite.browser.newContext({ viewport: { width: 1280, height: 800 } });
  t.after(() => { own.close(); return context.close(); });
  const page = await context.newPage();
  const folder = join(suite.scratch, "desktop");
  mkdirSync(folder);
  const desktop = join(folder, "logbook.csv");
  const flown = nativeFlights(desktop, [
    { drill: "vor-outbound", seed: "1", keys: "Enter " + PassKeys },
    { drill: "station-passage", seed: "4", keys: "Enter wait:200 Esc" },
    { drill: "dme-arc", seed: "0", keys: "Enter wait:50 Esc" },
  ]);
  // One flown on the page after them, in a second of its own.
  await new Promise((resolve) => setTimeout(resolve, 1100));
  await page.goto(own.url + "?" + new URLSearchParams({ drill: "hold", seed: "1", rate: "0",
                                                        keys: "Enter wait:100 Esc" }));
  assert.equal(await ended(page), 0);
  const pageRow = (await stored(page)).split("\n")[1];

  await page.setInputFiles("#logbookfile", desktop);
  await page.waitForFunction(() => /added/.test(document.getElementById("logbooksummary")
    .textContent));
  assert.equal(await summary(page), "3 flights from logbook.csv added.");
  const merged = await stored(page);
  assert.equal(merged, flown + pageRow + "\n", "the desktop's rows first, flown before");

  await page.setInputFiles("#logbookfile", desktop);
  await page.waitForFunction(() => /already/.test(document.getElementById("logbooksummary")
    .textContent));
  assert.equal(await summary(page), "0 flights from logbook.csv added, 3 already in the logbook.");
  assert.equal(await stored(page), merged);

  // A file that is no logbook is refused, and changes nothing.
  await page.setInputFiles("#logbookfile", { name: "flight.csv", mimeType: "text/csv",
                                             buffer: Buffer.from("pass,key\n0,\n") });
  await page.waitForFunction(() => /not a logbook/.test(document.getElementById("logbooksummary")
    .textContent));
  assert.equal(await stored(page), merged);

  // Its progress: the native debrief's of the logbook exported.
  const exported = join(suite.scratch, "merged");
  mkdirSync(exported);
  await download(page, "logbookexport", exported);
  const shown = await view(page);
  assert.equal(shown.text + "\n", nativeProgress(exported, "vantorel-logbook.csv").text);
});
