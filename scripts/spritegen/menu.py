"""Menu art: nine-slice frames and bars, the title lettering, the title and main-menu scenes."""
from PIL import Image

from .canvas import Canvas, alpha, glow, mix, outline, rgb, shade

INK = rgb("0c0a14")


def _box(cv, x0, y0, x1, y1, c):
    cv.rect(x0, y0, x1, y1, c)


def window(p):
    """A panel frame: dark ink edge, a lit bevel (light top-left, dark bottom-right), a thin inner
    line and a body with a faint dither band at the top. Square; the border is p['border'] pixels."""
    n, rim, body = p.get("n", 16), rgb(p.get("rim", "56648a")), rgb(p.get("body", "1a2030"), p.get("a", 240))
    cv = Canvas(n, n)
    m = n - 1
    _box(cv, 1, 0, m - 1, m, INK)
    _box(cv, 0, 1, m, m - 1, INK)
    _box(cv, 1, 1, m - 1, m - 1, rim)
    _box(cv, 1, m - 1, m - 1, m - 1, mix(rim, rgb("ffffff"), 0.45))  # top light
    _box(cv, 1, 1, 1, m - 1, mix(rim, rgb("ffffff"), 0.25))
    _box(cv, 1, 1, m - 1, 1, shade(rim, 0.55))  # bottom shadow
    _box(cv, m - 1, 1, m - 1, m - 2, shade(rim, 0.7))
    _box(cv, 2, 2, m - 2, m - 2, shade(rim, 0.4))
    _box(cv, 3, 3, m - 3, m - 3, body)
    _box(cv, 3, m - 3, m - 3, m - 3, mix(body, rim, 0.35))
    # Corner studs in the accent colour.
    acc = rgb(p.get("stud", "e8b040"))
    for x, y in ((1, 1), (m - 1, 1), (1, m - 1), (m - 1, m - 1)):
        cv.px(x, y, acc)
    return cv.img


def button(p):
    """A button face meant to be tinted by the button's colour: white top light, a body a shade
    under white, darker lower lip and a near-black edge with cut corners."""
    n = p.get("n", 12)
    cv = Canvas(n, n)
    m = n - 1
    edge, lip, body, light = rgb("2a2a30"), rgb("9a9aa4"), rgb("e6e6ee"), rgb("ffffff")
    _box(cv, 1, 0, m - 1, m, edge)
    _box(cv, 0, 1, m, m - 1, edge)
    _box(cv, 1, 1, m - 1, m - 1, lip)
    _box(cv, 1, 3, m - 1, m - 1, body)
    _box(cv, 1, m - 1, m - 1, m - 1, light)
    _box(cv, 1, 3, 1, m - 1, light)
    _box(cv, m - 1, 3, m - 1, m - 2, rgb("c4c4cc"))
    return cv.img


def bar_back(p):
    """The trough of a bar: ink edge, a dark well with a shadow under its top edge."""
    n = p.get("n", 8)
    cv = Canvas(n, n)
    m = n - 1
    _box(cv, 0, 0, m, m, INK)
    _box(cv, 1, 1, m - 1, m - 1, rgb("2a2634"))
    _box(cv, 1, m - 1, m - 1, m - 1, rgb("121018"))
    return cv.img


def bar_frame(p):
    """A bar's outline drawn over its fill: ink edge, a light line on top, corner rivets."""
    n = p.get("n", 8)
    cv = Canvas(n, n)
    m = n - 1
    _box(cv, 0, 0, m, m, INK)
    _box(cv, 1, 1, m - 1, m - 1, (0, 0, 0, 0))
    cv.px(1, m - 1, rgb("8a8aa0"))
    cv.px(m - 1, m - 1, rgb("8a8aa0"))
    return cv.img


def bar_fill(p):
    """A fill strip tinted by the bar's colour: a light band, the body, a darker lower band."""
    h = p.get("h", 8)
    cv = Canvas(4, h)
    rows = [0.62, 0.7, 0.82, 0.9, 0.94, 1.0, 1.0, 1.0]
    rows = [rows[round(i * (len(rows) - 1) / max(1, h - 1))] for i in range(h)]
    for y, k in enumerate(rows):
        v = round(255 * k)
        _box(cv, 0, y, 3, y, (v, v, v, 255))
    _box(cv, 0, h - 2, 3, h - 2, rgb("ffffff"))
    return cv.img


