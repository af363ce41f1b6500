"""Pixel canvases: colour helpers, shape drawing without smoothing, deterministic PNG output."""
import io
import math

from PIL import Image, ImageDraw

PPU = 16  # pixels per world unit, for every sprite of the game


def rgb(hexstr, a=255):
    h = hexstr.lstrip("#")
    return (int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16), a)


def shade(c, k, a=None):
    return (min(255, round(c[0] * k)), min(255, round(c[1] * k)), min(255, round(c[2] * k)),
            c[3] if a is None else a)


def mix(c, d, t):
    return tuple(round(c[i] + (d[i] - c[i]) * t) for i in range(4))


def alpha(c, a):
    return (c[0], c[1], c[2], max(0, min(255, round(a))))


class Canvas:
    """An RGBA image addressed in 'up' coordinates: x right, y up, origin at (ox, oy) from the
    bottom-left pixel."""

    def __init__(self, w, h, ox=0, oy=0):
        self.w, self.h, self.ox, self.oy = w, h, ox, oy
        self.img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
        self.draw = ImageDraw.Draw(self.img)

    def p(self, x, y):
        return (round(self.ox + x), round(self.h - 1 - (self.oy + y)))

    def line(self, a, b, width, color):
        pa, pb = self.p(*a), self.p(*b)
        self.draw.line([pa, pb], fill=color, width=max(1, round(width)))
        if width >= 2:  # round caps so joints stay closed
            self.disc(a, width / 2 - 0.01, color)
            self.disc(b, width / 2 - 0.01, color)

    def disc(self, c, r, color):
        x, y = self.p(*c)
        if r < 0.75:
            self.draw.point((x, y), fill=color)
            return
        ri = r - 0.5
        self.draw.ellipse([x - ri, y - ri, x + ri, y + ri], fill=color)

    def ellipse(self, c, rx, ry, color):
        x, y = self.p(*c)
        self.draw.ellipse([x - rx + 0.5, y - ry + 0.5, x + rx - 0.5, y + ry - 0.5], fill=color)

    def poly(self, pts, color):
        self.draw.polygon([self.p(*q) for q in pts], fill=color)

    def rect(self, x0, y0, x1, y1, color):
        """Filled box over up-coordinate pixels x0..x1, y0..y1 inclusive."""
        a, b = self.p(x0, y1), self.p(x1, y0)
        self.draw.rectangle([a, b], fill=color)

    def px(self, x, y, color):
        self.draw.point(self.p(x, y), fill=color)

    def blend_px(self, x, y, color):
        """Alpha-composites one pixel (for glows and fades)."""
        X, Y = self.p(x, y)
        if 0 <= X < self.w and 0 <= Y < self.h:
            d = self.img.getpixel((X, Y))
            self.img.putpixel((X, Y), over(color, d))

    def paste(self, other, dx=0, dy=0):
        """Composites another canvas whose origin lands at (dx, dy) of this one."""
        X, Y = self.p(dx - other.ox, dy - other.oy + other.h - 1)
        self.img.alpha_composite(other.img, (X, Y)) if X >= 0 and Y >= 0 else self._paste_clip(other.img, X, Y)

    def _paste_clip(self, im, X, Y):
        l, t = max(0, -X), max(0, -Y)
        self.img.alpha_composite(im.crop((l, t, im.width, im.height)), (X + l, Y + t))


def over(s, d):
    sa, da = s[3] / 255, d[3] / 255
    a = sa + da * (1 - sa)
    if a <= 0:
        return (0, 0, 0, 0)
    return tuple(round((s[i] * sa + d[i] * da * (1 - sa)) / a) for i in range(3)) + (round(a * 255),)


def outline(img, color, solid_only=True):
    """Adds a one-pixel outline around the opaque shape (4-neighbourhood)."""
    w, h = img.size
    src = img.load()
    out = img.copy()
    dst = out.load()
    for y in range(h):
        for x in range(w):
            if src[x, y][3] != 0:
                continue
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                X, Y = x + dx, y + dy
                if 0 <= X < w and 0 <= Y < h and src[X, Y][3] >= (200 if solid_only else 1):
                    dst[x, y] = color
                    break
    return out


def self_rim(img, k=0.45):
    """A one-pixel rim around the shape in a dark shade of the colour next to it, the way pixel art
    edges its particles, so they read on sky and ground alike."""
    w, h = img.size
    src = img.load()
    out = img.copy()
    dst = out.load()
    for y in range(h):
        for x in range(w):
            if src[x, y][3] != 0:
                continue
            best = None
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                X, Y = x + dx, y + dy
                if 0 <= X < w and 0 <= Y < h and src[X, Y][3] >= 128 and (best is None or src[X, Y][3] > best[3]):
                    best = src[X, Y]
            if best is not None:
                dst[x, y] = (round(best[0] * k), round(best[1] * k), round(best[2] * k), best[3])
    return out


def glow(img, color, radius):
    """A soft halo of the given colour behind the shape, fading over radius pixels."""
    w, h = img.size
    src = img.load()
    dist = [[99] * w for _ in range(h)]
    pts = [(x, y) for y in range(h) for x in range(w) if src[x, y][3] > 0]
    halo = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    hp = halo.load()
    r2 = radius * radius
    for (x, y) in pts:
        for dy in range(-radius, radius + 1):
            for dx in range(-radius, radius + 1):
                d = dx * dx + dy * dy
                X, Y = x + dx, y + dy
                if d <= r2 and 0 <= X < w and 0 <= Y < h and d < dist[Y][X]:
                    dist[Y][X] = d
    for Y in range(h):
        for X in range(w):
            d = dist[Y][X]
            if d <= r2:
                k = 1 - math.sqrt(d) / (radius + 1)
                hp[X, Y] = alpha(color, color[3] * k)
    halo.alpha_composite(img)
    return halo


def quantise_alpha(img, steps=4):
    """Snaps alpha to a few levels so palettes stay small."""
    px = img.load()
    for y in range(img.height):
        for x in range(img.width):
            r, g, b, a = px[x, y]
            if a == 0:
                continue
            q = round(a / 255 * steps) * 255 // steps
            px[x, y] = (r, g, b, q) if q else (0, 0, 0, 0)
    return img


def png_bytes(img):
    """Indexed PNG when the colours fit a palette (with per-entry alpha), RGBA otherwise; no
    metadata, so the same picture always gives the same bytes."""
    img = img.convert("RGBA")
    px = list(img.getdata())
    px = [(0, 0, 0, 0) if p[3] == 0 else p for p in px]
    colours = sorted(set(px), key=lambda c: (c[3] != 0, c))
    buf = io.BytesIO()
    if len(colours) <= 256:
        index = {c: i for i, c in enumerate(colours)}
        pal = Image.new("P", img.size)
        pal.putdata([index[p] for p in px])
        flat = []
        for c in colours:
            flat += c[:3]
        pal.putpalette(flat)
        pal.info.clear()
        pal.save(buf, format="PNG", optimize=True, transparency=bytes(c[3] for c in colours))
    else:
        clean = Image.new("RGBA", img.size)
        clean.putdata(px)
        clean.save(buf, format="PNG", optimize=True)
    return buf.getvalue()
