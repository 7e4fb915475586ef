#!/usr/bin/env python3
"""Serves the web build's folder on 127.0.0.1 and prints its address. Any static file server
does as well: the game needs no special headers."""
import argparse
import functools
import http.server
import socket
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.webmanifest': 'application/manifest+json',
                      '.js': 'text/javascript', '.data': 'application/octet-stream'}

    def log_message(self, *args):  # quiet: one line per file would bury the address
        pass


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument('--port', type=int, default=8080, help='first port to try (the next free one is taken)')
    parser.add_argument('folder')
    args = parser.parse_args()
    handler = functools.partial(Handler, directory=args.folder)
    for port in range(args.port, args.port + 50):
        try:
            server = http.server.ThreadingHTTPServer(('127.0.0.1', port), handler)
            break
        except OSError:
            continue
    else:
        sys.exit(f'no free port from {args.port} on')
    print(f'Sirenhound in the browser: http://127.0.0.1:{server.server_address[1]}/  (Ctrl+C stops)', flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    main()
