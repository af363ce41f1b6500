"""What the generator draws. Adding a fighter, a pose set, an effect or an icon is one row here."""
from . import josuke  # noqa: F401 (character 12's effect kinds)
from . import weapons  # noqa: F401 (the risk-card weapons' effect kinds)
from . import story09  # noqa: F401 (story stage 9's props)
from . import story10  # noqa: F401 (story stage 10's props)
from . import story12  # noqa: F401 (story stage 12's props)
from . import story16  # noqa: F401 (story stage 16's props)
from . import story17  # noqa: F401 (story stage 17's falcon and ice)
from . import story18  # noqa: F401 (story stage 18's props)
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
    # The training character: one picture per state, drawn to the 1.5 x 2.25 units its template sets.
    dict(folder="Player/Trainee", kind="human", poses="swordsman", build=Build(weapon="dagger", coat_tail=3),
         palette=Palette(hair="8a4a20", coat="3a8a5a", skin="f0c8a0", accent="f0f0f0"), size=(24, 36), feet=2,
         numbered=False,
         singles={"Idle": ("Idle", 0), "Move": ("Walk", 1), "Jump": ("Jump", 0), "Fall": ("Fall", 0),
                  "Ground": ("Land", 0), "Attack": ("Attack", 2), "JumpAttack": ("Attack", 2),
                  "JumpJump": ("Jump", 1), "Spell": ("Skill", 1), "Damage": ("Hurt", 0),
                  "Damage1": ("Knockback", 0), "Down": ("Death", 3), "Rise": ("Rise", 0),
                  "Victory": ("Victory", 0)}),
    # Character 0 (template "Player/Jot"): one picture per state of his controller, drawn to the
    # 1.5 x 2.25 units his template sets; a long dark coat, no weapon: his spirit does the hitting.
    dict(folder="Jot", kind="human", poses="swordsman", build=Build(weapon=None, coat_tail=9, hair="short"),
         palette=Palette(hair="16161c", coat="22263a", skin="ecc8a4", accent="d8b048"), size=(24, 36), feet=2,
         numbered=False,
         singles={"Idle": ("Idle", 0), "Move": ("Walk", 1), "Jump": ("Jump", 0), "Fall": ("Fall", 0),
                  "Ground": ("Land", 0), "Attack": ("Attack", 2), "JumpAttack": ("Attack", 2),
                  "JumpJump": ("Jump", 1), "Spell": ("Skill", 1), "Spell1": ("Victory", 1),
                  "Damage": ("Hurt", 0), "Damage1": ("Knockback", 0), "Down": ("Death", 3),
                  "Rise": ("Rise", 0), "Victory": ("Victory", 0)}),
    # Character 13 (template "Player/Caesar"): no spirit; a short open jacket, a headband, bare hands.
    dict(folder="Caesar", kind="human", poses="swordsman", build=Build(weapon=None, coat_tail=2, hair="spiky"),
         palette=Palette(hair="e0c060", coat="6a8a3a", skin="f0c8a0", accent="e05a8a"), size=(24, 36), feet=2,
         numbered=False,
         singles={"Idle": ("Idle", 0), "Move": ("Walk", 1), "Jump": ("Jump", 0), "Fall": ("Fall", 0),
                  "Ground": ("Land", 0), "Attack": ("Attack", 2), "Attack1": ("Attack", 2), "Attack2": ("Skill", 1),
                  "JumpAttack": ("Attack", 2), "JumpJump": ("Jump", 1), "Spell": ("Skill", 1), "Spell1": ("Jump", 1),
                  "Damage": ("Hurt", 0), "Damage1": ("Knockback", 0), "Damage1_1": ("Knockback", 0),
                  "Damage1_2": ("Knockback", 0), "Damage1_3": ("Knockback", 0), "Down": ("Death", 3),
                  "Rise": ("Rise", 0), "Victory": ("Victory", 0)}),
    # Character 11 (template "Player/Jnt"): tall and broad, a long brown coat, bare fists.
    dict(folder="Jnt", kind="human", poses="swordsman", build=Build(weapon=None, coat_tail=8, hair="short", bulk=1.2),
         palette=Palette(hair="3a2418", coat="7a5030", skin="e8c098", accent="f0d070"), size=(24, 36), feet=2,
         numbered=False,
         singles={"Idle": ("Idle", 0), "Move": ("Walk", 1), "Jump": ("Jump", 0), "Fall": ("Fall", 0),
                  "Ground": ("Land", 0), "Attack": ("Attack", 2), "Attack1": ("Attack", 2), "Attack2": ("Skill", 1),
                  "JumpAttack": ("Attack", 2), "JumpJump": ("Jump", 1), "Spell": ("Skill", 1), "Spell1": ("Jump", 1),
                  "Damage": ("Hurt", 0), "Damage1": ("Knockback", 0), "Damage1_1": ("Knockback", 0),
                  "Damage1_2": ("Knockback", 0), "Damage1_3": ("Knockback", 0), "Down": ("Death", 3),
                  "Rise": ("Rise", 0), "Victory": ("Victory", 0), "Roll": ("Land", 0)}),
    # Character 5 (template "Player/Tanjirou"): a checked-green coat, a sword, hair tied back.
    dict(folder="Tanjirou", kind="human", poses="swordsman", build=Build(weapon="sword", coat_tail=5, hair="long"),
         palette=Palette(hair="4a1a1a", coat="2a6a4a", skin="f0c8a0", accent="d04030"), size=(24, 36), feet=2,
         numbered=False,
         singles={"Idle": ("Idle", 0), "Move": ("Walk", 1), "Jump": ("Jump", 0), "Fall": ("Fall", 0),
                  "Ground": ("Land", 0), "Attack": ("Attack", 2), "Attack1": ("Attack", 2), "Attack2": ("Skill", 1),
                  "JumpAttack": ("Attack", 2), "JumpJump": ("Jump", 1), "Spell": ("Skill", 1), "Spell1": ("Jump", 1),
                  "Damage": ("Hurt", 0), "Damage1": ("Knockback", 0), "Damage1_1": ("Knockback", 0),
                  "Damage1_2": ("Knockback", 0), "Damage1_3": ("Knockback", 0), "Down": ("Death", 3),
                  "Rise": ("Rise", 0), "Victory": ("Victory", 0), "Slam": ("Attack", 2), "SlamLand": ("Land", 0)}),
    # His spirit (the "StarP" child of the template, drawn 4 x 4 units): bigger, violet, bare-handed.
    dict(folder="StarP", kind="human", poses="spirit", size=(64, 64), feet=16, numbered=False,
         build=Build(scale=1.25, weapon=None, hair="long", bulk=1.15),
         palette=Palette(hair="1a1028", coat="7a4ac8", skin="a278e8", accent="f0c040"),
         singles={"Idle": ("Idle", 0), "Attack": ("Attack", 0), "MoveAttack": ("Skill", 1),
                  "JumpAttack": ("Attack", 0), "JumpJump": ("Appear", 0), "Rush0": ("Attack", 0),
                  "Rush1": ("Attack", 1), "Finisher": ("Skill", 1), "Spell1": ("Appear", 0)}),
    # Character 3 (template "Player/Avdol"): heavy-set, a pale robe over a red sash, bare-handed.
    dict(folder="Avdol", kind="human", poses="swordsman", build=Build(weapon=None, coat_tail=7, hair="long", bulk=1.2),
         palette=Palette(hair="2a1a14", coat="d8c8a0", skin="8a5636", accent="e85020", pants="6a2418"),
         size=(24, 36), feet=2, numbered=False,
         singles={"Idle": ("Idle", 0), "Move": ("Walk", 1), "Jump": ("Jump", 0), "Fall": ("Fall", 0),
                  "Ground": ("Land", 0), "Attack": ("Attack", 2), "JumpAttack": ("Attack", 2),
                  "JumpJump": ("Jump", 1), "Spell": ("Skill", 1), "Damage": ("Hurt", 0),
                  "Damage1": ("Knockback", 0), "Down": ("Death", 3), "Rise": ("Rise", 0),
                  "Victory": ("Victory", 0)}),
    # His fire spirit ("MRed", drawn 4 x 4 units): broad, crested, in flame colours.
    dict(folder="MRed", kind="human", poses="spirit", size=(64, 64), feet=16, numbered=False,
         build=Build(scale=1.25, weapon=None, hair="spiky", bulk=1.3, scarf=False),
         palette=Palette(hair="a02010", coat="e05a20", skin="f08a40", accent="ffd040"),
         singles={"Idle": ("Idle", 0), "Attack": ("Attack", 0), "MoveAttack": ("Skill", 1),
                  "JumpAttack": ("Attack", 0), "JumpJump": ("Appear", 0), "Spell": ("Skill", 0)}),
    # Character 4 (template "Player/Dio"): blond, a short yellow jacket, knives in hand; his
    # controller's states plus the dive.
    dict(folder="Dio", kind="human", poses="swordsman",
         build=Build(weapon="dagger", coat_tail=2, hair="spiky", scarf=False, bulk=1.05),
         palette=Palette(hair="e8d060", coat="d8b030", skin="f0d0b0", accent="40b050"), size=(24, 36), feet=2,
         numbered=False,
         singles={"Idle": ("Idle", 0), "Move": ("Walk", 1), "Jump": ("Jump", 0), "Fall": ("Fall", 0),
                  "Ground": ("Land", 0), "Attack": ("Attack", 2), "JumpAttack": ("Attack", 2),
                  "JumpJump": ("Jump", 1), "Spell": ("Skill", 1), "Spell1": ("Attack", 2),
                  "Slam": ("Knockback", 0), "Damage": ("Hurt", 0), "Damage1": ("Knockback", 0),
                  "Down": ("Death", 3), "Rise": ("Rise", 0), "Victory": ("Victory", 0)}),
    # His spirit (the "TheWorld" child, 4 x 4 units): broad, golden, short-haired.
    dict(folder="TheWorld", kind="human", poses="spirit", size=(64, 64), feet=16, numbered=False,
         build=Build(scale=1.25, weapon=None, hair="short", bulk=1.3, scarf=False),
         palette=Palette(hair="8a6a10", coat="e0b020", skin="f0d870", accent="30a050"),
         singles={"Idle": ("Idle", 0), "Attack": ("Attack", 0), "MoveAttack": ("Attack", 0),
                  "JumpAttack": ("Attack", 0), "JumpJump": ("Appear", 0), "Spell": ("Skill", 1),
                  "Spell1": ("Appear", 0)}),
    # Character 8 (template "Player/Diego"): a rider in a green coat with a reptile's gold accent;
    # his spirit (the "TheWorld" child, 4 x 4 units) is gold and heavy-set.
    dict(folder="Diego", kind="human", poses="swordsman", build=Build(weapon=None, coat_tail=5, hair="long"),
         palette=Palette(hair="e8d070", coat="3a5a24", skin="f0c8a0", accent="e0a020", pants="5a4030"),
         size=(24, 36), feet=2, numbered=False,
         singles={"Idle": ("Idle", 0), "Move": ("Walk", 1), "Jump": ("Jump", 0), "Fall": ("Fall", 0),
                  "Ground": ("Land", 0), "Attack": ("Attack", 2), "Attack_1": ("Skill", 1),
                  "Attack_2": ("Attack", 2), "Command": ("Skill", 1), "JumpAttack": ("Attack", 2),
                  "JumpJump": ("Jump", 1), "JumpJump_1": ("Fall", 0), "SpellAir": ("Skill", 1),
                  "Roll": ("Skill", 1), "Spell": ("Victory", 1), "Damage": ("Hurt", 0),
                  "Damage1": ("Knockback", 0), "Down": ("Death", 3), "Rise": ("Rise", 0),
                  "Victory": ("Victory", 0)}),
    dict(folder="DiegoTheWorld", kind="human", poses="spirit", size=(64, 64), feet=16, numbered=False,
         build=Build(scale=1.25, weapon=None, hair="short", bulk=1.3),
         palette=Palette(hair="c09020", coat="d8b030", skin="f0d870", accent="40c0a0"),
         singles={"Idle": ("Idle", 0), "Attack": ("Attack", 0), "Attack_1": ("Skill", 1),
                  "Attack_2": ("Attack", 0), "JumpJump": ("Appear", 0), "Unsummon": ("Appear", 0),
                  "Spell": ("Skill", 1)}),
    # Character 9 (template "Player/Grn"): slim, a short magenta-trimmed coat, a braid of gold hair.
    dict(folder="Grn", kind="human", poses="swordsman", build=Build(weapon=None, coat_tail=4, hair="long", bulk=0.95),
         palette=Palette(hair="f0d060", coat="e070b0", skin="f4d0b0", accent="40b060", pants="b04880"),
         size=(24, 36), feet=2, numbered=False,
         singles={"Idle": ("Idle", 0), "Move": ("Walk", 1), "Jump": ("Jump", 0), "Fall": ("Fall", 0),
                  "Ground": ("Land", 0), "Attack": ("Attack", 2), "JumpAttack": ("Attack", 2),
                  "JumpJump": ("Jump", 1), "Spell": ("Skill", 1), "Heal": ("Victory", 1), "Grab": ("Guard", 0),
                  "Damage": ("Hurt", 0), "Damage1": ("Knockback", 0), "Down": ("Death", 3),
                  "Rise": ("Rise", 0), "Victory": ("Victory", 0)}),
    # His spirit ("GoldE", 4 x 4 units): lean and golden with green accents.
    dict(folder="GoldE", kind="human", poses="spirit", size=(64, 64), feet=16, numbered=False,
         build=Build(scale=1.25, weapon=None, hair="short", bulk=0.95, scarf=False),
         palette=Palette(hair="c89a20", coat="f0c840", skin="f8e090", accent="30a060"),
         singles={"Idle": ("Idle", 0), "Attack": ("Attack", 0), "MoveAttack": ("Attack", 0),
                  "MoveAttack_1": ("Skill", 1), "JumpAttack": ("Attack", 0), "JumpJump": ("Appear", 0),
                  "Spell": ("Skill", 0)}),
    # His assist: a white suit with black trim and a bob of dark hair.
    dict(folder="GrnBucciarati", kind="human", poses="swordsman", build=Build(weapon=None, coat_tail=3, hair="short"),
         palette=Palette(hair="1a1a22", coat="f0f0f4", skin="f0c8a8", accent="202028", pants="e0e0e8"),
         size=(24, 36), feet=2, numbered=False,
         singles={"Idle": ("Idle", 0), "Attack": ("Attack", 2)}),
    # Character 10 (template "Player/GyroZeppeli"): lanky, a long blue riding coat, sandy hair, no
    # spirit: the balls do his fighting.
    dict(folder="GyroZeppeli", kind="human", poses="swordsman",
         build=Build(weapon=None, coat_tail=8, hair="long", bulk=1.0, scarf=True),
         palette=Palette(hair="d8b878", coat="3a5a9a", skin="eec4a0", accent="c8a040", pants="3a3050"),
         size=(24, 36), feet=2, numbered=False,
         singles={"Idle": ("Idle", 0), "Move": ("Walk", 1), "Jump": ("Jump", 0), "Fall": ("Fall", 0),
                  "Ground": ("Land", 0), "Attack": ("Attack", 2), "MoveAttack": ("Attack", 2),
                  "JumpAttack": ("Attack", 2), "JumpJump": ("Jump", 1), "Spell": ("Skill", 1),
                  "Damage": ("Hurt", 0), "Damage1": ("Knockback", 0), "Down": ("Death", 3),
                  "Rise": ("Rise", 0), "Victory": ("Victory", 0)}),
    # Character 6 (template "Player/Jln"): slim, long hair in two tails, a short teal top, bare
    # hands; her string spirit (the "StoneFree" child, 4 x 4 units) is pale blue with white bands.
    dict(folder="Jln", kind="human", poses="swordsman", build=Build(weapon=None, coat_tail=1, hair="long", bulk=0.9),
         palette=Palette(hair="3a2a4a", coat="2a8a7a", skin="f0ccaa", accent="f0d050", pants="2a3a5a"),
         size=(24, 36), feet=2, numbered=False,
         singles={"Idle": ("Idle", 0), "Move": ("Walk", 1), "Jump": ("Jump", 0), "Fall": ("Fall", 0),
                  "Ground": ("Land", 0), "Attack": ("Attack", 2), "JumpAttack": ("Attack", 2),
                  "JumpJump": ("Jump", 1), "Spell": ("Skill", 1), "Combo": ("Victory", 1),
                  "SpellAir": ("Skill", 1), "Damage": ("Hurt", 0), "Damage1": ("Knockback", 0),
                  "Down": ("Death", 3), "Rise": ("Rise", 0), "Victory": ("Victory", 0)}),
    dict(folder="StoneFree", kind="human", poses="spirit", size=(64, 64), feet=16, numbered=False,
         build=Build(scale=1.25, weapon=None, hair="long", bulk=0.95, scarf=False),
         palette=Palette(hair="3060c0", coat="70a8f0", skin="d8ecff", accent="ffffff"),
         singles={"Idle": ("Idle", 0), "Attack": ("Attack", 0), "MoveAttack": ("Skill", 1),
                  "JumpAttack": ("Attack", 0), "JumpJump": ("Appear", 0), "Spell": ("Attack", 0)}),
    # Her decoy: her own figure woven of thread.
    dict(folder="JlnDecoy", kind="human", poses="swordsman", build=Build(weapon=None, coat_tail=1, hair="long", bulk=0.9),
         palette=Palette(hair="c8dcf0", coat="e8f4ff", skin="f8fcff", accent="ffffff", pants="b8cce0"),
         size=(24, 36), feet=2, numbered=False, singles={"Idle": ("Idle", 0)}),
    # The lightning assist: white hair, a pale cloud-grey coat.
    dict(folder="JlnWet", kind="human", poses="swordsman", build=Build(weapon=None, coat_tail=6, hair="spiky"),
         palette=Palette(hair="f0f0f8", coat="a8b0c0", skin="e8c8a8", accent="fff27a", pants="50586a"),
         size=(24, 36), feet=2, numbered=False, singles={"Idle": ("Idle", 0), "Spell": ("Skill", 1)}),
    # The air assist figure (4 x 4 units): tall, a long dark coat, gold trim.
    dict(folder="JlnJot", kind="human", poses="spirit", size=(64, 64), feet=16, numbered=False,
         build=Build(scale=1.25, weapon=None, hair="short", bulk=1.1, coat_tail=9),
         palette=Palette(hair="14141a", coat="262a3c", skin="ecc8a4", accent="d8b048"),
         singles={"Idle": ("Idle", 0), "Attack": ("Attack", 1)}),
    # Character 7 (template "Player/Jos"): a young brawler, short brown hair, a striped scarf over a
    # sleeveless top; no spirit.
    dict(folder="Jos", kind="human", poses="swordsman", build=Build(weapon=None, coat_tail=0, hair="spiky", bulk=1.05),
         palette=Palette(hair="5a3a20", coat="c0503a", skin="f0c8a0", accent="f0e0b0", pants="3a4a6a"),
         size=(24, 36), feet=2, numbered=False,
         singles={"Idle": ("Idle", 0), "Move": ("Walk", 1), "Jump": ("Jump", 0), "Fall": ("Fall", 0),
                  "Ground": ("Land", 0), "Attack": ("Attack", 2), "MoveAttack": ("Skill", 1),
                  "JumpAttack": ("Attack", 2), "JumpJump": ("Jump", 1), "Fire": ("Attack", 1),
                  "Combo": ("Victory", 1), "Damage": ("Hurt", 0), "Damage1": ("Knockback", 0),
                  "Down": ("Death", 3), "Rise": ("Rise", 0), "Victory": ("Victory", 0)}),
    # His assist soldier: field grey, a cap of fair hair, a long rifle.
    dict(folder="JosShm", kind="human", poses="swordsman", build=Build(weapon="staff", coat_tail=6, hair="short", bulk=1.15),
         palette=Palette(hair="e0c880", coat="6a7060", skin="f0d0b0", accent="c0a040", pants="4a4e40"),
         size=(24, 36), feet=2, numbered=False, singles={"Idle": ("Idle", 0), "Fire": ("Attack", 1)}),
    # Character 1 (template "Player/Kak"): slim, a long dark-green coat buttoned high, hair to the
    # shoulders; his spirit does the shooting.
    dict(folder="Kak", kind="human", poses="swordsman", build=Build(weapon=None, coat_tail=9, hair="long", bulk=0.9),
         palette=Palette(hair="6a2a20", coat="1e5a3a", skin="f0d0b0", accent="e8d060", pants="1a4a30"),
         size=(24, 36), feet=2, numbered=False,
         singles={"Idle": ("Idle", 0), "Move": ("Walk", 1), "Jump": ("Jump", 0), "Fall": ("Fall", 0),
                  "Ground": ("Land", 0), "Attack": ("Attack", 2), "JumpAttack": ("Attack", 2),
                  "JumpJump": ("Jump", 1), "Spell": ("Skill", 1), "Combo": ("Skill", 0), "Spell1": ("Attack", 2),
                  "SpellAir": ("Victory", 1), "Damage": ("Hurt", 0), "Damage1": ("Knockback", 0),
                  "Down": ("Death", 3), "Rise": ("Rise", 0), "Victory": ("Victory", 0)}),
    # His spirit ("HGreen", 4 x 4 units): lean and glassy green, no hair to speak of.
    dict(folder="HGreen", kind="human", poses="spirit", size=(64, 64), feet=16, numbered=False,
         build=Build(scale=1.25, weapon=None, hair="short", bulk=0.85, scarf=False),
         palette=Palette(hair="0a6a3a", coat="30b070", skin="80e8a8", accent="f0f080"),
         singles={"Idle": ("Idle", 0), "Attack": ("Attack", 0), "JumpJump": ("Appear", 0), "Spell1": ("Skill", 1)}),
    # The vine figure of his assist: a big man in a brown coat and hat.
    dict(folder="KakVine", kind="human", poses="swordsman", build=Build(weapon=None, coat_tail=6, hair="short", bulk=1.3),
         palette=Palette(hair="504030", coat="6a4a2a", skin="e8c098", accent="9050c0"), size=(24, 36), feet=2,
         numbered=False, singles={"Idle": ("Idle", 0), "Attack": ("Attack", 2)}),
    # Character 2 (template "Player/Pol"): tall, a tower of pale hair, a dark sleeveless top.
    dict(folder="Pol", kind="human", poses="swordsman", build=Build(weapon=None, coat_tail=0, hair="spiky", bulk=1.1),
         palette=Palette(hair="f0f0f8", coat="2a2a34", skin="f0c8a0", accent="c0c8d8", pants="5a4a6a"),
         size=(24, 36), feet=2, numbered=False,
         singles={"Idle": ("Idle", 0), "Move": ("Walk", 1), "Jump": ("Jump", 0), "Fall": ("Fall", 0),
                  "Ground": ("Land", 0), "Attack": ("Attack", 2), "JumpAttack": ("Attack", 2),
                  "JumpJump": ("Jump", 1), "Spell": ("Skill", 1), "Spell_1": ("Skill", 0), "Combo": ("Victory", 1),
                  "Intro": ("Idle", 0), "Damage": ("Hurt", 0), "Damage1": ("Knockback", 0),
                  "Down": ("Death", 3), "Rise": ("Rise", 0), "Victory": ("Victory", 0)}),
    # His spirit ("SilverC", 4 x 4 units): an armoured knight in silver with a long rapier.
    dict(folder="SilverC", kind="human", poses="spirit", size=(64, 64), feet=16, numbered=False,
         build=Build(scale=1.25, weapon="sword", hair="short", bulk=1.0, scarf=False),
         palette=Palette(hair="a0a8b8", coat="c8d0e0", skin="e0e4f0", accent="6080c0"),
         singles={"Idle": ("Idle", 0), "Attack": ("Attack", 0), "Spell": ("Skill", 1), "Guard": ("Appear", 0)}),
    # Character 12 (template "Player/Jsk"): a tall quiff, a long dark-red school coat, bare fists.
    dict(folder="Josuke", kind="human", poses="swordsman", build=Build(weapon=None, coat_tail=6, hair="spiky", bulk=1.1),
         palette=Palette(hair="404040", coat="7a2a2a", skin="b07850", accent="e0c080", pants="3a2a2a"),
         size=(24, 36), feet=2, numbered=False,
         singles={"Idle": ("Idle", 0), "Move": ("Walk", 1), "Jump": ("Jump", 0), "Fall": ("Fall", 0),
                  "Ground": ("Land", 0), "Attack": ("Attack", 2), "JumpAttack": ("Attack", 2),
                  "JumpJump": ("Jump", 1), "Spell": ("Skill", 1), "Spell_2": ("Guard", 0),
                  "Damage": ("Hurt", 0), "Damage1": ("Knockback", 0), "Down": ("Death", 3),
                  "Rise": ("Rise", 0), "Victory": ("Victory", 0)}),
    # His spirit (the "CrazyDiamond" child, 4 x 4 units): pink and armoured-looking, hearts in gold.
    dict(folder="CrazyDiamond", kind="human", poses="spirit", size=(64, 64), feet=16, numbered=False,
         build=Build(scale=1.25, weapon=None, hair="short", bulk=1.2, scarf=False),
         palette=Palette(hair="4a78d0", coat="e078b8", skin="f0b0d8", accent="f0d060"),
         singles={"Idle": ("Idle", 0), "Attack": ("Attack", 0), "MoveAttack": ("Skill", 1),
                  "JumpAttack": ("Attack", 0), "JumpJump": ("Appear", 0), "Rush0": ("Attack", 0),
                  "Rush1": ("Attack", 1), "SlamUp": ("Skill", 0), "Slam": ("Skill", 1)}),
    # The reaper of risk card 59, drawn like a spirit: hooded dark violet with a long staff.
    dict(folder="Weapons/Death13/Reaper", kind="human", poses="spirit", size=(64, 64), feet=16, numbered=False,
         build=Build(scale=1.25, weapon="staff", hair="long", bulk=0.9, scarf=False, coat_tail=9),
         palette=Palette(hair="201828", coat="3a2a50", skin="c0b8d0", accent="a080ff"),
         singles={"": ("Attack", 0)}),
    # The first story boss: half as tall again as a fighter, robed, fire in the accent.
    dict(folder="Boss/Story00", kind="human", poses="swordsman", size=(72, 72), feet=20,
         build=Build(scale=1.5, weapon="staff", coat_tail=9, hair="long", scarf=False, bulk=1.15),
         palette=Palette(hair="1a1418", coat="b02820", skin="9a6040", accent="ff9a20", pants="e8e0d0")),
    # Story bosses 1 to 3, each half as tall again as a fighter with the feet one unit below the
    # frame's centre: a red-haired student in green, a silver-haired swordsman, a sea creature.
    dict(folder="Boss/Story01", kind="human", poses="swordsman", size=(72, 72), feet=20,
         build=Build(scale=1.5, weapon=None, coat_tail=10, hair="long", scarf=False, bulk=1.0),
         palette=Palette(hair="c03838", coat="2f7a44", skin="f0c8a8", accent="40e890", pants="245c34")),
    dict(folder="Boss/Story02", kind="human", poses="swordsman", size=(72, 72), feet=20,
         build=Build(scale=1.5, weapon="sword", coat_tail=3, hair="spiky", scarf=False, bulk=1.2),
         palette=Palette(hair="eceef4", coat="262634", skin="f0c8a0", accent="c8ccd8", pants="4a4a5c")),
    dict(folder="Boss/Story03", kind="human", poses="swordsman", size=(72, 72), feet=20,
         build=Build(scale=1.5, weapon=None, coat_tail=6, hair="spiky", scarf=False, bulk=1.35),
         palette=Palette(hair="12385a", coat="1f5a94", skin="48a0a8", accent="80e4ff", pants="163c66")),
    # Story stage 6: a figure of living yellow liquid, short-haired, glossy; he grows a shield.
    dict(folder="Boss/Story06", kind="human", poses="swordsman", size=(72, 72), feet=20,
         build=Build(scale=1.5, weapon=None, coat_tail=3, hair="short", scarf=False, bulk=1.3),
         palette=Palette(hair="c8a010", coat="e8c828", skin="f0dc80", accent="fff070", pants="a88a18")),
    # Story stage 7: a gunman in a wide-brimmed hat's colours and a long cowboy coat, and his
    # partner, a pale spirit in wrappings with a blade, drawn as a floating spirit.
    dict(folder="Boss/Story07", kind="human", poses="swordsman", size=(72, 72), feet=20,
         build=Build(scale=1.5, weapon="dagger", coat_tail=8, hair="long", scarf=True, bulk=1.05),
         palette=Palette(hair="6a4424", coat="8a6a3a", skin="e8c098", accent="d03030", pants="3a3a52")),
    dict(folder="Boss/Story07Hanged", kind="human", poses="spirit", size=(72, 72), feet=12,
         build=Build(scale=1.5, weapon=None, hair="short", bulk=0.9, scarf=False),
         palette=Palette(hair="9090a0", coat="b8b8c8", skin="d8d8e0", accent="a8c8e8")),
    # The stage-14 boss: a possessed swordsman in a dark desert robe, the blade's steel in the accent.
    dict(folder="Boss/Story14", kind="human", poses="swordsman", size=(72, 72), feet=20,
         build=Build(scale=1.5, weapon="sword", coat_tail=7, hair="short", scarf=True, bulk=1.05),
         palette=Palette(hair="20242c", coat="3c3450", skin="8a6a58", accent="c8e0f0", pants="6a5a40")),
    # The leaping boss of stage 4: broad and shaggy, bare-handed, drawn at full boss height with its
    # feet one unit below the centre so that it stands on the floor at the fighters' scale.
    dict(folder="Boss/Story04", kind="human", poses="swordsman", size=(72, 72), feet=20,
         build=Build(scale=1.5, weapon=None, coat_tail=3, hair="long", scarf=False, bulk=1.45),
         palette=Palette(hair="7a3a14", coat="a0521e", skin="c88a5a", accent="e0c060", pants="6a3010")),
    # Its chaser, hanging high above the floor: thin and pale, a dark cloak.
    dict(folder="Boss/Story04Hanger", kind="human", poses="swordsman",
         build=Build(weapon=None, coat_tail=9, hair="long", scarf=True, bulk=0.85),
         palette=Palette(hair="20202a", coat="3a3450", skin="d8d0c8", accent="a080e0", pants="2a2438")),
    # The doll boss of stage 5: a small wooden figure with a blade, drawn at boss height.
    dict(folder="Boss/Story05", kind="human", poses="swordsman", size=(72, 72), feet=20,
         build=Build(scale=1.5, weapon="sword", coat_tail=4, hair="short", scarf=True, bulk=0.9),
         palette=Palette(hair="301810", coat="c03030", skin="d8a878", accent="f0e060", pants="304080")),
    # The judge of stage 11: a tall, broad genie in a pale robe, bare-handed.
    dict(folder="Boss/Story11", kind="human", poses="swordsman", size=(72, 72), feet=20,
         build=Build(scale=1.5, weapon=None, coat_tail=12, hair="long", scarf=False, bulk=1.3),
         palette=Palette(hair="e8e0c8", coat="8aa0c8", skin="a0b8d8", accent="f0d060", pants="5a6a90")),
    # The three he summons, of clay: a copy with a blade, a slim sister, a fire-user in red.
    dict(folder="Boss/Story11Mimic", kind="human", poses="swordsman",
         build=Build(weapon="sword", coat_tail=4, hair="spiky", scarf=False, bulk=1.0),
         palette=Palette(hair="6a4a30", coat="8a6a48", skin="b08a60", accent="d0b080", pants="5a4030")),
    dict(folder="Boss/Story11Sister", kind="human", poses="swordsman",
         build=Build(weapon=None, coat_tail=8, hair="long", scarf=True, bulk=0.85),
         palette=Palette(hair="503828", coat="a07850", skin="c09a70", accent="e0c090", pants="6a4a34")),
    dict(folder="Boss/Story11Avdol", kind="human", poses="swordsman",
         build=Build(weapon=None, coat_tail=9, hair="long", scarf=False, bulk=1.2),
         palette=Palette(hair="3a2418", coat="9a4a30", skin="a87850", accent="e08040", pants="6a3a24")),
    dict(folder="Boss/Story11Mud", kind="human", poses="swordsman",
         build=Build(weapon=None, coat_tail=2, hair="short", scarf=False, bulk=1.1),
         palette=Palette(hair="3a2c20", coat="5a4632", skin="6a543c", accent="8a7050", pants="4a3a2a")),
    # The marksman of stage 13: lean, in a sand-coloured robe and hood, leaning on a long staff.
    dict(folder="Boss/Story13", kind="human", poses="swordsman", size=(72, 72), feet=20,
         build=Build(scale=1.5, weapon="staff", coat_tail=10, hair="short", scarf=True, bulk=0.95),
         palette=Palette(hair="2a2018", coat="c8a870", skin="8a5a38", accent="40a0d0", pants="5a4a38")),
    # The stage-19 boss: a tall vampire, golden hair, a green-gold coat over a dark suit.
    dict(folder="Boss/Story19", kind="human", poses="swordsman", size=(72, 72), feet=20,
         build=Build(scale=1.5, weapon=None, coat_tail=8, hair="spiky", scarf=False, bulk=1.1),
         palette=Palette(hair="f0d040", coat="c8a030", skin="f0d8c0", accent="40c070", pants="30284a")),
    # The last story boss: the vampire again, risen to his height, golden hair, a dark sleeveless
    # top with a gold band, pale trousers.
    dict(folder="Boss/Story20", kind="human", poses="swordsman", size=(72, 72), feet=20,
         build=Build(scale=1.5, weapon=None, coat_tail=2, hair="spiky", scarf=False, bulk=1.25),
         palette=Palette(hair="f8e070", coat="2e2838", skin="f0d8c0", accent="e8b828", pants="d8c890")),
    # The stage-18 boss: a tall, gaunt servant, dark hair in a band, a bare chest under a violet coat.
    dict(folder="Boss/Story18", kind="human", poses="swordsman", size=(72, 72), feet=20,
         build=Build(scale=1.5, weapon=None, coat_tail=6, hair="long", scarf=False, bulk=1.0),
         palette=Palette(hair="2a1a30", coat="6a3a8a", skin="e0c8b8", accent="e0d060", pants="3a2440")),
    # The stage-15 boss: a tall swordsman with white upright hair, dark eyes of the blade that owns him.
    dict(folder="Boss/Story15", kind="human", poses="swordsman", size=(72, 72), feet=20,
         build=Build(scale=1.5, weapon="sword", coat_tail=4, hair="spiky", scarf=False, bulk=1.1),
         palette=Palette(hair="e8e8f0", coat="5a4a78", skin="d8b090", accent="a0ffd0", pants="2a2a3a")),
    # The stage-16 boss: a slim woman in a dark dress with long black hair, a spark of blue in the
    # accent, bare-handed: everything she fights with she throws.
    dict(folder="Boss/Story16", kind="human", poses="swordsman", size=(72, 72), feet=20,
         build=Build(scale=1.5, weapon=None, coat_tail=11, hair="long", scarf=False, bulk=0.85),
         palette=Palette(hair="141018", coat="4a2a48", skin="f0d0b8", accent="60c0ff", pants="2a1a30")),
    # Story stage 9: a hunched old summoner in a dark shawl with a crooked staff, and the walkers
    # she raises, grey-green and ragged.
    dict(folder="Boss/Story09", kind="human", poses="swordsman", size=(72, 72), feet=20,
         build=Build(scale=1.5, weapon="staff", coat_tail=9, hair="long", scarf=True, bulk=0.95),
         palette=Palette(hair="d8d8d0", coat="3a2440", skin="c8a890", accent="b040d0", pants="2a1a30")),
    dict(folder="Boss/Story09Walker", kind="human", poses="swordsman",
         build=Build(weapon=None, coat_tail=2, hair="short", scarf=False, bulk=1.0),
         palette=Palette(hair="3a4030", coat="5a6a48", skin="9ab088", accent="c0d080", pants="3a3a30")),
    # Story stage 10: a hooded reaper in tattered black, pale as bone, a long scythe's haft.
    dict(folder="Boss/Story10", kind="human", poses="swordsman", size=(72, 72), feet=20,
         build=Build(scale=1.5, weapon="staff", coat_tail=10, hair="long", scarf=False, bulk=1.0),
         palette=Palette(hair="141018", coat="201a28", skin="e8e0d8", accent="c02040", pants="141018")),
    # Story stage 12: a slim sorceress in a violet robe and veil, bare-handed, who hides in the floor.
    dict(folder="Boss/Story12", kind="human", poses="swordsman", size=(72, 72), feet=20,
         build=Build(scale=1.5, weapon=None, coat_tail=11, hair="long", scarf=True, bulk=0.85),
         palette=Palette(hair="3a1838", coat="7a3a90", skin="d8b8a8", accent="ff60c0", pants="402048")),
    dict(folder="Player/Arena/Slime", kind="slime", poses="slime", size=(26, 32), feet=0, numbered=False,
         singles={"": ("Idle", 0)},
         palette=Palette(hair="000000", coat="58c040", skin="000000", accent="c0f080", line="1c3a14")),
]

