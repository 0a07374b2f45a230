// Serves the page's folder (make web fills build-web/page/) on 127.0.0.1, for a pilot's browser
// or a test: node web/serve.mjs FOLDER [PORT] prints the address. Only the files directly in the
// folder, of the kinds the page has.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { basename, join } from "node:path";
import { fileURLToPath } from "node:url";

const Types = { html: "text/html; charset=utf-8", js: "text/javascript", wasm: "application/wasm",
                webmanifest: "application/manifest+json", png: "image/png", svg: "image/svg+xml" };

// On port (0: any free one); resolves to the address and a way to stop.
export async function serve(folder, port = 0) {
  const server = createServer(async (request, response) => {
    const path = new URL(request.url, "http://localhost").pathname;
    const name = path === "/" ? "index.html" : path.slice(1);
    const type = /^[\w-]+(\.[\w-]+)*$/.test(name) && Types[name.split(".").at(-1)];
    if (!type) {
      response.writeHead(404).end();
      return;
    }
    try {
      const body = await readFile(join(folder, name));
      response.writeHead(200, { "Content-Type": type, "Cache-Control": "no-cache" });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", resolve);
  });
  // Closing ends the open connections too: the page is offline from then on.
  return { url: `http://127.0.0.1:${server.address().port}/`,
           close: () => { server.close(); server.closeAllConnections(); } };
}

if (process.argv[1] && basename(fileURLToPath(import.meta.url)) === basename(process.argv[1])) {
  const [folder = "build-web/page", port = "0"] = process.argv.slice(2);
  if (!/^\d+$/.test(port) || Number(port) > 65535) {
    console.error(`serve: the port must be a number from 0 to 65535, not "${port}"`);
    process.exit(2);
  }
  try {
    const { url } = await serve(folder, Number(port));
    console.log(`Vantorel in a web page: ${url}  (Ctrl+C stops)`);
  } catch (error) {
    console.error(`serve: ${error.message}`);
    process.exit(2);
  }
}
