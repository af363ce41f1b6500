"""Story stage 16's props: what the boss throws, her floor trap, and the wall switch."""
import math

from . import effects
from .canvas import alpha, mix, rgb, shade

WHITE = rgb("ffffff")
STEEL = rgb("b8c0cc")
DARK = rgb("30343c")


def knife(cv, t, p, rng):
    """A short kitchen knife, point forward."""
    cv.poly([(-1, -1.5), (7, 0), (-1, 1.5)], STEEL)
    cv.line((-1, 1), (6, 0), 1, mix(STEEL, WHITE, 0.6))
    cv.rect(-6, -1, -2, 1, rgb("5a3a24"))


def can(cv, t, p, rng):
    """A tin can with a coloured label."""
    col = rgb(p.get("color", "d83030"))
    cv.rect(-4, -5, 4, 5, STEEL)
    cv.rect(-4, -3, 4, 3, col)
    cv.line((-4, 5), (4, 5), 1, mix(STEEL, WHITE, 0.5))
    cv.line((-2, -1), (2, -1), 1, mix(col, WHITE, 0.5))


def bicycle(cv, t, p, rng):
    """Two spoked wheels under a bent frame, spinning as it flies."""
    frame = rgb(p.get("color", "3070d0"))
    a0 = t * 2 * math.pi
    for cx in (-8, 8):
        cv.disc((cx, -4), 6, DARK)
        cv.disc((cx, -4), 4.5, (0, 0, 0, 0))
        for k in range(3):
            a = a0 + k * math.pi / 3
            cv.line((cx - 4 * math.cos(a), -4 - 4 * math.sin(a)), (cx + 4 * math.cos(a), -4 + 4 * math.sin(a)), 1,
                    STEEL)
    cv.line((-8, -4), (-1, 4), 2, frame)
    cv.line((-1, 4), (7, 4), 2, frame)
    cv.line((7, 4), (8, -4), 2, frame)
    cv.line((-1, 4), (1, -4), 2, frame)
    cv.line((1, -4), (-8, -4), 1, frame)
    cv.line((-3, 6), (1, 6), 2, DARK)
    cv.line((7, 4), (7, 8), 1, STEEL)
    cv.line((5, 8), (9, 8), 1, STEEL)


def magnet(cv, t, p, rng):
    """A horseshoe magnet, red and grey, with a flicker of pull."""
    red = rgb("d83838")
    for k in range(9):
        a = math.pi * k / 8
        cv.disc((5 * math.cos(a), 5 * math.sin(a) - 1), 2, red)
    cv.rect(-7, -6, -3, -1, red)
    cv.rect(3, -6, 7, -1, red)
    cv.rect(-7, -8, -3, -6, STEEL)
    cv.rect(3, -8, 7, -6, STEEL)
    cv.line((-2, -9), (2, -9), 1, alpha(rgb("a0e0ff"), 200))


def trap(cv, t, p, rng):
    """A flat plate with a red light: a pressure mine."""
    cv.ellipse((0, -1), 7, 3, DARK)
    cv.ellipse((0, 0), 6, 2, shade(STEEL, 0.8))
    cv.disc((0, 1), 1.5, rgb("ff3020"))
    cv.px(0, 2, WHITE)


def outlet(cv, t, p, rng):
    """A wall socket plate with two slots."""
    cv.rect(-7, -7, 7, 7, rgb("e8e4d8"))
    cv.rect(-6, -6, 6, 6, rgb("f8f4e8"))
    cv.rect(-4, -1, -3, 3, DARK)
    cv.rect(3, -1, 4, 3, DARK)
    cv.disc((0, -4), 1, DARK)


effects.KINDS.update({"knife": knife, "can": can, "bicycle": bicycle, "magnet": magnet, "trap": trap,
                      "outlet": outlet})
