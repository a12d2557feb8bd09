// The page's service worker: it keeps the files the page needs to run, each
// once, in a cache named after the build, so that once opened the page works
// with no network. Icons and screenshots are not among them: the browser
// fetches those when it wants them.
//
// A new build installs beside the old one. Its files are taken from the
// browser's HTTP cache where it has them, and kept only when each one's
// digest is this build's:
// a file left from another build (a stale cache along the way, a deploy half
// done) is fetched once more straight from the server, and if it still does
// not match the install fails and the old build stays, to be tried again at
// the next check. The new build then waits until the page asks for it: the
// page running is never handed files of another build.
"use strict";
const version = "@PAGE_VERSION@";
const cacheName = `resistor-decoder-${version}`;
const pageFiles = { @PAGE_FILES@ };

async function sha256Hex(buffer) {
  const digest = await crypto.subtle.digest("SHA-256", buffer);
  return [...new Uint8Array(digest)].map((byte) => byte.toString(16).padStart(2, "0")).join("");
}

// Each file at the address the page itself asks for it (the folder for the
// page, the manifest by its name, the build's version on the scripts and the
// program), so a first visit's copies are the ones revalidated.
function addressOf(file) {
  if (file === "index.html") return "./";
  return file === "manifest.webmanifest" ? file : `${file}?v=${version}`;
}

// One file of this build, checked against its digest. The first try takes
// the browser's own copy where it has one (the page has just fetched it, so a
// first visit asks the server nothing more); a copy that does not match is
// fetched again whole, past every cache.
async function fetchOwnFile(file) {
  for (const cache of ["force-cache", "reload"]) {
    const response = await fetch(addressOf(file), { cache });
    if (!response.ok) throw new Error(`${file}: ${response.status}`);
    const body = await response.clone().arrayBuffer();
    if ((await sha256Hex(body)) === pageFiles[file]) return response;
  }
  throw new Error(`${file} is not this build's`);
}

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const responses = await Promise.all(Object.keys(pageFiles).map(async (file) => [file, await fetchOwnFile(file)]));
    const cache = await caches.open(cacheName);
    await Promise.all(responses.map(([file, response]) => cache.put(file, response)));
    // The first build a browser gets takes over at once: there is no other.
    if (!self.registration.active) await self.skipWaiting();
  })());
});

// The version of another worker of this page (the one waiting its turn),
// asked of it as the page asks it (version_of.js, written in here by the
// build); null if it does not answer in time.
@VERSION_OF@
self.addEventListener("message", (event) => {
  if (event.data === "take over") event.waitUntil(self.skipWaiting());
  if (event.data === "version") event.ports[0]?.postMessage({ version });
});

// Taking charge, a build deletes the caches of the builds before it, which
// are the ones made before its own (caches are listed oldest first). One made
// after it is a newer build's, which may have installed while this one was
// on its way to take charge: it stays for its turn.
self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => {
        const own = names.indexOf(cacheName);
        const older = own < 0 ? [] : names.slice(0, own).filter((name) => name.startsWith("resistor-decoder-"));
        return Promise.all(older.map((name) => caches.delete(name)));
      })
      .then(() => self.clients.claim()));
});

// The page's own files from a cache (the folder's address is index.html);
// anything else, and everything while the caches are gone, from the network.
// The program's files come from the cache of the build the page asked for,
// whose version is in their address; the page itself and its manifest from
// the newest build installed, which may be one waiting its turn behind this
// worker: so a reload brings a new build in at once, and never a mix. The
// waiting build's cache is the one its worker names: a build superseded while
// waiting leaves its cache behind until a new build takes charge.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== "GET" || url.origin !== location.origin) return;
  const scope = new URL(self.registration.scope);
  if (!url.pathname.startsWith(scope.pathname)) return;
  const file = url.pathname.slice(scope.pathname.length) || "index.html";
  if (!(file in pageFiles)) return;
  event.respondWith((async () => {
    let name = cacheName;
    const asked = url.searchParams.get("v");
    if (asked) {
      name = `resistor-decoder-${asked}`;
    } else if (self.registration.waiting) {
      const theirs = await versionOf(self.registration.waiting);
      if (theirs) name = `resistor-decoder-${theirs}`;
    }
    // Matched in the named cache only, which is not opened: opening would
    // make it anew, empty, were a new build taking charge deleting it now.
    const cached = await caches.match(file, { cacheName: name });
    return cached ?? fetch(request);
  })());
});
