// The page's service worker: after one visit it serves every file of the
// site from its own cache, so the page opens and runs with no network and
// no server.
//
// The build writes the site's files and their content's hash into this file
// (cmake/web_site.cmake), so each build is a worker of its own, with a cache
// named by that hash. The browser checks this file on each visit; a changed
// one installs beside the running page, takes over at once and drops the old
// cache, and the next visit (a reload) runs the new build. A page already
// running keeps the program it loaded.
'use strict';

const VERSION = '@BUILD_HASH@';
const CACHE = 'brindlewick-' + VERSION;
const FILES = '@SITE_FILES@'.split(' ');

self.addEventListener('install', (event) => {
    event.waitUntil((async () => {
        const cache = await caches.open(CACHE);
        // Past the browser's HTTP cache: the files of this build, not of
        // the one before.
        await cache.addAll(FILES.map((file) => new Request(file, {cache: 'no-cache'})));
        await self.skipWaiting();
    })());
});

self.addEventListener('activate', (event) => {
    event.waitUntil((async () => {
        for (const name of await caches.keys()) {
            if (name.startsWith('brindlewick-') && name !== CACHE) await caches.delete(name);
        }
        await self.clients.claim();
    })());
});

// The folder the site is in: a visit to it is a visit to index.html.
const SCOPE = new URL('./', self.location).pathname;

self.addEventListener('fetch', (event) => {
    const request = event.request;
    if (request.method !== 'GET') return;
    const url = new URL(request.url);
    if (url.origin !== self.location.origin || !url.pathname.startsWith(SCOPE)) return;
    const name = url.pathname.slice(SCOPE.length) || 'index.html';
    if (!FILES.includes(name)) return;
    event.respondWith((async () => {
        const cache = await caches.open(CACHE);
        const kept = await cache.match(name);
        return kept || fetch(request);
    })());
});
