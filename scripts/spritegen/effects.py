"""Effects as shaped particles. Each kind draws frame i of n; particle paths come from a seeded
generator so that the same row always gives the same picture."""
import math
import random

from .canvas import Canvas, alpha, mix, outline, quantise_alpha, rgb, self_rim, shade

WHITE = rgb("ffffff")


def _rng(key):
    seed = 0
    for ch in key:
        seed = (seed * 131 + ord(ch)) & 0xFFFFFFFF
    return random.Random(seed)


def _puff(cv, c, r, col, a):
    """A soft round puff: solid core, thinner rim."""
    cv.disc(c, r, alpha(col, a * 0.6))
    cv.disc((c[0] - r * 0.2, c[1] + r * 0.2), r * 0.7, alpha(mix(col, WHITE, 0.3), a))


def dust(cv, t, p, rng):
    """Kicked-up dust: puffs rolling out sideways along the ground."""
    col = rgb(p.get("color", "d8c8a8"))
    spread = p.get("spread", 1.0)
    for i in range(p.get("count", 6)):
        side = -1 if i % 2 else 1
        if p.get("oneSide"):
            side = -1
        speed = rng.uniform(0.6, 1.0)
        x = side * (2 + 14 * spread * speed * t)
        y = 1 + rng.uniform(0, 4) * t + i % 3
        r = (2 + 3 * speed) * (0.6 + 0.6 * t)
        _puff(cv, (x, y), r * (1 - 0.4 * t), col, 230 * (1 - t) + 20)


def ring(cv, t, p, rng):
    """A flat ring that opens out, for take-offs."""
    col = rgb(p.get("color", "e8e0d0"))
    rx, ry = 4 + 14 * t, 2 + 3 * t
    for i in range(40):
        a = 2 * math.pi * i / 40
        cv.disc((rx * math.cos(a), 3 + ry * math.sin(a)), 1.2 * (1 - t) + 0.6, alpha(col, 255 * (1 - t)))
    dust(cv, t, dict(p, count=4, spread=0.6), rng)


def streaks(cv, t, p, rng):
    """Speed lines trailing behind a dash."""
    col = rgb(p.get("color", "ffffff"))
    for i in range(6):
        y = -6 + i * 2.4 + rng.uniform(-0.5, 0.5)
        length = rng.uniform(8, 16) * (1 - t * 0.5)
        x0 = -4 - 10 * t - rng.uniform(0, 4)
        cv.line((x0, y), (x0 - length, y), 1, alpha(col, 230 * (1 - t)))
    dust(cv, t, dict(p, count=3, oneSide=True, color="d8c8a8"), rng)


def spark(cv, t, p, rng):
    """A hit spark: a flash with a star of rays that shoot out and thin."""
    col = rgb(p.get("color", "ffe860"))
    rays = p.get("rays", 8)
    for i in range(rays):
        a = 2 * math.pi * i / rays + math.pi / rays
        long_ray = i % 2 == 0
        r0 = 1 + 7 * t
        r1 = (13 if long_ray else 8) * (0.55 + 0.45 * t) + 1
        w = (2.6 if long_ray else 1.8) * (1 - 0.6 * t)
        c = mix(col, WHITE, 0.6 if long_ray else 0.0)
        cv.line((r0 * math.cos(a), r0 * math.sin(a)), (r1 * math.cos(a), r1 * math.sin(a)), max(1, w),
                alpha(c, 255 * (1 - 0.5 * t)))
    if t < 0.6:
        cv.disc((0, 0), 5 * (1 - t), alpha(col, 230))
        cv.disc((0, 0), 3.4 * (1 - t), WHITE)


def burst(cv, t, p, rng):
    """A death burst: a flash, a ring of orbs flying out, then fading smoke."""
    col = rgb(p.get("color", "ffffff"))
    core = rgb(p.get("core", "ffe080"))
    if t < 0.35:
        cv.disc((0, 0), 6 + 10 * t, alpha(core, 230))
        cv.disc((0, 0), 3 + 8 * t, WHITE)
    n = p.get("count", 10)
    for i in range(n):
        a = 2 * math.pi * i / n + rng.uniform(-0.2, 0.2)
        r = 4 + 20 * t * rng.uniform(0.7, 1.0)
        size = 2.6 * (1 - t) + 0.8
        c = (r * math.cos(a), r * math.sin(a) + p.get("rise", 0) * t * 8)
        cv.disc(c, size + 0.8, alpha(col, 140 * (1 - t)))
        cv.disc(c, size, alpha(mix(col, WHITE, 0.5), 255 * (1 - t * 0.8)))


def shards(cv, t, p, rng):
    """Ice shards tumbling away from a broken block."""
    col = rgb(p.get("color", "b8e4ff"))
    for i in range(9):
        a = rng.uniform(0, 2 * math.pi)
        r = 2 + 18 * t * rng.uniform(0.5, 1.0)
        x, y = r * math.cos(a), r * math.sin(a) - 10 * t * t
        spin = a + t * rng.uniform(2, 5)
        s = rng.uniform(2, 4) * (1 - 0.5 * t)
        pts = [(x + s * math.cos(spin + k * 2.1), y + s * 0.7 * math.sin(spin + k * 2.1)) for k in range(3)]
        cv.poly(pts, alpha(col, 255 * (1 - t * 0.7)))
        cv.px(round(x), round(y), alpha(WHITE, 255 * (1 - t)))


