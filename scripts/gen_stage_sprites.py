#!/usr/bin/env python3
"""Writes the placeholder scenery of the stage maps (16 x 16 pixel PNGs, standard library only).

The same run always writes the same bytes. Usage: python3 scripts/gen_stage_sprites.py
"""

import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Sprites", "Maps", "Training")
CLEAR = (0, 0, 0, 0)


def png(path, rows):
    h, w = len(rows), len(rows[0])
    raw = b"".join(b"\x00" + b"".join(bytes(px) for px in row) for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def picture(art, palette):
    return [[palette[c] for c in line] for line in art]


GRASS = [
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
    "...g.......g....",
    "...g..g....g..g.",
    "..gG..g...gG..g.",
    ".gG.gGg..gG..gG.",
    ".gG.gG..gGG.gG..",
    "gGG.gGg.gG..gGg.",
    "gGGgGGggGGggGGg.",
    "GGGGGGGGGGGGGGGG",
]

FLOWER = [
    "................",
    "................",
    "................",
    "................",
    "......pp........",
    ".....pyyp.......",
    ".....pyyp.......",
    "......pp........",
    ".......g........",
    ".......g..l.....",
    "......lg.ll.....",
    ".....ll.gl......",
    ".......gg.......",
    ".......g........",
    "......gGg.......",
    "GGGGGGGGGGGGGGGG",
]

PALETTE = {
    ".": CLEAR,
    "g": (96, 170, 70, 255),
    "G": (58, 122, 48, 255),
    "l": (120, 196, 90, 255),
    "p": (232, 92, 150, 255),
    "y": (250, 220, 90, 255),
}


def main():
    os.makedirs(OUT, exist_ok=True)
    png(os.path.join(OUT, "Grass.png"), picture(GRASS, PALETTE))
    png(os.path.join(OUT, "Flower.png"), picture(FLOWER, PALETTE))


if __name__ == "__main__":
    main()
