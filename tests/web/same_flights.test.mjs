// The same flight natively and on the page, to the last bit. The page's build of the flight's
// trigonometry gives, under node, the fingerprints the native build is held to (tests/math/);
// and long flights (drills, winds, long turns), in which one bit apart would show in a row of
// the log, give the native flight log on the page byte for byte. Natively on a processor with
// FMA, the C library's own routines moved the last digit of the radial and what is worked out
// from it in 1 to 21 rows of each but the arc.
//   VANTOREL_BINARY   the native program      BUILD_WEB  the folder make web fills
//   MATH_FINGERPRINT  the page's build of math_fingerprint (math_fingerprint.js)
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { Folder, ended, pageSuite } from "./harness.mjs";
import { native } from "./native.mjs";

const Fingerprint = process.env.MATH_FINGERPRINT ||
  join(Folder, "..", "tests", "math", "math_fingerprint.js");
const Source = new URL("../..", import.meta.url).pathname;
const keysOf = (name) => "Enter " + readFileSync(join(Source, "docs", name), "utf8").trim();

const suite = pageSuite("vantorel-same-");

test("the page's sines, cosines and arctangents give the native build's fingerprints", () => {
  const committed = readFileSync(join(Source, "tests", "math", "fingerprints.txt"), "utf8");
  assert.equal(execFileSync(process.execPath, [Fingerprint], { encoding: "utf8" }), committed);
});

// Settings as the page's address names them; the native program has them as VANTOREL_*.
const Flights = [
  { name: "circling for 14 minutes", keys: "Enter 8*5 6 wait:100000 Esc" },
  { name: "turning tighter for 14 minutes, on EGA", adapter: "ega",
    keys: "Enter 8*3 6*4 wait:100000 Esc" },
  { name: "circling in a wind", wind: "240/15", keys: "Enter 8*5 6 wait:100000 Esc" },
  { name: "a long turn and a long leg in a strong wind, on Hercules", adapter: "hercules",
    wind: "37/43", keys: "Enter 8*7 4*3 wait:50000 5 wait:20000 Esc" },
  { name: "a hold, seed 1, as the test pilot flies it", drill: "hold", seed: "1",
    keys: keysOf("hold.keys") },
  { name: "a DME arc, seed 0, in a wind of 320/25", drill: "dme-arc", seed: "0", wind: "320/25",
    keys: keysOf("dme-arc.keys").replace(/ Esc$/, " wait:4000 Esc") },
  { name: "an intercept in a crosswind", drill: "vor-outbound", seed: "1", wind: "200/15",
    keys: keysOf("drill-crosswind.keys") },
  { name: "a VOR approach, seed 3, the full procedure as the test pilot flies it",
    drill: "vor-approach", seed: "3", keys: keysOf("vor-approach.keys") },
  { name: "an NDB approach, seed 3, in a wind of 200/15", drill: "ndb-approach", seed: "3",
    wind: "200/15", keys: keysOf("ndb-approach.keys") },
  { name: "a station passage on the standard receiver in a hidden wind",
    drill: "station-passage", seed: "7", wind: "random", vor: "standard",
    keys: "Enter 8*2 6 wait:3000 5 wait:30000 Esc" },
];

// The first row two logs differ in, for a message a person can read.
function firstDifference(actual, expected) {
  const a = actual.toString().split("\n"), e = expected.toString().split("\n");
  const row = a.findIndex((line, i) => line !== e[i]);
  return row < 0 ? `${a.length} rows against ${e.length}` :
    `line ${row + 1}:\n  page   ${a[row]}\n  native ${e[row]}`;
}

for (const flight of Flights) {
  test(`${flight.name}: the native flight log`, async () => {
    const { name, ...settings } = flight;
    const environment = Object.fromEntries(Object.entries(settings).map(
      ([key, value]) => ["VANTOREL_" + key.toUpperCase(), value]));
    const expected = native(environment, name.replace(/\W+/g, "-"), suite.scratch).log;
    assert.ok(expected.toString().split("\n").length > 7200, "a flight of a minute and more");

    const page = await suite.browser.newPage();
    await page.goto(suite.server.url + "?" + new URLSearchParams({ ...settings, rate: "0" }));
    assert.equal(await ended(page, 120000), 0);
    const [file] = await Promise.all([page.waitForEvent("download"), page.click("#log")]);
    const log = readFileSync(await file.path());
    assert.ok(log.equals(expected), firstDifference(log, expected));
    await page.close();
  });
}
