// SPDX-License-Identifier: MIT
// Keeps every file of the site, so that the page plays without a network
// once it has been visited. One cache per version of the site (the build
// writes the version, a hash of all its files): a new version is fetched
// whole into a cache of its own while the old one still serves, and takes
// over only once no page of the old one is open, or the page asks (a page
// the player has not touched yet reloads into it). A page is thus served by
// one version from its first file to its last.
"use strict";

const version = "@SITE_VERSION@";
const siteFiles = [@SITE_FILES@];
const cacheName = `vexle-${version}`;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) =>
    cache.addAll(siteFiles.map((file) => new Request(file, { cache: "reload" })))));
});

// Only this version's cache is kept; the top ten is not in a cache.
self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((name) => name.startsWith("vexle-") && name !== cacheName).map((name) => caches.delete(name)))));
});

self.addEventListener("message", (event) => {
  if (event.data === "take over") self.skipWaiting();
});

// The page itself under any address in the folder (a query string, the
// folder's own address); every other file as kept, or from the network if
// it is none of the site's.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const page = new URL("index.html", self.registration.scope).href;
  const bare = new URL(request.url);
  bare.search = "";
  const isPage = request.mode === "navigate" && (bare.href === self.registration.scope || bare.href === page);
  event.respondWith(caches.open(cacheName)
    .then((cache) => cache.match(isPage ? page : request))
    .then((kept) => kept || fetch(request)));
});
