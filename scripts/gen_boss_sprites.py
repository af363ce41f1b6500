#!/usr/bin/env python3
"""Writes the placeholder art of the first story boss and his shots (PNGs, standard library only).

Each picture is a filled shape in two tones; the same run always writes the same bytes.
Usage: python3 scripts/gen_boss_sprites.py
"""

import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Sprites")


def png(path, w, h, pixel):
    rows = []
    for y in range(h):
        row = b"\x00"
        for x in range(w):
            row += bytes(pixel(x, h - 1 - y))
        rows.append(row)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def figure(body, trim):
    """A standing figure: head, torso, legs; y grows upwards."""
    def px(x, y):
        cx = 12
        if (x - cx) ** 2 + (y - 26) ** 2 <= 16:
            return (224, 180, 140, 255)
        if 12 <= y <= 22 and abs(x - cx) <= 5:
            return trim if abs(x - cx) <= 1 else body
        if y < 12 and 2 <= abs(x - cx) <= 4:
            return (60, 40, 30, 255)
        return (0, 0, 0, 0)
    return px


def disc(inner, outer):
    def px(x, y):
        d = math.hypot(x - 7.5, y - 7.5) / 7.5
        if d > 1:
            return (0, 0, 0, 0)
        t = d * d
        return tuple(int(a + (b - a) * t) for a, b in zip(inner, outer)) + (255,)
    return px


def ankh(x, y):
    on = (abs(x - 7.5) <= 1.5 and y <= 9) or (abs(y - 9) <= 1 and abs(x - 7.5) <= 5.5) or \
         (3 <= math.hypot(x - 7.5, y - 12) <= 4.5)
    return (255, 140, 30, 255) if on else (0, 0, 0, 0)


def column(x, y):
    edge = abs(x - 3.5) / 4 + (y / 32.0) * 0.5
    if edge > 1:
        return (0, 0, 0, 0)
    return (255, int(220 - 160 * edge), 40, 230)


def build():
    png(os.path.join(ROOT, "Bosses", "Avdol", "Idle.png"), 24, 32, figure((150, 40, 30, 255), (240, 200, 60, 255)))
    png(os.path.join(ROOT, "Bosses", "Avdol", "Bystander.png"), 24, 32, figure((70, 70, 120, 255), (200, 200, 200, 255)))
    png(os.path.join(ROOT, "Bosses", "Avdol", "FireBall.png"), 16, 16, disc((255, 250, 200), (255, 90, 20)))
    png(os.path.join(ROOT, "Bosses", "Avdol", "Candle.png"), 16, 16, disc((255, 255, 255), (255, 160, 0)))
    png(os.path.join(ROOT, "Bosses", "Avdol", "Ankh.png"), 16, 16, ankh)
    png(os.path.join(ROOT, "Bosses", "Avdol", "Eruption.png"), 8, 32, column)


if __name__ == "__main__":
    build()
