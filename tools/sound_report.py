#!/usr/bin/env python3
"""What a recording of the game sounds like: SDL's disk audio output (SDL_AUDIODRIVER=disk,
SDL_DISKAUDIOFILE=out.raw: 48 kHz stereo 32-bit floats) in windows of a fixed length, each
with its level on the left and on the right (dBFS), its balance and the pitch of its lowest
strong tone (the engine's fundamental when the music is off).

    tools/sound_report.py out.raw [--window 0.5] [--json]
"""
import argparse
import array
import json
import math
import sys

RATE = 48000
DECIMATE = 8  # the pitch is looked for at 6 kHz: engine tones lie far below
LOW_HZ, HIGH_HZ = 30, 220


def read(path):
    samples = array.array("f")
    with open(path, "rb") as f:
        samples.frombytes(f.read())
    if sys.byteorder != "little":
        samples.byteswap()
    return samples[0::2], samples[1::2]


def db(rms):
    return 20 * math.log10(rms) if rms > 1e-9 else -180.0


def rms(xs):
    return math.sqrt(sum(x * x for x in xs) / len(xs)) if xs else 0.0


def pitch(mono):
    """The fundamental by normalised autocorrelation of the decimated signal, or None when
    nothing periodic sounds. Of several lags that fit nearly as well, the shortest wins: a
    sub-octave repeats at twice the period."""
    rate = RATE / DECIMATE
    # A box filter before taking every 8th sample keeps the tones above 3 kHz out.
    xs = [sum(mono[i:i + DECIMATE]) / DECIMATE for i in range(0, len(mono) - DECIMATE, DECIMATE)]
    mean = sum(xs) / len(xs) if xs else 0
    xs = [x - mean for x in xs]
    energy = sum(x * x for x in xs)
    if energy < 1e-8:
        return None
    lo, hi = int(rate / HIGH_HZ), int(rate / LOW_HZ)
    n = len(xs) - hi
    if n <= 0:
        return None
    scores = []
    for lag in range(lo, hi + 1):
        a = xs[:n]
        b = xs[lag:lag + n]
        num = sum(x * y for x, y in zip(a, b))
        den = math.sqrt(sum(x * x for x in a) * sum(y * y for y in b)) or 1
        scores.append((num / den, lag))
    best = max(s for s, _ in scores)
    if best < 0.5:
        return None
    # The first peak that reaches 90 % of the best.
    for k in range(1, len(scores) - 1):
        s, lag = scores[k]
        if s >= 0.9 * best and s >= scores[k - 1][0] and s >= scores[k + 1][0]:
            return rate / lag
    return rate / max(scores)[1]


def report(path, window):
    left, right = read(path)
    step = int(window * RATE)
    rows = []
    for start in range(0, len(left) - step + 1, step):
        l, r = left[start:start + step], right[start:start + step]
        lr, rr = rms(l), rms(r)
        mono = [(a + b) / 2 for a, b in zip(l[:RATE // 4], r[:RATE // 4])]  # a quarter second is enough
        rows.append({"t": round(start / RATE, 2), "left_db": round(db(lr), 1), "right_db": round(db(rr), 1),
                     "balance": round((rr - lr) / (rr + lr), 2) if lr + rr > 1e-9 else 0.0,
                     "peak": round(max(max(map(abs, l)), max(map(abs, r))), 3),
                     "pitch_hz": round(pitch(mono), 1) if pitch(mono) else None})
    return rows


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("raw")
    ap.add_argument("--window", type=float, default=0.5, help="seconds per row")
    ap.add_argument("--json", action="store_true", help="one JSON list instead of a table")
    args = ap.parse_args()
    rows = report(args.raw, args.window)
    if args.json:
        json.dump(rows, sys.stdout)
        print()
        return
    print(f"{'t':>6} {'left dB':>8} {'right dB':>8} {'bal':>5} {'peak':>6} {'pitch Hz':>8}")
    for r in rows:
        p = f"{r['pitch_hz']:.1f}" if r["pitch_hz"] else "-"
        print(f"{r['t']:6.2f} {r['left_db']:8.1f} {r['right_db']:8.1f} {r['balance']:5.2f} {r['peak']:6.3f} {p:>8}")


if __name__ == "__main__":
    main()
