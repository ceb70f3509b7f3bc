// Haul Home's service worker: the game's files are kept in a cache named after the build, so the game
// starts without a connection after the first visit. A new build brings a new worker, which fills its
// own cache and drops the old ones.
"use strict";
const CACHE = "haulhome-@BUILD@";
const FILES = [
  "haulhome.html", "haulhome.js", "haulhome.wasm", "haulhome.data",
  "manifest.webmanifest", "icon-192.png", "icon-512.png"
];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith("haulhome-") && n !== CACHE)
        .map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

// The page is asked for with its parameters (?seed=7); its cached copy serves them all.
self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  const url = new URL(event.request.url);
  if (url.origin !== location.origin) return;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(event.request, { ignoreSearch: true }).then((hit) => hit || fetch(event.request))));
});
