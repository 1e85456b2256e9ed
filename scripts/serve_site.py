#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Serves a folder of static files on 127.0.0.1, as scripts/web does with the
# page: the WASM with its own type (browsers compile it while it downloads
# only then), the address printed once the server listens, and a port that
# is taken said in words, not a traceback.
#   serve_site.py FOLDER PORT [--or-next]
# With --or-next a taken port gives way to the next free one, and the line
# says so.
import errno
import functools
import http.server
import sys

types = {
    ".wasm": "application/wasm",
    ".js": "text/javascript",
    ".html": "text/html",
    ".css": "text/css",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
    ".svg": "image/svg+xml",
    ".wav": "audio/wav",
    ".xpm": "image/x-xpixmap",
}
ports_tried = 20


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **types}

    # A path the file system cannot name (a NUL in it, "%00") is no file:
    # a 404, not a dropped connection.
    def send_head(self):
        try:
            return super().send_head()
        except ValueError:
            self.send_error(404, "File not found")
            return None


class SiteServer(http.server.ThreadingHTTPServer):
    # A browser opens several connections at once, and a page loads its
    # files in a burst: more than the 5 the standard library queues.
    request_queue_size = 64


def listen(folder, port, or_next):
    handler = functools.partial(SiteHandler, directory=folder)
    last = port + ports_tried - 1 if or_next else port
    for tried in range(port, min(last, 65535) + 1):
        try:
            return SiteServer(("127.0.0.1", tried), handler)
        except OSError as error:
            if error.errno != errno.EADDRINUSE:
                sys.exit(f"The page cannot be served on port {tried}: {error.strerror}.\n"
                         "Choose another port: bash scripts/web PORT (for example 8081).")
    if or_next:
        sys.exit(f"Ports {port} to {last} are all taken by other programs.\n"
                 "Choose another port: bash scripts/web PORT (for example 18080).")
    sys.exit(f"Port {port} is taken by another program.\n"
             f"Choose another port: bash scripts/web PORT (for example {port + 1}),\n"
             "or stop the program that holds it.")


def main():
    if len(sys.argv) not in (3, 4) or (len(sys.argv) == 4 and sys.argv[3] != "--or-next"):
        sys.exit("usage: serve_site.py FOLDER PORT [--or-next]")
    folder, port_text = sys.argv[1], sys.argv[2]
    if not port_text.isdigit() or not 1 <= int(port_text) <= 65535:
        sys.exit(f'"{port_text}" is no port: give a number from 1 to 65535.')
    port = int(port_text)
    server = listen(folder, port, len(sys.argv) == 4)
    served = server.server_address[1]
    if served != port:
        print(f"Port {port} is taken by another program; port {served} is used instead.")
    print(f"Vexle is served at http://127.0.0.1:{served}/ (Ctrl+C stops the server)", flush=True)
    with server:
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
