#!/usr/bin/env python3
"""Finishes the web build's site folder: draws the app icons, and writes the service worker's
list of every file of the game with a stamp of their contents (a new build, a new cache)."""
import hashlib
import json
import math
import struct
import sys
import zlib
from pathlib import Path


def png(size, pixel):
    rows = b''.join(b'\0' + b''.join(bytes(pixel(x, y, size)) for x in range(size)) for y in range(size))
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', size, size, 8, 6, 0, 0, 0))
            + chunk(b'IDAT', zlib.compress(rows, 9)) + chunk(b'IEND', b''))


def icon_pixel(x, y, size):
    """A night-blue tile with the siren's red and blue lights over a white bar."""
    u, v = (x + 0.5) / size, (y + 0.5) / size
    for cx, colour in ((0.36, (226, 38, 38)), (0.64, (40, 96, 250))):
        if math.hypot(u - cx, v - 0.45) < 0.13:
            return (*colour, 255)
    if 0.24 < u < 0.76 and 0.58 < v < 0.66:
        return (238, 238, 255, 255)
    return (11, 26, 51, 255)


def main(site):
    site = Path(site)
    for size in (192, 512):
        (site / f'icon-{size}.png').write_bytes(png(size, icon_pixel))
    files = sorted(p.name for p in site.iterdir() if p.is_file() and p.name != 'sw.js')
    stamp = hashlib.sha256()
    for name in files:
        stamp.update(name.encode() + b'\0' + (site / name).read_bytes())
    worker = (Path(__file__).parent / 'site' / 'sw.js').read_text()
    worker = worker.replace('@STAMP@', stamp.hexdigest()[:16]).replace('@FILES@', json.dumps(['./'] + files))
    (site / 'sw.js').write_text(worker)


if __name__ == '__main__':
    main(sys.argv[1])
