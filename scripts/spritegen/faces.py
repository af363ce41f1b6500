"""Faces for portraits and icons: a head and shoulders drawn large, from a look of features
(hair style, eyes, brows, mouth, marks, headgear, collar) and colours, so no two share a face."""
import math

from .canvas import Canvas, mix, outline, rgb, shade

INK = rgb("1a1420")
WHITE = rgb("ffffff")

HAIRS = ("spiky", "long", "short", "ponytail", "bob", "mohawk", "bald", "swept", "topknot", "curly")
EYES = ("round", "narrow", "fierce", "sleepy", "wide")
MOUTHS = ("flat", "smile", "grin", "frown", "open")
MARKS = (None, "scar", "beard", "moustache", "paint", "freckles", "stubble")
GEAR = (None, "headband", "cap", "glasses", "horns", "hood", "crown", "mask", "earring", "goggles", "eyepatch")
COLLARS = ("high", "open", "scarf", "armour", "robe")


def _c(v):
    return rgb(v) if isinstance(v, str) else v


def bust(look, n=32):
    """A head-and-shoulders picture on an n x n transparent canvas (features scale with n)."""
    k = n / 32
    cv = Canvas(n, n)
    hair, coat, skin, accent = (_c(look[x]) for x in ("hair", "coat", "skin", "accent"))
    style = look.get("style", "short")
    gear = look.get("gear")
    cx, cy, r = n / 2, 17 * k, 8.2 * k * look.get("head", 1.0)
    jaw = look.get("jaw", 1.0)  # below 1 narrows the chin, above widens it

    # Hair behind the head.
    if style == "long":
        cv.rect(round(cx - r - 1 * k), round(cy - r - 4 * k), round(cx + r + 1 * k), round(cy + 2 * k), hair)
    elif style == "ponytail":
        cv.line((cx + r * 0.6, cy + r * 0.6), (cx + r + 4 * k, cy - r * 0.8), 3.4 * k, hair)
    elif style == "curly":
        for i in range(9):
            a = math.pi * (0.05 + 0.9 * i / 8)
            cv.disc((cx + (r + 0.5 * k) * math.cos(a), cy + (r * 0.8) * math.sin(a) + 1 * k), 2.6 * k, hair)
    elif style == "bob":
        cv.rect(round(cx - r - 1 * k), round(cy - r * 0.6), round(cx + r + 1 * k), round(cy + r * 0.5), hair)
    if gear == "hood":
        cv.disc((cx, cy + 1 * k), r + 3.2 * k, shade(coat, 0.8))

    # Shoulders and collar.
    sw = 13 * k * look.get("bulk", 1.0)
    cv.poly([(cx - sw, 0), (cx + sw, 0), (cx + sw * 0.75, 7 * k), (cx - sw * 0.75, 7 * k)], coat)
    cv.rect(round(cx - sw), 0, round(cx + sw), round(1 * k), shade(coat, 0.75))
    cv.rect(round(cx - 2.2 * k), round(5 * k), round(cx + 2.2 * k), round(cy - r + 2 * k), shade(skin, 0.8))
    collar = look.get("collar", "high")
    if collar == "high":
        cv.poly([(cx - 5 * k, 5 * k), (cx + 5 * k, 5 * k), (cx + 4 * k, 10 * k), (cx - 4 * k, 10 * k)],
                shade(coat, 0.7))
    elif collar == "open":
        cv.poly([(cx - 4 * k, 7 * k), (cx + 4 * k, 7 * k), (cx, 1 * k)], skin)
        cv.line((cx - 4 * k, 7 * k), (cx, 1 * k), 1.2 * k, accent)
        cv.line((cx + 4 * k, 7 * k), (cx, 1 * k), 1.2 * k, accent)
    elif collar == "scarf":
        cv.rect(round(cx - 6 * k), round(5 * k), round(cx + 6 * k), round(8.5 * k), accent)
        cv.rect(round(cx + 3 * k), round(0), round(cx + 5.5 * k), round(6 * k), shade(accent, 0.8))
    elif collar == "armour":
        for sx in (-1, 1):
            cv.ellipse((cx + sx * sw * 0.78, 5.5 * k), 4.5 * k, 3 * k, mix(accent, rgb("c0c8d0"), 0.5))
    elif collar == "robe":
        cv.poly([(cx - 6 * k, 7 * k), (cx - 1 * k, 7 * k), (cx + 3 * k, 0), (cx - 2 * k, 0)], accent)
    cv.rect(round(cx - 1 * k), round(1 * k), round(cx + 1 * k), round(2 * k), accent)

    # Face: a round head with a jaw below.
    cv.disc((cx, cy), r, skin)
    cv.ellipse((cx, cy - r * 0.45), r * 0.78 * jaw, r * 0.62, skin)
    cv.ellipse((cx + r * 0.9, cy - 0.5 * k), 1.4 * k, 2 * k, shade(skin, 0.9))  # ears
    cv.ellipse((cx - r * 0.9, cy - 0.5 * k), 1.4 * k, 2 * k, shade(skin, 0.9))
    cv.rect(round(cx - r * 0.7), round(cy - r * 0.95), round(cx + r * 0.7), round(cy - r * 0.9),
            shade(skin, 0.88))  # chin shade

    _hair_front(cv, style, hair, cx, cy, r, k)
    _eyes(cv, look.get("eyes", "round"), look.get("iris", "2a2030"), cx, cy, r, k, gear)
    _mouth(cv, look.get("mouth", "flat"), cx, cy, r, k, skin)
    _mark(cv, look.get("mark"), cx, cy, r, k, hair, skin, accent)
    _gear(cv, gear, cx, cy, r, k, hair, coat, accent)
    return outline(cv.img, mix(shade(coat, 0.25), INK, 0.6))


