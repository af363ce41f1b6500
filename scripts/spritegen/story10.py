"""Story stage 10's props: the reaper's spinning sickle, its cloud, gun pods and balloons."""
import math

from . import effects
from .canvas import alpha, mix, rgb, shade

WHITE = rgb("ffffff")


def sickle(cv, t, p, rng):
    """A curved blade on a short haft, turned a quarter further each frame."""
    blade, haft = rgb(p.get("color", "d0d4e0")), rgb("5a3a2a")
    a0 = t * 2 * math.pi
    rot = lambda x, y: (x * math.cos(a0) - y * math.sin(a0), x * math.sin(a0) + y * math.cos(a0))
    cv.line(rot(-2, -12), rot(0, 4), 2, haft)
    pts = []
    for k in range(13):  # the outer edge, then back along the inner edge
        a = math.pi * (0.05 + 0.9 * k / 12)
        pts.append(rot(14 * math.cos(a) - 4, 14 * math.sin(a) - 4))
    for k in range(12, -1, -1):
        a = math.pi * (0.1 + 0.75 * k / 12)
        pts.append(rot(10 * math.cos(a) - 2, 9 * math.sin(a) - 4))
    cv.poly(pts, blade)
    cv.line(rot(-14, 0), rot(8, 8), 1, mix(blade, WHITE, 0.6))


def stormcloud(cv, t, p, rng):
    """A dark cloud with a grin; `armed` shows the sickle's edge in its mouth."""
    col = rgb(p.get("color", "4a4660"))
    for k in range(7):
        a = 2 * math.pi * k / 7
        c = (18 * math.cos(a) * (1.0 + 0.05 * math.sin(t * 6 + k)), 8 * math.sin(a))
        cv.disc(c, 9, shade(col, 0.6))
    for k in range(7):
        a = 2 * math.pi * k / 7
        cv.disc((17 * math.cos(a), 7 * math.sin(a) + 1), 8, col)
    cv.disc((0, 2), 12, mix(col, WHITE, 0.1))
    for x in (-6, 6):
        cv.disc((x, 5), 2.2, rgb("f0e040"))
    mouth = p.get("mouth", 0.3)
    cv.rect(-9, -4 - int(6 * mouth), 9, -3, rgb("181420"))
    if p.get("armed"):
        cv.line((-9, -3), (9, -3), 1, rgb("e0e4f0"))


def pod(cv, t, p, rng):
    """A small hovering gun pod: a dark shell with a barrel and an eye that lights when it fires."""
    shell = rgb("3a3048")
    cv.disc((0, 0), 6, shade(shell, 0.6))
    cv.disc((0, 0), 5, shell)
    cv.rect(4, -1, 8, 1, rgb("8a8098"))
    cv.disc((0, 1), 2, rgb("ff4040") if p.get("lit") else rgb("802020"))
    if p.get("flash"):
        cv.disc((8, 0), 3, alpha(rgb("fff0a0"), 220))


def balloon(cv, t, p, rng):
    """A round balloon, drawn in light greys so that the colour it is given tints it."""
    cv.disc((0, 2), 6, rgb("d8d8d8"))
    cv.disc((-2, 4), 2, WHITE)
    cv.poly([(0, -4), (-1.5, -6), (1.5, -6)], rgb("b0b0b0"))
    cv.line((0, -6), (1, -10), 1, rgb("909090"))


effects.KINDS.update({"sickle": sickle, "stormcloud": stormcloud, "pod": pod, "balloon": balloon})
