"""What the generator draws. Adding a fighter, a pose set, an effect or an icon is one row here."""
from .figure import Build, Palette

# ---- fighters: folder under Sprites/, how they are drawn, their colours ----
# kind: "human" (posed figure), "slime". poses: a pose set of poses.py / creature.py.
# spirit: draws the spirit of this figure too, under <folder>/Spirit.
FIGHTERS = [
    dict(folder="Demo/Hero", kind="human", poses="swordsman", build=Build(),
         palette=Palette(hair="3a2a20", coat="2f5fa8", skin="f0c8a0", accent="e8b030"), rest="Demo/Hero"),
    dict(folder="Demo/Slime", kind="slime", poses="slime",
         palette=Palette(hair="000000", coat="58c040", skin="000000", accent="c0f080", line="1c3a14"),
         rest="Demo/Slime"),
    dict(folder="Player/Jsk", kind="human", poses="swordsman", build=Build(hair="spiky", coat_tail=7),
         palette=Palette(hair="202028", coat="283050", skin="f0c8a0", accent="e8c040"),
         spirit=dict(build=Build(scale=1.25, weapon=None, scarf=False, hair="spiky"), poses="spirit")),
]

# Single sprites that point at a frame drawn above, by the names older scenes use.
ALIASES = {
    "Player/Jsk/idle0": "Player/Jsk/Idle_0",
    "Player/Jsk/stand0": "Player/Jsk/Spirit/Idle_0",
    "Enemy/Slime/idle0": "Demo/Slime/Idle_0",
    "Enemy/Idle_0": "Demo/Slime/Idle_0",
    "Test/Idle_0": "Demo/Hero/Idle_0",
    "Test/Idle_1": "Demo/Hero/Idle_1",
}

# ---- animators written from a base controller plus sprite tracks of a fighter above ----
# Each base state shows the named animation; states not listed show the idle.
FIGHTER_STATES = {
    "Idle": "Idle", "Victory": "Victory", "TurnAround": "Idle",
    "Intro": "Victory", "Intro_1": "Victory", "Intro_2": "Victory", "Intro1": "Victory", "Intro2": "Victory",
    "Move": "Walk", "Move_1": "Walk", "Move_2": "Walk", "Dash": "Run", "Blink": "Jump", "Roll": "Land",
    "Jump": "Jump", "Fall": "Fall", "Ground": "Land",
    "Attack": "Attack", "Attack_1": "Attack", "Attack_2": "Attack", "MoveAttack": "Attack",
    "MoveAttack_1": "Attack", "MoveAttack_2": "Attack", "JumpAttack": "Attack", "JumpAttack_1": "Attack",
    "JumpJump": "Jump", "JumpJump_1": "Jump", "JumpJump_2": "Jump", "Slam": "Attack", "Combo": "Attack",
    "ComboAir": "Attack", "Guard": "Guard", "Guard1": "Guard",
    "Spell": "Skill", "Spell_1": "Skill", "Spell_2": "Skill", "Spell1": "Skill", "SpellAir": "Skill",
    "Damage": "Hurt", "Damage_1": "Hurt", "Damage_2": "Hurt",
    "Damage1": "Knockback", "Damage1_1": "Knockback", "Damage1_2": "Knockback", "Damage1_3": "Death",
    "Rise": "Rise", "Death": "Death",
}
ANIMATORS = [
    dict(out="Fighters/DemoHero", base="Fighters/Dummy", sprites="Demo/Hero", states=FIGHTER_STATES),
    dict(out="Fighters/DemoSlime", base="Fighters/Dummy", sprites="Demo/Slime", states=FIGHTER_STATES),
]
# Animation events that switch a damager on: the attack's hit frame must show from that time.
HIT_METHODS = {"HitboxOn"}

