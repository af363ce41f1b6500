#!/usr/bin/env python3
"""Writes placeholder sprites for the training character and its arena.

Every pose of the character's animator is a small figure (head, body, arms, legs)
drawn from a table of limb angles; the arena gets a stone block, a slime and a
swing arc. PNGs are written with the standard library only, and the same run
always writes the same bytes.

Usage: python3 scripts/gen_placeholder_sprites.py
"""

import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Sprites", "Player")

SKIN = (246, 208, 170, 255)
SUIT = (60, 110, 210, 255)
DARK = (30, 50, 110, 255)
BELT = (240, 200, 60, 255)


def write_png(path, w, h, pixels):
    raw = b"".join(b"\x00" + bytes(c for px in pixels[y * w:(y + 1) * w] for c in px) for y in range(h))

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [(0, 0, 0, 0)] * (w * h)

    def dot(self, x, y, c):
        x, y = int(round(x)), int(round(y))
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[(self.h - 1 - y) * self.w + x] = c  # y up, as in the game

    def disc(self, cx, cy, r, c):
        for y in range(int(cy - r) - 1, int(cy + r) + 2):
            for x in range(int(cx - r) - 1, int(cx + r) + 2):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.dot(x, y, c)

    def limb(self, x0, y0, angle, length, width, c):
        """A thick line from (x0, y0); angle in degrees, 0 pointing down, positive forward."""
        a = math.radians(angle)
        dx, dy = math.sin(a), -math.cos(a)
        steps = int(length * 2)
        for i in range(steps + 1):
            t = i / steps * length
            self.disc(x0 + dx * t, y0 + dy * t, width / 2, c)
        return x0 + dx * length, y0 + dy * length


# Limb angles per pose: (back arm, front arm, back leg, front leg, lean, lift).
POSES = {
    "Idle": (-10, 12, -6, 6, 0, 0),
    "Move": (-40, 40, 30, -30, 6, 0),
    "Jump": (-150, 160, -20, 35, 0, 3),
    "Fall": (-120, 120, 10, -15, 0, 3),
    "Ground": (-30, 30, -30, 30, 0, -3),
    "Attack": (-30, 95, -20, 25, 10, 0),
    "JumpAttack": (-60, 120, -40, 50, 8, 3),
    "JumpJump": (-170, 170, -60, 60, 0, 4),
    "Spell": (-135, 135, -18, 18, 0, 0),
    "Damage": (-60, -40, 15, -10, -12, 0),
    "Damage1": (-100, -80, 40, 20, -25, 2),
    "Rise": (-20, 60, -60, 40, 5, -4),
    "Victory": (-10, 175, -8, 8, 0, 0),
}


def figure(name, pose):
    c = Canvas(32, 48)
    back_arm, front_arm, back_leg, front_leg, lean, lift = pose
    hip_x, hip_y = 16, 17 + lift
    a = math.radians(lean)
    neck_x, neck_y = hip_x + math.sin(a) * 13, hip_y + math.cos(a) * 13
    c.limb(hip_x, hip_y, back_leg, 14, 5, DARK)
    c.limb(neck_x - 1, neck_y, back_arm, 11, 4, DARK)
    for i in range(14):  # body
        c.disc(hip_x + math.sin(a) * i, hip_y + math.cos(a) * i, 4, SUIT)
    c.disc(hip_x, hip_y + 1, 3.5, BELT)
    c.limb(hip_x, hip_y, front_leg, 14, 5, SUIT)
    _, _ = c.limb(neck_x + 1, neck_y, front_arm, 11, 4, SUIT)
    hx, hy = neck_x + math.sin(a) * 5, neck_y + math.cos(a) * 5
    c.disc(hx, hy, 5, SKIN)
    c.disc(hx + 2, hy + 1, 0.8, DARK)  # the eye shows the facing
    c.disc(hx - 1, hy + 4, 3, DARK)  # hair
    return c


def down():
    c = Canvas(32, 48)
    for i in range(22):
        c.disc(5 + i, 4, 3.5, SUIT if i < 14 else DARK)
    c.disc(27, 6, 5, SKIN)
    return c


def slash():
    c = Canvas(32, 24)
    for y in range(24):
        for x in range(32):
            u, v = (x + 0.5) / 32, (y + 0.5) / 12 - 1
            outer, inner = u * u + v * v * 0.9, (u + 0.4) ** 2 + v * v * 1.7
            if outer <= 1 and inner >= 1:
                alpha = int(255 * min(1, (1 - outer) * 4) * min(1, u * 1.5))
                c.dot(x, y, (255, 255, 255, alpha))
    return c


def stone():
    c = Canvas(16, 16)
    for y in range(16):
        for x in range(16):
            h = (x * 374761393 + y * 668265263) & 0xFFFFFFFF
            h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
            k = 0.85 + 0.15 * ((h >> 8) % 100) / 100
            edge = 0.7 if x in (0, 15) or y in (0, 15) else 1.0
            g = int(200 * k * edge)
            c.dot(x, y, (g, g, g, 255))
    return c


def slime():
    c = Canvas(32, 40)
    for y in range(40):
        for x in range(32):
            dx, dy = (x - 15.5) / 15, (y - 2) / 30
            if dy >= 0 and dx * dx + dy * dy <= 1:
                shade = 0.75 + 0.25 * (1 - dy)
                c.dot(x, y, (int(90 * shade), int(200 * shade), int(90 * shade), 255))
    c.disc(10, 16, 2.5, (255, 255, 255, 255))
    c.disc(9, 16, 1.2, (20, 40, 20, 255))
    c.disc(20, 16, 2.5, (255, 255, 255, 255))
    c.disc(19, 16, 1.2, (20, 40, 20, 255))
    return c


def main():
    out = {("Trainee", name): figure(name, pose) for name, pose in POSES.items()}
    out[("Trainee", "Down")] = down()
    out[("Trainee", "Slash")] = slash()
    out[("Arena", "Stone")] = stone()
    out[("Arena", "Slime")] = slime()
    for (folder, name), canvas in sorted(out.items()):
        write_png(os.path.join(ROOT, folder, name + ".png"), canvas.w, canvas.h, canvas.px)
    print("wrote", len(out), "sprites under", os.path.normpath(ROOT))


if __name__ == "__main__":
    main()
