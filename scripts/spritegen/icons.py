"""Menu and HUD pictures: skill icons with a glyph, difficulty icons, buttons, portraits and cards."""
import colorsys
import math

from PIL import Image

from .canvas import Canvas, mix, outline, rgb, shade

WHITE, INK = rgb("ffffff"), rgb("1a1420")


def hue(h, s=0.6, v=0.85):
    r, g, b = colorsys.hsv_to_rgb(h % 1.0, s, v)
    return (round(r * 255), round(g * 255), round(b * 255), 255)


def frame(cv, size, fill, rim):
    """A rounded square with a bevel."""
    n = size - 1
    cv.rect(1, 0, n - 1, n, rim)
    cv.rect(0, 1, n, n - 1, rim)
    cv.rect(2, 2, n - 2, n - 2, fill)
    cv.rect(2, n - 2, n - 2, n - 2, mix(fill, WHITE, 0.35))
    cv.rect(2, 2, n - 2, 2, shade(fill, 0.7))


# Glyphs on a 32 px icon, centred at (16, 16).
def g_sword(cv, c):
    cv.line((9, 9), (23, 23), 3, INK)
    cv.line((9, 9), (23, 23), 1, c)
    cv.line((8, 14), (14, 8), 2, INK)
    cv.line((7, 7), (9, 9), 2, rgb("8a5a32"))


def g_triple(cv, c):
    for i, y in enumerate((10, 16, 22)):
        cv.line((8 + i, y - 2), (24 - i, y + 2), 2, c)


def g_burst(cv, c):
    for i in range(8):
        a = i * math.pi / 4
        r = 10 if i % 2 == 0 else 6
        cv.line((16, 16), (16 + r * math.cos(a), 16 + r * math.sin(a)), 2, c)
    cv.disc((16, 16), 3, WHITE)


def g_up(cv, c):
    cv.poly([(16, 26), (8, 16), (13, 16), (13, 7), (19, 7), (19, 16), (24, 16)], c)


def g_down(cv, c):
    cv.poly([(16, 6), (8, 16), (13, 16), (13, 25), (19, 25), (19, 16), (24, 16)], c)


def g_ring(cv, c):
    cv.disc((16, 16), 9, c)
    cv.disc((16, 16), 6, shade(c, 0.35))
    cv.disc((16, 16), 2, WHITE)


def g_dash(cv, c):
    cv.poly([(25, 16), (15, 24), (15, 19), (7, 19), (7, 13), (15, 13), (15, 8)], c)


def g_shield(cv, c):
    cv.poly([(8, 24), (24, 24), (24, 14), (16, 6), (8, 14)], c)
    cv.line((16, 9), (16, 22), 1, WHITE)


def g_flame(cv, c):
    cv.ellipse((16, 13), 6, 7, c)
    cv.poly([(10, 14), (16, 27), (22, 14)], c)
    cv.ellipse((16, 12), 3, 4, rgb("fff0a0"))


def g_star(cv, c):
    pts = []
    for i in range(10):
        a = math.pi / 2 + i * math.pi / 5
        r = 10 if i % 2 == 0 else 4
        pts.append((16 + r * math.cos(a), 16 + r * math.sin(a)))
    cv.poly(pts, c)


def g_skull(cv, c):
    cv.disc((16, 18), 7, c)
    cv.rect(12, 8, 20, 13, c)
    cv.disc((13, 18), 2, INK)
    cv.disc((19, 18), 2, INK)
    for x in (13, 16, 19):
        cv.rect(x, 8, x, 10, INK)


def g_heart(cv, c):
    cv.disc((12, 19), 4.5, c)
    cv.disc((20, 19), 4.5, c)
    cv.poly([(8, 18), (24, 18), (16, 7)], c)


GLYPHS = {"sword": g_sword, "triple": g_triple, "burst": g_burst, "up": g_up, "down": g_down, "ring": g_ring,
          "dash": g_dash, "shield": g_shield, "flame": g_flame, "star": g_star, "skull": g_skull,
          "heart": g_heart}


def icon(glyph, colour, fill=None, size=32, pips=0):
    cv = Canvas(size, size)
    frame(cv, size, fill or shade(colour, 0.35), shade(colour, 0.2))
    GLYPHS[glyph](cv, mix(colour, WHITE, 0.15))
    for i in range(pips):
        x = size // 2 - (pips - 1) * 3 + i * 6
        cv.rect(x - 1, 3, x + 1, 5, WHITE)
    return cv.img


