"""Humanoid figures assembled from body parts and posed by joint angles.

Angles are degrees. Limbs hang straight down at 0; positive swings them forward (towards +x, the
way the figure faces). Knees bend the shin back, elbows bend the forearm forward. 'lean' tips the
torso forward, 'rot' turns the whole body about the hip (positive falls backwards)."""
import math

from .canvas import Canvas, alpha, glow, mix, outline, quantise_alpha, rgb, shade

# Body measures at scale 1, in pixels: a fighter stands 32 px (two world units) tall.
THIGH, SHIN, TORSO, NECK, HEAD_R = 7, 7, 10, 1, 4
UPPER_ARM, FOREARM = 5, 5
HIP_Y = THIGH + SHIN


def _dir(angle):
    a = math.radians(angle)
    return (math.sin(a), -math.cos(a))


def _rot(p, c, angle):
    a = math.radians(angle)
    x, y = p[0] - c[0], p[1] - c[1]
    return (c[0] + x * math.cos(a) - y * math.sin(a), c[1] + x * math.sin(a) + y * math.cos(a))


def _add(p, d, k):
    return (p[0] + d[0] * k, p[1] + d[1] * k)


class Palette:
    def __init__(self, hair, coat, skin, accent, pants=None, boots=None, line=None):
        self.hair, self.coat, self.skin, self.accent = rgb(hair), rgb(coat), rgb(skin), rgb(accent)
        self.pants = rgb(pants) if pants else shade(self.coat, 0.55)
        self.boots = rgb(boots) if boots else rgb("2a2230")
        self.line = rgb(line) if line else mix(shade(self.coat, 0.25), rgb("140f1a"), 0.6)

    def spirit(self):
        """The same build in the owner's accent colour, light and bright, for spirits."""
        a = mix(self.accent, rgb("ffffff"), 0.15)
        p = Palette("000000", "000000", "000000", "000000")
        p.hair, p.coat, p.skin = shade(a, 0.85), a, mix(a, rgb("ffffff"), 0.55)
        p.accent = mix(a, rgb("ffffff"), 0.8)
        p.pants, p.boots = shade(a, 0.8), shade(a, 0.7)
        p.line = shade(a, 0.5)
        return p


REST = {"hip": (0, 0), "lean": 0, "rot": 0, "fl": (6, 4), "bl": (-6, 4), "fa": (12, 20),
        "ba": (-10, 20), "head": 0, "eyes": "open", "weapon": None, "wang": 90, "smear": None,
        "scarf": 0}


def pose(**kw):
    p = dict(REST)
    p.update(kw)
    return p


class Build:
    """Proportions and gear of one figure kind."""

    def __init__(self, scale=1.0, weapon="sword", coat_tail=5, hair="short", scarf=True, bulk=1.0):
        self.scale, self.weapon, self.coat_tail = scale, weapon, coat_tail
        self.hair, self.scarf, self.bulk = hair, scarf, bulk