def _hair_front(cv, style, hair, cx, cy, r, k):
    light = mix(hair, WHITE, 0.3)
    if style == "bald":
        cv.px(round(cx - r * 0.4), round(cy + r * 0.6), mix(WHITE, hair, 0.3))
        return
    if style == "mohawk":
        for i in range(5):
            x = cx - 3 * k + i * 1.6 * k
            cv.line((x, cy + r * 0.6), (x + 1 * k, cy + r + 4 * k - abs(i - 2) * 0.8 * k), 2.2 * k, hair)
        return
    # A cap of hair over the top of the head, a fringe by style.
    cv.ellipse((cx, cy + r * 0.45), r * 1.02, r * 0.62, hair)
    cv.rect(round(cx - r), round(cy + r * 0.2), round(cx - r * 0.7), round(cy - r * 0.3), hair)
    cv.rect(round(cx + r * 0.7), round(cy + r * 0.2), round(cx + r), round(cy - r * 0.3), hair)
    if style == "spiky":
        for i in range(5):
            x = cx - r + i * r / 2
            cv.poly([(x - 1.8 * k, cy + r * 0.6), (x + 1.8 * k, cy + r * 0.6),
                     (x + (i - 2) * 0.9 * k, cy + r + 3.5 * k)], hair)
        for i in range(3):
            x = cx - r * 0.5 + i * r * 0.5
            cv.poly([(x - 1.5 * k, cy + r * 0.5), (x + 1.5 * k, cy + r * 0.5), (x, cy + r * 0.05)], hair)
    elif style == "swept":
        cv.poly([(cx - r, cy + r * 0.3), (cx + r * 1.1, cy + r * 0.9), (cx + r * 0.9, cy + r * 0.1),
                 (cx - r * 0.2, cy + r * 0.15)], hair)
    elif style == "topknot":
        cv.disc((cx, cy + r + 2 * k), 2.6 * k, hair)
        cv.rect(round(cx - 2 * k), round(cy + r * 0.9), round(cx + 2 * k), round(cy + r + 0.5 * k), shade(hair, 0.7))
    elif style in ("long", "bob", "ponytail"):
        cv.rect(round(cx - r * 0.8), round(cy + r * 0.25), round(cx + r * 0.3), round(cy + r * 0.5), hair)
    elif style == "curly":
        for i in range(5):
            cv.disc((cx - r * 0.8 + i * r * 0.4, cy + r * 0.55), 1.8 * k, hair)
    cv.line((cx - r * 0.5, cy + r * 0.8), (cx + r * 0.1, cy + r * 0.95), 1 * k, light)


