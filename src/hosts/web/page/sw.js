// The page's service worker: it keeps the page's few files in a cache named
// after their digest, so that once opened the page works with no network.
// Requests are answered from the cache first; a new build has a new digest,
// installs its own cache beside the old one and drops the old one when it
// takes over.
"use strict";
const cacheName = "resistor-decoder-@PAGE_VERSION@";
const pageFiles = ["./", @PAGE_FILES@];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(pageFiles)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((name) => name.startsWith("resistor-decoder-") && name !== cacheName)
                                         .map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== location.origin) return;
  event.respondWith(
    caches.open(cacheName)
      .then((cache) => cache.match(request, { ignoreSearch: true }))
      .then((cached) => cached ?? fetch(request)));
});
