#!/usr/bin/env python3
"""Writes placeholder sprites for character 0 and his spirit.

He is a tall figure in a long dark coat and cap; the spirit is a larger, bare-armed
violet figure with a mane of hair and a gold scarf, so the two never read as one.
Poses come from a table of limb angles. PNGs are written with the standard library
only, and the same run always writes the same bytes.

Usage: python3 scripts/gen_jot_sprites.py
"""

import math
import os
import struct
import zlib

SPRITES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Sprites")

# Character: coat, trim, skin, cap.
COAT = (34, 36, 52, 255)
COAT_HI = (64, 68, 96, 255)
TRIM = (214, 178, 72, 255)
FACE = (236, 200, 164, 255)
# Spirit: violet skin, darker outline, gold scarf, black mane.
AURA = (150, 96, 214, 255)
AURA_DK = (92, 52, 150, 255)
SCARF = (250, 196, 64, 255)
MANE = (26, 18, 40, 255)


def png_bytes(w, h, rows):
    raw = b"".join(b"\x00" + bytes(rows[y]) for y in range(h))

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    head = struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


class Picture:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.rgba = [[(0, 0, 0, 0)] * w for _ in range(h)]

    def put(self, x, y, c):
        xi, yi = int(math.floor(x + 0.5)), int(math.floor(y + 0.5))
        if 0 <= xi < self.w and 0 <= yi < self.h:
            self.rgba[self.h - 1 - yi][xi] = c  # y grows upwards

    def blob(self, cx, cy, r, c):
        for yy in range(int(cy - r - 1), int(cy + r + 2)):
            for xx in range(int(cx - r - 1), int(cx + r + 2)):
                if (xx - cx) ** 2 + (yy - cy) ** 2 <= r * r:
                    self.put(xx, yy, c)

    def bone(self, x, y, deg, length, thick, c):
        """A rounded stroke; 0 degrees points down, positive angles swing forward (+x)."""
        a = math.radians(deg)
        ex, ey = x + math.sin(a) * length, y - math.cos(a) * length
        n = max(2, int(length * 2))
        for i in range(n + 1):
            t = i / n
            self.blob(x + (ex - x) * t, y + (ey - y) * t, thick / 2, c)
        return ex, ey

    def save(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        rows = [[ch for px in row for ch in px] for row in self.rgba]
        with open(path, "wb") as f:
            f.write(png_bytes(self.w, self.h, rows))


# (back arm, front arm, back leg, front leg, lean, lift)
HERO_POSES = {
    "Idle": (-8, 8, -5, 5, 0, 0),
    "Move": (-35, 35, 28, -28, 5, 0),
    "Jump": (-140, 150, -25, 30, 0, 3),
    "Fall": (-110, 115, 10, -15, 0, 3),
    "Ground": (-25, 25, -30, 30, 0, -3),
    "Attack": (-20, 90, -15, 20, 6, 0),
    "JumpAttack": (-50, 110, -35, 45, 6, 3),
    "JumpJump": (-160, 160, -55, 55, 0, 4),
    "Spell": (-15, 90, -18, 22, 4, 0),
    "Spell1": (-160, 165, -10, 10, 0, 2),
    "Damage": (-55, -35, 12, -10, -12, 0),
    "Damage1": (-95, -75, 38, 18, -24, 2),
    "Rise": (-20, 55, -55, 38, 5, -4),
    "Victory": (-5, 20, -6, 6, 0, 0),
}


def hero(pose):
    p = Picture(32, 48)
    back_arm, front_arm, back_leg, front_leg, lean, lift = pose
    hx, hy = 16, 16 + lift
    a = math.radians(lean)
    nx, ny = hx + math.sin(a) * 14, hy + math.cos(a) * 14
    p.bone(hx, hy, back_leg, 14, 5, COAT)
    p.bone(nx - 1, ny, back_arm, 12, 4, COAT)
    for i in range(15):  # the coat, flaring towards its hem
        p.blob(hx + math.sin(a) * i, hy + math.cos(a) * i, 4.5 - i * 0.08, COAT_HI if i > 10 else COAT)
    for i in range(8):
        p.blob(hx - 2 - i * 0.5, hy - i, 2, COAT)  # the long tail of the coat
    p.bone(hx, hy, front_leg, 14, 5, COAT_HI)
    p.bone(nx + 1, ny, front_arm, 12, 4, COAT_HI)
    p.blob(nx, ny - 1, 2, TRIM)  # collar chain
    fx, fy = nx + math.sin(a) * 5, ny + math.cos(a) * 5
    p.blob(fx, fy, 4.5, FACE)
    for i in range(-5, 6):  # cap with a brim over the eyes
        p.put(fx + i, fy + 3, COAT)
        p.put(fx + i, fy + 4, COAT)
    p.put(fx + 6, fy + 3, COAT)
    p.blob(fx + 2, fy + 0.5, 0.7, MANE)
    return p


def down():
    p = Picture(32, 48)
    for i in range(22):
        p.blob(5 + i, 4, 3.5, COAT if i < 15 else COAT_HI)
    p.blob(27, 6, 4.5, FACE)
    return p


# (back arm, front arm, lean, lift): the spirit floats, so its legs trail
SPIRIT_POSES = {
    "Idle": (-20, 25, 0, 0),
    "Attack": (-40, 92, 10, 0),
    "MoveAttack": (-60, 95, 18, 0),
    "JumpAttack": (-30, 140, 6, 2),
    "JumpJump": (-150, 150, 0, -2),
    "Rush0": (60, 95, 12, 0),
    "Rush1": (95, 70, 12, 0),
    "Finisher": (-70, 90, 22, 0),
    "Spell1": (-150, 160, 0, 2),
}


def spirit(pose):
    p = Picture(40, 60)
    back_arm, front_arm, lean, lift = pose
    hx, hy = 20, 20 + lift
    a = math.radians(lean)
    nx, ny = hx + math.sin(a) * 18, hy + math.cos(a) * 18
    for leg in (-12, 8):  # legs fading into a wisp
        ex, ey = p.bone(hx, hy, leg, 12, 6, AURA_DK)
        p.bone(ex, ey, leg - 20, 6, 3, AURA_DK)
    p.bone(nx - 2, ny, back_arm, 14, 6, AURA_DK)
    for i in range(19):  # broad chest, narrow waist
        p.blob(hx + math.sin(a) * i, hy + math.cos(a) * i, 4 + i * 0.14, AURA)
    ex, ey = p.bone(nx + 2, ny, front_arm, 14, 6, AURA)
    p.blob(ex, ey, 3.5, SCARF if front_arm > 80 else AURA)  # a gloved fist when it strikes
    for i in range(9):
        p.blob(nx - 1 - i * 1.1, ny - 1 + i * 0.2, 1.6, SCARF)  # scarf streaming back
    fx, fy = nx + math.sin(a) * 6, ny + math.cos(a) * 6
    for i in range(12):
        p.blob(fx - 2 - i * 0.9, fy + 2 - i * 0.5, 3.2, MANE)  # the mane
    p.blob(fx, fy, 5, AURA)
    p.blob(fx + 2.5, fy + 1, 0.9, SCARF)
    return p


def fist():
    p = Picture(32, 24)
    for y in range(24):
        for x in range(32):
            u, v = (x + 0.5) / 32, (y - 11.5) / 12
            if abs(v) < 1 - u * 0.3:
                alpha = int(210 * u * (1 - abs(v)))
                p.put(x, y, (255, 240, 255, alpha))
    for cx, cy in ((26, 12), (21, 6), (21, 18)):
        p.blob(cx, cy, 3.5, SCARF)
    return p


def jump_art():
    p = Picture(32, 32)
    for k in range(12):
        ang = math.radians(k * 30)
        p.bone(16, 16, math.degrees(ang), 12 if k % 2 else 8, 2, SCARF)
    p.blob(16, 16, 4, (255, 255, 255, 255))
    return p


def main():
    out = {("Jot", name): hero(pose) for name, pose in HERO_POSES.items()}
    out[("Jot", "Down")] = down()
    out.update({("StarP", name): spirit(pose) for name, pose in SPIRIT_POSES.items()})
    out[("StarP", "Fist")] = fist()
    out[("StarP", "JumpArt")] = jump_art()
    for (folder, name), pic in sorted(out.items()):
        pic.save(os.path.join(SPRITES, folder, name + ".png"))
    print("wrote", len(out), "sprites under", os.path.normpath(SPRITES))


if __name__ == "__main__":
    main()
