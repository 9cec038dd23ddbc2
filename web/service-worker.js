// Keeps the page's own files, so that the page opens without a network after its first visit and
// from the cache on a slow one. The build writes the list of files and a version that changes with
// any of them: a new build is fetched whole in the background and used from the next visit on.
'use strict';

const version = '@KESTRIN1_PAGE_VERSION@';
const files = [@KESTRIN1_PAGE_FILES@];
const cacheName = `kestrin1-${version}`;
const ownUrls = new Set(files.map((name) => new URL(name, self.registration.scope).href));

self.addEventListener('install', (event) => {
    // Each file checked with the server, so that the set is of one build; what the browser has
    // just loaded and the server confirms is not downloaded again.
    event.waitUntil(caches.open(cacheName)
        .then((cache) => cache.addAll(files.map((name) => new Request(name, { cache: 'no-cache' }))))
        .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
    event.waitUntil(caches.keys()
        .then((names) => Promise.all(names
            .filter((name) => name.startsWith('kestrin1-') && name !== cacheName)
            .map((name) => caches.delete(name))))
        .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
    const request = event.request;
    const url = new URL(request.url);
    url.search = '';
    url.hash = '';
    if (request.method !== 'GET' || !ownUrls.has(url.href)) {
        return;
    }
    event.respondWith(caches.open(cacheName)
        .then((cache) => cache.match(url.href))
        .then((cached) => cached || fetch(request)));
});