def _eyes(cv, kind, iris, cx, cy, r, k, gear):
    iris = rgb(iris)
    for sx in (-1, 1):
        ex, ey = cx + sx * r * 0.4, cy - r * 0.05
        if gear == "eyepatch" and sx < 0:
            continue
        if kind == "narrow":
            cv.rect(round(ex - 1.5 * k), round(ey), round(ex + 1.5 * k), round(ey + 0.6 * k), INK)
        elif kind == "sleepy":
            cv.rect(round(ex - 1.5 * k), round(ey), round(ex + 1.5 * k), round(ey + 0.6 * k), INK)
            cv.rect(round(ex - 1 * k), round(ey - 1 * k), round(ex + 1 * k), round(ey - 0.6 * k), iris)
        else:
            h = {"wide": 2.6, "round": 2.0, "fierce": 1.6}[kind]
            cv.rect(round(ex - 1.2 * k), round(ey - h * k * 0.6), round(ex + 1.2 * k), round(ey + h * k * 0.4), WHITE)
            cv.rect(round(ex - 0.5 * k), round(ey - h * k * 0.6), round(ex + 0.9 * k), round(ey + h * k * 0.3), iris)
            cv.px(round(ex), round(ey + h * k * 0.3), WHITE)
        # Brows: fierce slope in, sleepy droop, the rest level.
        bx0, bx1 = ex - 1.8 * k * sx, ex + 1.8 * k * sx
        by = ey + 2.6 * k
        if kind == "fierce":
            cv.line((bx0, by + 1 * k), (bx1, by - 0.6 * k), 1.2 * k, INK)
        elif kind == "sleepy":
            cv.line((bx0, by), (bx1, by - 0.8 * k), 1 * k, INK)
        else:
            cv.line((bx0, by), (bx1, by + 0.3 * k), 1 * k, INK)


def _mouth(cv, kind, cx, cy, r, k, skin):
    my = cy - r * 0.62
    dark = mix(INK, skin, 0.3)
    if kind == "smile":
        cv.px(round(cx - 2 * k), round(my + 1 * k), dark)
        cv.rect(round(cx - 1.5 * k), round(my), round(cx + 1.5 * k), round(my), dark)
        cv.px(round(cx + 2 * k), round(my + 1 * k), dark)
    elif kind == "grin":
        cv.rect(round(cx - 2.5 * k), round(my - 0.5 * k), round(cx + 2.5 * k), round(my + 0.8 * k), dark)
        cv.rect(round(cx - 2 * k), round(my + 0.3 * k), round(cx + 2 * k), round(my + 0.8 * k), WHITE)
    elif kind == "frown":
        cv.px(round(cx - 2 * k), round(my - 1 * k), dark)
        cv.rect(round(cx - 1.5 * k), round(my), round(cx + 1.5 * k), round(my), dark)
        cv.px(round(cx + 2 * k), round(my - 1 * k), dark)
    elif kind == "open":
        cv.ellipse((cx, my), 1.6 * k, 1.3 * k, rgb("6a2030"))
    else:
        cv.rect(round(cx - 1.5 * k), round(my), round(cx + 1.5 * k), round(my), dark)
    cv.px(round(cx), round(cy - r * 0.3), shade(skin, 0.8))  # nose


def _mark(cv, kind, cx, cy, r, k, hair, skin, accent):
    if kind == "scar":
        cv.line((cx + r * 0.25, cy + r * 0.35), (cx + r * 0.65, cy - r * 0.45), 1 * k, rgb("b04848"))
    elif kind == "beard":
        cv.ellipse((cx, cy - r * 0.75), r * 0.8, r * 0.45, hair)
        cv.rect(round(cx - 1.5 * k), round(cy - r * 0.62), round(cx + 1.5 * k), round(cy - r * 0.62), INK)
    elif kind == "moustache":
        cv.rect(round(cx - 3 * k), round(cy - r * 0.5), round(cx + 3 * k), round(cy - r * 0.42), hair)
    elif kind == "paint":
        for sx in (-1, 1):
            cv.rect(round(cx + sx * r * 0.55 - 0.5 * k), round(cy - r * 0.55), round(cx + sx * r * 0.55 + 0.5 * k),
                    round(cy - r * 0.2), accent)
    elif kind == "freckles":
        for sx in (-1, 1):
            for d in (-1, 1):
                cv.px(round(cx + sx * r * 0.5 + d * k), round(cy - r * 0.35), shade(skin, 0.7))
    elif kind == "stubble":
        for i in range(-3, 4):
            cv.px(round(cx + i * 1.2 * k), round(cy - r * 0.8 - (i % 2) * k), shade(skin, 0.6))