def smoke(cv, t, p, rng):
    """A grey puff that swells, rises and thins out."""
    col = rgb(p.get("color", "9a9aa2"))
    k = p.get("scale", 1.0)
    puffs = []
    for i in range(5):
        a = 2 * math.pi * i / 5 + 0.4
        r = (3 + 5 * t) * k
        puffs.append(((r * math.cos(a) * 0.9, r * math.sin(a) * 0.6 + 6 * t * k), (3 + 4 * t) * k))
    for c, r in puffs:  # a darker rim under all the puffs, so the cloud reads on any ground
        cv.disc(c, r + 0.8, alpha(shade(col, 0.55), 200 * (1 - t) + 30))
    for c, r in puffs:
        _puff(cv, c, r, col, 220 * (1 - t) + 20)


def beam(cv, t, p, rng, back=False):
    """A column of light landing (intro) or leaving (exit); the 'b' part is its glow."""
    col = rgb(p.get("color", "a0e0ff"))
    out = p.get("exit", False)
    k = t if not out else 1 - t
    h = 40 * (1 - k) + 4
    w = 2 + 3 * k
    if back:
        cv.rect(round(-w - 2), 0, round(w + 2), round(h), alpha(col, 110))
        for i in range(4):
            y = rng.uniform(0, h)
            cv.disc((rng.uniform(-5, 5), y), 1, alpha(WHITE, 200))
    else:
        cv.rect(round(-w), 0, round(w), round(h), alpha(mix(col, WHITE, 0.5), 240))
        cv.rect(round(-w / 2), 0, round(w / 2), round(h), WHITE)
        if k > 0.6:
            cv.ellipse((0, 1), 8 * k, 2, alpha(col, 200))


def beam_back(cv, t, p, rng):
    beam(cv, t, p, rng, back=True)


def fireball(cv, t, p, rng):
    """A ball of fire with a flickering tail."""
    outer, mid, core = rgb(p.get("color", "e84818")), rgb("ffa020"), rgb("fff0a0")
    ph = t * 2 * math.pi
    for i in range(6):
        x = -4 - i * 2.2
        y = math.sin(ph + i * 1.3) * (0.6 + i * 0.25)
        cv.disc((x, y), 3.6 - i * 0.5, alpha(outer, 220 - i * 25))
    cv.disc((0, 0), 5, outer)
    cv.disc((0.6, 0.3), 3.6, mid)
    cv.disc((1.2, 0.6), 2, core)


def candle(cv, t, p, rng):
    """A candle with a swaying flame."""
    wax, flame = rgb(p.get("color", "f0e8d8")), rgb("ffb030")
    cv.rect(-2, -8, 2, 2, wax)
    cv.rect(-2, -8, -1, 2, shade(wax, 0.85))
    sway = math.sin(t * 2 * math.pi) * 0.8
    cv.line((0, 3), (0, 4), 1, rgb("302020"))
    cv.ellipse((sway * 0.5, 6), 2, 3, alpha(flame, 230))
    cv.ellipse((sway * 0.3, 5.5), 1, 1.6, rgb("fff4c0"))


def ankh(cv, t, p, rng):
    """An ankh: a looped cross, gleaming."""
    col = rgb(p.get("color", "f0c040"))
    cv.rect(-1, -9, 1, 2, col)
    cv.rect(-6, 1, 6, 3, col)
    for i in range(24):
        a = 2 * math.pi * i / 24
        cv.disc((3.2 * math.sin(a) * 0.8, 7 + 3.6 * math.cos(a)), 1.0, col)
    g = round(-9 + 20 * t)
    cv.px(0, g, WHITE)
    cv.px(-1, g - 1, alpha(WHITE, 160))


def eruption(cv, t, p, rng):
    """Fire bursting up out of the ground in a column, then falling apart."""
    outer, mid, core = rgb(p.get("color", "e84818")), rgb("ffa020"), rgb("fff0a0")
    h = 30 * math.sin(min(1.0, t * 1.6) * math.pi / 2) * (1 - max(0.0, t - 0.7) * 2)
    for i in range(10):
        y = h * i / 9
        wob = math.sin(i * 1.7 + t * 9) * 1.5
        r = (6 - i * 0.35) * (1 - 0.3 * t)
        cv.disc((wob, y), r, alpha(outer, 230 * (1 - t * 0.5)))
        cv.disc((wob * 0.6, y), r * 0.6, mid)
        if i < 6:
            cv.disc((wob * 0.3, y), r * 0.3, core)
    dust(cv, t, dict(p, color="8a7060", count=4, spread=0.7), rng)


def slash(cv, t, p, rng):
    """A crescent swept by a blade, bright at its leading edge."""
    col = rgb(p.get("color", "e8f4ff"))
    a0, a1 = math.radians(-60), math.radians(60 + 60 * t)
    for i in range(30):
        u = i / 29
        a = a0 + (a1 - a0) * u
        for r, k in ((14, 1.0), (13, 0.8), (12, 0.5)):
            w = 0.6 + 1.8 * u * (1 - t)
            cv.disc((r * math.cos(a) - 6, r * math.sin(a)), w * k, alpha(mix(col, WHITE, u), 255 * u * (1 - t * 0.7)))


