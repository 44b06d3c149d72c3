// The service worker: after one visit the game starts with no network.
// It keeps the files of one version of the site in a cache named after
// that version, serves them from there, and checks every file it takes in
// against the digest the version lists, so no file of another version is
// ever mixed in. A new version fills its own cache while the old one still
// serves the open pages, and deletes the old cache once it takes over.
// It keeps nothing but the site's own files.
'use strict';

// The version and its files with their SHA-256 digests, written in when
// the site is packaged (platform/web/make-site): `start`, the files the
// game starts with, cached on install; `later`, the faces' other files and
// the install dialog's screenshots, cached when first asked for.
const SITE = null;
if (!SITE) throw new Error('sw.js is not packaged: platform/web/make-site writes its files in');

const scope = self.registration.scope;
const prefix = `potterinko ${scope} `;
const cacheName = prefix + SITE.version;

function digestOf(path) {
  return (SITE.start[path] ?? SITE.later[path]) || null;
}

async function sha256(response) {
  const bytes = await response.clone().arrayBuffer();
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  return Array.from(digest, (byte) => byte.toString(16).padStart(2, '0')).join('');
}

// The file as this version has it: what the browser's own cache holds if
// it is that, else fetched anew past that cache.
async function fetchChecked(path) {
  const digest = digestOf(path);
  for (const mode of ['default', 'reload']) {
    const response = await fetch(new Request(path, { cache: mode }));
    if (response.ok && (await sha256(response)) === digest) {
      // A response that followed a redirect cannot answer a page's load.
      return response.redirected
        ? new Response(await response.blob(), { status: 200, headers: response.headers })
        : response;
    }
  }
  throw new Error(`${path} is not the file of version ${SITE.version}`);
}

self.addEventListener('install', (event) => {
  event.waitUntil(
    (async () => {
      const cache = await caches.open(cacheName);
      try {
        await Promise.all(Object.keys(SITE.start).map(async (path) => cache.put(path, await fetchChecked(path))));
      } catch (error) {
        // Half a version is none: the next visit tries again.
        await caches.delete(cacheName);
        throw error;
      }
    })(),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    (async () => {
      for (const name of await caches.keys()) if (name.startsWith(prefix) && name !== cacheName) await caches.delete(name);
      // The page of a first visit fetches its faces' files through this
      // worker too.
      await self.clients.claim();
    })(),
  );
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || !request.url.startsWith(scope)) return;
  const url = new URL(request.url);
  let path = url.pathname.slice(new URL(scope).pathname.length);
  if (path === '' && request.mode === 'navigate') path = 'index.html';
  if (!digestOf(path)) return; // not a file of the site's: the network answers
  event.respondWith(
    (async () => {
      const cache = await caches.open(cacheName);
      const cached = await cache.match(path);
      if (cached) return cached;
      try {
        const response = await fetchChecked(path);
        await cache.put(path, response.clone());
        return response;
      } catch {
        return Response.error();
      }
    })(),
  );
});
