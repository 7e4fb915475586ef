// Keeps every file of the game, so the page plays offline after its first visit. The list and
// the stamp are written by the build (make_site.py): a new build is a new cache.
const STAMP = '@STAMP@';
const FILES = @FILES@;
const CACHE = 'sirenhound-' + STAMP;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('sirenhound-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The cache first: its files are all of one build. The address's query (the command line) is
// not part of a file's name.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(event.request, { ignoreSearch: true }).then((hit) => hit || fetch(event.request))));
});
