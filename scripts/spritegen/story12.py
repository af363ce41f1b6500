"""Story stage 12's props: the giant face of the second arena (eyes, pupils, mouth, teeth, the
whirlpool), the warning mark shown before each of the two bosses' moves, and the tall gate."""
import math

from . import effects
from .canvas import alpha, mix, rgb, shade

WHITE = rgb("ffffff")
STONE = "8a8478"


def face(cv, t, p, rng):
    """A huge stone face: a wide oval with brow ridges, cheek lines and a nose, no eyes or mouth of
    its own (those are separate pictures laid over it)."""
    col = rgb(p.get("color", STONE))
    w, h = cv.w / 2 - 2, cv.h / 2 - 2
    cv.ellipse((0, 0), w + 2, h + 2, shade(col, 0.45))
    cv.ellipse((0, 0), w, h, shade(col, 0.8))
    cv.ellipse((0, 6), w * 0.9, h * 0.85, col)
    for k in range(14):  # weathered cracks, seeded so every run draws the same ones
        x0, y0 = rng.uniform(-w * 0.8, w * 0.8), rng.uniform(-h * 0.7, h * 0.7)
        a = rng.uniform(0, math.pi)
        cv.line((x0, y0), (x0 + 10 * math.cos(a), y0 + 10 * math.sin(a)), 1, shade(col, 0.6))
    for s in (-1, 1):  # brows over the eye sockets, at the eyes' line 1.5 above the middle
        cv.line((s * 20, 44), (s * 68, 40), 5, shade(col, 0.55))
        cv.ellipse((s * 40, 24), 26, 14, shade(col, 0.5))
        cv.line((s * 60, -10), (s * 48, -52), 2, shade(col, 0.65))  # cheek folds
    cv.poly([(0, 20), (-9, -18), (9, -18)], shade(col, 0.9))  # nose
    cv.line((-9, -18), (9, -18), 2, shade(col, 0.5))
    cv.ellipse((0, -48), 86, 20, shade(col, 0.4))  # the mouth's hollow


def eyes(cv, t, p, rng):
    """Both eyes in one picture, 5 apart: open whites, or shut lids."""
    col = rgb(p.get("color", STONE))
    for s in (-1, 1):
        c = (s * 40, 0)
        if p.get("open"):
            cv.ellipse(c, 22, 12, shade(col, 0.4))
            cv.ellipse(c, 20, 10, rgb("f0ead8"))
        else:
            cv.ellipse(c, 22, 6, shade(col, 0.5))
            cv.line((c[0] - 20, 0), (c[0] + 20, 0), 2, shade(col, 0.3))


def pupil(cv, t, p, rng):
    cv.disc((0, 0), 7, rgb("2a1830"))
    cv.disc((0, 0), 4, rgb(p.get("color", "c040a0")))
    cv.disc((-2, 2), 1.5, WHITE)


def mouth(cv, t, p, rng):
    """Stone lips, shut or open on a dark throat."""
    col = rgb(p.get("color", STONE))
    gap, w = p.get("open", 0), cv.w / 2 - 2
    cv.ellipse((0, 0), w, 6 + 9 * gap, shade(col, 0.35))
    if gap:
        cv.ellipse((0, 0), w - 6, 3 + 9 * gap, rgb("1a0c18"))
    cv.line((-w + 2, 0), (w - 2, 0), 2, shade(col, 0.25))


def tooth(cv, t, p, rng):
    """A broad stone tooth; `crack` from 0 (whole) to 1 (about to break)."""
    col = rgb(p.get("color", "e8e0c8"))
    cv.poly([(-6, 11), (6, 11), (5, -6), (0, -11), (-5, -6)], shade(col, 0.55))
    cv.poly([(-5, 10), (5, 10), (4, -5), (0, -10), (-4, -5)], col)
    cv.line((-3, 8), (-3, -3), 1, mix(col, WHITE, 0.6))
    crack = p.get("crack", 0)
    if crack:
        cv.line((2, 10), (-2, 2), 1, shade(col, 0.4))
        cv.line((-2, 2), (3, -5), 1, shade(col, 0.4))
    if crack > 0.6:
        cv.line((-4, 4), (-1, 0), 1, shade(col, 0.4))
        cv.line((4, 6), (1, 1), 1, shade(col, 0.4))


def eddy(cv, t, p, rng):
    """A flat whirlpool turning in the open mouth."""
    col = rgb(p.get("color", "70e0f0"))
    for k in range(3):
        a0 = t * 2 * math.pi + k * 2 * math.pi / 3
        rx = cv.w / 2 - 4
        pts = [(rx * r * math.cos(a0 + 5 * r), 12 * r * math.sin(a0 + 5 * r)) for r in (0.2, 0.4, 0.6, 0.8, 1.0)]
        for a, b in zip(pts, pts[1:]):
            cv.line(a, b, 2, alpha(col, 200))
    cv.disc((0, 0), 3, mix(col, WHITE, 0.5))


def warning(cv, t, p, rng):
    """A red ring with an exclamation mark: something is about to come up here."""
    col = rgb(p.get("color", "ff3050"))
    cv.disc((0, 0), 11, alpha(col, 220))
    cv.disc((0, 0), 8, alpha(rgb("1a0810"), 200))
    cv.rect(-1, -1, 1, 6, WHITE)
    cv.rect(-1, -5, 1, -3, WHITE)


def gate(cv, t, p, rng):
    """A tall barred door of dark stone."""
    col = rgb(p.get("color", "4a3a4a"))
    cv.rect(-8, -cv.h // 2, 7, cv.h // 2, shade(col, 0.6))
    cv.rect(-6, -cv.h // 2, 5, cv.h // 2, col)
    for y in range(-cv.h // 2 + 8, cv.h // 2, 24):
        cv.rect(-6, y, 5, y + 2, shade(col, 0.5))
    cv.line((0, -cv.h // 2), (0, cv.h // 2), 1, mix(col, WHITE, 0.2))


effects.KINDS.update({"priestessface": face, "priestesseyes": eyes, "priestesspupil": pupil,
                      "priestessmouth": mouth, "priestesstooth": tooth, "priestesseddy": eddy,
                      "warningmark": warning, "tallgate": gate})
