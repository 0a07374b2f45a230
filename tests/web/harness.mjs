// What the page's tests and benchmark share: the build folder served on 127.0.0.1, and the
// system's Chromium driven headless.
import { after, before } from "node:test";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { chromium } from "playwright-core";
import { serve } from "../../web/serve.mjs";

export { serve };

// The folder make web fills with what the page serves.
export const Folder = process.env.BUILD_WEB || "build-web/page";

export function launch() {
  return chromium.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    // Chromium starts as root only without its sandbox (playwright-core passes the flag too).
    args: [...(process.getuid?.() === 0 ? ["--no-sandbox"] : []), "--disable-gpu",
           "--disable-dev-shm-usage", "--disable-background-networking",
           "--disable-component-update", "--disable-sync", "--no-first-run"],
  });
}

// Until the run on the page has ended; its exit code.
export async function ended(page, timeout = 20000) {
  await page.waitForFunction(() => document.body.dataset.state === "ended", null, { timeout });
  return Number(await page.evaluate(() => document.body.dataset.exitCode));
}

// For a test file: its scratch folder, the page served and Chromium, each made before its first
// test and gone after its last; serving: false for a file that serves copies of its own.
export function pageSuite(prefix, { serving = true } = {}) {
  const suite = {};
  before(async () => {
    suite.scratch = mkdtempSync(join(tmpdir(), prefix));
    if (serving) suite.server = await serve(Folder);
    suite.browser = await launch();
  });
  after(async () => {
    await suite.browser?.close();
    suite.server?.close();
    rmSync(suite.scratch, { recursive: true, force: true });
  });
  return suite;
}