# ---- effects: path prefix, kind (effects.py), frame count, canvas size, parameters ----
# Frames are named <name>_<i>; n = 1 names the sprite without a number.
EFFECTS = [
    dict(name="Effects/Jump", kind="ring", n=4, size=(48, 24), p=dict(oy=4)),
    dict(name="Effects/Ground", kind="dust", n=4, size=(48, 24), p=dict(oy=4)),
    dict(name="Effects/Dash", kind="streaks", n=4, size=(48, 32), p=dict(oy=16)),
    dict(name="Effects/Hit", kind="spark", n=3, size=(32, 32), p=dict()),
    dict(name="Effects/Death", kind="burst", n=6, size=(64, 64), p=dict()),
    dict(name="Effects/Death2", kind="burst", n=6, size=(64, 64), p=dict(color="c080ff", core="f0c0ff", rise=1)),
    dict(name="Effects/IceBroken", kind="shards", n=5, size=(48, 48), p=dict()),
    dict(name="Effects/Smoke", kind="smoke", n=4, size=(32, 32), p=dict(oy=12)),
    dict(name="Effects/Boom", kind="burst", n=1, size=(48, 48), p=dict(color="ffa040", core="fff0a0")),
    dict(name="Effects/StunBarBack", kind="bar", n=1, size=(18, 5), p=dict(color="202028", w=18, h=5)),
    dict(name="Effects/StunBarFill", kind="bar", n=1, size=(18, 5), p=dict(color="ffd040", w=16, h=3, shine=1)),
    dict(name="Effect/orb", kind="orb", n=1, size=(16, 16), p=dict()),
    dict(name="Effect/shuriken", kind="shuriken", n=1, size=(16, 16), p=dict()),
    dict(name="Effects/Slash", kind="slash", n=3, size=(32, 32), p=dict()),
    dict(name="Effects/Star", kind="star", n=4, size=(16, 16), p=dict(loop=1)),
    dict(name="Effects/FireBall", kind="fireball", n=4, size=(32, 16), p=dict(loop=1)),
    dict(name="Effects/Candle", kind="candle", n=4, size=(16, 24), p=dict(loop=1, oy=10)),
    dict(name="Effects/Ankh", kind="ankh", n=4, size=(16, 24), p=dict(loop=1, oy=11)),
    dict(name="Effects/Eruption", kind="eruption", n=6, size=(32, 48), p=dict(oy=4)),
] + [
    dict(name="Effects/Rockman_%s_%d%s" % (phase, i, b), kind="beam_back" if b else "beam", n=1,
         size=(24, 48), p=dict(oy=2, exit=phase == "exit", frame=(i, 5)))
    for phase in ("intro", "exit") for i in range(5) for b in ("", "b")
]

# ---- stage art ----
TILES = [
    dict(name="Tiles/ground", kind="soil", p={}),
    dict(name="Tiles/grass", kind="grass", p={}),
    dict(name="Tiles/grass_flower", kind="grass_flower", p={}),
    dict(name="Tiles/stone", kind="stone", p={}),
]
LAYERS = [
    dict(name="Backgrounds/Stage1/Sky", kind="sky", p=dict(w=128, h=72, clouds=3)),
    dict(name="Backgrounds/Stage1/Far", kind="mountains", p=dict(w=160, h=48, color="7890b8", base=0.5, amp=0.3)),
    dict(name="Backgrounds/Stage1/Mid", kind="hills", p=dict(w=192, h=40, color="4f8a60", base=0.45, amp=0.25)),
    dict(name="Backgrounds/Stage1/Near", kind="hills", p=dict(w=128, h=24, color="3a6e3c", base=0.5, amp=0.3, trees=0)),
]

# ---- icons ----
# Skill icons by the skill's control kind; the colour turns with the id so neighbours differ.
SKILL_GLYPH_BY_CTRL = {0: "triple", 1: "sword", 2: "dash", 3: "up", 4: "burst", 5: "down", 6: "ring",
                       7: "shield", 8: "flame", 9: "star"}
SKILL_TABLE = "Data/AllCharSkill"
CD_ICONS = 32  # HUD cooldown icons UI/PlayerCdIcon/<i>
CD_GLYPHS = ["burst", "up", "down", "dash", "flame", "star", "shield", "heart"]
ICONS = [
    dict(name="UI/TraitButton", glyph="star", colour="e0b040"),
] + [
    dict(name="UI/Difficulty/Player%d" % i, glyph="heart", colour=c, pips=i + 1)
    for i, c in enumerate(("60c060", "e0c040", "e05040"))
] + [
    dict(name="UI/Difficulty/Enemy%d" % i, glyph="skull", colour=c, pips=i + 1)
    for i, c in enumerate(("60c060", "e0c040", "e05040"))
]
# Portraits and cards of fighters drawn above: source frame and the head-and-shoulders box.
PORTRAITS = [
    dict(name="UI/Portraits/Jsk", source="Player/Jsk/Idle_0", box=(14, 14, 34, 30)),
    dict(name="UI/Cards/Jsk", source="Player/Jsk/Idle_0", box=(12, 8, 36, 34), card=True, accent="e8c040"),
]
