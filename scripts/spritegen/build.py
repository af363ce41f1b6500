"""Runs the tables: returns every output file as {relative path: bytes}."""
import json
import os

from . import creature, effects, faces, icons, menu, poses, stage, tables, vehicle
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
            if row.get("pivot"):  # a picture that grows from one edge when its drawn size changes
                out["Sprites/%s.json" % name] = (json.dumps({"pivot": row["pivot"]}) + "\n").encode()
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
        face = faces.bust(look, 32)
        fierce = dict(look, eyes="fierce" if look.get("eyes") != "sleepy" else "narrow",
                      mouth="grin" if look.get("mouth") != "grin" else "open")
        drawn["Avatar/%d_0" % cid] = icons.tall_card(faces.bust(look, 46), look["accent"])
        drawn["Avatar/%d_1" % cid] = icons.tall_card(faces.bust(fierce, 46), look["accent"], glow_on=True)
        drawn["CharIcon/%d" % cid] = icons.framed(face, size=40, rim=look["accent"])
    with open(os.path.join(assets, tables.STAGE_TABLE + ".json"), encoding="utf-8") as f:
        stages = json.load(f)["stageInfos"]
    story_boss = next(r for r in tables.FIGHTERS if r["folder"] == "Boss/Story00")
    for sid in range(len(stages)):
        if sid == 0:
            sp = story_boss["palette"]
            colours = dict(hair=sp.hair, coat=sp.coat, accent=sp.accent)
        else:
            hc = icons.hue(sid * 0.29)
            colours = dict(hair=icons.shade(icons.hue(sid * 0.41 + 0.2, 0.5, 0.5), 0.8), coat=hc,
                           accent=icons.hue(sid * 0.29 + 0.5))
        look = faces.boss_look(sid, colours)
        if sid == 0:
            look.update(style="long", gear=None, mark="beard", eyes="fierce", collar="robe", skin=sp.skin)
        drawn["BossIcon/%d" % sid] = icons.framed(faces.bust(look, 56), size=64, rim="c0a060")
    for row in tables.FRAMES:
        drawn[row["name"]] = getattr(menu, row["kind"])(row["p"])
        if row["border"]:
            b = row["border"]
            out["Sprites/%s.json" % row["name"]] = (json.dumps({"border": [b, b, b, b]}) + "\n").encode()
    lg = tables.TITLE_LOGO
    drawn[lg["name"]] = menu.lettering(lg["text"], lg["cell"], lg["top"], lg["bottom"], lg["line"], lg["shadow"],
                                       lg["halo"])
    ts = tables.TITLE_SCENE
    layers = {}
    for row in tables.LAYERS:
        if not row["name"].startswith("Backgrounds/Story00/"):
            continue  # the title shows the first stage's landscape
        key = row["name"].rsplit("/", 1)[1]
        p = dict(row["p"], w=ts["w"])
        if key == "Sky":
            p["h"] = ts["h"]
        else:
            p["h"] = {"Far": 80, "Mid": 60, "Near": 34}[key]
        layers[key] = stage.layer(row["kind"], p, row["name"])
    jot = next(r for r in tables.FIGHTERS if r["folder"] == "Jot")
    spirit_row = next(r for r in tables.FIGHTERS if r["folder"] == "StarP")
    sw = poses.swordsman()
    hero = render(jot["palette"], jot["build"], sw["Guard"].frames[0], FIGHTER_SIZE)
    spirit = render(spirit_row["palette"], spirit_row["build"], poses.spirit()["Attack"].frames[0], SPIRIT_SIZE,
                    feet=16)
    boss = render(story_boss["palette"], story_boss["build"], sw["Idle"].frames[0], (72, 72), 12)
    drawn[ts["name"]] = menu.title_scene(ts, layers, (spirit, hero, boss))
    ms = tables.MAIN_SCENE
    calm = render(jot["palette"], jot["build"], sw["Victory"].frames[0], FIGHTER_SIZE)
    drawn[ms["name"]] = menu.main_scene(ms, (spirit, calm))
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
