// The service worker: keeps this build's files so the game plays offline after the first visit. A
// new build (a new stamp below) fetches its own files, takes over at once and drops the old ones;
// saves live in IndexedDB, never in this cache.
'use strict';
const BUILD = '@BUILD@';
const FILES = @FILES@;
const CACHE = 'xianlu-' + BUILD;

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches.open(CACHE)
      // Through the HTTP cache: the first visit's files are not fetched twice.
      .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'no-cache' }))))
      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith('xianlu-') && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

// This build's files from the cache (the address's flags do not matter), anything else from the
// network. The whole font is not fetched on install (a name seldom needs it); once fetched it is kept
// with the rest, so the name shows offline too. An address of the site's that is not cached (a
// path typed or kept by a launcher) opens the game when the network cannot answer it, never the
// browser's error page.
const FULL_FONT = '@FULLFONT@';
self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== location.origin) return;
  event.respondWith(
    caches.open(CACHE)
      .then((cache) => cache.match(event.request, { ignoreSearch: true })
        .then((hit) => hit || fetch(event.request).then((answer) => {
          if (answer.ok && url.pathname.endsWith('/' + FULL_FONT)) cache.put(event.request, answer.clone());
          return answer;
        }, (offline) => {
          // To the page at the site's root, whose own addresses are the cached ones.
          if (event.request.mode === 'navigate') return Response.redirect(self.registration.scope, 302);
          throw offline;
        }))));
});
