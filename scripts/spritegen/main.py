"""Command line: draw everything into a folder, or check that the committed files match."""
import argparse
import json
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from spritegen import faces, tables  # noqa: E402
from spritegen.build import build  # noqa: E402

REPO_ASSETS = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))),
                           "assets")


def write_tree(files, root, prune):
    for rel, data in sorted(files.items()):
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        tmp = path + ".tmp"
        with open(tmp, "wb") as f:
            f.write(data)
        os.replace(tmp, path)
    if prune:
        for rel in sorted(set(list_pngs(root)) - set(files)):
            os.remove(os.path.join(root, rel))
            print("removed stale %s" % rel)
        for d, subdirs, names in sorted(os.walk(os.path.join(root, "Sprites")), reverse=True):
            if not subdirs and not names:
                os.rmdir(d)


def list_pngs(root):
    base = os.path.join(root, "Sprites")
    out = []
    for d, _, names in os.walk(base):
        for n in names:
            if n.endswith(".png"):
                out.append(os.path.relpath(os.path.join(d, n), root).replace(os.sep, "/"))
    return out


def hit_frame_faults(assets, hits):
    """Attack states whose damager turns on while a frame other than the swing's hit frame shows."""
    faults = []
    base = os.path.join(assets, "Animators")
    for d, _, names in sorted(os.walk(base)):
        for n in sorted(names):
            if not n.endswith(".json"):
                continue
            path = os.path.join(d, n)
            try:
                with open(path, encoding="utf-8") as f:
                    ctrl = json.load(f)
            except (OSError, ValueError):
                continue
            for layer in ctrl.get("layers", []):
                for st in layer.get("states", []):
                    ons = [float(e["time"]) for e in st.get("events", []) if e.get("method") in tables.HIT_METHODS]
                    for tr in st.get("tracks", []):  # a child damager switched on by the clip
                        if tr.get("type") == "active":
                            ks = sorted(tr.get("keys", []), key=lambda k: k[0])
                            ons += [float(k[0]) for j, k in enumerate(ks) if k[1] and (j == 0 or not ks[j - 1][1])]
                    for tr in st.get("tracks", []):
                        if tr.get("type") != "sprite" or tr.get("path"):
                            continue
                        keys = sorted(tr.get("keys", []), key=lambda k: k[0])
                        for t in ons:
                            shown = [k[1] for k in keys if k[0] <= t + 1e-6]
                            if shown and shown[-1] in hits and not hits[shown[-1]]:
                                faults.append("%s state %s: %s shows when the damager turns on at %g" %
                                              (os.path.relpath(path, assets), st["name"], shown[-1], t))
    return faults


FACE_FEATURES = ("style", "eyes", "mouth", "mark", "gear", "collar")


def same_face_faults(assets):
    """Characters, or bosses, that share every feature of their face: a recolour, not a face."""
    with open(os.path.join(assets, tables.STAGE_TABLE + ".json"), encoding="utf-8") as f:
        stages = len(json.load(f)["stageInfos"])
    groups = {"character": [(i, l) for i, l in enumerate(tables.CHARACTER_LOOKS)],
              "boss": [(i, faces.boss_look(i, {})) for i in range(stages)]}
    faults = []
    for kind, looks in groups.items():
        seen = {}
        for i, look in looks:
            key = tuple(look.get(k) for k in FACE_FEATURES)
            if key in seen:
                faults.append("%s %d has the face of %s %d (same %s)" % (kind, i, kind, seen[key],
                                                                          ", ".join(FACE_FEATURES)))
            seen.setdefault(key, i)
    return faults


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--out", help="folder to draw into (default: the repository's assets)")
    ap.add_argument("--check", action="store_true", help="draw into a temporary folder and compare")
    args = ap.parse_args()
    files, hits = build(REPO_ASSETS)
    if not args.check:
        root = args.out or REPO_ASSETS
        write_tree(files, root, prune=args.out is None)
        print("wrote %d files under %s" % (len(files), root))
        return 0
    faults = []
    with tempfile.TemporaryDirectory() as tmp:
        write_tree(files, tmp, prune=False)
        for rel in sorted(files):
            mine = os.path.join(tmp, rel)
            theirs = os.path.join(REPO_ASSETS, rel)
            if not os.path.exists(theirs):
                faults.append("missing: assets/%s (run scripts/gen-sprites)" % rel)
                continue
            with open(mine, "rb") as a, open(theirs, "rb") as b:
                if a.read() != b.read():
                    faults.append("differs: assets/%s (run scripts/gen-sprites)" % rel)
    for rel in sorted(set(list_pngs(REPO_ASSETS)) - set(files)):
        faults.append("not drawn by the generator: assets/%s" % rel)
    faults += hit_frame_faults(REPO_ASSETS, hits)
    faults += same_face_faults(REPO_ASSETS)
    for f in faults:
        print(f)
    print("%d files checked, %d problems" % (len(files), len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
