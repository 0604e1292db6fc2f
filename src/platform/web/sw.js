// SPDX-License-Identifier: MIT
// The game's service worker: keeps the files of one build in a cache named after that
// build, so that the game starts and plays without a network after one visit.
//
// The page is asked for on the network first, so that a new build is seen on the first
// visit after it; the game's files are asked for by their build (index.wasm?v=BUILD), so a
// page never mixes the files of two builds. A new build's worker fills its own cache (the
// page has already put in what it downloaded), takes over, and drops the older caches.
var BUILD = /*VERSION*/"dev"/*VERSION*/;
var FILES = /*FILES*/[]/*FILES*/;
var CACHE = 'brickroll-' + BUILD;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return Promise.all(FILES.map(function (file) {
      return cache.match(file).then(function (kept) {
        return kept || cache.add(new Request(file, { cache: 'no-cache' }));
      });
    }));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf('brickroll-') === 0 && name !== CACHE;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    // The page from the network while there is one; without, this build's page (whatever
    // the address's parameters: they are read by the page itself).
    event.respondWith(fetch(request).catch(function () {
      return caches.open(CACHE).then(function (cache) {
        return cache.match(request, { ignoreSearch: true }).then(function (page) {
          return page || cache.match('index.html');
        }).then(function (page) { return page || Response.error(); });
      });
    }));
    return;
  }
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(request).then(function (kept) { return kept || fetch(request); });
  }));
});
