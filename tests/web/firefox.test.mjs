// The page in Debian's Firefox ESR (puppeteer-core over WebDriver BiDi), held against the
// native program as in Chromium (page.test.mjs): the same screen in colour numbers and the same
// flight log from a key script on each adapter, and real keys read as the window reads them.
//   VANTOREL_BINARY  the native program     BUILD_WEB  the folder make web fills
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import puppeteer from "puppeteer-core";
import { serve } from "../../web/serve.mjs";
import { Flights, assertSameScreen, colourNumbers, keysOf, lastState, native, paletteOf,
         readPixels } from "./native.mjs";

const Folder = process.env.BUILD_WEB || "build-web/page";
let server, browser, scratch;

before(async () => {
  scratch = mkdtempSync(join(tmpdir(), "vantorel-firefox-"));
  server = await serve(Folder);
  browser = await puppeteer.launch({
    browser: "firefox", protocol: "webDriverBiDi", headless: true,
    executablePath: process.env.FIREFOX || "/usr/bin/firefox-esr",
  });
});

after(async () => {
  await browser?.close();
  server?.close();
  rmSync(scratch, { recursive: true, force: true });
});

async function open(query) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 800 });
  await page.goto(server.url + "?" + new URLSearchParams(query));
  return page;
}

async function ended(page) {
  await page.waitForFunction(() => document.body.dataset.state === "ended", { timeout: 30000 });
  return Number(await page.evaluate(() => document.body.dataset.exitCode));
}

// A file the page offers, as its link gives it.
async function download(page, id) {
  const bytes = await page.evaluate(async (id) => {
    const response = await fetch(document.getElementById(id).href);
    return Array.from(new Uint8Array(await response.arrayBuffer()));
  }, id);
  return Buffer.from(bytes);
}

for (const flight of Flights) {
  test(`on ${flight.adapter}: the native screen and flight log`, async () => {
    const expected = native({ VANTOREL_ADAPTER: flight.adapter, VANTOREL_KEYS: flight.keys,
                              VANTOREL_PHOSPHOR: flight.phosphor || "green" },
                            flight.adapter, scratch);
    const page = await open({ ...flight, rate: "0" });
    assert.equal(await ended(page), 0);
    assertSameScreen(colourNumbers(await page.evaluate(readPixels), paletteOf(flight)),
                     expected.screen, "canvas");
    assert.deepEqual(await download(page, "log"), expected.log, "flight log");
    await page.close();
  });
}

test("keys pressed in the browser reach the program as in the window, and only the program",
     async () => {
  const page = await open({});
  await page.evaluate(() => {
    window.notPrevented = [];
    window.addEventListener("keydown", (e) => { if (!e.defaultPrevented) notPrevented.push(e.code); });
  });
  await page.waitForSelector("#screen:not([hidden])");
  await page.focus("#screen");
  const presses = ["Enter", "8", "4", "6", "5", " ", "+", "-", "=", "F3", "F1", "F5",
                   "ArrowDown", "Numpad8", "Numpad4", "NumpadAdd", "NumpadSubtract", "Escape"];
  for (const key of presses) {
    await page.keyboard.press(key);
    await new Promise((resolve) => setTimeout(resolve, key === "Enter" ? 300 : 40));
  }
  assert.equal(await ended(page), 0);
  assert.deepEqual(await page.evaluate(() => window.notPrevented), []);
  assert.equal(await page.evaluate(() => window.scrollY), 0);
  const expected = native({ VANTOREL_KEYS: "Enter 8 4 6 5 Space + - = F3 F1 F5 Down 8 4 + - Esc" },
                          "live", scratch);
  const log = await download(page, "log");
  assert.deepEqual(keysOf(log), keysOf(expected.log));
  assert.deepEqual(lastState(log), lastState(expected.log));
  await page.close();
});
