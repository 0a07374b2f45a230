// The other panels on the page, in Debian's Chromium (playwright-core) and Firefox ESR
// (puppeteer-core over WebDriver BiDi): the HSI, the RMI and both, on each adapter, give the
// native program's screen, flight log and record; the panel chosen on the page restarts the
// run on it and stands in the address.
//   VANTOREL_BINARY  the native program     BUILD_WEB  the folder make web fills
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import puppeteer from "puppeteer-core";
import { ended, launch, serve } from "./harness.mjs";
import { EgaVga, assertSameScreen, colourNumbers, native, paletteOf, readPixels } from "./native.mjs";

const Folder = process.env.BUILD_WEB || "build-web";
// Turning and moving with the OBS turned both ways: every part of each display moves.
const Keys = "Enter 8*4 4*3 - - - wait:500 5 + wait:200 6*6 wait:100 Esc";
// Each panel on one adapter, the three adapters among them (the page shows every adapter's
// screen alike, as its own test holds).
const Flights = [{ panel: "hsi", adapter: "vga" }, { panel: "rmi", adapter: "ega" },
                 { panel: "hsi,rmi", adapter: "hercules", phosphor: "amber" }];

let server, chromium, firefox, scratch;

before(async () => {
  scratch = mkdtempSync(join(tmpdir(), "vantorel-panel-"));
  server = await serve(Folder);
  chromium = await launch();
  firefox = await puppeteer.launch({
    browser: "firefox", protocol: "webDriverBiDi", headless: true,
    executablePath: process.env.FIREFOX || "/usr/bin/firefox-esr",
  });
});

after(async () => {
  await chromium?.close();
  await firefox?.close();
  server?.close();
  rmSync(scratch, { recursive: true, force: true });
});

function address(query) {
  return server.url + "?" + new URLSearchParams(query);
}

// A file the page offers, as its link gives it.
function download(page, id) {
  return page.evaluate(async (id) => {
    const response = await fetch(document.getElementById(id).href);
    return Array.from(new Uint8Array(await response.arrayBuffer()));
  }, id).then((bytes) => Buffer.from(bytes));
}

// Each browser's page: opened on a query, and the run's end awaited.
const Browsers = {
  Chromium: {
    async open(query) {
      const page = await chromium.newPage({ viewport: { width: 1280, height: 800 } });
      await page.goto(address(query));
      return page;
    },
    ended: (page) => ended(page, 30000),
  },
  "Firefox ESR": {
    async open(query) {
      const page = await firefox.newPage();
      await page.setViewport({ width: 1280, height: 800 });
      await page.goto(address(query));
      return page;
    },
    async ended(page) {
      await page.waitForFunction(() => document.body.dataset.state === "ended", { timeout: 30000 });
      return Number(await page.evaluate(() => document.body.dataset.exitCode));
    },
  },
};

for (const [name, browser] of Object.entries(Browsers)) {
  describe(`in ${name}`, () => {
    for (const flight of Flights) {
      test(`the ${flight.panel} panel on ${flight.adapter}: the native screen, log and record`,
           async () => {
        const expected = native({ VANTOREL_ADAPTER: flight.adapter, VANTOREL_PANEL: flight.panel,
                                  VANTOREL_KEYS: Keys,
                                  VANTOREL_PHOSPHOR: flight.phosphor || "green" },
                                `${name}-${flight.adapter}`, scratch);
        const page = await browser.open({ ...flight, keys: Keys, rate: "0" });
        assert.equal(await browser.ended(page), 0);
        assertSameScreen(colourNumbers(await page.evaluate(readPixels), paletteOf(flight)),
                         expected.screen, "canvas");
        assert.deepEqual(await download(page, "log"), expected.log, "flight log");
        assert.deepEqual(await download(page, "record"), expected.record, "record");
        await page.close();
      });
    }
  });
}

test("a panel chosen on the page restarts the run on it and stands in the address", async () => {
  const page = await Browsers.Chromium.open({ keys: "Enter" });
  await page.waitForSelector("#screen:not([hidden])");
  for (const panel of ["hsi,rmi", "classic"]) {
    await page.selectOption("#panel", panel);
    // Standing still after its first pass, the screen is the one the native program leaves.
    const expected = native({ VANTOREL_KEYS: "Enter", VANTOREL_PANEL: panel }, "chosen", scratch);
    await page.waitForFunction(() => document.body.dataset.state === "running");
    await page.waitForTimeout(300);
    assertSameScreen(colourNumbers(await page.evaluate(readPixels), EgaVga), expected.screen,
                     panel + ", canvas");
    const query = new URL(page.url()).searchParams;
    assert.equal(query.get("panel"), panel === "classic" ? null : panel);
  }
  await page.close();
});
