// What the page's test and benchmark share: the build folder served on 127.0.0.1, and the
// system's Chromium driven headless.
import { chromium } from "playwright-core";

export { serve } from "../../web/serve.mjs";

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
