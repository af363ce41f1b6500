"""Story stage 17's boss: a falcon of ice, drawn side-on facing right, and its icicles and marks."""
import math

from . import effects
from .canvas import alpha, mix, rgb, shade

WHITE = rgb("ffffff")
BACK, BELLY, ICE, BEAK, EYE = rgb("5a6c88"), rgb("e8eef6"), rgb("9ee4ff"), rgb("f0c040"), rgb("c02838")


def _wing(cv, root, angle, length, col, tip):
    """A broad wing from its root: the leading edge out to the tip, the trailing edge of flight
    feathers back towards the tail."""
    a = math.radians(angle)
    ux, uy = math.cos(a), math.sin(a)
    nx, ny = uy, -ux  # the trailing side when the wing is raised
    if ny > 0:
        nx, ny = -nx, -ny
    nx, ny = nx - 0.6, ny  # swept back towards the tail
    lead = [(root[0] + length * s * ux, root[1] + length * s * uy) for s in (0.0, 0.5, 1.0)]
    width = (12, 9, 2)
    trail = [(q[0] + w * nx, q[1] + w * ny) for q, w in zip(lead, width)]
    cv.poly(lead + trail[::-1], col)
    for k in range(1, 5):  # feather gaps along the trailing edge
        s = k / 5
        q = (root[0] + length * s * ux, root[1] + length * s * uy)
        w = 12 - 10 * s
        cv.line((q[0] + 0.4 * w * nx, q[1] + 0.4 * w * ny), (q[0] + w * nx, q[1] + w * ny), 1, shade(col, 0.7))
    cv.line(root, lead[2], 2, mix(col, WHITE, 0.35))
    cv.disc(lead[2], 1.5, tip)


def falcon(cv, t, p, rng):
    """pose: fly (wings beating with t), attack (beak open, wings raised), dive (wings folded back),
    spell (wings spread wide, ice glowing), hurt (tumbling)."""
    pose = p.get("pose", "fly")
    tilt = {"dive": -18, "hurt": 14}.get(pose, 0)
    rot = math.radians(tilt)

    k = 1.35  # drawn at a boss's size: half as tall again as a fighter

    def r(x, y):
        x, y = x * k, y * k
        return (x * math.cos(rot) - y * math.sin(rot), x * math.sin(rot) + y * math.cos(rot))

    def disc(c, rad, col):
        cv.disc(r(*c), rad * k, col)

    def line(p0, p1, width, col):
        cv.line(r(*p0), r(*p1), max(1, round(width * k)), col)

    beat = math.sin(t * 2 * math.pi)
    far = {"fly": 30 + 40 * beat, "attack": 70, "dive": 170, "spell": 55, "hurt": 100}[pose]
    near = {"fly": 40 + 45 * beat, "attack": 80, "dive": 165, "spell": 20, "hurt": -30}[pose]
    glow = pose == "spell"
    _wing(cv, r(-2, 6), far + tilt, 20 * k, shade(BACK, 0.75), ICE)  # the far wing, behind the body
    # Tail: a fan of three feathers.
    for dy in (-2, 0, 2):
        line((-10, 2), (-22, 1 + dy * 1.5), 3, shade(BACK, 0.85))
    cv.ellipse(r(0, 2), 13 * k, 7 * k, BACK)          # body
    cv.ellipse(r(2, -1), 9 * k, 4 * k, BELLY)         # pale underside
    for j in range(3):                        # barring on the breast
        line((-2 + 4 * j, -3), (0 + 4 * j, -1), 1, shade(BELLY, 0.75))
    disc((12, 6), 6, BACK)                # head
    disc((13, 4), 3.5, BELLY)             # cheek
    line((12, 8), (11, 3), 1, shade(BACK, 0.5))  # the dark stripe under the eye
    disc((14, 7.5), 1.6, EYE)
    cv.px(*r(14.5, 8), WHITE)
    open_ = pose in ("attack", "spell")
    cv.poly([r(17, 8), r(22, 6), r(17, 5 if not open_ else 6)], BEAK)
    if open_:
        cv.poly([r(17, 4.5), r(21, 3), r(17, 3.5)], shade(BEAK, 0.8))
    # Talons tucked under.
    line((0, -4), (1, -8), 2, BEAK)
    line((4, -4), (5, -8), 2, BEAK)
    _wing(cv, r(0, 5), near + tilt, 22 * k, BACK, ICE)  # the near wing, over the body
    if glow or pose == "attack":
        for j in range(6):
            a = 2 * math.pi * (j / 6 + t)
            if pose == "attack":
                q = (19 + 6 * math.cos(a), 5 + 6 * math.sin(a))
            else:
                q = (10 * math.cos(a), 2 + 10 * math.sin(a))
            disc(q, 1.5, alpha(ICE, 200))


def icicle(cv, t, p, rng):
    """A spike of ice standing on the floor, pointed up, with a lit left face."""
    h, w = p.get("h", 44), p.get("w", 10)
    base = -h // 2
    cv.poly([(-w, base), (0, base + h - 1), (w, base)], ICE)
    cv.poly([(-w, base), (0, base + h - 1), (-w // 3, base)], mix(ICE, WHITE, 0.5))
    cv.line((0, base), (0, base + h - 4), 1, shade(ICE, 0.75))
    for k in range(4):
        x = -w + 2 + rng.randrange(0, 2 * w - 3)
        cv.px(x, base + 1, WHITE)


def frostmark(cv, t, p, rng):
    """A glinting frost ring on the floor where an icicle is about to burst up."""
    col = ICE
    cv.ellipse((0, 0), 11, 3, alpha(col, 110))
    cv.ellipse((0, 0), 7, 2, alpha(WHITE, 160))
    for k in range(4):
        a = math.pi * k / 2 + 0.4
        cv.line((0, 0), (12 * math.cos(a), 4 * math.sin(a)), 1, alpha(WHITE, 200))


def iceledge(cv, t, p, rng):
    """A slab of clear ice: a pale top edge, a deeper face, a fringe of small icicles below."""
    w, h = p.get("w", 48), p.get("h", 8)
    cv.rect(-w // 2, -h // 2, w // 2 - 1, h // 2 - 1, alpha(ICE, 220))
    cv.rect(-w // 2, h // 2 - 2, w // 2 - 1, h // 2 - 1, mix(ICE, WHITE, 0.6))
    for x in range(-w // 2 + 2, w // 2 - 2, 6):
        cv.poly([(x, -h // 2), (x + 2, -h // 2 - 3), (x + 4, -h // 2)], shade(ICE, 0.85))


def frostsheet(cv, t, p, rng):
    """A thin crust of frost along the ground, broken by brighter crystals."""
    w, h = p.get("w", 560), p.get("h", 6)
    cv.rect(-w // 2, -h // 2, w // 2 - 1, h // 2 - 1, alpha(mix(ICE, WHITE, 0.4), 150))
    for x in range(-w // 2, w // 2, 9):
        cv.px(x + rng.randrange(0, 5), h // 2 - 1 - rng.randrange(0, 3), WHITE)


effects.KINDS.update({"falcon": falcon, "icicle": icicle, "frostmark": frostmark, "iceledge": iceledge,
                      "frostsheet": frostsheet})
