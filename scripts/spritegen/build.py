"""Runs the tables: returns every output file as {relative path: bytes}."""
import json
import os

from . import creature, effects, icons, poses, stage, tables, vehicle
from .canvas import png_bytes
from .figure import Build, Palette, render

POSE_SETS = {"swordsman": poses.swordsman, "spirit": poses.spirit, "slime": creature.slime_poses}
FIGHTER_SIZE, SPIRIT_SIZE = (48, 48), (64, 64)


def _frames(row):
    """{sprite path: image} and {animation: (paths, hit index, loop)} of one fighter row."""
    sets = POSE_SETS[row["poses"]]()
    imgs, anims = {}, {}
    size, feet = row.get("size", FIGHTER_SIZE), row.get("feet", 8)
    drawn = {}
    for anim, a in sets.items():
        paths = []
        for i, fr in enumerate(a.frames):
            if row["kind"] == "slime":
                img = creature.render_slime(row["palette"], fr, size, feet)
            else:
                img = render(row["palette"], row["build"], fr, size, feet)
            path = "%s/%s_%d" % (row["folder"], anim, i)
            drawn[(anim, i)] = img
            if row.get("numbered", True):
                imgs[path] = img
            paths.append(path)
        anims[anim] = (paths, a.hit, a.loop)
    for name, key in row.get("singles", {}).items():
        imgs["%s/%s" % (row["folder"], name) if name else row["folder"]] = drawn[key]
    if "spirit" in row:
        sp = row["spirit"]
        for anim, a in POSE_SETS[sp["poses"]]().items():
            for i, fr in enumerate(a.frames):
                imgs["%s/Spirit/%s_%d" % (row["folder"], anim, i)] = render(
                    row["palette"], sp["build"], fr, SPIRIT_SIZE, feet=16, spirit=True)
    if row.get("rest"):
        imgs[row["rest"]] = imgs["%s/Idle_0" % row["folder"]]
    return imgs, anims


def _track_keys(paths, hit, loop, state):
    """Key times for an animation's frames in a state: the hit frame lands when the damager turns on."""
    length = float(state.get("length", 1))
    n = len(paths)
    on = off = None
    for e in state.get("events", []):
        if e.get("method") in tables.HIT_METHODS and on is None:
            on = float(e["time"])
        elif on is not None and off is None and e.get("method", "").endswith("Off"):
            off = float(e["time"])
    if hit is None or n == 1:
        step = length / n
        return [[round(i * step, 4), p] for i, p in enumerate(paths)]
    if on is None:
        on = length * 0.4
    if off is None:
        off = on + (length - on) * 0.4
    keys = []
    for i in range(hit):
        keys.append([round(on * i / hit, 4), paths[i]])
    keys.append([round(on, 4), paths[hit]])
    after = paths[hit + 1:]
    for i, p in enumerate(after):
        keys.append([round(off + (length - off) * 0.8 * i / max(1, len(after)), 4), p])
    return keys


def _animator(row, anims, assets):
    with open(os.path.join(assets, "Animators", row["base"] + ".json"), encoding="utf-8") as f:
        ctrl = json.load(f)
    for layer in ctrl.get("layers", []):
        for st in layer.get("states", []):
            anim = row["states"].get(st["name"], "Idle")
            paths, hit, loop = anims.get(anim) or anims["Idle"]
            tracks = [t for t in st.get("tracks", []) if t.get("type") != "sprite" or t.get("path")]
            tracks.insert(0, {"type": "sprite", "keys": [[k[0], "Sprites/" + k[1]] for k in
                                                           _track_keys(paths, hit, loop, st)]})
            st["tracks"] = tracks
    return (json.dumps(ctrl, ensure_ascii=False, indent=1) + "\n").encode("utf-8")


