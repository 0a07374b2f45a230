// Serves the page's three files (index.html, vantorel.js, vantorel.wasm) on 127.0.0.1, for a
// pilot's browser or a test: node web/serve.mjs FOLDER [PORT] prints the address.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { basename, join } from "node:path";
import { fileURLToPath } from "node:url";

const Files = { "index.html": "text/html; charset=utf-8", "vantorel.js": "text/javascript",
                "vantorel.wasm": "application/wasm" };

// On port (0: any free one); resolves to the address and a way to stop.
export async function serve(folder, port = 0) {
  const server = createServer(async (request, response) => {
    const path = new URL(request.url, "http://localhost").pathname;
    const name = path === "/" ? "index.html" : path.slice(1);
    if (!(name in Files)) {
      response.writeHead(404).end();
      return;
    }
    try {
      const body = await readFile(join(folder, name));
      response.writeHead(200, { "Content-Type": Files[name], "Cache-Control": "no-cache" });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", resolve);
  });
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() };
}

if (process.argv[1] && basename(fileURLToPath(import.meta.url)) === basename(process.argv[1])) {
  const [folder = "build-web", port = "0"] = process.argv.slice(2);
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
