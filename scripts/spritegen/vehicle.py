"""The car duel's pictures: ten cars in blue and red, their wheels, one helmet per character and
the computer's, the spiked hazard, the score marks and banners, and the arena's backdrop."""
import math

from PIL import Image

from .canvas import Canvas, rgb, shade
from . import stage

PPU = 16
# Body width, height, nose fraction, wheel radius (world units) per car id: the same shapes as
# the car templates in vehicle/vehicle_content.cpp.
CARS = [
    (2.4, 0.7, 0.45, 0.40), (2.6, 0.55, 0.3, 0.36), (2.3, 0.9, 0.6, 0.50), (1.9, 0.5, 0.5, 0.32),
    (2.4, 0.75, 0.5, 0.40), (2.8, 1.0, 0.5, 0.65), (2.5, 0.8, 0.4, 0.48), (2.2, 0.7, 0.7, 0.45),
    (2.6, 0.9, 0.7, 0.42), (2.9, 1.0, 0.6, 0.45),
]
SIDES = [("3a6ee8", "a8c8ff"), ("e03c30", "ffb0a0")]  # body and trim of blue and red
STRIPE = ["f0f0f0", "202020", "f0c020", "60d060", "f0f0f0", "202020", "e09030", "a0a0b0", "d8c090", "505060"]

# A 3 x 5 pixel alphabet for the banners, rows from the top.
GLYPHS = {
    "A": ["010", "101", "111", "101", "101"], "B": ["110", "101", "110", "101", "110"],
    "C": ["011", "100", "100", "100", "011"], "D": ["110", "101", "101", "101", "110"],
    "E": ["111", "100", "110", "100", "111"], "H": ["101", "101", "111", "101", "101"],
    "I": ["111", "010", "010", "010", "111"], "L": ["100", "100", "100", "100", "111"],
    "N": ["110", "101", "101", "101", "101"], "O": ["010", "101", "101", "101", "010"],
    "R": ["110", "101", "110", "101", "101"], "S": ["011", "100", "010", "001", "110"],
    "T": ["111", "010", "010", "010", "010"], "U": ["101", "101", "101", "101", "111"],
    "W": ["101", "101", "111", "111", "101"], "!": ["010", "010", "010", "000", "010"],
    " ": ["000", "000", "000", "000", "000"],
}


def body(car, side):
    w, h, nose, _ = CARS[car]
    pw, ph = round(w * PPU), round(h * PPU)
    cv = Canvas(pw, ph)
    main, trim = rgb(SIDES[side][0]), rgb(SIDES[side][1])
    hw = pw / 2
    pts = [(0, 0), (pw - 1, 0), (pw - 1, ph * nose), (hw + hw * 0.2, ph - 1), (0, ph - 1)]
    cv.draw.polygon([cv.p(x, y) for x, y in pts], fill=main, outline=shade(main, 0.45))
    stripe = rgb(STRIPE[car])
    cv.line((2, ph * 0.35), (pw - 3, ph * 0.35), 2, stripe)
    # the window and the rider's seat behind it
    cv.draw.rectangle([cv.p(hw * 0.9, ph - 3), cv.p(hw * 1.15, ph * 0.55)], fill=trim)
    cv.line((1, 1), (pw - 2, 1), 1, shade(main, 0.6))
    return cv.img


def tire(car, side):
    r = CARS[car][3]
    d = max(6, round(r * 2 * PPU))
    cv = Canvas(d, d)
    c = (d - 1) / 2
    cv.draw.ellipse([cv.p(0, d - 1), cv.p(d - 1, 0)], fill=rgb("262626"), outline=rgb("101010"))
    hub = d * 0.22
    cv.draw.ellipse([cv.p(c - hub, c + hub), cv.p(c + hub, c - hub)], fill=rgb(SIDES[side][1]))
    cv.line((c, c), (c, d - 2), 1, rgb("808080"))  # a spoke shows the wheel turning
    return cv.img


def helmet(colour, visor="203040"):
    cv = Canvas(12, 12)
    cv.draw.ellipse([cv.p(0, 11), cv.p(11, 0)], fill=colour, outline=shade(colour, 0.4))
    cv.draw.rectangle([cv.p(6, 7), cv.p(11, 4)], fill=rgb(visor))
    cv.line((2, 9), (5, 10), 1, shade(colour, 1.4))
    return cv.img


