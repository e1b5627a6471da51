// Keeps every file of this build so the game starts with no network on later visits. The list and
// the version are filled in at build time (tools/web/assemble_page.cmake): a new build installs a
// new cache whole and removes the old one.
'use strict';
const CACHE = 'bankshot-@BANKSHOT_CACHE_VERSION@';
const FILES = [
  './',
@BANKSHOT_CACHED_FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('bankshot-') && n !== CACHE)
                                       .map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

// The build's own files from the cache first (the page whatever its query: ?seed=1 is the same
// page); anything else, such as a script a test hands the page, from the network.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE).then((cache) =>
      cache.match(event.request, {ignoreSearch: event.request.mode === 'navigate'})
          .then((hit) => hit || fetch(event.request))));
});