# Single sprites that point at a frame drawn above, by the names older scenes use.
ALIASES = {
    "Player/Jsk/idle0": "Player/Jsk/Idle_0",
    "Boss/Story19/Art": "Boss/Story19/Victory_0",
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
    dict(name="Effects/Hit", kind="spark", n=4, size=(48, 48), p=dict()),
    dict(name="Effects/Death", kind="burst", n=6, size=(72, 72), p=dict(color="fff0c0")),
    dict(name="Effects/Death2", kind="burst", n=6, size=(72, 72), p=dict(color="c080ff", core="f0c0ff", rise=1)),
    dict(name="Effects/IceBroken", kind="shards", n=5, size=(56, 56), p=dict()),
    dict(name="Effects/Smoke", kind="smoke", n=4, size=(32, 32), p=dict(oy=12)),
    dict(name="Effects/Boom", kind="boom", n=1, size=(56, 56), p=dict()),
    dict(name="Effects/StunBarBack", kind="bar", n=1, size=(18, 5), p=dict(color="202028", w=18, h=5)),
    dict(name="Effects/StunBarFill", kind="bar", n=1, size=(18, 5), p=dict(color="ffd040", w=16, h=3, shine=1)),
    dict(name="Effect/orb", kind="orb", n=1, size=(16, 16), p=dict()),
    dict(name="Effect/shuriken", kind="shuriken", n=1, size=(16, 16), p=dict()),
    dict(name="Effects/Slash", kind="slash", n=4, size=(40, 40), p=dict(r=15)),
    dict(name="Boss/Story15/Shot", kind="slash", n=1, size=(32, 32), p=dict(color="a0ffd0", r=12)),
    dict(name="Boss/Story14/Wave", kind="slash", n=1, size=(32, 32), p=dict(color="c8e0ff", r=12)),
    dict(name="Effects/Star", kind="star", n=4, size=(16, 16), p=dict(loop=1)),
    dict(name="Effects/FireBall", kind="fireball", n=4, size=(32, 16), p=dict(loop=1)),
    dict(name="Effects/Candle", kind="candle", n=4, size=(16, 24), p=dict(loop=1, oy=10)),
    dict(name="Effects/Ankh", kind="ankh", n=4, size=(16, 24), p=dict(loop=1, oy=11)),
    dict(name="Effects/Eruption", kind="eruption", n=6, size=(32, 48), p=dict(oy=4)),
    # Status effects on a fighter, sized to the units their templates set.
    dict(name="Effects/Burning", kind="flame", n=3, size=(18, 24), p=dict(oy=2, w=6, h=18, loop=1)),
    dict(name="Effects/StunMarker", kind="circling", n=4, size=(14, 6), p=dict(oy=3, loop=1)),
    dict(name="Effects/Freeze", kind="freeze", n=3, size=(22, 37), p=dict(oy=18, w=10, h=17)),
    dict(name="Effects/BubbleBarrier", kind="bubble", n=3, size=(32, 38), p=dict(rx=15, ry=18, loop=1)),
    dict(name="Effects/BleedBurst", kind="droplets", n=4, size=(24, 24), p=dict()),
    dict(name="Effects/OilIgnite", kind="eruption", n=5, size=(32, 32), p=dict(oy=2, color="f06010")),
    dict(name="Effects/WaveHit", kind="ripple", n=3, size=(16, 16), p=dict()),
    dict(name="Effects/HazePuff", kind="smoke", n=3, size=(12, 12), p=dict(oy=4, color="a878c8", scale=0.6)),
    dict(name="Effects/WhitesnakeRing", kind="lockring", n=1, size=(13, 13), p=dict()),
    dict(name="Effects/WhitesnakeFill", kind="bar", n=1, size=(20, 2), p=dict(color="e0e0f0", w=20, h=2)),
    dict(name="Effects/Flame", kind="flame", n=1, size=(16, 24), p=dict(oy=2, w=5, h=18)),
    dict(name="Effects/LifeShotArt", kind="leaf", n=1, size=(12, 16), p=dict()),
    # Projectiles: squares of the shot's diameter.
    dict(name="Effects/BulletStraight", kind="bullet", n=2, size=(8, 8), p=dict(r=3.6, loop=1)),
    dict(name="Effects/BulletIceShard", kind="iceshard", n=2, size=(10, 10), p=dict(loop=1)),
    dict(name="Effects/BulletHoming", kind="bullet", n=3, size=(10, 10), p=dict(r=4.6, color="d060ff", loop=1)),
    dict(name="Effects/BulletWave", kind="wavecrest", n=2, size=(10, 10), p=dict(loop=1)),
    dict(name="Effects/BulletForce", kind="bullet", n=4, size=(38, 38), p=dict(r=18, color="e0f0ff", halo=70, loop=1)),
    dict(name="Effects/Bullet", kind="bullet", n=1, size=(8, 8), p=dict(r=3.6)),
    # The training character's swing, stretched over its 1.8 x 1.6 unit hitbox.
    dict(name="Player/Trainee/Slash", kind="slash", n=1, size=(30, 26), p=dict(r=10)),
    # Character 8: the barrel (standing on its frame's centre line), its break, the oil patch, the
    # flame a patch burns into, the crawler, and the blows over his and his spirit's hit areas.
    dict(name="Diego/Barrel", kind="barrel", n=2, size=(16, 32), p=dict(oy=16, loop=1)),
    dict(name="Diego/BarrelBreak", kind="barrel", n=2, size=(32, 32), p=dict(oy=16, broken=1)),
    dict(name="Diego/Oil", kind="puddle", n=1, size=(16, 4), p=dict(oy=2)),
    dict(name="Diego/Flame", kind="flame", n=1, size=(16, 24), p=dict(oy=2, w=6, h=20, color="f07018")),
    dict(name="Diego/Crawler", kind="lizard", n=1, size=(16, 8), p=dict(oy=4)),
    dict(name="Diego/Claw", kind="slash", n=1, size=(28, 24), p=dict(color="f0e090", r=9)),
    dict(name="Diego/Punch", kind="slash", n=1, size=(28, 24), p=dict(color="f0c040", r=9)),
    # Character 0's spirit: the blow over each hit area, and the burst it leaves on an air jump.
    dict(name="StarP/Fist", kind="slash", n=1, size=(28, 24), p=dict(color="c8a0ff", r=9)),
    dict(name="StarP/JumpArt", kind="star", n=1, size=(24, 24), p=dict(color="f0c040")),
    # Character 3's fire: the spirit's punch, its ankh and victory picture, the walking candle
    # and the companion's flames.
    dict(name="MRed/Fist", kind="slash", n=1, size=(28, 24), p=dict(color="ff8030", r=9)),
    dict(name="MRed/Ankh", kind="ankh", n=1, size=(16, 24), p=dict(oy=11, color="ff9a30")),
    dict(name="MRed/Victory", kind="star", n=1, size=(32, 32), p=dict(color="ff6020")),
    dict(name="FireCandle/Idle", kind="candle", n=1, size=(16, 24), p=dict(oy=10)),
    dict(name="FireCandle/Move", kind="candle", n=1, size=(16, 24), p=dict(oy=10, color="f0d8b0")),
    dict(name="FireCandle/Attack", kind="candle", n=1, size=(16, 24), p=dict(oy=10, color="ffc080")),
    dict(name="FireCandle/Flame", kind="flame", n=1, size=(20, 22), p=dict(oy=2, w=7, h=18)),
    dict(name="Bedlam/Idle", kind="flame", n=1, size=(48, 48), p=dict(oy=4, w=16, h=40, color="d03010")),
    dict(name="Bedlam/Flame", kind="flame", n=1, size=(24, 24), p=dict(oy=2, w=8, h=20)),
    # Character 9: the spirit's blow and victory picture, the ready cue, the crawlers, the tree,
    # the bee with its shot and flutter, and the assist's zip strike.
    dict(name="GoldE/Fist", kind="slash", n=1, size=(28, 24), p=dict(color="f8e070", r=9)),
    dict(name="GoldE/Victory", kind="star", n=1, size=(32, 32), p=dict(color="f0c840")),
    dict(name="Grn/Cue", kind="star", n=1, size=(12, 12), p=dict(color="60e080")),
    dict(name="GrnSnake/Idle", kind="snake", n=1, size=(16, 8), p=dict(oy=4)),
    dict(name="GrnScorpion/Idle", kind="scorpion", n=1, size=(20, 12), p=dict(oy=6)),
    dict(name="GrnTree/Idle", kind="tree", n=1, size=(32, 48), p=dict()),
    dict(name="GrnTree/Intro", kind="tree", n=1, size=(32, 48), p=dict(grow=0.35)),
    dict(name="GiornoBee/Idle", kind="bee", n=1, size=(12, 12), p=dict()),
    dict(name="GiornoBee/Move", kind="bee", n=1, size=(12, 12), p=dict(flap=1)),
    dict(name="GiornoBee/Attack", kind="bee", n=1, size=(12, 12), p=dict(sting=1)),
    dict(name="GiornoBee/Shot", kind="bullet", n=1, size=(6, 6), p=dict(r=2.4, color="f0e040")),
    dict(name="GiornoBee/Buzz", kind="star", n=1, size=(8, 8), p=dict(color="fff0a0")),
    dict(name="GrnBucciarati/Zip", kind="slash", n=1, size=(32, 26), p=dict(color="e0e8ff", r=10)),
    # Character 10: the ball and its spinning frame, the picture a hovering ball flashes, and the
    # three pictures of a ball's HUD slot (in hand, thrown, in hand with the golden spin).
    dict(name="GyroZeppeli/Ball", kind="steelball", n=1, size=(12, 12), p=dict()),
    dict(name="GyroZeppeli/BallSpin", kind="steelball", n=1, size=(12, 12), p=dict(turn=0.5)),
    dict(name="GyroZeppeli/Art", kind="star", n=1, size=(16, 16), p=dict(color="e0e8f0")),
    dict(name="GyroZeppeli/IconInHand", kind="steelball", n=1, size=(32, 32), p=dict(r=11, backdrop=1)),
    dict(name="GyroZeppeli/IconThrown", kind="steelball", n=1, size=(32, 32), p=dict(r=11, empty=1)),
    dict(name="GyroZeppeli/IconGolden", kind="steelball", n=1, size=(32, 32), p=dict(r=11, backdrop=1, color="f0c840")),
    # Character 4: his spirit's blow, his thrown knife, the road roller and its other look.
    dict(name="TheWorld/Fist", kind="slash", n=1, size=(28, 24), p=dict(color="f0d060", r=9)),
    dict(name="Dio/Knife", kind="bullet", n=1, size=(6, 6), p=dict(r=2.6, color="e0e8f0")),
    # Story stage 16: her throws, her floor trap and its blast, the wall switch and its charge.
    dict(name="Boss/Story16/Knife", kind="knife", n=1, size=(16, 8), p=dict()),
    dict(name="Boss/Story16/Can", kind="can", n=1, size=(12, 12), p=dict()),
    dict(name="Boss/Story16/Bicycle", kind="bicycle", n=1, size=(28, 20), p=dict()),
    dict(name="Boss/Story16/Magnet", kind="magnet", n=1, size=(16, 20), p=dict()),
    dict(name="Boss/Story16/Spark", kind="spark", n=1, size=(12, 12), p=dict(color="80d0ff")),
    dict(name="Boss/Story16/Trap", kind="trap", n=1, size=(16, 8), p=dict()),
    dict(name="Boss/Story16/Bomb", kind="boom", n=1, size=(48, 48), p=dict()),
    dict(name="Boss/Story16/Charge", kind="spark", n=1, size=(24, 32), p=dict(color="a0e0ff", rays=6)),
    dict(name="Boss/Story16/Switch", kind="outlet", n=1, size=(16, 16), p=dict()),
    dict(name="Boss/Story18/Void", kind="void", n=4, size=(72, 72), p=dict(r=16)),
    dict(name="Boss/Story18/Brick", kind="brick", n=1, size=(16, 16), p=dict()),
    dict(name="Boss/Story18/Tunnel", kind="tunnel", n=1, size=(16, 16), p=dict()),
    dict(name="Boss/Story18/Crack", kind="crack", n=1, size=(28, 28), p=dict()),
    dict(name="Boss/Story18/Warning", kind="picture", n=1, size=(24, 12), p=dict(w=24, h=12, stars=1, color="a040e0")),
    dict(name="Boss/Story19/Knife", kind="bullet", n=1, size=(8, 8), p=dict(r=3, color="f0f4ff")),
    dict(name="Boss/Story19/Cloak", kind="smoke", n=1, size=(32, 32), p=dict(color="c8a030", scale=1.4)),
    dict(name="Boss/Story19/Shockwave", kind="dust", n=1, size=(80, 24), p=dict(color="f0e0a0", count=10, spread=2.0)),
    # Story stage 17: the ice falcon in every pose, its shots, frost puff, icicle, marks and ledges.
    dict(name="Boss/Story17/Idle", kind="falcon", n=4, size=(72, 72), p=dict(pose="fly")),
    dict(name="Boss/Story17/Fly", kind="falcon", n=4, size=(72, 72), p=dict(pose="fly")),
    dict(name="Boss/Story17/Attack", kind="falcon", n=3, size=(72, 72), p=dict(pose="attack")),
    dict(name="Boss/Story17/Dive", kind="falcon", n=2, size=(72, 72), p=dict(pose="dive")),
    dict(name="Boss/Story17/Spell", kind="falcon", n=3, size=(72, 72), p=dict(pose="spell")),
    dict(name="Boss/Story17/Hurt", kind="falcon", n=1, size=(72, 72), p=dict(pose="hurt")),
    dict(name="Boss/Story17/Art", kind="star", n=1, size=(32, 32), p=dict(color="9ee4ff")),
    dict(name="Boss/Story17/IceShot", kind="bullet", n=1, size=(12, 12), p=dict(r=5, color="9ee4ff")),
    dict(name="Boss/Story17/Shard", kind="iceshard", n=1, size=(12, 8), p=dict(color="c8f0ff")),
    dict(name="Boss/Story17/Puff", kind="smoke", n=1, size=(24, 24), p=dict(color="e0f6ff", scale=0.8)),
    dict(name="Boss/Story17/Icicle", kind="icicle", n=1, size=(24, 48), p=dict(h=44, w=10)),
    dict(name="Boss/Story17/Marker", kind="frostmark", n=1, size=(24, 8), p=dict()),
    dict(name="Boss/Story17/IceLedge", kind="iceledge", n=1, size=(48, 12), p=dict(w=48, h=8)),
    dict(name="Boss/Story17/Frost", kind="frostsheet", n=1, size=(560, 6), p=dict(w=560, h=6)),
    dict(name="Dio/RoadRoller", kind="bar", n=1, size=(48, 32), p=dict(color="e8c020", w=48, h=32, shine=1)),
    dict(name="Dio/RoadRoller1", kind="bar", n=1, size=(48, 32), p=dict(color="c83828", w=48, h=32, shine=1)),
    # Character 1: the turret and its shot, the spirit's small and big bullets, the slam, the mine,
    # the vine, the barrage's web and the two flashes.
    dict(name="KakyoinEmerald/Idle", kind="emerald", n=1, size=(16, 16), p=dict()),
    dict(name="KakyoinEmerald/Attack", kind="emerald", n=1, size=(16, 16), p=dict(color="60f0a0", halo=120)),
    dict(name="KakyoinEmerald/Shot", kind="emerald", n=1, size=(8, 8), p=dict(s=2.6, halo=90)),
    dict(name="HGreen/Bullet", kind="emerald", n=1, size=(8, 8), p=dict(s=2.6, color="40e080", halo=90)),
    dict(name="HGreen/BulletM", kind="emerald", n=1, size=(16, 16), p=dict(s=6, color="20c060", halo=120)),
    dict(name="HGreen/JumpArt", kind="star", n=1, size=(24, 24), p=dict(color="40e080")),
    dict(name="HGreen/SpellAirArt", kind="star", n=1, size=(32, 32), p=dict(color="30d070")),
    dict(name="Kak/RoadRoller", kind="slash", n=1, size=(40, 32), p=dict(color="60f0a0", r=14)),
    dict(name="KakMine/Idle", kind="mine", n=1, size=(16, 8), p=dict(oy=2)),
    dict(name="KakVine/Vine", kind="vine", n=1, size=(32, 8), p=dict()),
    dict(name="KakWeb/Idle", kind="web", n=1, size=(160, 88), p=dict()),
    # Character 2: the spirit's thrust and shot and its victory flash.
    dict(name="SilverC/Thrust", kind="slash", n=1, size=(32, 16), p=dict(color="e0e8ff", r=12)),
    dict(name="SilverC/Shot", kind="iceshard", n=1, size=(10, 10), p=dict(color="d8e0f0")),
    dict(name="SilverC/Victory", kind="star", n=1, size=(32, 32), p=dict(color="c8d8ff")),
    # The combo fighters: Caesar's kick and bubbles, Jonathan's fist and victory flash, Tanjirou's
    # blade and water.
    dict(name="Caesar/Kick", kind="slash", n=1, size=(26, 22), p=dict(color="ffe0a0", r=8)),
    dict(name="Effects/Bubble", kind="bubble", n=1, size=(10, 10), p=dict(rx=4, ry=4, color="a0e8ff")),
    dict(name="Jnt/Fist", kind="slash", n=1, size=(32, 28), p=dict(color="ffd870", r=10)),
    dict(name="Jnt/VictoryArt", kind="star", n=1, size=(24, 24), p=dict(color="ffb040")),
    dict(name="Tanjirou/Slash", kind="slash", n=1, size=(32, 28), p=dict(color="80c8ff", r=11)),
    dict(name="Effects/WaterWave", kind="wavecrest", n=1, size=(16, 16), p=dict(color="60b0ff")),
    dict(name="Effects/WaterRing", kind="ripple", n=1, size=(64, 24), p=dict(color="70c0ff")),
    dict(name="Effects/WaterSweep", kind="slash", n=1, size=(40, 32), p=dict(color="a0d8ff", r=14)),
    # Character 6: the string and its blows, the web strand and the screen web, the dodge's mark
    # and the bolt; character 7: his swing, the clacker, shots, grenade, explosion and plane.
    dict(name="StoneFree/Fist", kind="slash", n=1, size=(28, 24), p=dict(color="a0d0ff", r=9)),
    dict(name="StoneFree/String", kind="bar", n=1, size=(16, 4), p=dict(color="e8f4ff", w=16, h=2), pivot=[0, 0.5]),
    dict(name="JlnWeb/Strand", kind="threadweb", n=1, size=(24, 224), p=dict(w=24, h=224, strand=1)),
    dict(name="JlnWeb/Large", kind="threadweb", n=1, size=(192, 104), p=dict(w=190, h=102, spokes=16, rings=7)),
    dict(name="JlnCounter/Icon", kind="threadweb", n=1, size=(12, 12), p=dict(w=11, h=11, spokes=8, rings=2, color="80e0ff")),
    dict(name="JlnBolt/Bolt", kind="bolt", n=1, size=(24, 96), p=dict(h=94)),
    dict(name="Jos/Swing", kind="slash", n=1, size=(28, 24), p=dict(color="ffe0a0", r=9)),
    dict(name="JosClacker/Spin", kind="clacker", n=4, size=(16, 16), p=dict(loop=1)),
    dict(name="JosShot/Shot", kind="bullet", n=1, size=(6, 6), p=dict(r=2.4, color="ffd070")),
    dict(name="JosGrenade/Grenade", kind="orb", n=1, size=(8, 8), p=dict(color="5a6a3a")),
    dict(name="JosBomb/Boom", kind="boom", n=1, size=(48, 48), p=dict()),
    dict(name="JosPlane/Plane", kind="plane", n=1, size=(48, 24), p=dict()),
    # Story stage 6: the liquid in flight, the puddles it leaves and the spell's darker ones.
    dict(name="Effects/YellowLiquid", kind="bullet", n=2, size=(10, 10), p=dict(r=4.4, color="f0d020")),
    dict(name="Effects/YellowPuddle", kind="puddle", n=1, size=(24, 6), p=dict(oy=3, color="e8c020")),
    dict(name="Effects/YellowPuddleSpell", kind="puddle", n=1, size=(24, 6), p=dict(oy=3, color="d08010")),
    # Story stage 7: the gunman's bullet, the ricochet shot, the debris it throws up, the partner's
    # blade strike.
    dict(name="Effects/HolHorseBullet", kind="bullet", n=1, size=(8, 8), p=dict(r=2.8, color="f0e0a0")),
    dict(name="Effects/HolHorseRicochet", kind="bullet", n=1, size=(8, 8), p=dict(r=2.6, color="ffa040")),
    dict(name="Effects/HolHorseDebris", kind="shards", n=4, size=(16, 16), p=dict()),
    dict(name="Effects/HangedManSword", kind="slash", n=1, size=(24, 40), p=dict(color="d8e8ff", r=10)),
    # Character 12: his spirit's blow, his motorcycle (2.5 x 1.5 units) and the stone ward.
    dict(name="CrazyDiamond/Fist", kind="slash", n=1, size=(28, 24), p=dict(color="ff90d0", r=9)),
    dict(name="Josuke/Motorcycle", kind="motorcycle", n=1, size=(40, 24), p=dict(oy=12)),
    dict(name="JskStone/Idle", kind="ward", n=1, size=(20, 28), p=dict(oy=14)),
] + [
    dict(name="JskStone/Rise_%d" % i, kind="ward", n=1, size=(20, 28), p=dict(oy=14, rise=(i + 1) / 4))
    for i in range(3)
] + [
    dict(name="JskStone/Break_%d" % i, kind="ward", n=1, size=(20, 28), p=dict(oy=14, broken=1, frame=(i + 1, 3)))
    for i in range(2)
] + [
    # The risk-card weapons: badges (one unit) beside the character, shots, the healer's bloom.
    dict(name="Weapons/Death13/Badge", kind="badge", n=1, size=(16, 16), p=dict(color="7a60b0", glyph="skull")),
    dict(name="Weapons/Death13/Blade", kind="crescent", n=1, size=(16, 16), p=dict()),
    dict(name="Weapons/Shockwave/Badge", kind="badge", n=1, size=(16, 16), p=dict(color="d0a030", glyph="wave")),
    dict(name="Weapons/Shockwave/Wave", kind="shock", n=2, size=(24, 24), p=dict(loop=1)),
    dict(name="Weapons/SplinterBlast/Badge", kind="badge", n=1, size=(16, 16), p=dict(color="a06a30", glyph="shards")),
    dict(name="Weapons/SplinterBlast/Splinters", kind="splinters", n=1, size=(16, 12), p=dict()),
    dict(name="Weapons/NaturesAttendants/Badge", kind="badge", n=1, size=(16, 16), p=dict(color="40a050", glyph="leaf")),
    dict(name="Weapons/NaturesAttendants/Bloom", kind="bloom", n=4, size=(32, 32), p=dict()),
    # Story stage 9: her bolt, the eye's bolt, the cloud and its shot, the eye turret, the wall.
    dict(name="Effects/EnyaBolt", kind="bullet", n=1, size=(10, 10), p=dict(r=3.6, color="c060ff")),
    dict(name="Effects/EnyaEyeBolt", kind="bullet", n=1, size=(10, 10), p=dict(r=3.6, color="ff4050")),
    dict(name="Effects/EnyaCloudShot", kind="bullet", n=1, size=(14, 14), p=dict(r=5, color="a0b0c8")),
    dict(name="Boss/Story09Cloud/Idle", kind="smoke", n=1, size=(48, 32), p=dict(color="8890a8", scale=2.2, oy=10)),
    dict(name="Boss/Story09Eye/Idle_0", kind="eye", n=1, size=(40, 40), p=dict(open=0.0)),
    dict(name="Boss/Story09Eye/Open_0", kind="eye", n=1, size=(40, 40), p=dict(open=1.0)),
    dict(name="Boss/Story09Eye/Open_1", kind="eye", n=1, size=(40, 40), p=dict(open=0.6)),
    dict(name="Boss/Story09Eye/Death_0", kind="eye", n=1, size=(40, 40), p=dict(dead=0.5)),
    dict(name="Boss/Story09Eye/Death_1", kind="eye", n=1, size=(40, 40), p=dict(dead=1.0)),
    dict(name="Props/EnyaWall/Off", kind="eyewall", n=1, size=(272, 32), p=dict(open=0.0)),
    dict(name="Props/EnyaWall/On_0", kind="eyewall", n=1, size=(272, 32), p=dict(open=1.0)),
    dict(name="Props/EnyaWall/On_1", kind="eyewall", n=1, size=(272, 32), p=dict(open=0.7)),
    # Story stage 10: the sickle's spin, the cloud, the gun pod, its shot and the balloons.
    dict(name="Boss/Story10Sickle/Spin", kind="sickle", n=4, size=(40, 40), p=dict()),
    dict(name="Boss/Story10Cloud/Idle", kind="stormcloud", n=2, size=(64, 48), p=dict(mouth=0.3)),
    dict(name="Boss/Story10Cloud/Attack", kind="stormcloud", n=2, size=(64, 48), p=dict(mouth=1.0, armed=1)),
    dict(name="Props/Death13Pod/Idle", kind="pod", n=2, size=(20, 16), p=dict()),
    dict(name="Props/Death13Pod/Fire", kind="pod", n=1, size=(20, 16), p=dict(lit=1, flash=1)),
    dict(name="Effects/Death13Shot", kind="bullet", n=1, size=(10, 10), p=dict(r=3.4, color="ff5060")),
    dict(name="Effects/Death13Balloon", kind="balloon", n=1, size=(16, 24), p=dict(oy=12)),
    # Scenes' props.
    dict(name="Effects/DarkBlueMoonShot", kind="bubble", n=1, size=(12, 12), p=dict(rx=5, ry=5, color="40b0ff")),
    dict(name="Effects/PolnareffSword", kind="slash", n=1, size=(28, 24), p=dict(color="e8ecf8", r=9)),
    dict(name="Effects/KakyoinEmeraldShot", kind="iceshard", n=1, size=(10, 10), p=dict(color="40f090")),
    dict(name="Demo/Dummy", kind="dummy", n=1, size=(16, 32), p=dict()),
    dict(name="Demo/Target", kind="target", n=1, size=(20, 32), p=dict()),
    # Stage 4: the thrown fan, the rope and its warning, the chaser's strike.
    dict(name="Effects/StrengthFan", kind="star", n=4, size=(24, 24), p=dict(color="e0c060", loop=1)),
    dict(name="Effects/StrengthRope", kind="flame", n=4, size=(16, 64), p=dict(oy=2, w=5, h=60, color="a07040")),
    dict(name="Effects/StrengthWarning", kind="picture", n=1, size=(24, 12), p=dict(w=24, h=12, stars=1, color="e03030")),
    dict(name="Effects/StrengthStrike", kind="flame", n=1, size=(24, 144), p=dict(oy=2, w=9, h=140, color="8060d0")),
    # Stage 5: the thrown bottle, the oil it leaves, the strike on every puddle.
    dict(name="Effects/EbonyBottle", kind="orb", n=1, size=(10, 10), p=dict(color="60a040")),
    dict(name="Effects/EbonyOil", kind="puddle", n=1, size=(48, 8), p=dict(oy=2, color="1c1810")),
    dict(name="Effects/EbonyStrike", kind="eruption", n=5, size=(32, 48), p=dict(oy=4, color="c02060")),
    # Stage 11: the judge's pictures: his entrance, the spot he returns to, the summoning, the mud.
    dict(name="Effects/JudgementIntro", kind="ring", n=1, size=(48, 24), p=dict(color="f0d060")),
    dict(name="Effects/JudgementMarker", kind="picture", n=1, size=(24, 12), p=dict(w=24, h=12, stars=1, color="a0b8f0")),
    dict(name="Effects/JudgementSummon", kind="ring", n=1, size=(48, 24), p=dict(color="c08a50")),
    dict(name="Effects/JudgementMud", kind="puddle", n=1, size=(32, 8), p=dict(oy=2, color="4a3828")),
    # Stage 13: the level shot, the water spouts, the freezing volley and the close blast of sand.
    dict(name="Effects/NDoulShot", kind="bullet", n=1, size=(12, 12), p=dict(color="50b0f0", r=4)),
    dict(name="Effects/NDoulSpout", kind="wavecrest", n=1, size=(12, 12), p=dict(color="70c8ff")),
    dict(name="Effects/NDoulVolley", kind="iceshard", n=1, size=(12, 12), p=dict(color="b0f0ff")),
    dict(name="Effects/NDoulBlast", kind="sandblast", n=1, size=(176, 64), p=dict(color="e0c080")),
    # Stage 12: the warning mark, the mid-stage boss's shots, the face with its parts and shots.
    dict(name="Effects/HighPriestessWarning", kind="warningmark", n=1, size=(24, 24), p=dict()),
    dict(name="Effects/HighPriestessShot", kind="bullet", n=1, size=(12, 12), p=dict(color="e060f0", r=4)),
    dict(name="Effects/HighPriestessGroundShot", kind="wavecrest", n=1, size=(12, 12), p=dict(color="c080ff")),
    dict(name="Effects/HighPriestessSpray", kind="bullet", n=1, size=(10, 10), p=dict(color="60e0f0", r=3.4)),
    dict(name="Effects/HighPriestessDrop", kind="iceshard", n=1, size=(12, 12), p=dict(color="d0c0a0")),
    dict(name="Effects/HighPriestessBite", kind="bullet", n=1, size=(12, 12), p=dict(color="f0e0c0", r=4)),
    dict(name="Effects/HighPriestessGlare", kind="bullet", n=1, size=(10, 10), p=dict(color="ff40a0", r=3.4)),
    dict(name="Effects/HighPriestessEddy", kind="priestesseddy", n=1, size=(96, 32), p=dict()),
    dict(name="Boss/Story12Face/Face", kind="priestessface", n=1, size=(320, 192), p=dict()),
    dict(name="Boss/Story12Face/EyesOpen", kind="priestesseyes", n=1, size=(128, 32), p=dict(open=1)),
    dict(name="Boss/Story12Face/EyesClosed", kind="priestesseyes", n=1, size=(128, 32), p=dict()),
    dict(name="Boss/Story12Face/Pupil", kind="priestesspupil", n=1, size=(16, 16), p=dict()),
    dict(name="Boss/Story12Face/MouthClosed", kind="priestessmouth", n=1, size=(160, 32), p=dict()),
    dict(name="Boss/Story12Face/MouthOpen", kind="priestessmouth", n=1, size=(160, 32), p=dict(open=1)),
    dict(name="Boss/Story12Face/Tooth_0", kind="priestesstooth", n=1, size=(13, 24), p=dict()),
    dict(name="Boss/Story12Face/Tooth_1", kind="priestesstooth", n=1, size=(13, 24), p=dict(crack=0.5)),
    dict(name="Boss/Story12Face/Tooth_2", kind="priestesstooth", n=1, size=(13, 24), p=dict(crack=1)),
    dict(name="Props/HighPriestessGate", kind="tallgate", n=1, size=(16, 256), p=dict()),
    dict(name="Props/Sand", kind="bar", n=1, size=(64, 8), p=dict(color="d8b068", w=64, h=8, shine=1)),
    dict(name="Demo/Floor", kind="strip", n=1, size=(480, 16), p=dict(w=480, h=16)),
    # Level objects, drawn at 16 px a unit of the sizes their templates set.
    dict(name="Props/CheckPointOff", kind="picture", n=1, size=(16, 24), p=dict(w=16, h=24, stars=1, color="808890")),
    dict(name="Props/CheckPointOn", kind="picture", n=1, size=(16, 24), p=dict(w=16, h=24, stars=1, color="60c0f0")),
    dict(name="Props/Gate", kind="bar", n=1, size=(16, 64), p=dict(color="6a5a4a", w=16, h=64, shine=1)),
    dict(name="Props/GoAhead", kind="picture", n=1, size=(24, 12), p=dict(w=24, h=12, stars=1, color="f0c040")),
    dict(name="Props/Platform", kind="bar", n=1, size=(48, 8), p=dict(color="8a7060", w=48, h=8, shine=1)),
    dict(name="Props/OneWay", kind="bar", n=1, size=(64, 8), p=dict(color="c0a070", w=64, h=8, shine=1)),
    dict(name="Props/Pop", kind="orb", n=1, size=(16, 16), p=dict(color="d04040")),
    dict(name="Props/Pickup", kind="orb", n=1, size=(16, 16), p=dict(color="f0d040")),
    dict(name="Props/Item", kind="orb", n=1, size=(16, 16), p=dict(color="60e080")),
    dict(name="Props/Buff", kind="ring", n=1, size=(32, 32), p=dict()),
    dict(name="Props/Spring", kind="bar", n=1, size=(24, 8), p=dict(color="e05040", w=24, h=6, shine=1)),
    dict(name="Props/SpringUp", kind="bar", n=1, size=(24, 8), p=dict(color="f08060", w=24, h=8, shine=1)),
    dict(name="Props/Pit", kind="bar", n=1, size=(64, 16), p=dict(color="202028", w=64, h=16)),
    dict(name="Props/Foreground", kind="bar", n=1, size=(64, 64), p=dict(color="2a4a30", w=64, h=64, shine=1)),
    dict(name="Props/Vehicle", kind="picture", n=1, size=(24, 16), p=dict(w=24, h=16, stars=1, color="c060f0")),
    dict(name="Props/TriggerMark", kind="bar", n=1, size=(16, 16), p=dict(color="ffffff", w=16, h=16)),
] + [
    dict(name="Props/Confetti_%d" % i, kind="star", n=1, size=(16, 16), p=dict(color=c))
    for i, c in enumerate(("f05060", "60c0f0", "f0e060", "70e080"))
] + [
    dict(name="Effects/BleedingStack_%d" % i, kind="stack", n=1, size=(10, 12), p=dict(pips=i))
    for i in range(1, 5)
] + [
    dict(name="Effects/OilStack_%d" % i, kind="stack", n=1, size=(10, 12), p=dict(pips=i, color="403830"))
    for i in range(1, 6)
] + [
    dict(name="UI/Event%d" % i, kind="picture", n=1, size=(48, 20), p=dict(stars=i + 1, color=c))
    for i, c in enumerate(("60a0e0", "60c060", "e0c040", "e08040", "e05060"))
] + [
    dict(name="Effects/Rockman_%s_%d%s" % (phase, i, b), kind="beam_back" if b else "beam", n=1,
         size=(24, 48), p=dict(oy=2, exit=phase == "exit", frame=(i, 5)))
    for phase in ("intro", "exit") for i in range(5) for b in ("", "b")
]

