"""Story stage 9's props: the eye turret and the wall whose eyes open when the spell is cast."""
import math

from . import effects
from .canvas import alpha, mix, rgb, shade

WHITE = rgb("ffffff")


def _eyeball(cv, c, r, lid, iris, glow):
    """An eye at c of radius r; lid 0 shut .. 1 wide open."""
    skin = rgb("5a4a60")
    cv.disc(c, r + 1, shade(skin, 0.6))
    cv.disc(c, r, skin)
    if lid <= 0.05:
        cv.line((c[0] - r, c[1]), (c[0] + r, c[1]), 1, shade(skin, 0.4))
        return
    h = r * lid
    for y in range(-int(h), int(h) + 1):  # the white, cut to the open lids
        half = r * math.sqrt(max(0.0, 1 - (y / r) ** 2))
        cv.line((c[0] - half + 0.5, c[1] + y), (c[0] + half - 0.5, c[1] + y), 1, rgb("f0e8d8"))
    cv.disc(c, r * 0.5, iris)
    cv.disc(c, r * 0.22, rgb("100810"))
    cv.disc((c[0] - r * 0.2, c[1] + r * 0.2), max(1.0, r * 0.12), WHITE)
    if glow:
        cv.disc(c, r * 0.8, alpha(iris, 60))


def eye(cv, t, p, rng):
    """The turret: a big eye in a fleshy socket; `open` and `dead` set its look."""
    r = p.get("r", 14)
    iris = rgb(p.get("iris", "d03040"))
    if p.get("dead"):
        _eyeball(cv, (0, 0), r * (1 - 0.3 * p.get("dead", 0)), 0.0, iris, False)
        for k in range(5):
            a = rng.uniform(0, 2 * math.pi)
            cv.disc((r * math.cos(a) * 0.9, r * math.sin(a) * 0.9), 2, alpha(rgb("803040"), 180))
        return
    _eyeball(cv, (0, 0), r, p.get("open", 1.0), iris, p.get("open", 1.0) > 0.9)
    for k in range(6):  # veins reaching out of the socket
        a = math.pi / 3 * k + 0.3
        cv.line((r * math.cos(a), r * math.sin(a)), (r * 1.2 * math.cos(a + 0.2), r * 1.2 * math.sin(a + 0.2)), 1,
                rgb("80303c"))


def eyewall(cv, t, p, rng):
    """A long band of dark stone; with `open` its eyes look out."""
    w, h = p.get("w", 272), p.get("h", 32)
    stone = rgb(p.get("color", "3a3044"))
    for x in range(0, w, 8):
        for y in range(0, h, 6):
            cv.rect(x - w // 2 + (y // 6 % 2) * 4, y - h // 2, x - w // 2 + 7 + (y // 6 % 2) * 4, y - h // 2 + 5,
                    shade(stone, 0.8 + 0.25 * rng.random()))
    lid = p.get("open", 0.0)
    for k in range(9):
        c = (-w // 2 + (k + 0.5) * w / 9, rng.uniform(-4, 4))
        _eyeball(cv, c, 5, lid, rgb("e0a020") if lid else stone, lid > 0.6)


effects.KINDS.update({"eye": eye, "eyewall": eyewall})
