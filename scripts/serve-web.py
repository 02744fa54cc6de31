#!/usr/bin/env python3
"""Serves a folder on 127.0.0.1 as any static web host would serve the page.

Usage: serve-web.py PORT FOLDER

Python's own server, with the types a browser needs for the page spelled out
rather than left to the machine's MIME database: the WebAssembly module as
application/wasm (else the browser cannot compile it while it downloads), the
manifest as application/manifest+json, scripts as text/javascript (a service
worker must be served as JavaScript).
"""

import functools
import http.server
import sys

TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript',
    '.wasm': 'application/wasm',
    '.webmanifest': 'application/manifest+json',
    '.json': 'application/json',
    '.png': 'image/png',
    '.svg': 'image/svg+xml',
    '.ttf': 'font/ttf',
    '': 'application/octet-stream',
}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = TYPES

    def log_message(self, *args):
        pass


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    handler = functools.partial(Handler, directory=sys.argv[2])
    with http.server.ThreadingHTTPServer(('127.0.0.1', int(sys.argv[1])), handler) as server:
        server.serve_forever()


if __name__ == '__main__':
    main()
