// The page kept for use offline. Each build is a worker of its own (Build, Files): at install
// it fetches every file of its build, checks each against its digest and keeps them in a cache
// of its own, or fails and is tried again at the next visit. It takes over once no page of the
// build before is open (or when the page asks, on its "Update" button), and then drops the old
// cache: a page is served one build's files only.
const Cache = "vantorel-" + Build;
const Names = new Map(Files.map(({ name }) => [new URL(name, location).href, name]));
Names.set(new URL("./", location).href, "index.html");

async function digest(bytes) {
  const hash = new Uint8Array(await crypto.subtle.digest("SHA-256", bytes));
  return Array.from(hash, (b) => b.toString(16).padStart(2, "0")).join("");
}

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(Cache);
    for (const { name, sha256 } of Files) {
      const response = await fetch(new Request(name, { cache: "reload" }));
      if (!response.ok) throw new Error(`${name}: ${response.status}`);
      if (await digest(await response.clone().arrayBuffer()) !== sha256)
        throw new Error(`${name} is not this build's: the site is being updated`);
      await cache.put(name, response);
    }
  })().catch(async (error) => {
    await caches.delete(Cache);
    throw error;
  }));
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const key of await caches.keys())
      if (key.startsWith("vantorel-") && key !== Cache) await caches.delete(key);
    await self.clients.claim();
  })());
});

self.addEventListener("message", (event) => {
  if (event.data === "update") self.skipWaiting();
});

// The build's own files from its cache, whatever the address's settings; anything else from
// the network.
self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  const url = new URL(event.request.url);
  const name = Names.get(url.origin + url.pathname);
  if (!name) return;
  event.respondWith(caches.open(Cache).then((cache) => cache.match(name))
    .then((kept) => kept || fetch(event.request)));
});
