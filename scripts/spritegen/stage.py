"""Stage art: ground tiles and parallax background layers."""
import math
import random

from .canvas import Canvas, alpha, mix, rgb, shade


def _noise(key):
    seed = 0
    for ch in key:
        seed = (seed * 131 + ord(ch)) & 0xFFFFFFFF
    return random.Random(seed)


def tile(kind, p, key):
    """A 16 px square tile: soil, grass on soil, grass with a flower, stone."""
    rng = _noise(key)
    cv = Canvas(16, 16)
    soil, turf = rgb(p.get("soil", "8a5a34")), rgb(p.get("turf", "4ca040"))
    stone = rgb(p.get("stone", "8a8a96"))
    base = stone if kind == "stone" else soil
    for y in range(16):
        for x in range(16):
            k = 0.9 + 0.1 * rng.random()
            cv.px(x, y, shade(base, k))
    if kind == "stone":
        for y in (4, 11):
            cv.rect(0, y, 15, y, shade(stone, 0.6))
        for x, y0, y1 in ((5, 0, 3), (12, 5, 10), (2, 12, 15), (9, 12, 15)):
            cv.rect(x, y0, x, y1, shade(stone, 0.6))
        cv.rect(0, 15, 15, 15, mix(stone, rgb("ffffff"), 0.25))
        return cv.img
    for _ in range(6):
        cv.px(rng.randrange(16), rng.randrange(11), shade(soil, 0.6))
        cv.px(rng.randrange(16), rng.randrange(11), shade(soil, 1.2))
    if kind in ("grass", "grass_flower"):
        for x in range(16):
            top = 11 + rng.randrange(3)
            cv.rect(x, top, x, 15, turf)
            cv.px(x, top - 1, shade(turf, 0.7))
            if rng.random() < 0.4:
                cv.px(x, 15, mix(turf, rgb("ffffff"), 0.35))
        if kind == "grass_flower":
            for fx, col in ((4, "f05060"), (11, "f8e060")):
                cv.px(fx, 15, rgb(col))
                cv.px(fx - 1, 15, shade(rgb(col), 0.8))
    return cv.img


def layer(kind, p, key):
    """One parallax layer, tiling sideways: sky, far mountains, mid hills with trees, near bushes."""
    w, h = p.get("w", 128), p.get("h", 64)
    rng = _noise(key)
    cv = Canvas(w, h)
    col = rgb(p.get("color", "6a8ab0"))
    if kind == "sky":
        top, bottom = rgb(p.get("top", "4a78c0")), rgb(p.get("bottom", "c8e0f0"))
        for y in range(h):
            t = y / (h - 1)
            band = round(t * 6) / 6  # stepped, pixel-art gradient
            cv.rect(0, y, w - 1, y, mix(bottom, top, band))
        for _ in range(p.get("clouds", 3)):
            cx, cy = rng.randrange(w), rng.randrange(h // 2, h - 6)
            for k in range(3):
                for dx in (-w, 0, w):
                    cv.ellipse((cx + dx + k * 6 - 6, cy + (k % 2) * 2), 6, 3, rgb("ffffff", 220))
        return cv.img
    amp, base = p.get("amp", 0.25), p.get("base", 0.45)
    waves = [(rng.choice([1, 2, 3]), rng.uniform(0, 6.28), rng.uniform(0.3, 1.0)) for _ in range(3)]
    for x in range(w):
        u = 2 * math.pi * x / w
        ridge = base + amp * sum(a * math.sin(f * u + ph) for f, ph, a in waves) / 2
        if kind == "mountains":
            ridge += 0.12 * abs(math.sin(3 * u + waves[0][1]))
        top = max(1, min(h - 1, round(ridge * h)))
        cv.rect(x, 0, x, top, col)
        cv.px(x, top, mix(col, rgb("ffffff"), 0.3))
        if kind == "mountains" and top > h * 0.7:
            cv.rect(x, round(h * 0.7), x, top, mix(col, rgb("ffffff"), 0.6))
    if kind == "hills":
        for _ in range(p.get("trees", 6)):
            tx = rng.randrange(w)
            u = 2 * math.pi * tx / w
            ty = round((base + amp * sum(a * math.sin(f * u + ph) for f, ph, a in waves) / 2) * h)
            dark = shade(col, 0.7)
            cv.rect(tx, ty, tx, ty + 3, shade(col, 0.5))
            cv.disc((tx, ty + 6), 3.5, dark)
            cv.disc((tx - 1, ty + 7), 1.5, mix(dark, rgb("ffffff"), 0.15))
    return cv.img
