// The instructor's controls on the page, by the browser's own pointer and keys: a click, a drag
// and a tap on the map place the aircraft, as the flight's link shows when the native program
// flies it again; the pace button; and "Instruments only", whose screens are the native
// program's under the hood and whose flight, ended by a key, shows the track flown until
// another.
//   VANTOREL_BINARY  the native program     BUILD_WEB  the folder make web fills
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { ended, launch, serve } from "./harness.mjs";
import { Binary, EgaVga, assertSameScreen, colourNumbers, native as nativeIn,
         readPixels } from "./native.mjs";

const Folder = process.env.BUILD_WEB || "build-web/page";

let server, browser, scratch;

before(async () => {
  scratch = mkdtempSync(join(tmpdir(), "vantorel-instructor-"));
  server = await serve(Folder);
  browser = await launch();
});

after(async () => {
  await browser?.close();
  server?.close();
  rmSync(scratch, { recursive: true, force: true });
});

async function open(query, viewport = { width: 1280, height: 800 }, device = {}) {
  const page = await browser.newPage({ viewport, ...device });
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  await page.goto(server.url + "?" + new URLSearchParams(query));
  page.errors = errors;
  await page.waitForSelector("#screen:not([hidden])");
  return page;
}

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

async function download(page, id) {
  const [file] = await Promise.all([page.waitForEvent("download"), page.click("#" + id)]);
  return readFileSync(await file.path());
}

// Until the page's log... the program has flown a few passes: the title page is behind it.
async function flying(page) {
  await page.keyboard.press("Enter");
  await page.waitForTimeout(400);
}

// The flight's link, flown again by the native program: its log.
function nativeLogOfLink(link, name) {
  const log = join(scratch, name + ".csv");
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
    const page = await open({ touch: "1" }, { width: 390, height: 844 },
                            { deviceScaleFactor: 3, isMobile: true, hasTouch: true });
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

describe("instruments only", () => {
  test("the native program's screen and log under the hood, the choice in the address",
       async () => {
    const keys = "Enter 8*5 6*3 wait:400 + + wait:200 Esc";
    const expected = nativeIn({ VANTOREL_KEYS: keys, VANTOREL_HOOD: "1" }, "hood", scratch);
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
