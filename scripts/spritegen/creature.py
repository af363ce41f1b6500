"""Creatures that are not built on the humanoid frame: the slime."""
import math

from .canvas import Canvas, alpha, mix, outline, rgb, shade
from .poses import Anim


def slime_poses():
    """Frames as (squash, dx, lean, eyes, mouth): squash > 1 is flatter."""
    idle = [(1.0, 0, 0, "open", 0), (1.08, 0, 0, "open", 0), (1.12, 0, 0, "open", 0), (1.05, 0, 0, "open", 0)]
    move = [(1.15, 0, 0, "open", 0), (0.85, 1, 6, "open", 0), (0.8, 2, 8, "open", 0), (1.1, 1, 0, "open", 0)]
    attack = [(1.25, -2, -6, "angry", 0), (1.3, -3, -10, "angry", 0), (0.78, 4, 18, "angry", 2),
              (0.9, 3, 10, "angry", 1), (1.05, 1, 2, "open", 0)]
    hurt = [(1.2, -2, -12, "shut", 1), (1.1, -1, -6, "shut", 0)]
    death = [(1.2, -1, -8, "shut", 1), (1.5, -1, 0, "x", 0), (1.9, 0, 0, "x", 0), (2.4, 0, 0, "x", 0)]
    victory = [(0.85, 0, 0, "happy", 1), (1.1, 0, 0, "happy", 1)]
    return {"Idle": Anim(idle, loop=True), "Walk": Anim(move, loop=True), "Attack": Anim(attack, hit=2),
            "Hurt": Anim(hurt), "Knockback": Anim(hurt, loop=True), "Death": Anim(death),
            "Victory": Anim(victory, loop=True), "Jump": Anim([move[2]]), "Fall": Anim([move[1]]),
            "Land": Anim([move[0]]), "Rise": Anim([idle[1], idle[0]]), "Skill": Anim(attack, hit=2),
            "Guard": Anim([idle[2]])}


def render_slime(pal, frame, size=(48, 48), feet=8, scale=1.0):
    squash, dx, lean, eyes, mouth = frame
    w, h = size
    cv = Canvas(w, h, ox=w // 2, oy=feet)
    body, light, dark = pal.coat, mix(pal.coat, rgb("ffffff"), 0.45), shade(pal.coat, 0.6)
    rx = 11 * scale * math.sqrt(squash)
    ry = 10 * scale / math.sqrt(squash) if squash < 2 else 10 * scale / squash
    cx, cy = dx * scale, ry - 1
    # A dome: round on top, flat where it sits; leaning tips the crown forward.
    for y in range(0, round(2 * ry) + 1):
        t = y / (2 * ry)
        half = rx * math.sqrt(max(0.0, 1 - (max(0.0, (y - ry * 0.8)) / (ry * 1.2)) ** 2))
        shift = lean / 30 * (y / (2 * ry)) * 6
        x0, x1 = round(cx + shift - half), round(cx + shift + half)
        if x1 < x0:
            continue
        cv.rect(x0, y, x1, y, body if t > 0.22 else dark)
    img = cv.img
    cv.img = img
    # Shine and eyes near the front.
    top = 2 * ry
    shift = lean / 30 * 6
    cv.ellipse((cx + shift - rx * 0.35, top * 0.72), 2 * scale, 1.4 * scale, light)
    ex, ey = cx + shift * 0.8 + rx * 0.35, top * 0.5
    ink = rgb("1a1420")
    for k, ox in enumerate((0, -5 * scale)):
        x, y = round(ex + ox), round(ey)
        if eyes == "open":
            cv.rect(x, y, x + 1, y + 2, ink)
            cv.px(x + 1, y + 2, rgb("ffffff"))
        elif eyes == "angry":
            cv.rect(x, y, x + 1, y + 1, ink)
            cv.line((x - 1, y + 3 + (0 if k == 0 else 1)), (x + 2, y + 2 + (1 if k == 0 else 0)), 1, ink)
        elif eyes == "happy":
            cv.px(x, y + 1, ink)
            cv.px(x + 1, y + 2, ink)
            cv.px(x + 2, y + 1, ink)
        elif eyes == "x":
            for d in (-1, 0, 1):
                cv.px(x + d, y + d, ink)
                cv.px(x + d, y - d, ink)
        else:
            cv.rect(x - 1, y + 1, x + 1, y + 1, ink)
    if mouth:
        mx = round(ex - 2 * scale)
        cv.rect(mx, round(ey - 3), mx + mouth + 1, round(ey - 3 - mouth + 1), shade(body, 0.35))
    return outline(cv.img, pal.line)
