"""Character 12's props: his motorcycle and the stone ward his spirit raises."""
import math

from . import effects
from .canvas import alpha, mix, rgb, shade

WHITE = rgb("ffffff")


def motorcycle(cv, t, p, rng):
    """A side-on motorbike facing right: two spoked wheels, a low tank and seat, a headlight."""
    body, chrome, tyre = rgb(p.get("color", "8a2a30")), rgb("c8ccd4"), rgb("202026")
    for x in (-11, 11):
        cv.disc((x, -5), 6, tyre)
        cv.disc((x, -5), 3.5, shade(chrome, 0.6))
        cv.disc((x, -5), 1.5, chrome)
        for k in range(3):  # spokes turn with the frame
            a = t * math.pi + k * math.pi / 3
            cv.line((x - 3 * math.cos(a), -5 - 3 * math.sin(a)), (x + 3 * math.cos(a), -5 + 3 * math.sin(a)), 1,
                    chrome)
    cv.poly([(-12, 0), (-4, 3), (8, 3), (12, -1), (5, -5), (-8, -4)], body)
    cv.poly([(-4, 3), (6, 3), (8, 6), (-2, 7)], mix(body, WHITE, 0.25))  # tank
    cv.rect(-13, 2, -4, 3, shade(body, 0.45))  # seat
    cv.line((9, 3), (12, 9), 1.5, chrome)  # fork and bars
    cv.line((10, 9), (14, 10), 1.5, shade(chrome, 0.7))
    cv.disc((15, 4), 1.6, rgb("fff2a0"))
    cv.line((-14, -2), (-8, -3), 1.5, shade(chrome, 0.8))  # exhaust


def ward(cv, t, p, rng):
    """A squat standing stone: rising out of the ground (rise), whole, or bursting apart (broken)."""
    stone, dark = rgb(p.get("color", "9a968c")), rgb("4a4840")
    if p.get("broken"):
        for i in range(7):
            a = rng.uniform(0.2, math.pi - 0.2)
            d = 3 + 10 * t
            c = (math.cos(a) * d, -6 + math.sin(a) * d - 8 * t * t)
            r = 3 - 1.5 * t
            cv.disc(c, r, alpha(stone if i % 2 else shade(stone, 0.75), 255 * (1 - 0.5 * t)))
        return
    h = p.get("rise", 1.0)
    top = -12 + 26 * h
    cv.poly([(-9, -13), (9, -13), (8, min(top, 6)), (4, top), (-5, top), (-8, min(top, 5))], dark)
    cv.poly([(-8, -12), (8, -12), (7, min(top - 1, 5)), (3, top - 1), (-4, top - 1), (-7, min(top - 1, 4))],
            stone)
    if h > 0.6:  # a crack and a glint
        cv.line((-2, 8), (1, 2), 1, dark)
        cv.line((1, 2), (-1, -4), 1, dark)
        cv.disc((4, 9), 1, mix(stone, WHITE, 0.5))
    cv.rect(-10, -14, 9, -13, shade(dark, 0.8))  # the ground it stands on


effects.KINDS.update({"motorcycle": motorcycle, "ward": ward})
