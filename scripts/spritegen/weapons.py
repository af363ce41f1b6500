"""The risk-card weapons: their badges hovering by the character, their shots and the healer's bloom."""
import math

from . import effects
from .canvas import alpha, mix, rgb, shade

WHITE = rgb("ffffff")


def crescent(cv, t, p, rng):
    """A thrown scythe blade: a crescent with a bright edge."""
    col = rgb(p.get("color", "b0a0d8"))
    for i in range(14):
        a = -2.2 + 4.4 * i / 13
        r = 6
        w = 2.6 * math.sin((i + 0.5) / 14 * math.pi)
        cv.disc((r * math.cos(a) - 2, r * math.sin(a)), w, col)
        cv.disc((r * math.cos(a) - 1, r * math.sin(a)), max(0.6, w * 0.4), mix(col, WHITE, 0.6))


def splinters(cv, t, p, rng):
    """A spray of wooden splinters flying right."""
    wood = rgb(p.get("color", "c89050"))
    for i in range(5):
        y = -4 + 2 * i + rng.uniform(-0.5, 0.5)
        x0 = -6 + rng.uniform(0, 4)
        cv.line((x0, y), (x0 + 7, y + rng.uniform(-0.6, 0.6)), 1.5, wood if i % 2 else shade(wood, 0.75))
        cv.px(round(x0 + 7), round(y), mix(wood, WHITE, 0.5))


def shock(cv, t, p, rng):
    """A tall ground wave rolling right, bright at its front."""
    col = rgb(p.get("color", "ffd060"))
    h = p.get("h", 10)
    for i in range(9):
        x = -6 + 1.5 * i
        top = h * math.sin((i + 1) / 10 * math.pi) * (0.8 + 0.2 * math.cos(t * 2 * math.pi + i))
        cv.line((x, -h + 1), (x, -h + 1 + top * 1.6), 1.5, alpha(mix(col, WHITE, i / 12), 120 + 15 * i))


def bloom(cv, t, p, rng):
    """Petals opening out in a ring, then fading."""
    col = rgb(p.get("color", "70e070"))
    r = 3 + 9 * t
    for i in range(8):
        a = 2 * math.pi * i / 8 + t
        cv.ellipse((r * math.cos(a), r * math.sin(a)), 2.5, 2.5, alpha(col if i % 2 else rgb("f0a0c0"), 255 * (1 - t)))
    cv.disc((0, 0), 2.5 * (1 - t) + 0.5, alpha(rgb("fff0a0"), 255 * (1 - t)))


def badge(cv, t, p, rng):
    """A small token with the weapon's glyph, hovering beside its owner."""
    col = rgb(p.get("color", "c0c0c0"))
    cv.disc((0, 0), 6, shade(col, 0.45))
    cv.disc((0, 0), 5, col)
    ink = shade(col, 0.3)
    g = p.get("glyph", "skull")
    if g == "skull":
        cv.disc((0, 1), 3, WHITE)
        cv.px(-1, 1, ink)
        cv.px(1, 1, ink)
        cv.rect(-1, -3, 1, -2, WHITE)
    elif g == "leaf":
        cv.ellipse((0, 0), 2, 4, rgb("e0ffe0"))
        cv.line((0, -3), (0, 3), 1, ink)
    elif g == "wave":
        for x in range(-3, 4):
            cv.px(x, round(1.5 * math.sin(x * 1.1)), WHITE)
            cv.px(x, round(1.5 * math.sin(x * 1.1)) - 2, mix(col, WHITE, 0.5))
    else:  # shards
        for a in (0.3, 1.6, 2.9, 4.3, 5.5):
            cv.line((0, 0), (3.5 * math.cos(a), 3.5 * math.sin(a)), 1, WHITE)


effects.KINDS.update({"crescent": crescent, "splinters": splinters, "shock": shock, "bloom": bloom, "badge": badge})
