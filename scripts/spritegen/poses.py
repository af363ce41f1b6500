"""Pose sets: for each animation, its frames as joint poses. A frame marked hit=True is the one
whose swing connects; animator tracks put it on the time the damager turns on."""
import math

from .figure import pose


class Anim:
    def __init__(self, frames, hit=None, loop=False):
        self.frames, self.hit, self.loop = frames, hit, loop


def _walk(n=6, stride=28, run=False):
    out = []
    for i in range(n):
        t = 2 * math.pi * i / n
        a = stride * math.sin(t)
        kf = 12 + (30 if run else 22) * max(0.0, math.cos(t))
        kb = 12 + (30 if run else 22) * max(0.0, -math.cos(t))
        bob = -1 if abs(math.sin(t)) > 0.7 else 0
        out.append(pose(hip=(0, bob), lean=8 if run else 4, fl=(a, kf), bl=(-a, kb),
                        fa=(-a * 0.8 + 10, 35), ba=(a * 0.8 - 5, 35), scarf=2 + (i % 2)))
    return out


def swordsman():
    idle = [pose(hip=(0, 0), fa=(14, 22), ba=(-8, 22)),
            pose(hip=(0, -1), fl=(8, 10), bl=(-4, 10), fa=(16, 28), ba=(-6, 26), scarf=1),
            pose(hip=(0, -1), fl=(8, 10), bl=(-4, 10), fa=(16, 30), ba=(-6, 28), scarf=2),
            pose(hip=(0, 0), fa=(14, 24), ba=(-8, 22), scarf=1)]
    crouch = pose(hip=(0, -3), lean=14, fl=(42, 84), bl=(8, 60), fa=(40, 40), ba=(-20, 40))
    attack = [
        pose(hip=(-1, 0), lean=-8, fl=(14, 10), bl=(-18, 8), fa=(170, 30), ba=(-30, 40), wang=80),
        pose(hip=(-1, -1), lean=-12, fl=(18, 16), bl=(-20, 10), fa=(190, 20), ba=(-40, 50), wang=70),
        pose(hip=(2, -2), lean=18, fl=(38, 40), bl=(-30, 6), fa=(95, 0), ba=(-40, 40), wang=0,
             smear=(-20, 125), scarf=4),
        pose(hip=(2, -2), lean=16, fl=(38, 40), bl=(-30, 6), fa=(55, 0), ba=(-35, 40), wang=20, scarf=3),
        pose(hip=(1, -1), lean=8, fl=(20, 20), bl=(-16, 10), fa=(30, 30), ba=(-20, 30), wang=60, scarf=2),
    ]
    jump = [pose(hip=(0, 1), lean=6, fl=(50, 80), bl=(10, 70), fa=(150, 20), ba=(110, 20), scarf=-2),
            pose(hip=(0, 1), lean=4, fl=(40, 70), bl=(0, 60), fa=(140, 20), ba=(100, 20), scarf=-3)]
    fall = [pose(hip=(0, 1), lean=-2, fl=(20, 30), bl=(-12, 20), fa=(110, 10), ba=(-100, -10), scarf=5),
            pose(hip=(0, 1), lean=-2, fl=(22, 34), bl=(-12, 24), fa=(118, 10), ba=(-108, -10), scarf=6)]
    skill = [pose(hip=(-1, 0), lean=-6, fl=(10, 10), bl=(-14, 10), fa=(60, 80), ba=(40, 90), weapon=None),
             pose(hip=(1, -1), lean=12, fl=(30, 30), bl=(-24, 8), fa=(88, 0), ba=(80, 10), smear=(40, 130)),
             pose(hip=(1, -1), lean=10, fl=(30, 30), bl=(-24, 8), fa=(90, 0), ba=(84, 8), smear=(30, 140)),
             pose(hip=(0, 0), lean=4, fl=(14, 14), bl=(-12, 10), fa=(40, 30), ba=(10, 30))]
    hurt = [pose(hip=(-2, 0), lean=-22, head=15, fl=(20, 20), bl=(-10, 12), fa=(60, 60), ba=(80, 40),
                 eyes="shut", scarf=4),
            pose(hip=(-1, 0), lean=-12, head=8, fl=(14, 16), bl=(-10, 12), fa=(40, 50), ba=(50, 40),
                 eyes="shut", scarf=2)]
    knock = [pose(hip=(0, 2), rot=40, lean=-10, fl=(50, 30), bl=(30, 40), fa=(150, -20), ba=(130, -10),
                  eyes="shut", scarf=6),
             pose(hip=(0, 2), rot=55, lean=-10, fl=(60, 30), bl=(40, 40), fa=(160, -20), ba=(140, -10),
                  eyes="shut", scarf=7)]
    death = [pose(hip=(-1, -1), lean=-24, rot=10, fl=(24, 30), bl=(-8, 20), fa=(70, 60), ba=(90, 40),
                  eyes="shut"),
             pose(hip=(-2, -5), rot=45, fl=(30, 50), bl=(20, 40), fa=(120, 20), ba=(100, 30), eyes="shut"),
             pose(hip=(-3, -9), rot=80, fl=(20, 20), bl=(10, 30), fa=(160, 10), ba=(140, 20), eyes="x"),
             pose(hip=(-3, -10), rot=90, fl=(6, 6), bl=(2, 10), fa=(170, 0), ba=(150, 10), eyes="x",
                  scarf=-1)]
    victory = [pose(fl=(10, 6), bl=(-10, 6), fa=(175, 10), ba=(-30, 60), wang=-5, scarf=2),
               pose(hip=(0, 1), fl=(10, 6), bl=(-10, 6), fa=(180, 5), ba=(-30, 70), wang=-10, scarf=4)]
    guard = [pose(hip=(-1, -1), lean=-4, fl=(22, 28), bl=(-20, 12), fa=(60, 90), ba=(50, 80), wang=-60)]
    return {
        "Idle": Anim(idle, loop=True), "Walk": Anim(_walk(), loop=True), "Run": Anim(_walk(6, 36, True), loop=True),
        "Jump": Anim(jump), "Fall": Anim(fall, loop=True), "Land": Anim([crouch]),
        "Attack": Anim(attack, hit=2), "Skill": Anim(skill, hit=1), "Guard": Anim(guard),
        "Hurt": Anim(hurt), "Knockback": Anim(knock, loop=True), "Rise": Anim([crouch, idle[0]]),
        "Death": Anim(death), "Victory": Anim(victory, loop=True),
    }