def star(cv, t, p, rng):
    """A five-pointed star, twinkling."""
    col = rgb(p.get("color", "fff080"))
    k = 0.8 + 0.2 * math.cos(t * 2 * math.pi)
    pts = []
    for i in range(10):
        a = math.pi / 2 + i * math.pi / 5
        r = (7 if i % 2 == 0 else 3) * k
        pts.append((r * math.cos(a), r * math.sin(a)))
    cv.poly(pts, col)
    cv.px(0, 1, WHITE)


def orb(cv, t, p, rng):
    col = rgb(p.get("color", "80c0ff"))
    cv.disc((0, 0), 6, alpha(col, 110))
    cv.disc((0, 0), 4.5, col)
    cv.disc((-1.2, 1.2), 1.8, mix(col, WHITE, 0.7))


def shuriken(cv, t, p, rng):
    col = rgb(p.get("color", "a8b0c0"))
    for i in range(4):
        a = math.pi / 2 * i + t * math.pi / 2
        tip = (7 * math.cos(a), 7 * math.sin(a))
        l = (2 * math.cos(a + 1.2), 2 * math.sin(a + 1.2))
        cv.poly([tip, l, (0, 0)], col)
        cv.poly([tip, (0, 0), (2 * math.cos(a - 1.2), 2 * math.sin(a - 1.2))], shade(col, 0.7))
    cv.disc((0, 0), 1.4, rgb("303040"))


