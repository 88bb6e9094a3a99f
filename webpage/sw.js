// Keeps every file of the site for visits without a network. The build fills in the version and the
// file list; each version has a cache of its own, and a new version deletes the older ones once it takes
// over, so a new build replaces the old files on the next visit.
const kVersion = '__CM_VERSION__';
const kFiles = __CM_FILES__;
const kPrefix = 'colour-meadow-';
const kCache = kPrefix + kVersion;

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches
      .open(kCache)
      // Checked with the server, so that a new version never keeps an old file; a file the page has just
      // loaded is confirmed, not sent again.
      .then((cache) => cache.addAll(kFiles.map((file) => new Request(file, {cache: 'no-cache'}))))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith(kPrefix) && n !== kCache).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()),
  );
});

// The site's own files come from the cache (the page's query string names the app's options, not another
// file); anything else, such as the ad configuration, goes to the network as usual.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(kCache).then((cache) =>
      cache.match(request, {ignoreSearch: true}).then((hit) => {
        if (hit) return hit;
        return fetch(request).catch((err) => {
          if (request.mode === 'navigate') return cache.match('./', {ignoreSearch: true}).then((page) => page || Promise.reject(err));
          throw err;
        });
      }),
    ),
  );
});
