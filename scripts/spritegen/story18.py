"""Story stage 18's props: the void its boss travels in, the arena's bricks and the passage under
the floor."""
import math

from . import effects
from .canvas import alpha, mix, rgb, shade

WHITE = rgb("ffffff")


def void(cv, t, p, rng):
    """A ball of nothing: a black core with a ragged violet rim that churns from frame to frame."""
    rim = rgb(p.get("color", "a040e0"))
    r = p.get("r", 13)
    for k in range(14):
        a = 2 * math.pi * k / 14 + t * math.pi
        wob = 1.5 * math.sin(k * 2.3 + t * 2 * math.pi)
        cv.disc(((r - 1 + wob) * math.cos(a), (r - 1 + wob) * math.sin(a)), 3, alpha(rim, 170))
    cv.disc((0, 0), r, shade(rim, 0.25))
    cv.disc((0, 0), r - 3, rgb("08040c"))
    for k in range(3):  # specks of the world being eaten
        a = rng.uniform(0, 2 * math.pi) + t * 4
        d = rng.uniform(0.3, 0.8) * (r - 3)
        cv.px(round(d * math.cos(a)), round(d * math.sin(a)), alpha(mix(rim, WHITE, 0.5), 200))


def brick(cv, t, p, rng):
    """An old stone block: a face in two courses, mortar lines and a worn lighter top."""
    col = rgb(p.get("color", "9a7a68"))
    h = p.get("half", 7)
    cv.rect(-h, -h, h - 1, h - 1, shade(col, 0.45))
    cv.rect(-h + 1, -h + 1, h - 2, h - 2, col)
    cv.rect(-h + 1, h - 3, h - 2, h - 2, mix(col, WHITE, 0.25))
    mortar = shade(col, 0.6)
    cv.line((-h + 1, 0), (h - 2, 0), 1, mortar)
    cv.line((-2, 0), (-2, h - 2), 1, mortar)
    cv.line((3, -h + 1), (3, 0), 1, mortar)
    for _ in range(4):
        cv.px(rng.randint(-h + 2, h - 3), rng.randint(-h + 2, h - 3), shade(col, 0.75))


def tunnel(cv, t, p, rng):
    """A patch of the dark passage: near-black with faint rubble."""
    cv.rect(-8, -8, 7, 7, rgb("1a1220"))
    for _ in range(6):
        cv.px(rng.randint(-7, 6), rng.randint(-7, 6), rgb("2e2434"))


def crack(cv, t, p, rng):
    """Where a brick was: a starburst of cracks round a dark hole."""
    col = rgb(p.get("color", "c0a0f0"))
    cv.disc((0, 0), 4, rgb("100818"))
    for k in range(7):
        a = 2 * math.pi * k / 7 + rng.uniform(-0.3, 0.3)
        mid = (7 * math.cos(a + 0.2), 7 * math.sin(a + 0.2))
        cv.line((3 * math.cos(a), 3 * math.sin(a)), mid, 1, col)
        cv.line(mid, (12 * math.cos(a), 12 * math.sin(a)), 1, alpha(col, 160))


effects.KINDS.update({"void": void, "brick": brick, "tunnel": tunnel, "crack": crack})