def draw_figure(cv, pal, build, p, base=(0, 0)):
    """Draws one posed figure on canvas cv with its feet centre at base."""
    s = build.scale
    hip = (base[0] + p["hip"][0] * s, base[1] + HIP_Y * s + p["hip"][1] * s)
    rot = p["rot"]
    R = (lambda q: _rot(q, hip, rot)) if rot else (lambda q: q)
    up = (math.sin(math.radians(p["lean"])), math.cos(math.radians(p["lean"])))
    neck = _add(hip, up, TORSO * s)
    head_c = _add(neck, up, (NECK + HEAD_R) * s)
    side = (up[1], -up[0])  # towards the front, across the torso

    def leg(angle, knee):
        k = _add(hip, _dir(angle), THIGH * s)
        f = _add(k, _dir(angle - knee), SHIN * s)
        return R(hip), R(k), R(f)

    def arm(angle, elbow, shoulder):
        # Arms follow the torso: leaning forward turns them back by as much.
        e = _add(shoulder, _dir(angle - p["lean"]), UPPER_ARM * s)
        h = _add(e, _dir(angle + elbow - p["lean"]), FOREARM * s)
        return R(shoulder), R(e), R(h), angle + elbow - p["lean"] + rot

    sh = _add(neck, up, -1.5 * s)
    shoulder_f, shoulder_b = _add(sh, side, 0.5 * s), _add(sh, side, -0.5 * s)
    lw, aw = 3.2 * s * build.bulk, 2.6 * s * build.bulk
    line = pal.line

    def limb(pts, w, col, end_col, end_r):
        for a, b in zip(pts, pts[1:]):
            cv.line(a, b, w + 2, line)
        cv.disc(pts[-1], end_r + 1, line)
        for a, b in zip(pts, pts[1:]):
            cv.line(a, b, w, col)
        cv.disc(pts[-1], end_r, end_col)

    def foot(pts, col):
        k, f = pts[1], pts[2]
        toe = (f[0] + 2 * s * math.cos(math.radians(rot)), f[1] + 2 * s * math.sin(math.radians(rot)))
        cv.line(f, toe, 2.2 * s, line)
        cv.line(f, toe, 1.2 * s, col)

    def weapon(hand, ang, back=False):
        if not build.weapon:
            return
        d = _dir(ang + p["wang"])
        if build.weapon == "sword":
            tip = _add(hand, d, 11 * s)
            guard = (d[1], -d[0])
            cv.line(_add(hand, d, -1.5 * s), tip, 3 * s, line)
            cv.line(hand, tip, 1.2 * s, rgb("e8eef5"))
            cv.px(round(tip[0]), round(tip[1]), rgb("ffffff"))
            cv.line(_add(_add(hand, d, 1), guard, 2 * s), _add(_add(hand, d, 1), guard, -2 * s), 1.2 * s,
                    pal.accent)
        elif build.weapon == "dagger":
            tip = _add(hand, d, 6 * s)
            cv.line(_add(hand, d, -1 * s), tip, 2.6 * s, line)
            cv.line(hand, tip, 1.2 * s, rgb("e8eef5"))
        elif build.weapon == "staff":
            cv.line(_add(hand, d, -7 * s), _add(hand, d, 9 * s), 2.6 * s, line)
            cv.line(_add(hand, d, -7 * s), _add(hand, d, 9 * s), 1.2 * s, rgb("8a5a32"))
            cv.disc(_add(hand, d, 9.5 * s), 1.6 * s, pal.accent)

    back_pal = lambda c: shade(c, 0.72)
    # Smear of a swing, behind the body.
    if p["smear"]:
        a0, a1 = p["smear"]
        cx, cy = R(_add(neck, up, -2 * s))
        for i in range(13):
            t = i / 12
            ang = math.radians(a0 + (a1 - a0) * t)
            for r in (13 * s, 12 * s, 11 * s):
                x, y = cx + math.sin(ang) * r, cy + math.cos(ang) * r
                cv.blend_px(round(x), round(y), alpha(mix(pal.accent, rgb("ffffff"), 0.6), 90 + 120 * t))

    # Scarf trailing behind the neck.
    if build.scarf:
        n = R(_add(neck, up, -1 * s))
        flow = p["scarf"]
        tail = [n, (n[0] - 3 * s, n[1] - 1 * s + flow * 0.5), (n[0] - 6 * s, n[1] - 2 * s + flow)]
        for a, b in zip(tail, tail[1:]):
            cv.line(a, b, 2.6 * s, line)
        for a, b in zip(tail, tail[1:]):
            cv.line(a, b, 1.4 * s, shade(pal.accent, 0.8))

    ba = arm(p["ba"][0], p["ba"][1], shoulder_b)
    limb(ba[:3], aw, back_pal(pal.coat), back_pal(pal.skin), 1.1 * s)
    bl = leg(*p["bl"])
    limb(bl, lw, back_pal(pal.pants), back_pal(pal.boots), 1.5 * s)
    foot(bl, back_pal(pal.boots))

    # Torso: a tapered coat with tails below the belt.
    hw, sw = 2.6 * s * build.bulk, 3.0 * s * build.bulk
    tail = build.coat_tail * s
    body = [_add(hip, side, -hw), _add(hip, side, hw), _add(neck, side, sw), _add(neck, side, -sw)]
    skirt = [_add(hip, side, -hw - 0.5), _add(hip, side, hw + 0.5),
             _add(_add(hip, up, -tail), side, hw + 1.2), _add(_add(hip, up, -tail), side, -hw - 1.8)]
    for shape in (skirt, body):
        pts = [R(q) for q in shape]
        cx = sum(q[0] for q in pts) / 4
        cy = sum(q[1] for q in pts) / 4
        grown = [(q[0] + (q[0] - cx) * 0.0 + (1 if q[0] > cx else -1), q[1] + (1 if q[1] > cy else -1))
                 for q in pts]
        cv.poly(grown, line)
    cv.poly([R(q) for q in skirt], shade(pal.coat, 0.85))
    cv.poly([R(q) for q in body], pal.coat)
    # Belt and a lapel stripe in the accent colour.
    cv.line(R(_add(_add(hip, up, 1 * s), side, -hw)), R(_add(_add(hip, up, 1 * s), side, hw)), 1.2 * s,
            pal.accent)
    # Front edge caught by the light, so dark coats keep their shape.
    cv.line(R(_add(_add(hip, up, 2 * s), side, hw - 0.6)), R(_add(_add(neck, up, -0.5 * s), side, sw - 0.6)),
            1, mix(pal.coat, rgb("ffffff"), 0.3))

    fl = leg(*p["fl"])
    limb(fl, lw, pal.pants, pal.boots, 1.5 * s)
    foot(fl, pal.boots)

    # Head: face, hair cap and fringe, one eye towards the front.
    hc = R(head_c)
    r = HEAD_R * s
    cv.disc(hc, r + 1, line)
    cv.disc(hc, r, pal.skin)
    hup = _dir(180 - p["lean"] + rot + p["head"])  # 'head' > 0 tips it back
    hfw = (hup[1], -hup[0])
    top = _add(hc, hup, r * 0.45)
    if build.hair == "long":
        cv.line(_add(hc, hfw, -r * 0.6), _add(_add(hc, hfw, -r * 1.2), hup, -r * 1.4), 2.6 * s, line)
        cv.line(_add(hc, hfw, -r * 0.6), _add(_add(hc, hfw, -r * 1.1), hup, -r * 1.3), 1.6 * s, pal.hair)
    cv.disc(_add(top, hfw, -r * 0.25), r * 0.85, pal.hair)
    cv.disc(_add(_add(hc, hfw, -r * 0.55), hup, -r * 0.1), r * 0.6, pal.hair)
    if build.hair == "spiky":
        for k in (-0.7, -0.1, 0.5):
            base_pt = _add(_add(hc, hup, r * 0.8), hfw, k * r)
            cv.line(base_pt, _add(_add(base_pt, hup, r * 0.6), hfw, -r * 0.35), 1.4 * s, pal.hair)
    eye = _add(_add(hc, hfw, r * 0.5), hup, -r * 0.05)
    ex, ey = round(eye[0]), round(eye[1])
    if p["eyes"] == "x":
        cv.px(ex, ey, line)
        cv.px(ex + 1, ey + 1, line)
        cv.px(ex - 1, ey - 1, line)
        cv.px(ex + 1, ey - 1, line)
        cv.px(ex - 1, ey + 1, line)
    elif p["eyes"] == "shut":
        cv.px(ex, ey, line)
        cv.px(ex - 1, ey, line)
    else:
        cv.px(ex, ey, rgb("1a1420"))
        cv.px(ex, ey + 1, rgb("1a1420"))
        if s >= 1.4:
            cv.px(ex + 1, ey, rgb("1a1420"))
            cv.px(ex + 1, ey + 1, rgb("1a1420"))

    fa = arm(p["fa"][0], p["fa"][1], shoulder_f)
    limb(fa[:3], aw, pal.coat, pal.skin, 1.2 * s)
    weapon(fa[2], fa[3])


def render(pal, build, p, size=(48, 48), feet=8, spirit=False):
    """One frame: the posed figure on a transparent canvas, feet centred at row 'feet'."""
    w, h = size
    cv = Canvas(w, h, ox=w // 2, oy=feet)
    if spirit:
        draw_figure(cv, pal.spirit(), build, p)
        body = cv.img
        px = body.load()
        top, bottom = h - feet - 40 * build.scale, h - feet
        for y in range(h):
            # Solid at the head, fading out towards the legs: it floats, it does not stand.
            k = min(1.0, max(0.0, (y - top) / max(1.0, bottom - top)))
            for x in range(w):
                c = px[x, y]
                if c[3]:
                    px[x, y] = (c[0], c[1], c[2], round(225 - 135 * k * k))
        halo = glow(quantise_alpha(body, 4), alpha(mix(pal.accent, rgb("ffffff"), 0.6), 150), 2)
        return quantise_alpha(halo, 4)
    draw_figure(cv, pal, build, p)
    return cv.img