def check(p):
    """A check mark for toggles, white so the toggle's colour tints it."""
    cv = Canvas(12, 12)
    pts = [(1, 6), (4, 3), (10, 9)]
    cv.line(pts[0], pts[1], 3, INK)
    cv.line(pts[1], pts[2], 3, INK)
    cv.line(pts[0], pts[1], 1.6, rgb("ffffff"))
    cv.line(pts[1], pts[2], 1.6, rgb("ffffff"))
    return cv.img


# Block capitals, 5 x 7 (I is 3 wide), top row first.
GLYPHS = {
    "S": [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
    "P": ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
    "I": ["###", ".#.", ".#.", ".#.", ".#.", ".#.", "###"],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "B": ["####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."],
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "W": ["#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"],
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    " ": ["..", "..", "..", "..", "..", "..", ".."],
}


def lettering(text, cell, top, bottom, line, shadow, halo):
    """Text in the block capitals: each font pixel a cell x cell block with a lit top-left, a
    gradient from top to bottom colour, an ink outline, a drop shadow and a glow behind."""
    cols = sum(len(GLYPHS[ch][0]) + 1 for ch in text) - 1
    pad = 6
    w, h = cols * cell + 2 * pad, 7 * cell + 2 * pad
    face = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    fp = face.load()
    x0 = pad
    for ch in text:
        g = GLYPHS[ch]
        for r, row in enumerate(g):
            # Stepped gradient: one colour per font row.
            c = mix(rgb(top), rgb(bottom), r / 6)
            for k, bit in enumerate(row):
                if bit != "#":
                    continue
                for dy in range(cell):
                    for dx in range(cell):
                        cc = c
                        if dy == 0 and (r == 0 or g[r - 1][k] != "#"):
                            cc = mix(c, rgb("ffffff"), 0.55)
                        elif dx == 0 and (k == 0 or row[k - 1] != "#"):
                            cc = mix(c, rgb("ffffff"), 0.25)
                        fp[x0 + k * cell + dx, pad + r * cell + dy] = cc
        x0 += (len(g[0]) + 1) * cell
    edged = outline(outline(face, rgb(line)), rgb(line))
    back = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    sh = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    sp, ep = sh.load(), edged.load()
    for y in range(h):
        for x in range(w):
            if ep[x, y][3] and y + 3 < h:
                sp[x, y + 3] = rgb(shadow)
    back = glow(sh, rgb(halo, 150), 3)
    back.alpha_composite(edged)
    return back


def _scale(img, k):
    return img.resize((img.width * k, img.height * k), Image.NEAREST)


GROUND = 142  # the title scene's ground line, in rows from the top


def title_scene(p, layers, figures):
    """The title's backdrop: the first stage's sky and hills, the hero and his spirit facing the
    first boss across the field, a darker band over the sky for the lettering."""
    w, h = p["w"], p["h"]
    cv = Canvas(w, h)
    img = cv.img
    img.alpha_composite(layers["Sky"])
    for name in ("Far", "Mid", "Near"):
        layer = layers[name]
        img.alpha_composite(layer, (0, GROUND - layer.height + 2))
    # Ground strip: turf over soil in pixel bands.
    for y in range(GROUND, h):
        c = rgb("4ca040") if y < GROUND + 4 else shade(rgb("8a5a34"), 1.0 - 0.1 * ((y // 4) % 2))
        cv.rect(0, h - 1 - y, w - 1, h - 1 - y, c)
    # Dim the top so the gold lettering carries.
    top = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    tp = top.load()
    for y in range(0, 80):
        a = round(150 * (1 - y / 80) ** 1.5 / 24) * 24
        for x in range(w):
            if (x + y) % 2 == 0 or a > 60:
                tp[x, y] = (14, 12, 30, a)
    img.alpha_composite(top)
    spirit, hero, boss = figures
    img.alpha_composite(_scale(spirit, 2), (-24, GROUND - 2 * spirit.height + 20))
    img.alpha_composite(_scale(hero, 2), (34, GROUND - 2 * hero.height + 16))
    boss_big = _scale(boss.transpose(Image.FLIP_LEFT_RIGHT), 2)
    img.alpha_composite(boss_big, (w - 52 - boss_big.width // 2, GROUND - boss_big.height + 24))
    return img


def main_scene(p, figures):
    """The main menu's left picture: the hero and his spirit in a spotlight inside a frame."""
    w, h = p["w"], p["h"]
    cv = Canvas(w, h)
    bg, rim = rgb("1a2034"), rgb("56648a")
    cv.rect(0, 0, w - 1, h - 1, INK)
    cv.rect(2, 2, w - 3, h - 3, rim)
    cv.rect(3, 3, w - 4, h - 4, bg)
    # Stepped rays from the top and a round floor light.
    for i in range(9):
        x = 10 + i * (w - 20) // 8
        for y in range(4, h - 30):
            t = (y - 4) / (h - 34)
            xx = round(w / 2 + (x - w / 2) * (1 - t) * 1.4)
            if 3 < xx < w - 4 and i % 2 == 0:
                cv.px(xx, y, mix(bg, rgb("7a5ab8"), 0.35 * t))
    for k, c in ((40, "24304c"), (30, "2e3c5e"), (20, "3a4a72")):
        cv.ellipse((w / 2, 26), k, k * 0.28, rgb(c))
    spirit, hero = figures
    img = cv.img
    sp = _scale(spirit, 2)
    img.alpha_composite(sp, (w // 2 - sp.width // 2 - 34, h - 26 - sp.height + 24))
    hr = _scale(hero, 2)
    img.alpha_composite(hr, (w // 2 - hr.width // 2 + 22, h - 26 - hr.height + 16))
    return img


def no_boss(p):
    """The versus screen's picture before a boss is chosen: a dark silhouette with a question mark."""
    n = p.get("n", 64)
    cv = Canvas(n, n)
    bg, rim = rgb("1a2034"), rgb("56648a")
    cv.rect(0, 0, n - 1, n - 1, shade(rim, 0.6))
    cv.rect(2, 2, n - 3, n - 3, bg)
    sil = rgb("2a3350")
    cv.disc((n / 2, n * 0.58), n * 0.17, sil)
    cv.poly([(n * 0.18, 2), (n * 0.82, 2), (n * 0.7, n * 0.36), (n * 0.3, n * 0.36)], sil)
    mark = [".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."]
    cell = 3
    x0, y0 = n // 2 - 7, round(n * 0.58) + 10
    for r, row in enumerate(mark):
        for k, bit in enumerate(row):
            if bit == "#":
                cv.rect(x0 + k * cell, y0 - r * cell - cell + 1, x0 + k * cell + cell - 1, y0 - r * cell,
                        rgb("e8b040"))
    return cv.img


def backdrop(p):
    """A menu screen's backdrop, grey so the screen's colour tints it (mid grey gives that colour
    itself, lighter greys brighten it): stepped light from the top, a faint lattice, dim corners."""
    w, h = p.get("w", 320), p.get("h", 180)
    cv = Canvas(w, h)
    px = cv.img.load()
    for y in range(h):  # y from the top
        band = 4 - min(4, y * 5 // h)  # stepped, lighter towards the top
        for x in range(w):
            v = 128 + band * 5
            if (x + y) % 16 == 0 or (x - y) % 16 == 0:
                v += 10
            dx, dy = (x - w / 2) / (w / 2), (y - h / 2) / (h / 2)
            d = dx * dx * 0.6 + dy * dy * 0.8
            if d > 0.75:
                v -= 12 if d > 1.0 else 6
            px[x, y] = (v, v, v, 255)
    rng = __import__("random").Random(7)
    for _ in range(40):  # a few motes of light
        x, y = rng.randrange(w), rng.randrange(h)
        px[x, y] = (170, 170, 170, 255)
    return cv.img