def build(assets):
    """Everything the tables name. 'assets' is read for base animators and data tables only."""
    out, drawn, hits = {}, {}, {}
    fighter_anims = {}
    for row in tables.FIGHTERS:
        imgs, anims = _frames(row)
        drawn.update(imgs)
        fighter_anims[row["folder"]] = anims
        for anim, (paths, hit, _) in anims.items():
            if hit is not None:
                for i, p in enumerate(paths):
                    hits["Sprites/" + p] = i == hit
        for name, (anim, i) in row.get("singles", {}).items():
            if anims[anim][1] is not None:
                hits["Sprites/%s/%s" % (row["folder"], name) if name else "Sprites/" + row["folder"]] = \
                    i == anims[anim][1]
    for alias, src in tables.ALIASES.items():
        drawn[alias] = drawn[src]
    for row in tables.EFFECTS:
        n = row["n"]
        for i in range(n):
            fi, fn = row["p"].get("frame", (i, n))
            name = row["name"] if n == 1 else "%s_%d" % (row["name"], i)
            drawn[name] = effects.render_effect(row["kind"], fi, fn, row["p"], row["size"], row["name"])
    for row in tables.TILES:
        drawn[row["name"]] = stage.tile(row["kind"], row["p"], row["name"])
    for row in tables.LAYERS:
        drawn[row["name"]] = stage.layer(row["kind"], row["p"], row["name"])
    with open(os.path.join(assets, tables.SKILL_TABLE + ".json"), encoding="utf-8") as f:
        skills = json.load(f)["charSkills"]
    for s in skills:
        glyph = tables.SKILL_GLYPH_BY_CTRL.get(s.get("Ctrl", 0), "star")
        drawn["CharSkill/%d" % s["ID"]] = icons.icon(glyph, icons.hue(s["ID"] * 0.137))
    for i in range(tables.CD_ICONS):
        drawn["UI/PlayerCdIcon/%d" % i] = icons.icon(tables.CD_GLYPHS[i % len(tables.CD_GLYPHS)],
                                                      icons.hue(i * 0.173 + 0.05))
    for row in tables.ICONS:
        drawn[row["name"]] = icons.icon(row["glyph"], icons.rgb(row["colour"]), pips=row.get("pips", 0))
    for cid, look in enumerate(tables.CHARACTER_LOOKS):
        pal = Palette(look["hair"], look["coat"], look["skin"], look["accent"])
        b = Build(hair=look["style"])
        calm = render(pal, b, poses.swordsman()["Idle"].frames[0], FIGHTER_SIZE)
        fight = render(pal, b, poses.swordsman()["Guard"].frames[0], FIGHTER_SIZE)
        drawn["Avatar/%d_0" % cid] = icons.standing(calm, tables.AVATAR_BOX, look["accent"])
        drawn["Avatar/%d_1" % cid] = icons.standing(fight, tables.AVATAR_BOX, look["accent"])
        drawn["CharIcon/%d" % cid] = icons.portrait(calm, tables.ICON_BOX, size=40, rim=look["accent"])
    with open(os.path.join(assets, tables.STAGE_TABLE + ".json"), encoding="utf-8") as f:
        stages = json.load(f)["stageInfos"]
    story_boss = next(r for r in tables.FIGHTERS if r["folder"] == "Boss/Story00")
    for sid in range(len(stages)):
        if sid == 0:
            pal = story_boss["palette"]
        else:
            hc = icons.hue(sid * 0.29)
            pal = Palette("%02x%02x%02x" % icons.shade(hc, 0.4)[:3], "%02x%02x%02x" % hc[:3], "e8c0a0",
                          "%02x%02x%02x" % icons.hue(sid * 0.29 + 0.5)[:3])
        img = render(pal, Build(scale=1.5, weapon=None, hair=("long", "spiky", "short")[sid % 3], scarf=False),
                     poses.swordsman()["Idle"].frames[0], (72, 72), 12)
        drawn["BossIcon/%d" % sid] = icons.portrait(img, (22, 1, 50, 29), size=64, rim="c0a060")
    for row in tables.PORTRAITS:
        src = drawn[row["source"]]
        drawn[row["name"]] = (icons.card(src, row["box"], row["accent"]) if row.get("card")
                              else icons.portrait(src, row["box"]))
    drawn.update(vehicle.draw(tables.CHARACTER_LOOKS))
    for path, img in drawn.items():
        out["Sprites/%s.png" % path] = png_bytes(img)
    for row in tables.ANIMATORS:
        out["Animators/%s.json" % row["out"]] = _animator(row, fighter_anims[row["sprites"]], assets)
    return out, hits
