#!/usr/bin/env python3
"""Takes one screenshot of every level at each window size and puts each size's shots on one
contact sheet, to see at a glance that every place reads as itself.

    shots.py [PROGRAM] [--out DIR] [--sizes 1280x720,...] [--levels 1,2,...] [--seconds S] [--drive]

PROGRAM is the window build (build/sanitize/app/sirenhound unless given). Each shot is taken
through the automation console in the window under a virtual X server: the level starts, runs
S seconds of game time (its opening or intro; with --drive the intro is skipped and the shot is
the chase camera's after S seconds of standing at the start), then `screenshot`. The shots go to
DIR/<size>/level<N>.png and the sheets to DIR/sheet-<size>.png (default DIR: build/shots).
"""
import argparse
import json
import os
import struct
import subprocess
import sys
import tempfile
import zlib
from concurrent.futures import ThreadPoolExecutor

SIZES = [(1280, 720), (1024, 768), (1560, 720), (720, 1280)]
LEVELS = list(range(1, 11))
SHEET_COLUMNS = 5
THUMB_WIDTH = 512  # a landscape shot's width on the sheet; a portrait one is as tall
GAP = 8
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


# --- PNG in and out, without an imaging library ---------------------------------------------

def read_png(path):
    """(width, height, rows of RGB bytes) of an 8-bit RGB or RGBA PNG."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat, width = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6):
                raise ValueError(f"{path}: only 8-bit RGB or RGBA")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat.append(body)
        pos += 12 + length
    if width is None:
        raise ValueError(f"{path}: no header")
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        row = bytearray(raw[start + 1:start + 1 + stride])
        unfilter(raw[start], row, prev, channels)
        rows.append(row)
        prev = row
    if channels == 4:
        rows = [bytearray(b for i in range(0, stride, 4) for b in r[i:i + 3]) for r in rows]
    return width, height, rows


def unfilter(kind, row, prev, bpp):
    n = len(row)
    if kind == 1:
        for i in range(bpp, n):
            row[i] = (row[i] + row[i - bpp]) & 255
    elif kind == 2:
        for i in range(n):
            row[i] = (row[i] + prev[i]) & 255
    elif kind == 3:
        for i in range(n):
            left = row[i - bpp] if i >= bpp else 0
            row[i] = (row[i] + ((left + prev[i]) >> 1)) & 255
    elif kind == 4:
        for i in range(n):
            a = row[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    raw = b"".join(b"\0" + bytes(r) for r in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def shrink(width, height, rows, out_w, out_h):
    """Nearest-pixel scaling: enough to tell places apart on a sheet."""
    xs = [min(width - 1, (x * width) // out_w) * 3 for x in range(out_w)]
    out = []
    for y in range(out_h):
        src = rows[min(height - 1, (y * height) // out_h)]
        out.append(bytearray(b for x in xs for b in src[x:x + 3]))
    return out


def sheet(shots, path, label_rows=None):
    """The shots (PNG paths, in level order) on a grid of SHEET_COLUMNS, on a dark backdrop."""
    loaded = [read_png(p) for p in shots]
    w, h = loaded[0][0], loaded[0][1]
    if w >= h:
        tw, th = THUMB_WIDTH, THUMB_WIDTH * h // w
    else:
        tw, th = THUMB_WIDTH * w // h, THUMB_WIDTH
    cols = min(SHEET_COLUMNS, len(loaded))
    lines = (len(loaded) + cols - 1) // cols
    sw, sh = cols * tw + (cols + 1) * GAP, lines * th + (lines + 1) * GAP
    canvas = [bytearray(b"\x20\x24\x2a" * sw) for _ in range(sh)]
    for k, (iw, ih, rows) in enumerate(loaded):
        thumb = shrink(iw, ih, rows, tw, th)
        x0 = GAP + (k % cols) * (tw + GAP)
        y0 = GAP + (k // cols) * (th + GAP)
        for y, row in enumerate(thumb):
            canvas[y0 + y][x0 * 3:(x0 + tw) * 3] = row
    write_png(path, sw, sh, canvas)


# --- the shots -------------------------------------------------------------------------------

# Into the opening: the dog levels' camera starts wide and closes on the dog within 4 s; the
# truck levels' intro flies in along the road for about ten.
OPENING_SECONDS = {1: 0.8, 2: 0.8}


def requests(seconds, drive):
    out = []
    if drive:
        # The intro starts on the level's first frames: skip it once it runs.
        out += [{"cmd": "step", "seconds": 0.5},
                {"cmd": "call", "object": {"component": "GameController"}, "component": "GameController",
                 "operation": "game_Buttons", "arg": "Skip"}]
    out += [{"cmd": "step", "seconds": seconds}]
    return out


def take(program, size, level, seconds, drive, out_png, work):
    w, h = size
    config = os.path.join(work, f"config-{w}x{h}-{level}")
    os.makedirs(os.path.join(config, "sirenhound"), exist_ok=True)
    with open(os.path.join(config, "sirenhound", "settings.json"), "w") as f:
        json.dump({"window": {"width": w, "height": h}}, f)
    prefs = os.path.join(work, f"prefs-{w}x{h}-{level}.db")
    if seconds is None:
        seconds = 1.0 if drive else OPENING_SECONDS.get(level, 3.0)
    lines = requests(seconds, drive) + [{"cmd": "screenshot", "file": os.path.abspath(out_png)}, {"cmd": "quit"}]
    script = "".join(json.dumps(r) + "\n" for r in lines)
    cmd = ["xvfb-run", "-a", "-s", "-screen 0 1600x1320x24", program, "--automation", "--scene", "GamePlay",
           "--level", str(level), "--prefs", prefs]
    # The sanitizer build's leak check knows the display libraries' own leaks from its list.
    env = dict(os.environ, XDG_CONFIG_HOME=config, PULSE_RUNTIME_PATH=os.path.join(work, "pulse"),
               LSAN_OPTIONS="suppressions=" + os.path.join(ROOT, "tests", "support", "leaks.supp"))
    run = subprocess.run(cmd, input=script, capture_output=True, text=True, env=env, timeout=600)
    answers = [json.loads(l) for l in run.stdout.splitlines() if l.startswith("{")]
    bad = [a for a in answers if not a.get("ok")]
    if run.returncode != 0 or bad or not os.path.exists(out_png):
        raise RuntimeError(f"level {level} at {w}x{h}: exit {run.returncode}, {bad or run.stderr[-800:]}")
    return out_png


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("program", nargs="?", default="build/sanitize/app/sirenhound")
    parser.add_argument("--out", default="build/shots")
    parser.add_argument("--sizes", default=",".join(f"{w}x{h}" for w, h in SIZES))
    parser.add_argument("--levels", default=",".join(map(str, LEVELS)))
    parser.add_argument("--seconds", type=float, help="game time before the shot (by default 0.8 s into a dog"
                        " level's opening, 3 s into a truck level's intro, 1 s with --drive)")
    parser.add_argument("--drive", action="store_true", help="skip the intro: the chase camera at the start")
    parser.add_argument("--jobs", type=int, default=3)
    args = parser.parse_args()
    sizes = [tuple(int(v) for v in s.split("x")) for s in args.sizes.split(",")]
    levels = [int(v) for v in args.levels.split(",")]
    with tempfile.TemporaryDirectory(prefix="sirenhound-shots-") as work, ThreadPoolExecutor(args.jobs) as pool:
        jobs = {}
        for size in sizes:
            folder = os.path.join(args.out, f"{size[0]}x{size[1]}")
            os.makedirs(folder, exist_ok=True)
            for n in levels:
                jobs[size, n] = pool.submit(take, args.program, size, n, args.seconds, args.drive,
                                            os.path.join(folder, f"level{n}.png"), work)
        failed = False
        for size in sizes:
            shots = []
            for n in levels:
                try:
                    shots.append(jobs[size, n].result())
                except (RuntimeError, subprocess.TimeoutExpired) as e:
                    print(e, file=sys.stderr)
                    failed = True
            if shots:
                path = os.path.join(args.out, f"sheet-{size[0]}x{size[1]}.png")
                sheet(shots, path)
                print(path)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