def portrait(figure_img, box, scale=2, size=32, bg="30405a", rim="e0c070"):
    """Head and shoulders of a figure frame, enlarged on a framed square."""
    crop = figure_img.crop(box).resize(((box[2] - box[0]) * scale, (box[3] - box[1]) * scale), Image.NEAREST)
    cv = Canvas(size, size)
    frame(cv, size, rgb(bg), rgb(rim) if isinstance(rim, str) else rim)
    img = cv.img
    inner = crop.crop((0, 0, min(crop.width, size - 4), min(crop.height, size - 4)))
    img.alpha_composite(inner, ((size - inner.width) // 2, size - 2 - inner.height))
    return img


def card(figure_img, box, accent, w=48, h=64, scale=2):
    """A character card: framed portrait on the owner's accent colour, name band left blank for text."""
    cv = Canvas(w, h)
    a = rgb(accent)
    cv.rect(0, 0, w - 1, h - 1, shade(a, 0.3))
    cv.rect(1, 1, w - 2, h - 2, shade(a, 0.6))
    cv.rect(3, 12, w - 4, h - 4, rgb("30405a"))
    for y in range(12, h - 3, 4):
        cv.rect(3, y, w - 4, y, rgb("364868"))
    crop = figure_img.crop(box)
    crop = crop.resize((crop.width * scale, crop.height * scale), Image.NEAREST)
    img = cv.img
    x, y = (w - crop.width) // 2, 4
    sub = crop.crop((0, 0, min(crop.width, w - 6), min(crop.height, h - 16)))
    img.alpha_composite(sub, (max(3, x), y))
    cv.rect(3, 3, w - 4, 10, shade(a, 0.4))
    return img


def framed(face, size=40, bg="30405a", rim="e0c070"):
    """A face on a framed square, its shoulders on the frame's lower edge."""
    cv = Canvas(size, size)
    frame(cv, size, rgb(bg), rgb(rim) if isinstance(rim, str) else rim)
    # A soft backdrop in the rim colour behind the head.
    r = rgb(rim) if isinstance(rim, str) else rim
    cv.disc((size / 2, size * 0.55), size * 0.34, mix(rgb(bg), r, 0.25))
    img = cv.img
    f = face.crop((0, 0, min(face.width, size - 4), min(face.height, size - 2)))
    img.alpha_composite(f, ((size - f.width) // 2, size - 2 - f.height))
    return img


def standing(figure_img, box, accent, bg="2a3450"):
    """A whole figure on a tall card, for the character screen's big picture."""
    crop = figure_img.crop(box)
    w, h = crop.size
    cv = Canvas(w, h)
    a = rgb(accent) if isinstance(accent, str) else accent
    cv.rect(0, 0, w - 1, h - 1, shade(a, 0.45))
    cv.rect(1, 1, w - 2, h - 2, rgb(bg))
    for y in range(1, h // 3):
        cv.rect(1, y, w - 2, y, mix(rgb(bg), a, 0.25 * (1 - y / (h / 3))))
    img = cv.img
    img.alpha_composite(crop)
    return img


def tall_card(face, accent, w=48, h=60, bg="2a3450", glow_on=False):
    """The character screen's big picture: a large face over stepped light in the owner's colour."""
    cv = Canvas(w, h)
    a = rgb(accent) if isinstance(accent, str) else accent
    cv.rect(0, 0, w - 1, h - 1, shade(a, 0.45))
    cv.rect(1, 1, w - 2, h - 2, rgb(bg))
    for y in range(1, h - 1):
        t = y / (h - 2)
        band = round(t * 5) / 5  # stepped, pixel-art gradient
        cv.rect(1, y, w - 2, y, mix(rgb(bg), a, 0.05 + 0.3 * band))
    if glow_on:
        for i in range(7):
            ang = math.pi * (0.15 + 0.7 * i / 6)
            cv.line((w / 2, 8), (w / 2 + 40 * math.cos(ang), 8 + 40 * math.sin(ang)), 2, mix(rgb(bg), a, 0.5))
    img = cv.img
    img.alpha_composite(face, ((w - face.width) // 2, h - 1 - face.height))
    return img