def thorn():
    w, h = 26 * PPU, 2 * PPU
    cv = Canvas(w, h)
    steel, dark = rgb("9098a8"), rgb("404858")
    cv.draw.rectangle([cv.p(0, h - 1), cv.p(w - 1, h // 2)], fill=steel, outline=dark)
    for x in range(0, w, 8):
        cv.draw.polygon([cv.p(x, h // 2), cv.p(x + 7, h // 2), cv.p(x + 3.5, 0)], fill=rgb("d0d8e0"),
                        outline=dark)
    return cv.img


def words(text, colour, band, w, h, scale=2):
    cv = Canvas(w, h)
    if band is not None:
        cv.draw.rectangle([cv.p(0, h - 1), cv.p(w - 1, 0)], fill=band, outline=shade(band, 0.4))
    tw = (4 * len(text) - 1) * scale
    x0, y0 = (w - tw) // 2, (h - 5 * scale) // 2
    px = cv.img.load()
    for i, ch in enumerate(text):
        for row, bits in enumerate(GLYPHS[ch]):
            for col, b in enumerate(bits):
                if b == "1":
                    for dx in range(scale):
                        for dy in range(scale):
                            px[x0 + (4 * i + col) * scale + dx, y0 + row * scale + dy] = colour
    return cv.img


def star(colour):
    cv = Canvas(16, 16)
    pts = []
    for k in range(8):
        a = math.pi / 2 + k * math.pi / 4
        r = 7.5 if k % 2 == 0 else 3
        pts.append(cv.p(7.5 + r * math.cos(a), 7.5 + r * math.sin(a)))
    cv.draw.polygon(pts, fill=colour, outline=shade(colour, 0.5))
    return cv.img


def stands():
    w, h = 320, 64
    cv = Canvas(w, h)
    cv.draw.rectangle([cv.p(0, h - 1), cv.p(w - 1, 0)], fill=rgb("4a4458"))
    px = cv.img.load()
    crowd = ["e8c0a0", "c89070", "f0d8b8", "a07050"]
    shirts = ["d04040", "4060d0", "e0c040", "40a060", "c060c0"]
    for row in range(6):
        y = h - 8 - row * 9
        for x in range(3 + (row % 2) * 4, w - 4, 8):
            k = (x * 7 + row * 13) % 5
            for dx in range(4):
                for dy in range(3):
                    px[x + dx, y + dy] = rgb(shirts[k])
                    px[x + dx, y - 3 + dy] = rgb(crowd[(x + row) % 4]) if dx in (1, 2) else px[x + dx, y - 3 + dy]
    return cv.img


def draw(character_looks):
    out = {}
    for car in range(len(CARS)):
        for side in (0, 1):
            out["Vehicle/Car%d/Body_%d" % (car, side)] = body(car, side)
            out["Vehicle/Car%d/Tire_%d" % (car, side)] = tire(car, side)
    for cid, look in enumerate(character_looks):
        out["Vehicle/Helmet/%d" % cid] = helmet(rgb(look["accent"]))
    out["Vehicle/Helmet/Wof"] = helmet(rgb("8a1020"), visor="f0c020")
    out["Vehicle/Thorn"] = thorn()
    blue, red, white = rgb("3a6ee8"), rgb("e03c30"), rgb("ffffff")
    clear = Image.new("RGBA", (16, 16), (0, 0, 0, 0))
    out["UI/CarDuel/Spin_0"], out["UI/CarDuel/Spin_1"], out["UI/CarDuel/Spin_2"] = star(blue), star(red), clear
    for name, text, w in (("Scores", "SCORES!", 100), ("Wins", "WINS!", 120)):
        out["UI/CarDuel/%s_0" % name] = words("BLUE " + text, white, blue, w, 25)
        out["UI/CarDuel/%s_1" % name] = words("RED " + text, white, red, w, 25)
        out["UI/CarDuel/%s_2" % name] = Image.new("RGBA", (w, 25), (0, 0, 0, 0))
    out["UI/CarDuel/SuddenDeath"] = words("SUDDEN DEATH", rgb("202020"), rgb("f0c020"), 80, 14, scale=1)
    out["Backgrounds/CarDuel/Sky"] = stage.layer("sky", {"w": 320, "h": 180, "top": "2a3a70", "bottom": "e0a070"},
                                                 "CarDuel/Sky")
    out["Backgrounds/CarDuel/Stands"] = stands()
    return out