# ---- stage art ----
TILES = [
    dict(name="Maps/Training/Grass", kind="grass", p={}),
    dict(name="Maps/Training/Flower", kind="grass_flower", p={}),
    dict(name="Player/Arena/Stone", kind="stone", p={}),
    dict(name="Tiles/ground", kind="soil", p={}),
    dict(name="Tiles/grass", kind="grass", p={}),
    dict(name="Tiles/grass_flower", kind="grass_flower", p={}),
    dict(name="Tiles/stone", kind="stone", p={}),
]
LAYERS = [
    # Later stages' layers come first: the title scene is composed from the last of each kind.
    dict(name="Backgrounds/Story06/Sky", kind="sky", p=dict(w=128, h=72, clouds=2, top="e09040", bottom="f8e0a0")),
    dict(name="Backgrounds/Story06/Far", kind="mountains", p=dict(w=160, h=48, color="a07a60", base=0.45, amp=0.25)),
    dict(name="Backgrounds/Story06/Mid", kind="hills", p=dict(w=192, h=40, color="8a6a40", base=0.4, amp=0.2, trees=2)),
    dict(name="Backgrounds/Story06/Near", kind="hills", p=dict(w=128, h=24, color="6a5030", base=0.5, amp=0.25, trees=0)),
    dict(name="Backgrounds/Story07/Sky", kind="sky", p=dict(w=128, h=72, clouds=1, top="5a90d0", bottom="f0d8a8")),
    dict(name="Backgrounds/Story07/Far", kind="mountains", p=dict(w=160, h=48, color="b87850", base=0.4, amp=0.35)),
    dict(name="Backgrounds/Story07/Mid", kind="hills", p=dict(w=192, h=40, color="c89a60", base=0.35, amp=0.15, trees=0)),
    dict(name="Backgrounds/Story07/Near", kind="hills", p=dict(w=128, h=24, color="9a7040", base=0.45, amp=0.2, trees=1)),
    dict(name="Backgrounds/Story10/Sky", kind="sky", p=dict(w=128, h=72, clouds=5, top="102040", bottom="5070a0")),
    dict(name="Backgrounds/Story10/Far", kind="mountains", p=dict(w=160, h=48, color="384868", base=0.45, amp=0.35)),
    dict(name="Backgrounds/Story10/Mid", kind="hills", p=dict(w=192, h=40, color="2c3a58", base=0.4, amp=0.2, trees=1)),
    dict(name="Backgrounds/Story10/Near", kind="hills", p=dict(w=128, h=24, color="222c44", base=0.5, amp=0.25, trees=0)),
    dict(name="Backgrounds/Story09/Sky", kind="sky", p=dict(w=128, h=72, clouds=4, top="201830", bottom="604870")),
    dict(name="Backgrounds/Story09/Far", kind="mountains", p=dict(w=160, h=48, color="403450", base=0.5, amp=0.3)),
    dict(name="Backgrounds/Story09/Mid", kind="hills", p=dict(w=192, h=40, color="352a40", base=0.45, amp=0.2, trees=2)),
    dict(name="Backgrounds/Story09/Near", kind="hills", p=dict(w=128, h=24, color="2a2232", base=0.5, amp=0.25, trees=0)),
    dict(name="Backgrounds/Story00/Sky", kind="sky", p=dict(w=128, h=72, clouds=3)),
    dict(name="Backgrounds/Story00/Far", kind="mountains", p=dict(w=160, h=48, color="7890b8", base=0.5, amp=0.3)),
    dict(name="Backgrounds/Story00/Mid", kind="hills", p=dict(w=192, h=40, color="4f8a60", base=0.45, amp=0.25)),
    dict(name="Backgrounds/Story00/Near", kind="hills", p=dict(w=128, h=24, color="3a6e3c", base=0.5, amp=0.3, trees=0)),
    dict(name="Backgrounds/Story01/Sky", kind="sky", p=dict(w=128, h=72, clouds=2, top="e0904a", bottom="f8d8a0")),
    dict(name="Backgrounds/Story01/Far", kind="mountains", p=dict(w=160, h=48, color="c09060", base=0.4, amp=0.25)),
    dict(name="Backgrounds/Story01/Mid", kind="hills", p=dict(w=192, h=40, color="d8b070", base=0.4, amp=0.2, trees=0)),
    dict(name="Backgrounds/Story01/Near", kind="hills", p=dict(w=128, h=24, color="b88a50", base=0.5, amp=0.25, trees=2)),
    dict(name="Backgrounds/Story02/Sky", kind="sky", p=dict(w=128, h=72, clouds=4, top="6a7890", bottom="d0d8e0")),
    dict(name="Backgrounds/Story02/Far", kind="mountains", p=dict(w=160, h=48, color="8a8a9a", base=0.55, amp=0.2)),
    dict(name="Backgrounds/Story02/Mid", kind="hills", p=dict(w=192, h=40, color="706860", base=0.45, amp=0.15, trees=0)),
    dict(name="Backgrounds/Story02/Near", kind="hills", p=dict(w=128, h=24, color="5a5048", base=0.55, amp=0.2, trees=0)),
    dict(name="Backgrounds/Story03/Sky", kind="sky", p=dict(w=128, h=72, clouds=3, top="2a5a9a", bottom="b0e0f0")),
    dict(name="Backgrounds/Story03/Far", kind="mountains", p=dict(w=160, h=48, color="5a7898", base=0.35, amp=0.15)),
    dict(name="Backgrounds/Story03/Mid", kind="hills", p=dict(w=192, h=40, color="2a6ea8", base=0.5, amp=0.06, trees=0)),
    dict(name="Backgrounds/Story03/Near", kind="hills", p=dict(w=128, h=24, color="1e5a8c", base=0.55, amp=0.08, trees=0)),
    # Stage 14: desert dunes under a hot, pale sky.
    dict(name="Backgrounds/Story14/Sky", kind="sky", p=dict(w=128, h=72, clouds=1, top="d89858", bottom="f8e8c0")),
    dict(name="Backgrounds/Story14/Far", kind="mountains", p=dict(w=160, h=48, color="c09068", base=0.35, amp=0.2)),
    dict(name="Backgrounds/Story14/Mid", kind="hills", p=dict(w=192, h=40, color="d8b070", base=0.4, amp=0.2, trees=0)),
    dict(name="Backgrounds/Story14/Near", kind="hills", p=dict(w=128, h=24, color="b88a50", base=0.5, amp=0.15, trees=0)),
    # Stage 15: sandstone ruins at dusk.
    dict(name="Backgrounds/Story15/Sky", kind="sky", p=dict(w=128, h=72, clouds=2, top="503860", bottom="f0a070")),
    dict(name="Backgrounds/Story15/Far", kind="mountains", p=dict(w=160, h=48, color="8a6a70", base=0.4, amp=0.25)),
    dict(name="Backgrounds/Story15/Mid", kind="hills", p=dict(w=192, h=40, color="a07858", base=0.45, amp=0.1, trees=0)),
    dict(name="Backgrounds/Story15/Near", kind="hills", p=dict(w=128, h=24, color="7a5a40", base=0.5, amp=0.1, trees=1)),
    # Stage 16: a grey town at dusk.
    dict(name="Backgrounds/Story16/Sky", kind="sky", p=dict(w=128, h=72, clouds=1, top="283858", bottom="c8a0a0")),
    dict(name="Backgrounds/Story16/Far", kind="mountains", p=dict(w=160, h=48, color="585468", base=0.4, amp=0.15)),
    dict(name="Backgrounds/Story16/Mid", kind="hills", p=dict(w=192, h=40, color="6a6070", base=0.45, amp=0.08, trees=0)),
    dict(name="Backgrounds/Story16/Near", kind="hills", p=dict(w=128, h=24, color="504858", base=0.5, amp=0.05, trees=0)),
    # Stage 19: a night city of stone under a red moon.
    dict(name="Backgrounds/Story18/Sky", kind="sky", p=dict(w=128, h=72, clouds=0, top="100818", bottom="3a2440")),
    dict(name="Backgrounds/Story18/Far", kind="mountains", p=dict(w=160, h=48, color="2a2030", base=0.6, amp=0.05)),
    dict(name="Backgrounds/Story18/Mid", kind="hills", p=dict(w=192, h=40, color="3a2c3e", base=0.5, amp=0.04, trees=0)),
    dict(name="Backgrounds/Story18/Near", kind="hills", p=dict(w=128, h=24, color="4a3a4a", base=0.55, amp=0.02, trees=0)),
    dict(name="Backgrounds/Story19/Sky", kind="sky", p=dict(w=128, h=72, clouds=1, top="180818", bottom="602838")),
    dict(name="Backgrounds/Story19/Far", kind="mountains", p=dict(w=160, h=48, color="30203a", base=0.55, amp=0.08)),
    dict(name="Backgrounds/Story19/Mid", kind="hills", p=dict(w=192, h=40, color="3a2a40", base=0.5, amp=0.05, trees=0)),
    dict(name="Backgrounds/Story19/Near", kind="hills", p=dict(w=128, h=24, color="4a3a48", base=0.55, amp=0.03, trees=0)),
    # Stage 17: a frozen city's rooftops under a pale winter sky.
    dict(name="Backgrounds/Story17/Sky", kind="sky", p=dict(w=128, h=72, clouds=3, top="6a88b0", bottom="e8f2fa")),
    dict(name="Backgrounds/Story17/Far", kind="mountains", p=dict(w=160, h=48, color="8aa0bc", base=0.4, amp=0.2)),
    dict(name="Backgrounds/Story17/Mid", kind="hills", p=dict(w=192, h=40, color="b8c8d8", base=0.45, amp=0.08, trees=0)),
    dict(name="Backgrounds/Story17/Near", kind="hills", p=dict(w=128, h=24, color="d8e4ee", base=0.5, amp=0.06, trees=1)),
    # Stage 20: the same city before dawn, the sky burning red behind the towers.
    dict(name="Backgrounds/Story20/Sky", kind="sky", p=dict(w=128, h=72, clouds=2, top="100810", bottom="a03020")),
    dict(name="Backgrounds/Story20/Far", kind="mountains", p=dict(w=160, h=48, color="281a24", base=0.5, amp=0.12)),
    dict(name="Backgrounds/Story20/Mid", kind="hills", p=dict(w=192, h=40, color="38242c", base=0.5, amp=0.04, trees=0)),
    dict(name="Backgrounds/Story20/Near", kind="hills", p=dict(w=128, h=24, color="483438", base=0.55, amp=0.02, trees=0)),
    # Stage 4: a ship's deck at dusk, the sea behind.
    dict(name="Backgrounds/Story04/Sky", kind="sky", p=dict(w=128, h=72, clouds=2, top="3a3a78", bottom="f0a868")),
    dict(name="Backgrounds/Story04/Far", kind="mountains", p=dict(w=160, h=48, color="5a6a98", base=0.3, amp=0.1)),
    dict(name="Backgrounds/Story04/Mid", kind="hills", p=dict(w=192, h=40, color="2a4a80", base=0.4, amp=0.06, trees=0)),
    dict(name="Backgrounds/Story04/Near", kind="hills", p=dict(w=128, h=24, color="6a4a2a", base=0.6, amp=0.04, trees=0)),
    # Stage 5: a city at night seen from a hotel window.
    dict(name="Backgrounds/Story05/Sky", kind="sky", p=dict(w=128, h=72, clouds=1, top="101028", bottom="483858")),
    dict(name="Backgrounds/Story05/Far", kind="mountains", p=dict(w=160, h=48, color="2a2440", base=0.45, amp=0.2)),
    dict(name="Backgrounds/Story05/Mid", kind="hills", p=dict(w=192, h=40, color="3a2a3a", base=0.5, amp=0.15, trees=0)),
    dict(name="Backgrounds/Story05/Near", kind="hills", p=dict(w=128, h=24, color="4a3028", base=0.55, amp=0.05, trees=0)),
    # Stage 11: a ruined town at dusk.
    dict(name="Backgrounds/Story11/Sky", kind="sky", p=dict(w=128, h=72, clouds=2, top="403058", bottom="d08868")),
    dict(name="Backgrounds/Story11/Far", kind="mountains", p=dict(w=160, h=48, color="5a4a5a", base=0.4, amp=0.15)),
    dict(name="Backgrounds/Story11/Mid", kind="hills", p=dict(w=192, h=40, color="6a5048", base=0.45, amp=0.1, trees=0)),
    dict(name="Backgrounds/Story11/Near", kind="hills", p=dict(w=128, h=24, color="5a4034", base=0.5, amp=0.06, trees=0)),
    # Stage 13: dunes under a white-hot sky.
    dict(name="Backgrounds/Story12/Sky", kind="sky", p=dict(w=128, h=72, clouds=1, top="201838", bottom="6a4870")),
    dict(name="Backgrounds/Story12/Far", kind="mountains", p=dict(w=160, h=48, color="3a3050", base=0.4, amp=0.14)),
    dict(name="Backgrounds/Story12/Mid", kind="hills", p=dict(w=192, h=40, color="4a3a58", base=0.45, amp=0.1, trees=0)),
    dict(name="Backgrounds/Story12/Near", kind="hills", p=dict(w=128, h=24, color="3a2c44", base=0.5, amp=0.08, trees=0)),
    dict(name="Backgrounds/Story13/Sky", kind="sky", p=dict(w=128, h=72, clouds=0, top="70a8e0", bottom="f8e8b8")),
    dict(name="Backgrounds/Story13/Far", kind="mountains", p=dict(w=160, h=48, color="c89a60", base=0.35, amp=0.12)),
    dict(name="Backgrounds/Story13/Mid", kind="hills", p=dict(w=192, h=40, color="d8aa68", base=0.45, amp=0.18, trees=0)),
    dict(name="Backgrounds/Story13/Near", kind="hills", p=dict(w=128, h=24, color="c09050", base=0.5, amp=0.12, trees=0)),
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
ICONS += [dict(name="UI/Ctrl/%d" % i, glyph=g, colour="a0b0d0") for i, g in enumerate(("sword", "up", "burst", "ring"))]
ICONS += [dict(name="UI/PowerUps/Pip%d" % i, glyph="star", colour=c) for i, c in enumerate(("808890", "60c0f0", "f0c040"))]

# The playable characters' looks, by character id: portraits (Avatar/<id>_0 calm, _1 fighting)
# and icons (CharIcon/<id>) are drawn from these figures. Later kits take their palette from here.
CHARACTER_LOOKS = [
    dict(hair="202028", coat="283050", skin="f0c8a0", accent="e8c040", style="spiky", eyes="fierce",
         mouth="flat", gear="cap", collar="high", build=dict(coat_tail=9, weapon=None)),
    dict(hair="e8d070", coat="e8e0f0", skin="f4d0b0", accent="40c060", style="long", eyes="wide",
         mouth="smile", gear=None, collar="robe", build=dict(coat_tail=3, weapon="staff", bulk=0.9)),
    dict(hair="603020", coat="b03030", skin="e8b890", accent="f0a020", style="ponytail", eyes="round",
         mouth="grin", mark="freckles", gear="headband", collar="open", build=dict(coat_tail=2, weapon=None)),
    dict(hair="f0f0f0", coat="404858", skin="f0c8a0", accent="60a0f0", style="swept", eyes="narrow",
         mouth="flat", mark="scar", gear="earring", collar="high", build=dict(coat_tail=7, weapon="sword")),
    dict(hair="302018", coat="5a3a80", skin="d8a880", accent="c060f0", style="curly", eyes="sleepy",
         mouth="smile", gear="glasses", collar="scarf", build=dict(coat_tail=5, weapon="dagger")),
    dict(hair="80a0e0", coat="2a6a8a", skin="f4d0b0", accent="80f0f0", style="bob", eyes="round",
         mouth="open", gear="goggles", collar="high", build=dict(coat_tail=1, weapon=None, bulk=0.9)),
    dict(hair="c04040", coat="303030", skin="f0c8a0", accent="f04040", style="mohawk", eyes="fierce",
         mouth="grin", mark="paint", gear=None, collar="armour", build=dict(coat_tail=4, weapon="sword", bulk=1.2)),
    dict(hair="e0a040", coat="6a8a30", skin="e8b890", accent="f0e060", style="short", eyes="wide",
         mouth="open", mark="freckles", gear="headband", collar="scarf", build=dict(coat_tail=2, weapon="dagger")),
    dict(hair="181818", coat="d0d0d0", skin="c89070", accent="3060c0", style="topknot", eyes="narrow",
         mouth="frown", mark="moustache", gear=None, collar="robe", build=dict(coat_tail=9, weapon="sword")),
    dict(hair="a06030", coat="8a5a30", skin="f0c8a0", accent="f0f0f0", style="bald", eyes="round",
         mouth="smile", mark="beard", gear=None, collar="open", build=dict(coat_tail=3, weapon=None, bulk=1.3)),
    dict(hair="60e080", coat="204a30", skin="f4d0b0", accent="a0ff60", style="spiky", eyes="wide",
         mouth="grin", gear="horns", collar="armour", build=dict(coat_tail=5, weapon="staff")),
    dict(hair="f080b0", coat="f0d0e0", skin="f4d8c0", accent="f050a0", style="long", eyes="sleepy",
         mouth="smile", gear="crown", collar="scarf", build=dict(coat_tail=7, weapon=None, bulk=0.9)),
    dict(hair="404040", coat="7a2a2a", skin="b07850", accent="e0c080", style="short", eyes="fierce",
         mouth="frown", mark="stubble", gear="eyepatch", collar="high", build=dict(coat_tail=5, weapon="sword", bulk=1.15)),
    dict(hair="d0d8f0", coat="2a2a50", skin="f0c8a0", accent="a0a0ff", style="bob", eyes="narrow",
         mouth="flat", gear="mask", collar="high", build=dict(coat_tail=8, weapon="dagger")),
]
# The figure's own hair kinds for each face hair style.
FIGURE_HAIR = {"spiky": "spiky", "long": "long", "short": "short", "ponytail": "long", "bob": "short",
               "mohawk": "spiky", "bald": "short", "swept": "short", "topknot": "short", "curly": "short"}
AVATAR_BOX = (9, 3, 39, 41)  # the whole figure in a 48 x 48 frame, shaped like the screen's picture
ICON_BOX = (15, 2, 33, 20)  # head and shoulders
# Boss icons, one per stage of the stage table: a boss-sized head, coloured by stage.
STAGE_TABLE = "Data/AllStageInfo"

# ---- menus: nine-slice frames (border in pixels), the title and the main menu's pictures ----
FRAMES = [
    dict(name="UI/Frame/Window", kind="window", border=5, p=dict()),
    dict(name="UI/Frame/WindowClear", kind="window", border=5, p=dict(a=200)),
    dict(name="UI/Frame/Button", kind="button", border=4, p=dict()),
    dict(name="UI/Bar/Back", kind="bar_back", border=2, p=dict()),
    dict(name="UI/Bar/Frame", kind="bar_frame", border=2, p=dict()),
    dict(name="UI/Bar/Fill", kind="bar_fill", border=0, p=dict()),
    dict(name="UI/Frame/Check", kind="check", border=0, p=dict()),
    dict(name="UI/Versus/NoBoss", kind="no_boss", border=0, p=dict()),
    dict(name="UI/Frame/Backdrop", kind="backdrop", border=0, p=dict()),
]
TITLE_LOGO = dict(name="UI/Title/Logo", text="SPIRIT BRAWL", cell=3, top="fff4b0", bottom="e86a20",
                  line="2a0c18", shadow="180828", halo="9a60ff")
TITLE_SCENE = dict(name="UI/Title/Scene", w=320, h=180)
MAIN_SCENE = dict(name="UI/Main/Scene", w=140, h=130)

# Portraits and cards of fighters drawn above: source frame and the head-and-shoulders box.
PORTRAITS = [
    dict(name="UI/Portraits/Jsk", source="Player/Jsk/Idle_0", box=(14, 14, 34, 30)),
    dict(name="UI/Cards/Jsk", source="Player/Jsk/Idle_0", box=(12, 8, 36, 34), card=True, accent="e8c040"),
]