def bar(cv, t, p, rng):
    """A flat bar for world-space gauges."""
    col = rgb(p.get("color", "ffd040"))
    w, h = p.get("w", 16), p.get("h", 3)
    cv.rect(-w // 2, -h // 2, w // 2 - 1, h - h // 2 - 1, col)
    if p.get("shine"):
        cv.rect(-w // 2, h - h // 2 - 1, w // 2 - 1, h - h // 2 - 1, mix(col, WHITE, 0.4))


KINDS = {"dust": dust, "ring": ring, "streaks": streaks, "spark": spark, "burst": burst, "shards": shards,
         "smoke": smoke, "beam": beam, "beam_back": beam_back, "fireball": fireball, "candle": candle,
         "ankh": ankh, "eruption": eruption, "slash": slash, "star": star, "orb": orb, "shuriken": shuriken,
         "bar": bar}


def render_effect(kind, i, n, params, size, key):
    w, h = size
    cv = Canvas(w, h, ox=w // 2, oy=params.get("oy", h // 2))
    # The last frame of a one-shot still shows its tail end: an empty frame would only blink.
    t = i / n if n > 1 else 0.0
    KINDS[kind](cv, t, params, _rng(key))
    img = quantise_alpha(cv.img, 4)
    if params.get("outline"):
        img = outline(img, rgb(params["outline"]))
    elif kind in RIMMED:
        img = self_rim(img)
    return img


# Particle effects edged by self_rim; bars, props and pictures keep their own edges.
RIMMED = {"dust", "ring", "spark", "burst", "shards", "smoke", "fireball", "eruption", "slash", "star", "orb",
          "droplets", "ripple", "bullet", "iceshard", "wavecrest", "leaf", "circling", "flame", "boom", "shuriken"}


def flame(cv, t, p, rng):
    """Flames licking up a body: tongues that rise and sway."""
    outer, mid, core = rgb(p.get("color", "e84818")), rgb("ffa020"), rgb("fff0a0")
    w, h = p.get("w", 8), p.get("h", 20)
    for i in range(5):
        x = -w + i * w / 2
        ph = t * 2 * math.pi + i * 1.9
        top = h * (0.55 + 0.35 * (0.5 + 0.5 * math.sin(ph)))
        for k in range(6):
            y = top * k / 5
            r = (3.2 - k * 0.5) * (1 if i % 2 else 0.8)
            cv.disc((x + math.sin(ph + k) * 0.8, y), max(0.6, r), alpha(outer, 220))
            if k < 4:
                cv.disc((x, y), max(0.5, r * 0.55), mid)
    cv.disc((0, 2), 2, core)


def circling(cv, t, p, rng):
    """Stars circling over a dazed head."""
    col = rgb(p.get("color", "fff080"))
    n = p.get("count", 3)
    for i in range(n):
        a = 2 * math.pi * (i / n + t)
        x, y = 5 * math.cos(a), 1.2 * math.sin(a)
        cv.px(round(x), round(y), col)
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            cv.px(round(x) + dx, round(y) + dy, alpha(col, 200 if math.sin(a) < 0 else 120))


def freeze(cv, t, p, rng):
    """An ice block around a fighter, frosting over."""
    col = rgb(p.get("color", "a8dcff"))
    w, h = p.get("w", 10), p.get("h", 17)
    k = 0.6 + 0.4 * t
    cv.rect(-w, -h, w, h, alpha(col, 120 * k + 40))
    cv.rect(-w, -h, w, -h + 1, alpha(shade(col, 0.8), 220))
    cv.rect(-w, h - 1, w, h, alpha(mix(col, WHITE, 0.6), 230))
    for i in range(5):
        x0 = rng.uniform(-w + 2, w - 4)
        y0 = rng.uniform(-h + 2, h - 6)
        cv.line((x0, y0), (x0 + 3, y0 + 5), 1, alpha(WHITE, 200 * k))
    cv.rect(-w, -h, -w, h, alpha(mix(col, WHITE, 0.5), 230))


def bubble(cv, t, p, rng):
    """A shimmering bubble shield."""
    col = rgb(p.get("color", "80d0ff"))
    rx, ry = p.get("rx", 15), p.get("ry", 18)
    for i in range(64):
        a = 2 * math.pi * i / 64
        cv.disc((rx * math.cos(a), ry * math.sin(a)), 1.1, alpha(col, 220))
    cv.ellipse((0, 0), rx - 1, ry - 1, alpha(col, 50))
    a = 2.2 + t * 2 * math.pi / 3
    cv.disc((rx * 0.6 * math.cos(a), ry * 0.6 * math.sin(a)), 2, alpha(WHITE, 200))
    cv.disc((-rx * 0.45, ry * 0.5), 1.6, alpha(WHITE, 230))


def droplets(cv, t, p, rng):
    """Drops bursting out and falling: a bleed."""
    col = rgb(p.get("color", "c01828"))
    for i in range(10):
        a = rng.uniform(0.3, math.pi - 0.3)
        sp = rng.uniform(6, 11)
        x, y = math.cos(a) * sp * t * 1.2, math.sin(a) * sp * t - 14 * t * t
        r = rng.uniform(1.2, 2.4) * (1 - 0.3 * t)
        cv.disc((x, y), r, alpha(col, 255 * (1 - 0.4 * t)))
        cv.px(round(x - r * 0.3), round(y + r * 0.3), alpha(mix(col, WHITE, 0.5), 255 * (1 - 0.4 * t)))
    if t < 0.4:
        cv.disc((0, 0), 4 * (1 - t), alpha(mix(col, WHITE, 0.3), 220))


def ripple(cv, t, p, rng):
    """Rings of a wave spreading from the point hit."""
    col = rgb(p.get("color", "80e0ff"))
    for k in (0, 0.35):
        r = 2 + 6 * ((t + k) % 1.0)
        for i in range(28):
            a = 2 * math.pi * i / 28
            cv.px(round(r * math.cos(a)), round(r * math.sin(a)), alpha(col, 255 * (1 - (t + k) % 1.0)))


def stack(cv, t, p, rng):
    """A drop icon with one pip per stack."""
    col = rgb(p.get("color", "c01828"))
    n = p.get("pips", 1)
    cv.disc((0, -1), 3.2, col)
    cv.poly([(-3, 0), (3, 0), (0, 5)], col)
    cv.px(-1, 0, mix(col, WHITE, 0.6))
    for i in range(n):
        cv.px(-n + 1 + 2 * i, -5, WHITE)
    return


def lockring(cv, t, p, rng):
    """A ring with four ticks, for a lock-on."""
    col = rgb(p.get("color", "e0e0f0"))
    for i in range(32):
        a = 2 * math.pi * i / 32
        cv.px(round(5 * math.cos(a)), round(5 * math.sin(a)), col)
    for a in (0, math.pi / 2, math.pi, 1.5 * math.pi):
        cv.line((4 * math.cos(a), 4 * math.sin(a)), (6.5 * math.cos(a), 6.5 * math.sin(a)), 1, col)
    cv.px(0, 0, col)


def bullet(cv, t, p, rng):
    """A glowing shot: a bright core in a coloured halo that pulses."""
    col = rgb(p.get("color", "ffe060"))
    r = p.get("r", 4) * (1 + 0.1 * math.sin(t * 2 * math.pi))
    cv.disc((0, 0), r, alpha(col, p.get("halo", 150)))
    cv.disc((0, 0), r * 0.65, mix(col, WHITE, 0.3))
    cv.disc((0, 0), r * 0.3, WHITE)


def iceshard(cv, t, p, rng):
    col = rgb(p.get("color", "b8e8ff"))
    cv.poly([(5, 0), (-1, 2.5), (-4, 0), (-1, -2.5)], col)
    cv.line((-3, 0), (4, 0), 1, mix(col, WHITE, 0.6 if t < 0.5 else 0.3))


def wavecrest(cv, t, p, rng):
    col = rgb(p.get("color", "60f0a0"))
    for i in range(12):
        a = -1.2 + 2.4 * i / 11
        cv.disc((3 * math.cos(a) - 1, 4 * math.sin(a)), 1.2, alpha(col, 230))
    cv.px(2, 0, WHITE)


def leaf(cv, t, p, rng):
    """A sprouting leaf, for life-giving shots."""
    col = rgb(p.get("color", "60c040"))
    cv.ellipse((0, 1), 4, 6, col)
    cv.line((0, -6), (0, 6), 1, shade(col, 0.6))
    cv.px(-2, 3, mix(col, WHITE, 0.5))


def target(cv, t, p, rng):
    """A round target on a stand."""
    cv.rect(-1, -15, 1, -4, rgb("8a5a32"))
    for r, c in ((9, "f0f0f0"), (7, "d03030"), (5, "f0f0f0"), (3, "d03030")):
        cv.disc((0, 4), r, rgb(c))


def strip(cv, t, p, rng):
    """A long floor strip: turf on soil, for floors drawn as one sprite."""
    w, h = p.get("w", 480), p.get("h", 16)
    soil, turf = rgb(p.get("soil", "8a5a34")), rgb(p.get("turf", "4ca040"))
    for x in range(w):
        top = h - 4 - rng.randrange(2)
        cv.rect(x - w // 2, -h // 2, x - w // 2, -h // 2 + top, shade(soil, 0.9 + 0.1 * rng.random()))
        cv.rect(x - w // 2, -h // 2 + top, x - w // 2, h // 2 - 1, turf)


def picture(cv, t, p, rng):
    """A framed banner picture for pop-up events: a glyph on a coloured plate."""
    col = rgb(p.get("color", "e0b040"))
    w, h = p.get("w", 48), p.get("h", 20)
    cv.rect(-w // 2, -h // 2, w // 2 - 1, h // 2 - 1, shade(col, 0.35))
    cv.rect(-w // 2 + 1, -h // 2 + 1, w // 2 - 2, h // 2 - 2, shade(col, 0.7))
    cv.rect(-w // 2 + 1, h // 2 - 3, w // 2 - 2, h // 2 - 2, mix(col, WHITE, 0.3))
    n = p.get("stars", 1)
    for i in range(n):
        x = -(n - 1) * 5 + i * 10
        pts = []
        for k in range(10):
            a = math.pi / 2 + k * math.pi / 5
            r = 6 if k % 2 == 0 else 2.5
            pts.append((x + r * math.cos(a), r * math.sin(a)))
        cv.poly(pts, WHITE)


def dummy(cv, t, p, rng):
    """A straw training dummy on a post."""
    straw, cloth = rgb(p.get("color", "d8b868")), rgb("a06840")
    line = rgb("3a2818")
    cv.rect(-1, -16, 1, -4, line)
    cv.rect(-4, -6, 4, 8, line)
    cv.rect(-3, -5, 3, 7, cloth)
    cv.rect(-7, 4, 7, 6, line)
    cv.rect(-6, 5, 6, 5, straw)
    cv.disc((0, 11), 4, line)
    cv.disc((0, 11), 3, straw)
    cv.rect(-3, 0, 3, 0, straw)
    cv.px(1, 12, line)
    cv.px(-1, 12, line)


KINDS.update({"dummy": dummy, "flame": flame, "circling": circling, "freeze": freeze, "bubble": bubble, "droplets": droplets,
              "ripple": ripple, "stack": stack, "lockring": lockring, "bullet": bullet, "iceshard": iceshard,
              "wavecrest": wavecrest, "leaf": leaf, "target": target, "strip": strip, "picture": picture})


# ---- heavier looks: layered colours (white core, hot middle, dark rim) and more motion ----
HOT = (rgb("ffffff"), rgb("fff27a"), rgb("ffa628"), rgb("d8401a"), rgb("5a1410"))


def spark2(cv, t, p, rng):
    """A hit spark with weight: a white flash ringed in orange, eight rays in three colours that
    shoot out and thin, an impact ring, and embers flung off."""
    white, yellow, orange, red, dark = HOT
    if p.get("color"):
        yellow = rgb(p["color"])
    fade = 1 - t
    # Impact ring.
    if t > 0.1:
        rr = 5 + 15 * t
        for i in range(36):
            a = 2 * math.pi * i / 36
            cv.disc((rr * math.cos(a), rr * math.sin(a)), 1.3 * fade + 0.4, alpha(mix(orange, yellow, fade), 255 * fade))
    rays = 8
    for i in range(rays):
        a = 2 * math.pi * i / rays + 0.2
        long_ray = i % 2 == 0
        r0 = 2 + 9 * t
        r1 = (20 if long_ray else 13) * (0.6 + 0.4 * t) + 2
        w = (4.2 if long_ray else 2.8) * (1 - 0.65 * t)
        p0, p1 = (r0 * math.cos(a), r0 * math.sin(a)), (r1 * math.cos(a), r1 * math.sin(a))
        cv.line(p0, p1, max(1, w + 2), alpha(red, 255 * fade))
        cv.line(p0, p1, max(1, w), orange if not long_ray else yellow)
        if long_ray and w > 2:
            cv.line(p0, ((p0[0] + p1[0]) / 2, (p0[1] + p1[1]) / 2), max(1, w - 2), white)
    if t < 0.7:
        cv.disc((0, 0), 9 * (1 - t) + 1, orange)
        cv.disc((0, 0), 7 * (1 - t), yellow)
        cv.disc((0, 0), 4.5 * (1 - t), white)
    for i in range(7):
        a = rng.uniform(0, 2 * math.pi)
        d = (6 + 16 * t) * rng.uniform(0.8, 1.2)
        x, y = d * math.cos(a), d * math.sin(a) - 4 * t * t
        if t > 0:
            cv.rect(round(x), round(y), round(x) + 1, round(y) + 1, alpha(yellow if i % 2 else orange, 255 * fade))


def slash2(cv, t, p, rng):
    """A blade's arc: a thick crescent with a white leading edge, a coloured body and a dark
    trailing fringe, with speed flecks along it."""
    col = rgb(p.get("color", "8ad0ff"))
    deep, light = shade(col, 0.55), mix(col, WHITE, 0.5)
    sw = p.get("sweep", 1.0)
    a0, a1 = math.radians(-70), math.radians(-70 + (110 + 70 * t) * sw)
    R = p.get("r", 13)
    steps = 40
    for i in range(steps):
        u = i / (steps - 1)
        a = a0 + (a1 - a0) * u
        thick = (1.2 + 5.5 * math.sin(math.pi * min(1.0, u * 1.05))) * (1 - 0.5 * t)
        fade = 255 * (0.5 + 0.5 * u) * (1 - 0.6 * t)
        for dr, c, kk in ((-thick * 0.9, deep, 0.9), (-thick * 0.4, col, 1.0), (0, light, 1.0), (thick * 0.35, WHITE, 1.0)):
            rr = R + dr
            cv.disc((rr * math.cos(a) - 4, rr * math.sin(a)), max(0.6, thick * 0.55 * kk), alpha(c, fade))
    for i in range(5):
        u = rng.uniform(0.2, 1.0)
        a = a0 + (a1 - a0) * u
        rr = R + rng.uniform(3, 6)
        x, y = rr * math.cos(a) - 4, rr * math.sin(a)
        cv.line((x, y), (x - 3 * math.sin(a), y + 3 * math.cos(a)), 1, alpha(WHITE, 220 * (1 - t)))


def burst2(cv, t, p, rng):
    """A death burst: a flash, a shock ring, orbs flying out with dark rims, smoke left behind."""
    col = rgb(p.get("color", "ffffff"))
    core = rgb(p.get("core", "ffe080"))
    rim = shade(mix(col, core, 0.5), 0.45)
    fade = 1 - t
    if t < 0.4:
        cv.disc((0, 0), 8 + 12 * t, alpha(shade(core, 0.8), 220))
        cv.disc((0, 0), 6 + 9 * t, core)
        cv.disc((0, 0), 3 + 6 * t, WHITE)
    if 0.1 < t < 0.8:
        rr = 6 + 26 * t
        for i in range(48):
            a = 2 * math.pi * i / 48
            cv.disc((rr * math.cos(a), rr * math.sin(a)), 1.6 * (1 - t) + 0.5, alpha(core, 230 * fade))
    n = p.get("count", 12)
    for i in range(n):
        a = 2 * math.pi * i / n + rng.uniform(-0.2, 0.2)
        r = 4 + 24 * t * rng.uniform(0.7, 1.0)
        size = 3.4 * (1 - t) + 0.8
        c = (r * math.cos(a), r * math.sin(a) + p.get("rise", 0) * t * 8)
        cv.disc(c, size + 1, alpha(rim, 220 * fade))
        cv.disc(c, size, alpha(col, 255 * (1 - t * 0.7)))
        cv.disc((c[0] - size * 0.3, c[1] + size * 0.3), size * 0.45, alpha(WHITE, 255 * fade))
    if t > 0.5:
        for i in range(4):
            a = 2 * math.pi * i / 4 + 0.7
            _puff(cv, (8 * t * math.cos(a), 8 * t * math.sin(a) + 4 * t), 4 * t, rgb("8a8a98"), 200 * fade)


def boom2(cv, t, p, rng):
    """An explosion caught at its peak: a fireball of hot layers with a dark smoke rim and debris."""
    white, yellow, orange, red, dark = HOT
    for i in range(10):
        a = 2 * math.pi * i / 10 + rng.uniform(-0.2, 0.2)
        d = rng.uniform(12, 18)
        cv.disc((d * math.cos(a), d * math.sin(a)), rng.uniform(4, 6), alpha(rgb("4a3a40"), 230))
    for r, c in ((16, red), (13, orange), (9, yellow), (5, white)):
        for i in range(6):
            a = 2 * math.pi * i / 6 + r
            cv.disc((r * 0.3 * math.cos(a), r * 0.3 * math.sin(a)), r * 0.8, c)
    for i in range(8):
        a = 2 * math.pi * i / 8 + 0.3
        cv.line((20 * math.cos(a), 20 * math.sin(a)), (26 * math.cos(a), 26 * math.sin(a)), 2, yellow)


def shards2(cv, t, p, rng):
    """Ice shards tumbling out of a broken block: lit faces, dark faces, glints, frost dust."""
    col = rgb(p.get("color", "b8e4ff"))
    light, dark = mix(col, WHITE, 0.55), shade(col, 0.6)
    fade = 1 - 0.45 * t
    for i in range(11):
        a = rng.uniform(0, 2 * math.pi)
        r = 3 + 20 * t * rng.uniform(0.5, 1.0)
        x, y = r * math.cos(a), r * math.sin(a) - 12 * t * t
        spin = a + t * rng.uniform(2, 5)
        s = rng.uniform(4, 7) * (1 - 0.3 * t)
        tip = (x + s * math.cos(spin), y + s * math.sin(spin))
        back = (x - s * math.cos(spin), y - s * math.sin(spin))
        l = (x + s * 0.5 * math.cos(spin + 1.6), y + s * 0.5 * math.sin(spin + 1.6))
        rr = (x + s * 0.5 * math.cos(spin - 1.6), y + s * 0.5 * math.sin(spin - 1.6))
        cv.poly([tip, l, back], alpha(light, 255 * fade))
        cv.poly([tip, rr, back], alpha(dark, 255 * fade))
        cv.px(round(tip[0]), round(tip[1]), alpha(WHITE, 255 * (1 - t)))
    if t < 0.5:
        cv.disc((0, 0), 7 * (1 - t), alpha(light, 200))
        cv.disc((0, 0), 4 * (1 - t), WHITE)


def flame2(cv, t, p, rng):
    """Flames licking up a body: tongues in four colours that rise and sway, with embers."""
    white, yellow, orange, red, dark = HOT
    w, h = p.get("w", 8), p.get("h", 20)
    for i in range(5):
        x = -w + i * w / 2
        ph = t * 2 * math.pi + i * 1.9
        top = h * (0.55 + 0.35 * (0.5 + 0.5 * math.sin(ph)))
        for k in range(7):
            y = top * k / 6
            r = (3.4 - k * 0.45) * (1 if i % 2 else 0.8)
            sx = x + math.sin(ph + k) * 0.9
            cv.disc((sx, y), max(0.6, r + 0.8), alpha(red, 235))
            cv.disc((sx, y), max(0.5, r), orange)
            if k < 4:
                cv.disc((sx, y - 0.5), max(0.5, r * 0.55), yellow)
    cv.disc((0, 1.5), 2.4, yellow)
    cv.disc((0, 1), 1.2, white)
    for i in range(4):
        ex = rng.uniform(-w, w)
        ey = (rng.uniform(0.4, 1.0) * h + t * h * 0.6) % (h + 2)
        cv.px(round(ex), round(ey), yellow if i % 2 else orange)


def freeze2(cv, t, p, rng):
    """An ice block around a fighter: faceted, lit from the top left, glints that travel."""
    col = rgb(p.get("color", "a8dcff"))
    w, h = p.get("w", 10), p.get("h", 17)
    light, dark, edge = mix(col, WHITE, 0.5), shade(col, 0.7), shade(col, 0.45)
    cv.rect(-w, -h, w, h, alpha(col, 150))
    # Facets: a lit triangle top left, a shaded one bottom right.
    cv.poly([(-w, h), (w * 0.2, h), (-w, -h * 0.1)], alpha(light, 170))
    cv.poly([(w, -h), (-w * 0.1, -h), (w, h * 0.2)], alpha(dark, 170))
    for x0, y0, x1, y1 in ((-w * 0.3, h * 0.4, w * 0.5, -h * 0.2), (-w * 0.6, -h * 0.3, w * 0.1, -h * 0.8)):
        cv.line((x0, y0), (x1, y1), 1, alpha(WHITE, 150))
    cv.rect(-w, -h, w, -h, alpha(edge, 240))
    cv.rect(w, -h, w, h, alpha(edge, 240))
    cv.rect(-w, h, w, h, alpha(WHITE, 240))
    cv.rect(-w, -h, -w, h, alpha(light, 240))
    g = -h + 2 + (2 * h - 4) * t  # a glint sliding down the lit edge
    cv.px(-w + 1, round(h - 2 - (g + h)), WHITE)
    cv.px(round(-w + 2 + (2 * w - 4) * t), h - 1, WHITE)
    for i in range(3):
        cv.px(round(rng.uniform(-w + 2, w - 2)), round(rng.uniform(-h + 2, h - 2)), alpha(WHITE, 230))


KINDS.update({"spark": spark2, "slash": slash2, "burst": burst2, "boom": boom2, "shards": shards2,
              "flame": flame2, "freeze": freeze2})


# ---- character 8's props: barrel, oil, crawler ----
def barrel(cv, t, p, rng):
    """A wooden barrel standing on the frame's centre line; a stave stripe turns as it rolls, or the
    staves fly apart when it breaks."""
    wood, hoop = rgb("9a6430"), rgb("3a3a44")
    if p.get("broken"):
        for i in range(6):
            a = rng.uniform(0, math.pi)
            d = 2 + 9 * t
            c = (math.cos(a) * d, 7 + math.sin(a) * d - 6 * t * t)
            cv.line(c, (c[0] + 2, c[1] + 3), 2, alpha(wood, 255 * (1 - t * 0.6)))
        return
    cv.ellipse((0, 7.5), 6, 7, wood)
    for y in (3, 11):
        cv.rect(-6, y, 5, y + 1, hoop)
    x = 4.5 * math.cos(t * 2 * math.pi)
    cv.line((x, 1.5), (x, 13.5), 1, shade(wood, 0.65))


def puddle(cv, t, p, rng):
    """A flat, glossy pool of oil."""
    col = rgb(p.get("color", "2c241c"))
    cv.ellipse((0, 0), 7.5, 1.6, col)
    cv.ellipse((-2, 0.5), 2.5, 0.5, mix(col, WHITE, 0.35))


def lizard(cv, t, p, rng):
    """A small running lizard seen from the side, head to the right."""
    col = rgb(p.get("color", "5a8a2a"))
    cv.ellipse((0, 0), 4, 1.8, col)
    cv.poly([(-3, 0.5), (-8, -0.5), (-3, -1)], shade(col, 0.8))
    cv.ellipse((4.5, 0.8), 2, 1.3, col)
    cv.px(5, 1, WHITE)
    for x in (-2, 2):
        cv.line((x, -1), (x + 1, -3), 1, shade(col, 0.7))


KINDS.update({"barrel": barrel, "puddle": puddle, "lizard": lizard})


# ---- character 6's threads and lightning, character 7's clacker and plane ----

def threadweb(cv, t, p, rng):
    """A web: spokes from the middle crossed by sagging rings; a tall one is a single hanging
    strand with knots along it."""
    col = rgb(p.get("color", "e8f4ff"))
    w, h = p.get("w", 16), p.get("h", 16)
    if p.get("strand"):
        cv.line((0, -h / 2), (0, h / 2), 1, col)
        for k in range(6):
            y = -h / 2 + h * (k + 0.5) / 6
            cv.line((-w / 3, y - 2), (w / 3, y + 2), 1, alpha(col, 170))
            cv.disc((0, y), 1.2, col)
        return
    spokes = p.get("spokes", 12)
    for i in range(spokes):
        a = 2 * math.pi * i / spokes
        cv.line((0, 0), (w / 2 * math.cos(a), h / 2 * math.sin(a)), 1, alpha(col, 200))
    for r in range(1, p.get("rings", 6) + 1):
        f = r / (p.get("rings", 6) + 0.5)
        pts = []
        for i in range(spokes + 1):
            a = 2 * math.pi * i / spokes
            sag = 0.9 if i % 2 else 1.0
            pts.append((w / 2 * f * sag * math.cos(a), h / 2 * f * sag * math.sin(a)))
        for a, b in zip(pts, pts[1:]):
            cv.line(a, b, 1, alpha(col, 150))


def bolt(cv, t, p, rng):
    """A lightning bolt from the top of the frame to its foot, forking once, with a glow."""
    col = rgb(p.get("color", "fff27a"))
    h = p.get("h", 96)
    pts, x = [], 0.0
    for k in range(9):
        y = h / 2 - h * k / 8
        pts.append((x, y))
        x = rng.uniform(-5, 5) if k < 7 else 0
    for a, b in zip(pts, pts[1:]):
        cv.line(a, b, 5, alpha(col, 90))
    for a, b in zip(pts, pts[1:]):
        cv.line(a, b, 2, mix(col, WHITE, 0.6))
    fork = pts[3]
    cv.line(fork, (fork[0] + 7, fork[1] - 14), 1, col)
    cv.disc((0, -h / 2 + 2), 4, alpha(col, 140))


def clacker(cv, t, p, rng):
    """Two balls on a string, whirling about their middle."""
    col = rgb(p.get("color", "c8c8d8"))
    a = t * 2 * math.pi
    ends = [(5 * math.cos(a + s), 5 * math.sin(a + s)) for s in (0, math.pi)]
    cv.line(ends[0], ends[1], 1, rgb("d8c090"))
    for e in ends:
        cv.disc(e, 2.6, col)
        cv.disc((e[0] - 0.8, e[1] + 0.8), 1, mix(col, WHITE, 0.7))


def plane(cv, t, p, rng):
    """A small propeller plane seen from the side, nose to the right."""
    body, wing = rgb(p.get("color", "6a7a4a")), rgb(p.get("wing", "4a5a34"))
    cv.poly([(-20, 2), (14, 4), (20, 0), (14, -4), (-20, -1)], body)
    cv.poly([(-4, 0), (6, 0), (0, -8), (-8, -8)], wing)
    cv.poly([(-20, 1), (-14, 1), (-20, 9)], wing)
    cv.disc((8, 2), 2.2, rgb("a0d0f0"))
    cv.line((21, -6), (21, 6), 1, rgb("303030"))
    cv.disc((-10, 0), 1.4, rgb("e04030"))


KINDS.update({"threadweb": threadweb, "bolt": bolt, "clacker": clacker, "plane": plane})
# ---- character 1: a cut gem, its web of threads, the vine and the mine ----

def emerald(cv, t, p, rng):
    """A cut gem standing on its point, facets in three shades and a glint that travels."""
    col = rgb(p.get("color", "30d070"))
    s = p.get("s", 6)
    top, left, right, bottom = (0, s * 1.2), (-s, s * 0.35), (s, s * 0.35), (0, -s * 1.3)
    cv.disc((0, 0), s * 1.25, alpha(col, p.get("halo", 60)))
    cv.poly([left, top, right, bottom], shade(col, 0.7))
    cv.poly([(-s * 0.45, s * 0.35), top, (s * 0.45, s * 0.35), bottom], col)
    cv.poly([(-s * 0.45, s * 0.35), (0, s * 1.2), (s * 0.45, s * 0.35)], mix(col, WHITE, 0.45))
    gx = -s * 0.5 + s * t
    cv.disc((gx, s * 0.6), max(0.8, s * 0.18), mix(col, WHITE, 0.85))


def web(cv, t, p, rng):
    """Threads strung from a centre to the frame's edges, with rings of slack between them."""
    col = rgb(p.get("color", "50e890"))
    w, h = cv.img.size
    spokes = p.get("spokes", 12)
    reach = max(w, h) * 0.6
    ends = []
    for i in range(spokes):
        a = 2 * math.pi * (i + rng.uniform(-0.2, 0.2)) / spokes
        ends.append((math.cos(a), math.sin(a)))
        cv.line((0, 0), (math.cos(a) * reach, math.sin(a) * reach), 1, alpha(col, 200))
    for ring in range(1, 6):
        r = reach * ring / 6
        for i in range(spokes):
            a, b = ends[i], ends[(i + 1) % spokes]
            cv.line((a[0] * r, a[1] * r), (b[0] * r, b[1] * r), 1, alpha(col, 150))


def vine(cv, t, p, rng):
    """A thorny stem drawn along the frame's width."""
    col = rgb(p.get("color", "9050c0"))
    w, h = cv.img.size
    half = w / 2
    prev = None
    for i in range(w + 1):
        x = -half + i
        y = math.sin(i * 0.5) * h * 0.18
        if prev:
            cv.line(prev, (x, y), 2, col)
        if i % 5 == 2:
            cv.line((x, y), (x + 1.5, y + 2.5), 1, shade(col, 0.7))
        prev = (x, y)


def mine(cv, t, p, rng):
    """A flat, green-lit charge that lies on the floor."""
    col = rgb(p.get("color", "30c060"))
    cv.ellipse((0, 1), 7, 3, shade(col, 0.45))
    cv.ellipse((0, 2), 5, 2, col)
    cv.disc((0, 3), 1.5, mix(col, WHITE, 0.7 if t < 0.5 else 0.3))


KINDS.update({"emerald": emerald, "web": web, "vine": vine, "mine": mine})
RIMMED.update({"emerald", "mine"})
