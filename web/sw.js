// The service worker of the browser build: the first visit puts the whole build in a cache of its
// own, and from then on the game's files come from that cache, so the game starts and plays with no
// network. scripts/web stamps kBuild (web/stamp-worker.mjs): the build's version and the SHA-256 of
// each of its files. A file that does not match its digest (a host half-way through putting up
// another build) fails the install: the player keeps the build they had, whole, and the next
// visit tries again. A new build's worker takes over as soon as its cache is complete and removes
// every other build's cache.
'use strict';

const kBuild = null; // stamped by web/stamp-worker.mjs
const kPrefix = 'zarnic-bike-';
const kCacheName = kBuild ? kPrefix + kBuild.version : null;

function toHex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
}

function urlOf(name) {
  return new URL(name, self.registration.scope).href;
}

// The build's file for a request, or null for anything else (the configuration, other hosts).
function fileNameOf(request) {
  if (request.method !== 'GET') return null;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  const name = url.pathname.slice(scope.pathname.length) || 'index.html';
  return Object.prototype.hasOwnProperty.call(kBuild.files, name) ? name : null;
}

async function fetchChecked(name) {
  // Past the HTTP cache's copy to the host (a conditional request where the host keeps tags).
  const response = await fetch(new Request(urlOf(name), { cache: 'no-cache' }));
  if (!response.ok) throw new Error(`${name}: the host answered ${response.status}`);
  const body = await response.arrayBuffer();
  const digest = toHex(await crypto.subtle.digest('SHA-256', body));
  if (digest !== kBuild.files[name]) throw new Error(`${name} is not the file of build ${kBuild.version}`);
  // A fresh response: the body is already decoded, so the host's encoding and length do not apply.
  const type = response.headers.get('Content-Type') || 'application/octet-stream';
  return new Response(body, { headers: { 'Content-Type': type } });
}

self.addEventListener('install', (event) => {
  if (!kBuild) return;
  event.waitUntil((async () => {
    const cache = await caches.open(kCacheName);
    try {
      const names = Object.keys(kBuild.files);
      const responses = await Promise.all(names.map(fetchChecked));
      await Promise.all(names.map((name, i) => cache.put(urlOf(name), responses[i])));
    } catch (error) {
      await caches.delete(kCacheName);
      console.warn(`service worker: build ${kBuild.version} not kept (${error.message})`);
      throw error;
    }
    console.info(`service worker: build ${kBuild.version} kept for offline play`);
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  if (!kBuild) return;
  event.waitUntil((async () => {
    const names = await caches.keys();
    await Promise.all(names.filter((n) => n.startsWith(kPrefix) && n !== kCacheName).map((n) => caches.delete(n)));
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  if (!kBuild) return;
  const name = fileNameOf(event.request);
  if (name === null) return;
  event.respondWith((async () => {
    const cache = await caches.open(kCacheName);
    // A cache the browser emptied under us: the host, as without a worker.
    return (await cache.match(urlOf(name))) || fetch(event.request);
  })());
});