def _gear(cv, kind, cx, cy, r, k, hair, coat, accent):
    if kind == "headband":
        cv.rect(round(cx - r), round(cy + r * 0.3), round(cx + r), round(cy + r * 0.3 + 1.5 * k), accent)
        cv.line((cx - r, cy + r * 0.35), (cx - r - 3 * k, cy - r * 0.2), 1.4 * k, accent)
    elif kind == "cap":
        cv.ellipse((cx, cy + r * 0.6), r * 1.05, r * 0.5, accent)
        cv.rect(round(cx - r * 0.2), round(cy + r * 0.35), round(cx + r * 1.4), round(cy + r * 0.5), shade(accent, 0.7))
    elif kind == "glasses":
        for sx in (-1, 1):
            x = cx + sx * r * 0.4
            cv.rect(round(x - 2 * k), round(cy - 1.4 * k), round(x + 2 * k), round(cy + 1.2 * k), INK)
            cv.rect(round(x - 1.2 * k), round(cy - 0.8 * k), round(x + 1.2 * k), round(cy + 0.6 * k),
                    mix(rgb("a0d0ff"), WHITE, 0.3))
        cv.rect(round(cx - 1 * k), round(cy + 0.4 * k), round(cx + 1 * k), round(cy + 0.4 * k), INK)
    elif kind == "horns":
        for sx in (-1, 1):
            cv.poly([(cx + sx * r * 0.5, cy + r * 0.7), (cx + sx * r * 0.95, cy + r * 0.5),
                     (cx + sx * (r + 3 * k), cy + r + 4 * k)], mix(accent, rgb("f0e8d0"), 0.6))
    elif kind == "hood":
        cv.ellipse((cx, cy + r * 0.75), r * 1.15, r * 0.55, shade(coat, 0.8))
    elif kind == "crown":
        base = cy + r * 0.75
        cv.rect(round(cx - r * 0.7), round(base), round(cx + r * 0.7), round(base + 1.5 * k), rgb("f0c040"))
        for i in range(3):
            x = cx - r * 0.6 + i * r * 0.6
            cv.poly([(x - 1.4 * k, base + 1.5 * k), (x + 1.4 * k, base + 1.5 * k), (x, base + 4.5 * k)],
                    rgb("f0c040"))
        cv.px(round(cx), round(base + 0.7 * k), rgb("e03050"))
    elif kind == "mask":
        cv.rect(round(cx - r * 0.85), round(cy - r * 0.95), round(cx + r * 0.85), round(cy - r * 0.3), shade(coat, 0.9))
        cv.rect(round(cx - r * 0.85), round(cy - r * 0.4), round(cx + r * 0.85), round(cy - r * 0.3), accent)
    elif kind == "earring":
        cv.disc((cx - r * 0.95, cy - r * 0.45), 1 * k, rgb("f0c040"))
    elif kind == "goggles":
        cv.rect(round(cx - r), round(cy + r * 0.35), round(cx + r), round(cy + r * 0.35 + 1 * k), INK)
        for sx in (-1, 1):
            cv.disc((cx + sx * r * 0.4, cy + r * 0.55), 2 * k, INK)
            cv.disc((cx + sx * r * 0.4, cy + r * 0.55), 1.2 * k, mix(accent, WHITE, 0.4))
    elif kind == "eyepatch":
        cv.line((cx - r, cy + r * 0.5), (cx + r * 0.3, cy - r * 0.3), 1 * k, INK)
        cv.ellipse((cx - r * 0.4, cy - r * 0.05), 2 * k, 1.8 * k, INK)


def boss_look(sid, hue):
    """A boss's features from its stage number: every stage a different combination."""
    h = sid * 7 + 3  # mixed radix over the feature lists, stepping so neighbours differ in each
    look = dict(style=HAIRS[h % len(HAIRS)], eyes=EYES[(h // 3 + sid) % len(EYES)],
                mouth=MOUTHS[(sid * 3 + 1) % len(MOUTHS)], mark=MARKS[(sid * 5 + 2) % len(MARKS)],
                gear=GEAR[(sid * 4 + sid // len(GEAR)) % len(GEAR)], collar=COLLARS[(sid * 2 + 1) % len(COLLARS)],
                jaw=(0.9, 1.0, 1.15)[sid % 3], bulk=(1.0, 1.15, 0.95, 1.25)[sid % 4])
    skins = ("f0c8a0", "d8a070", "9a6040", "f4d8c0", "b07850", "c0d0a0", "a0a8d0")
    look.update(hue)
    look["skin"] = skins[(sid * 3) % len(skins)]
    return look
