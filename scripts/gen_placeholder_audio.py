#!/usr/bin/env python3
"""Writes placeholder WAV clips for every music key and sound path the game loads.

Resource path "Bgm/xyz" becomes assets/Bgm/xyz.wav and "Audio/foo" becomes
assets/Audio/foo.wav. Every clip is mono, 22050 Hz, 16-bit PCM and is derived
only from its own path, so each run writes the same bytes.

Usage: python3 scripts/gen_placeholder_audio.py
"""

import io
import math
import os
import random
import struct
import wave

# --------------------------------------------------------------------------
# Music
# --------------------------------------------------------------------------

# Intro keys: the intro plays once, then the sound manager switches to the
# loop part. (intro path, loop path)
MUSIC_INTRO_LOOP = [
    ("Bgm/1st/MM3boss", "Bgm/1st/MM3bossLoop"),
    ("Bgm/1st/MM6knightman", "Bgm/1st/MM6knightmanLoop"),
    ("Bgm/1st/CarDuelStart", "Bgm/1st/CarDuelLoop"),
]

# Keys whose track is played once, without looping.
MUSIC_ONCE = [
    "Bgm/Roundabout",
]

# Looping tracks that live outside the key's own path.
MUSIC_OTHER_PATH = [
    "Bgm/1st/WesternWorldStage",
]

# Looping tracks that start at an offset into the clip ("Bgm/" + key).
MUSIC_OFFSET = [
    "Bgm/cavaliere",
    "Bgm/lotta feroce",
    "Bgm/荒野に吹く風",
    "Bgm/決意",
    "Bgm/炎の呪術師",
    "Bgm/急迫",
    "Bgm/緊迫",
    "Bgm/Second Bomb",
    "Bgm/拮抗する戦い",
    "Bgm/決戦へ向かって撃て",
]

# Looping tracks played from 0 s ("Bgm/" + key).
MUSIC_PLAIN = [
    "Bgm/Awake",
    "Bgm/magnetica",
    "Bgm/その血の運命",
    "Bgm/エレキなギタリスト",
    "Bgm/エレキなギタリスト1",
    "Bgm/戦闘開始",
    "Bgm/接戦",
    "Bgm/最終決戦",
    "Bgm/決戦の時",
    "Bgm/覚醒する世界の闇",
    "Bgm/追い詰める",
    "Bgm/水の呼吸~手鬼",
]

# Stand-ins for music clips that screens and templates hold directly
# (menu music, stage won / lost jingles). (path, loops)
MUSIC_STANDIN = [
    ("Bgm/Placeholder/title", True),
    ("Bgm/Placeholder/menu", True),
    ("Bgm/Placeholder/victory", False),
    ("Bgm/Placeholder/lose", False),
]

# --------------------------------------------------------------------------
# Effects
# --------------------------------------------------------------------------

# Menu sounds: confirm, back, select.
SFX_SYSTEM = [
    "Audio/MM6ok",
    "Audio/MM6menu",
    "Audio/MM6select",
]

# Combat sounds loaded by path: landing, shield hit, the two guard sounds,
# and the hit sounds of enemies and of the player.
SFX_COMBAT = [
    "Audio/ground",
    "Audio/shield",
    "Audio/guard",
    "Audio/guard1",
    "Audio/damageEnemy",
    "Audio/damagePlayer",
    "Audio/iceBroken",
]

# Stand-ins for effect clips that templates and scenes hold directly.
SFX_STANDIN = [
    "Audio/Placeholder/hit",
    "Audio/Placeholder/shot",
    "Audio/Placeholder/explosion",
    "Audio/Placeholder/pickup",
    "Audio/Placeholder/blip",
    "Audio/Placeholder/countdown",
    "Audio/Placeholder/toast",
]

# --------------------------------------------------------------------------
# Voices (stand-ins for the voice clips of characters and bosses)
# --------------------------------------------------------------------------

VOICE_PLAYER = [
    "Audio/Placeholder/voicePlayer",
    "Audio/Placeholder/voicePlayer1",
]

VOICE_BOSS = [
    "Audio/Placeholder/voiceBoss",
    "Audio/Placeholder/voiceBoss1",
]

# --------------------------------------------------------------------------

RATE = 22050
PEAK = 32767
BASE_SEED = 20240611


def name_hash(text):
    """FNV-1a over UTF-8, stable across runs and Python versions."""
    h = 0x811C9DC5
    for b in text.encode("utf-8"):
        h ^= b
        h = (h * 0x01000193) & 0xFFFFFFFF
    return h


def rng_for(path):
    return random.Random(BASE_SEED ^ name_hash(path))


def to_wav_bytes(samples):
    frames = bytearray()
    for s in samples:
        v = int(round(max(-1.0, min(1.0, s)) * PEAK))
        frames += struct.pack("<h", v)
    buf = io.BytesIO()
    with wave.open(buf, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))
    return buf.getvalue()


