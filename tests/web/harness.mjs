// What the page's test and benchmark share: the build folder served on 127.0.0.1, and the
// system's Chromium driven headless.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { extname, join, normalize } from "node:path";
import { chromium } from "playwright-core";

const Types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript",
                ".wasm": "application/wasm" };

// Serves the page's three files from folder on a free port (0: any) of 127.0.0.1.
export async function serve(folder, port = 0) {
  const server = createServer(async (request, response) => {
    let path = decodeURIComponent(new URL(request.url, "http://x").pathname);
    if (path === "/") path = "/index.html";
    const type = Types[extname(path)];
    if (!type || normalize(path).includes("..")) {
      response.writeHead(404).end();
      return;
    }
    try {
      const body = await readFile(join(folder, path));
      response.writeHead(200, { "Content-Type": type, "Cache-Control": "no-cache" }).end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((done) => server.listen(port, "127.0.0.1", done));
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() };
}

export function launch() {
  return chromium.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    args: ["--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
           "--disable-background-networking", "--disable-component-update", "--disable-sync",
           "--no-first-run"],
  });
}

// Until the run on the page has ended; its exit code.
export async function ended(page, timeout = 20000) {
  await page.waitForFunction(() => document.body.dataset.state === "ended", null, { timeout });
  return Number(await page.evaluate(() => document.body.dataset.exitCode));
}
