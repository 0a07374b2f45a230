// What every page test holds the page against: the native program and debrief run headless on
// the same keys, and the program's PNGs read back as colour numbers.
//   VANTOREL_BINARY  the native program (its debrief beside it, in debrief/)
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { inflateSync } from "node:zlib";

export const Binary = process.env.VANTOREL_BINARY || "build/vantorel";
export const Debrief = join(dirname(Binary), "debrief", "vantorel-debrief");

export const EgaVga = ["000000", "0000aa", "00aa00", "00aaaa", "aa0000", "aa00aa", "aa5500",
                       "aaaaaa", "555555", "5555ff", "55ff55", "55ffff", "ff5555", "ff55ff",
                       "ffff55", "ffffff"];
export const Phosphor = { amber: "ffb000", green: "33ff33", white: "ffffff" };

export const Flights = [
  { adapter: "vga", keys: "Enter 8*5 6*3 wait:400 + + - 4 F3 wait:300 5 Space 8 wait:200 Esc" },
  { adapter: "ega", keys: "Enter 8*3 4*2 wait:500 - - - = wait:300 Esc" },
  { adapter: "hercules", phosphor: "amber", keys: "Enter 8*4 6 wait:600 + wait:200 Esc" },
];

export function paletteOf(flight) {
  return flight.adapter === "hercules" ? ["000000", Phosphor[flight.phosphor || "green"]] : EgaVga;
}

// The native program headless: its console text, flight log, drill record and last screen.
export function native(settings, name, scratch) {
  const log = join(scratch, name + ".csv"), shot = join(scratch, name + ".png");
  const stdout = execFileSync(Binary, {
    env: { ...process.env, VANTOREL_VIDEO: "headless", VANTOREL_TRACE: log,
           VANTOREL_SCREENSHOT: shot, VANTOREL_LOGBOOK: "none", ...settings },
  });
  let screen = null;
  try { screen = decodePng(readFileSync(shot)); } catch { /* no graphics mode */ }
  const record = existsSync(log + ".drill") ? readFileSync(log + ".drill") : null;
  return { text: stdout.toString("utf8"), log: readFileSync(log), record, screen };
}

// The native debrief run in folder: its standard output and the picture it writes.
export function nativeDebrief(folder, args) {
  const stdout = execFileSync(Debrief, [...args, "-o", "native.svg"],
                              { cwd: folder });
  return { text: stdout.toString("utf8"), svg: readFileSync(join(folder, "native.svg")) };
}

// A palette PNG of the program's own kind (8 bits, no filters) as colour numbers.
export function decodePng(bytes) {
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

// The program's canvas on the page (read in the page as RGBA) as colour numbers.
export function colourNumbers({ width, height, rgba }, palette) {
  const pixels = new Uint8Array(width * height);
  for (let i = 0; i < pixels.length; ++i) {
    const hex = rgba.slice(i * 4, i * 4 + 3).map((v) => v.toString(16).padStart(2, "0")).join("");
    pixels[i] = palette.indexOf(hex);
  }
  return { width, height, pixels };
}

// In the page: the program's canvas as RGBA.
export function readPixels() {
  const c = document.getElementById("pixels");
  const data = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
  return { width: c.width, height: c.height, rgba: Array.from(data) };
}

export function assertSameScreen(actual, expected, what) {
  assert.equal(`${actual.width}x${actual.height}`, `${expected.width}x${expected.height}`, what);
  const first = actual.pixels.findIndex((v, i) => v !== expected.pixels[i]);
  assert.equal(first, -1, `${what}: first different pixel at ` +
               `(${first % actual.width}, ${Math.floor(first / actual.width)})`);
}

// The keys a log's passes read, and the state it ends in.
export function keysOf(log) {
  return log.toString().trim().split("\n").slice(2).map((row) => row.split(",")[1])
    .filter((k) => k !== "");
}
export function lastState(log) {
  const row = log.toString().trim().split("\n").at(-1).split(",");
  return { speed: row[5], turnRate: row[6], obsCourse: row[10] };
}