def normalize(samples, level):
    peak = max((abs(s) for s in samples), default=0.0)
    if peak <= 0.0:
        return samples
    g = level / peak
    return [s * g for s in samples]


# --- music ----------------------------------------------------------------

# Pentatonic and modal scales in semitones above the root.
SCALES = [
    [0, 2, 4, 7, 9],
    [0, 3, 5, 7, 10],
    [0, 2, 3, 7, 8],
    [0, 2, 4, 5, 7, 9, 11],
    [0, 2, 3, 5, 7, 8, 10],
]


def note_env(i, n, attack, release):
    """Per-note envelope: zero at both ends so notes join without clicks."""
    if i < attack:
        return i / attack
    if i >= n - release:
        return max(0.0, (n - 1 - i) / release)
    return 1.0


def make_music(path, loops):
    rng = rng_for(path)
    scale = SCALES[rng.randrange(len(SCALES))]
    root = 48 + rng.randrange(12)  # MIDI note C3..B3
    bpm = rng.choice([96, 108, 120, 132, 144])
    beat = 60.0 / bpm
    # Whole beats, 2-4 s in total.
    beats = max(4, min(int(4.0 / beat), rng.randint(int(math.ceil(2.0 / beat)), int(4.0 / beat))))
    square = rng.random() < 0.5
    melody = []
    degree = rng.randrange(len(scale))
    remaining = beats
    while remaining > 0:
        length = min(remaining, rng.choice([1, 1, 1, 2]))
        degree = max(0, min(len(scale) * 2 - 1, degree + rng.choice([-2, -1, 1, 2, 3])))
        octave, step = divmod(degree, len(scale))
        melody.append((root + 12 + 12 * octave + scale[step], length))
        remaining -= length
    bass_note = root - 12

    total = int(round(beats * beat * RATE))
    out = [0.0] * total
    attack = int(0.01 * RATE)
    release = int(0.04 * RATE)
    pos = 0
    for idx, (midi, length) in enumerate(melody):
        n = total - pos if idx == len(melody) - 1 else int(round(length * beat * RATE))
        f = 440.0 * 2 ** ((midi - 69) / 12.0)
        fb = 440.0 * 2 ** ((bass_note - 69) / 12.0)
        for i in range(n):
            t = i / RATE
            ph = math.sin(2 * math.pi * f * t)
            lead = (1.0 if ph >= 0 else -1.0) * 0.35 if square else ph * 0.6
            bass = math.sin(2 * math.pi * fb * t) * 0.35
            out[pos + i] = (lead + bass) * note_env(i, n, attack, release)
        pos += n

    if not loops:
        # A played-once part fades out over its last half second.
        fade = min(total, RATE // 2)
        for i in range(fade):
            out[total - fade + i] *= 1.0 - i / fade
    out[0] = 0.0
    out[-1] = 0.0
    return normalize(out, 0.6)


# --- effects --------------------------------------------------------------


def sfx_kind(path):
    name = path.rsplit("/", 1)[-1].lower()
    if name.startswith("mm6") or name in ("blip", "pickup", "countdown", "toast"):
        return "blip"
    if name == "ground":
        return "thud"
    if name.startswith("guard") or name == "shield":
        return "clang"
    if name == "shot":
        return "zap"
    if name == "explosion":
        return "boom"
    return "hit"


def tone_sweep(rng, dur, f0, f1, square=False):
    n = int(dur * RATE)
    out = []
    phase = 0.0
    for i in range(n):
        x = i / n
        f = f0 * (f1 / f0) ** x
        phase += 2 * math.pi * f / RATE
        s = math.sin(phase)
        if square:
            s = 1.0 if s >= 0 else -1.0
            s *= 0.5
        env = min(1.0, i / (0.005 * RATE)) * (1.0 - x) ** 1.5
        out.append(s * env)
    return out


def noise_burst(rng, dur, cutoff, decay):
    n = int(dur * RATE)
    a = 1.0 - math.exp(-2 * math.pi * cutoff / RATE)
    y = 0.0
    out = []
    for i in range(n):
        y += a * (rng.uniform(-1.0, 1.0) - y)
        env = min(1.0, i / (0.002 * RATE)) * math.exp(-decay * i / RATE)
        out.append(y * env * (1.0 - i / n))
    return out


def make_sfx(path):
    rng = rng_for(path)
    kind = sfx_kind(path)
    name = path.rsplit("/", 1)[-1]
    if kind == "blip":
        table = {
            "MM6ok": (0.14, 660.0, 1320.0),
            "MM6menu": (0.12, 880.0, 440.0),
            "MM6select": (0.1, 990.0, 990.0),
            "pickup": (0.2, 700.0, 1800.0),
            "countdown": (0.15, 520.0, 520.0),
            "toast": (0.3, 600.0, 1200.0),
        }
        dur, f0, f1 = table.get(name, (0.1, 800.0 + rng.random() * 400.0, 1000.0))
        out = tone_sweep(rng, dur, f0, f1, square=True)
    elif kind == "thud":
        body = tone_sweep(rng, 0.15, 160.0, 50.0)
        dust = noise_burst(rng, 0.15, 500.0, 30.0)
        out = [b + 0.6 * d for b, d in zip(body, dust)]
    elif kind == "clang":
        dur = 0.3
        n = int(dur * RATE)
        base = 600.0 + rng.random() * 500.0
        partials = [(base * r, 1.0 / (k + 1)) for k, r in enumerate([1.0, 2.32, 3.76, 5.41])]
        hit = noise_burst(rng, 0.03, 6000.0, 120.0)
        out = []
        for i in range(n):
            t = i / RATE
            s = sum(a * math.sin(2 * math.pi * f * t) for f, a in partials)
            s *= math.exp(-12.0 * t) * min(1.0, i / 20.0) * (1.0 - i / n)
            if i < len(hit):
                s += 1.5 * hit[i]
            out.append(s)
    elif kind == "zap":
        out = tone_sweep(rng, 0.18, 1800.0, 300.0, square=True)
    elif kind == "boom":
        rumble = noise_burst(rng, 0.4, 700.0, 8.0)
        low = tone_sweep(rng, 0.4, 90.0, 35.0)
        out = [r + 0.5 * l for r, l in zip(rumble, low)]
    else:
        # Hits: a bright crack over a short body.
        dur = 0.16 + rng.random() * 0.08
        crack = noise_burst(rng, dur, 3500.0 + rng.random() * 2000.0, 25.0)
        body = tone_sweep(rng, dur, 240.0 + rng.random() * 120.0, 90.0)
        out = [c + 0.4 * b for c, b in zip(crack, body)]
    out[-1] = 0.0
    return normalize(out, 0.7)


# --- voices ---------------------------------------------------------------

# Formant pairs (Hz) of a few open vowels.
VOWELS = [(800, 1200), (700, 1800), (450, 2100), (500, 900)]


def resonator(freq, bw):
    r = math.exp(-math.pi * bw / RATE)
    c1 = 2 * r * math.cos(2 * math.pi * freq / RATE)
    c2 = -r * r
    gain = 1.0 - r
    state = [0.0, 0.0]

    def step(x):
        y = gain * x + c1 * state[0] + c2 * state[1]
        state[1] = state[0]
        state[0] = y
        return y

    return step


def make_voice(path, f0):
    rng = rng_for(path)
    f1, f2 = VOWELS[rng.randrange(len(VOWELS))]
    fa = resonator(f1, 90.0)
    fb = resonator(f2, 120.0)
    dur = 0.3
    n = int(dur * RATE)
    glide = rng.choice([1.15, 0.85, 1.25])
    phase = 0.0
    out = []
    for i in range(n):
        x = i / n
        f = f0 * (1.0 + (glide - 1.0) * x) * (1.0 + 0.02 * math.sin(2 * math.pi * 6.0 * i / RATE))
        phase = (phase + f / RATE) % 1.0
        src = 2.0 * phase - 1.0  # sawtooth glottal buzz
        s = fa(src) + 0.6 * fb(src)
        env = min(1.0, i / (0.02 * RATE)) * min(1.0, (n - 1 - i) / (0.06 * RATE))
        out.append(s * env)
    out[-1] = 0.0
    return normalize(out, 0.7)


# --------------------------------------------------------------------------


def build_all():
    clips = []
    for intro, loop in MUSIC_INTRO_LOOP:
        clips.append((intro, make_music(intro, loops=False)))
        clips.append((loop, make_music(loop, loops=True)))
    for p in MUSIC_ONCE:
        clips.append((p, make_music(p, loops=False)))
    for p in MUSIC_OTHER_PATH + MUSIC_OFFSET + MUSIC_PLAIN:
        clips.append((p, make_music(p, loops=True)))
    for p, loops in MUSIC_STANDIN:
        clips.append((p, make_music(p, loops=loops)))
    for p in SFX_SYSTEM + SFX_COMBAT + SFX_STANDIN:
        clips.append((p, make_sfx(p)))
    for p in VOICE_PLAYER:
        clips.append((p, make_voice(p, 190.0)))
    for p in VOICE_BOSS:
        clips.append((p, make_voice(p, 95.0)))
    return clips


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "assets")
    root = os.path.normpath(root)
    clips = build_all()
    paths = [p for p, _ in clips]
    if len(set(paths)) != len(paths):
        raise SystemExit("duplicate resource path in the clip lists")
    total = 0
    for path, samples in clips:
        data = to_wav_bytes(samples)
        target = os.path.join(root, *path.split("/")) + ".wav"
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "wb") as f:
            f.write(data)
        total += len(data)
    print(f"wrote {len(clips)} files ({total} bytes) under {root}")


if __name__ == "__main__":
    main()