def spirit():
    """A spirit floats beside its owner: no walking, fists instead of a blade."""
    hover = [pose(hip=(0, 2), fl=(10, 30), bl=(-6, 34), fa=(30, 60), ba=(10, 70), weapon=None),
             pose(hip=(0, 3), fl=(10, 34), bl=(-6, 38), fa=(30, 64), ba=(10, 74), weapon=None),
             pose(hip=(0, 3), fl=(12, 34), bl=(-4, 38), fa=(32, 64), ba=(12, 74), weapon=None),
             pose(hip=(0, 2), fl=(12, 30), bl=(-4, 34), fa=(32, 60), ba=(12, 70), weapon=None)]
    rush = []
    for i in range(4):
        f, b = (90, 0) if i % 2 == 0 else (60, 60), (60, 60) if i % 2 == 0 else (90, 0)
        rush.append(pose(hip=(1, 2), lean=16, fl=(20, 40), bl=(-20, 40), fa=f, ba=b, smear=(70, 110)))
    appear = [pose(hip=(0, 2), lean=0, fl=(0, 10), bl=(0, 10), fa=(40, 100), ba=(30, 110))]
    return {"Idle": Anim(hover, loop=True), "Attack": Anim(rush, hit=0, loop=True), "Appear": Anim(appear),
            "Skill": Anim([appear[0], rush[0]], hit=1)}
