// SPDX-License-Identifier: MIT
// A server of the page's folder for the tests that need more of one than the
// harness's: a file held back until released, whole or after a part of it
// (a slow link), pages of the
// test's own beside the site (a host's frame), under a path of the host's
// choosing, and a server that goes away and comes back on its port (offline).
"use strict";

const fs = require("node:fs");
const http = require("node:http");
const path = require("node:path");
const { pathOf } = require("./harness");

const types = {
  ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".wasm": "application/wasm",
  ".wav": "audio/wav", ".xpm": "image/x-xpixmap", ".png": "image/png", ".webmanifest": "application/manifest+json",
  ".svg": "image/svg+xml",
};

// `extra`: path -> HTML of pages of the test's own; `under`: the path the
// site is served from ("/" unless told).
async function serveSite(folder, { extra = {}, under = "/" } = {}) {
  let root = path.resolve(folder);
  const held = new Map();  // a file's name -> the releases waiting on it
  const holding = new Set();
  const heldAfter = new Map();  // a file's name -> the text after which the rest waits
  const asked = [];
  const handle = (request, response) => {
    const name = pathOf(request.url);
    if (name === null) {
      response.writeHead(400).end();
      return;
    }
    asked.push(name);
    if (extra[name] !== undefined) {
      response.writeHead(200, { "Content-Type": "text/html" }).end(extra[name]);
      return;
    }
    if (!name.startsWith(under)) {
      response.writeHead(404).end();
      return;
    }
    const inSite = name.slice(under.length);
    const file = path.join(root, inSite === "" || inSite.endsWith("/") ? `${inSite}index.html` : inSite);
    if (!file.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    const send = () => fs.readFile(file, (error, bytes) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream",
        "Cache-Control": "no-cache" });
      const cut = heldAfter.has(base) ? bytes.indexOf(heldAfter.get(base)) : -1;
      if (cut < 0) {
        response.end(bytes);
        return;
      }
      const rest = cut + Buffer.byteLength(heldAfter.get(base));
      response.write(bytes.subarray(0, rest));
      if (!held.has(base)) held.set(base, []);
      held.get(base).push(() => response.end(bytes.subarray(rest)));
    });
    const base = path.basename(file);
    if (holding.has(base)) {
      if (!held.has(base)) held.set(base, []);
      held.get(base).push(send);
    } else {
      send();
    }
  };
  let server = http.createServer(handle);
  const sockets = new Set();
  const track = (socket) => {
    sockets.add(socket);
    socket.on("close", () => sockets.delete(socket));
  };
  server.on("connection", track);
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const port = server.address().port;
  return {
    address: `http://127.0.0.1:${port}`,
    site: `http://127.0.0.1:${port}${under}`,
    asked,
    hold(base) { holding.add(base); },
    // Sent up to the end of `text`, the rest once released.
    holdAfter(base, text) { heldAfter.set(base, text); },
    release(base) {
      holding.delete(base);
      heldAfter.delete(base);
      for (const send of held.get(base) || []) send();
      held.delete(base);
    },
    // Serves another folder from now on: the site updated.
    serveFrom(other) { root = path.resolve(other); },
    // Gone: every connection cut, the port refusing.
    async stop() {
      for (const socket of sockets) socket.destroy();
      await new Promise((resolve) => server.close(resolve));
    },
    async restart() {
      server = http.createServer(handle);
      server.on("connection", track);
      await new Promise((resolve) => server.listen(port, "127.0.0.1", resolve));
    },
    close() {
      for (const socket of sockets) socket.destroy();
      server.close();
    },
  };
}

module.exports = { serveSite };
