#!/usr/bin/env python3
"""Generates the game's music, sound effects and voices as WAV files.

Everything is synthesised from the tables below (chiptune voices: pulse, triangle and noise
channels), so the same script always writes the same bytes. The files are too large to keep in
the repository; `scripts/setup` runs this once per change of the script and the game finds them
under assets/ like any other clip ("Bgm/xyz" is assets/Bgm/xyz.wav).

Format: mono, 22050 Hz, 16-bit PCM. Music peaks at -6 dBFS, its loudness set by the track's mood
(a calm menu sits well under a fight); effects and voices peak near -1 dBFS, so music sits under
the effects at equal volume settings.

Usage: gen_audio.py [--out DIR] [--if-stale] [--only SUBSTRING] [--list]
"""

import argparse
import hashlib
import io
import os
import sys
import wave

import numpy as np

RATE = 22050
FRAME = 1.0 / 60.0
MUSIC_PEAK = 0.5  # -6 dBFS

# ----------------------------------------------------------------------------------------------
# Music table
# ----------------------------------------------------------------------------------------------
# kind: "loop" (seamless, the whole clip loops), "intro" (exact length, leads into its loop),
# "once" (a finished piece with an ending), "sting" (a short jingle).
# mood picks the arrangement and loudness (STYLES below); root is a MIDI note; mode a scale.
# For intros the tempo is derived so the switch lands on a bar line.
# Moods follow where the game plays a track: calm for the title and quiet screens, driving for
# ordinary fights, heroic for rival duels and marches, tense for late and final fights, dark for
# the sorcerers' stages and losing.

MODES = {
    "major": [0, 2, 4, 5, 7, 9, 11],
    "minor": [0, 2, 3, 5, 7, 8, 10],
    "dorian": [0, 2, 3, 5, 7, 9, 10],
    "phrygian": [0, 1, 3, 5, 7, 8, 10],
    "harmonic": [0, 2, 3, 5, 7, 8, 11],
    "mixolydian": [0, 2, 4, 5, 7, 9, 10],
}

PROGRESSIONS = {
    "calm": [[0, 5, 3, 4], [0, 3, 5, 4], [0, 4, 5, 3]],
    "driving": [[0, 6, 5, 6], [0, 3, 4, 4], [0, 5, 3, 6]],
    "tense": [[0, 0, 1, 0], [0, 5, 6, 4], [0, 1, 5, 4]],
    "heroic": [[0, 4, 5, 3], [0, 3, 4, 0], [5, 3, 0, 4]],
    "dark": [[0, 5, 1, 4], [0, 0, 5, 6], [0, 2, 1, 4]],
}


def M(path, kind, mood, root, mode, bpm, seconds, offset=0.0, seed=0):
    return dict(path=path, kind=kind, mood=mood, root=root, mode=mode, bpm=bpm, seconds=seconds,
                offset=offset, seed=seed)


MUSIC = [
    # Boss intros and their loops share key and tempo so the switch is musical.
    M("Bgm/1st/MM3boss", "intro", "tense", 50, "harmonic", 0, 8.88, seed=1),
    M("Bgm/1st/MM3bossLoop", "loop", "tense", 50, "harmonic", 0, 48, seed=1),
    M("Bgm/1st/MM6knightman", "intro", "heroic", 45, "minor", 0, 6.06, seed=2),
    M("Bgm/1st/MM6knightmanLoop", "loop", "heroic", 45, "minor", 0, 46, seed=2),
    M("Bgm/1st/CarDuelStart", "intro", "driving", 52, "mixolydian", 0, 10.25, seed=3),
    M("Bgm/1st/CarDuelLoop", "loop", "driving", 52, "mixolydian", 0, 44, seed=3),
    M("Bgm/Roundabout", "once", "heroic", 52, "major", 126, 36, seed=4),
    M("Bgm/1st/WesternWorldStage", "loop", "driving", 48, "dorian", 132, 48, seed=5),
    # Tracks that start at an offset are long enough to play well past it.
    M("Bgm/cavaliere", "loop", "heroic", 53, "major", 138, 40, offset=8.5, seed=6),
    M("Bgm/lotta feroce", "loop", "driving", 47, "minor", 150, 72, offset=41, seed=7),
    M("Bgm/荒野に吹く風", "loop", "heroic", 50, "dorian", 112, 74, offset=43, seed=8),
    M("Bgm/決意", "loop", "heroic", 55, "major", 128, 76, offset=44, seed=9),
    M("Bgm/炎の呪術師", "loop", "dark", 46, "phrygian", 136, 76, offset=45, seed=10),
    M("Bgm/急迫", "loop", "tense", 49, "harmonic", 156, 84, offset=52, seed=11),
    M("Bgm/緊迫", "loop", "tense", 44, "minor", 144, 98, offset=68, seed=12),
    M("Bgm/Second Bomb", "loop", "driving", 51, "minor", 160, 100, offset=69, seed=13),
    M("Bgm/拮抗する戦い", "loop", "driving", 54, "dorian", 148, 44, offset=1, seed=14),
    M("Bgm/決戦へ向かって撃て", "loop", "heroic", 49, "mixolydian", 152, 44, offset=2, seed=15),
    M("Bgm/Awake", "loop", "calm", 53, "major", 96, 44, seed=16),  # the title
    M("Bgm/magnetica", "loop", "driving", 56, "minor", 140, 44, seed=17),
    M("Bgm/その血の運命", "loop", "tense", 48, "harmonic", 146, 48, seed=18),  # the last story fight
    M("Bgm/エレキなギタリスト", "loop", "driving", 52, "mixolydian", 158, 44, seed=19),
    M("Bgm/エレキなギタリスト1", "loop", "driving", 57, "dorian", 162, 44, seed=20),
    M("Bgm/戦闘開始", "loop", "driving", 50, "minor", 150, 44, seed=21),
    M("Bgm/接戦", "loop", "tense", 53, "minor", 154, 44, seed=22),
    M("Bgm/最終決戦", "loop", "tense", 43, "harmonic", 142, 52, seed=23),  # the last duel
    M("Bgm/決戦の時", "loop", "tense", 47, "minor", 136, 48, seed=24),
    M("Bgm/覚醒する世界の闇", "loop", "dark", 41, "phrygian", 118, 52, seed=25),
    M("Bgm/追い詰める", "loop", "tense", 55, "phrygian", 164, 44, seed=26),
    M("Bgm/水の呼吸~手鬼", "loop", "calm", 51, "minor", 112, 48, seed=27),
    # Screen music and the stage-end jingles.
    M("Bgm/Placeholder/title", "loop", "calm", 55, "major", 96, 40, seed=28),
    M("Bgm/Placeholder/menu", "loop", "calm", 53, "mixolydian", 100, 40, seed=29),
    M("Bgm/Placeholder/victory", "sting", "heroic", 60, "major", 150, 2.8, seed=30),
    M("Bgm/Placeholder/lose", "sting", "dark", 52, "minor", 80, 3.0, seed=31),
]

# How each mood is played. A voice is (wave, duty, tone, volume): tone is the channel's low-pass
# (1 is open, smaller is duller), which with the hats sets how bright a mood sounds; rms is the
# finished loudness in dBFS, reached by saturating the mix up to the shared -6 dB peak.
# Drum rows are 16th steps of one bar.
STYLES = {
    "calm": dict(bpm=100, rms=-21.0, bars_per_chord=2, lead=("pulse", 0.5, 0.35, 0.42),
                 harmony="pad", harm=("pulse", 0.5, 0.20, 0.12), arp_octave=0, bass="half", bass_tone=0.45,
                 kick=[0, 10], snare=[], hats=[0, 2, 4, 6, 8, 10, 12, 14], open_hats=[], hat_vol=0.5, snare_vol=0.0,
                 fill=False),
    "dark": dict(bpm=124, rms=-18.0, bars_per_chord=1, lead=("pulse", 0.5, 0.50, 0.36),
                 harmony="pad", harm=("pulse", 0.5, 0.30, 0.13), arp_octave=0, bass="half", bass_tone=0.55,
                 kick=[0, 7, 8], snare=[12], hats=[2, 6, 10, 14], open_hats=[], hat_vol=0.6, snare_vol=0.55,
                 fill=True),
    "heroic": dict(bpm=136, rms=-16.0, bars_per_chord=1, lead=("pulse", 0.25, 0.75, 0.34),
                   harmony="arp", harm=("pulse", 0.125, 0.65, 0.12), arp_octave=12, bass="octaves",
                   bass_tone=0.7, kick=[0, 8, 10], snare=[4, 12], hats=[0, 2, 4, 8, 10, 12],
                   open_hats=[6, 14], hat_vol=0.85, snare_vol=0.65, fill=True),
    "driving": dict(bpm=150, rms=-14.5, bars_per_chord=1, lead=("pulse", 0.25, 0.9, 0.34),
                    harmony="arp", harm=("pulse", 0.125, 0.8, 0.13), arp_octave=12, bass="eighths",
                    bass_tone=0.8, kick=[0, 6, 8, 10], snare=[4, 12], hats=list(range(0, 16)),
                    open_hats=[2, 10], hat_vol=0.95, snare_vol=0.7, fill=True),
    "tense": dict(bpm=150, rms=-15.5, bars_per_chord=1, lead=("pulse", 0.125, 1.0, 0.32),
                  harmony="arp", harm=("pulse", 0.125, 1.0, 0.12), arp_octave=24, bass="pedal",
                  bass_tone=0.9, kick=[0, 3, 8, 11], snare=[4, 12], hats=list(range(16)),
                  open_hats=[6, 14], hat_vol=1.0, snare_vol=0.65, fill=True),
}

# ----------------------------------------------------------------------------------------------
# Synthesis helpers
# ----------------------------------------------------------------------------------------------


def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def phase_of(freq, n):
    """Cumulative phase in cycles for a constant or per-sample frequency."""
    f = np.broadcast_to(np.asarray(freq, dtype=np.float64), (n,))
    return np.cumsum(f) / RATE


def wave_of(kind, phase, duty=0.5):
    p = phase % 1.0
    if kind == "pulse":
        return np.where(p < duty, 1.0, -1.0)
    if kind == "tri":
        return 4.0 * np.abs(p - 0.5) - 1.0
    if kind == "saw":
        return 2.0 * p - 1.0
    return np.sin(2.0 * np.pi * p)


def envelope(n, attack, decay, sustain, release):
    """ADSR over n samples; release happens inside the note's length."""
    a = max(1, int(attack * RATE))
    d = max(1, int(decay * RATE))
    r = max(1, int(release * RATE))
    env = np.full(n, sustain, dtype=np.float64)
    i = np.arange(n)
    env = np.where(i < a, i / a, env)
    in_decay = (i >= a) & (i < a + d)
    env = np.where(in_decay, 1.0 - (1.0 - sustain) * (i - a) / d, env)
    tail = n - r
    if tail > 0:
        env[tail:] *= np.linspace(1.0, 0.0, n - tail)
    else:
        env *= np.linspace(1.0, 0.0, n)
    return env


def chip_noise(rng, n, hold):
    """Sample-and-hold noise, like a chip noise channel; hold in samples sets its colour."""
    hold = max(1, int(hold))
    vals = rng.uniform(-1.0, 1.0, n // hold + 2)
    return np.repeat(vals, hold)[:n]


def one_pole(x, alpha):
    """Smooths x with a one-pole low-pass (alpha in (0, 1]; 1 is no filtering)."""
    if alpha >= 1.0:
        return x
    # A short FIR of the pole's impulse response: numpy has no recursive filter.
    taps = int(min(64, max(2, 4.0 / alpha)))
    k = alpha * (1.0 - alpha) ** np.arange(taps)
    k /= k.sum()
    return np.convolve(x, k)[: len(x)]


def high_pass(x, alpha):
    """What one_pole takes away: the part of x above its corner."""
    return x - one_pole(x, alpha)


class Mix:
    """Mono mix buffers, one per channel so each is filtered once; loops fold their tail onto the
    start so the seam is continuous."""

    def __init__(self, n, circular):
        self.n = n
        self.circular = circular
        self.bufs = {}

    def add(self, channel, start, sig):
        buf = self.bufs.get(channel)
        if buf is None:
            buf = self.bufs[channel] = np.zeros(self.n + RATE * 4, dtype=np.float64)
        if start < 0:
            sig = sig[-start:]
            start = 0
        end = min(start + len(sig), len(buf))
        buf[start:end] += sig[: end - start]

    def result(self, tones):
        full = np.zeros(self.n + RATE * 4, dtype=np.float64)
        for channel in sorted(self.bufs):  # a fixed order: the same bytes every run
            full += one_pole(self.bufs[channel], tones.get(channel, 1.0))
        out = full[: self.n].copy()
        if self.circular:
            tail = full[self.n :]
            for i in range(0, len(tail), self.n):
                part = tail[i : i + self.n]
                out[: len(part)] += part
        return out


# ----------------------------------------------------------------------------------------------
# Music
# ----------------------------------------------------------------------------------------------

# Rhythms of one bar on a 16th grid: (start, length) pairs.
RHYTHMS = {
    "calm": [[(0, 6), (6, 2), (8, 8)], [(0, 4), (4, 4), (8, 4), (12, 4)], [(0, 8), (8, 6), (14, 2)]],
    "driving": [[(0, 3), (3, 3), (6, 2), (8, 4), (12, 4)], [(0, 2), (2, 2), (4, 4), (8, 2), (10, 2), (12, 4)],
                [(0, 4), (6, 2), (8, 3), (11, 5)]],
    "tense": [[(0, 2), (2, 2), (4, 2), (6, 2), (8, 8)], [(0, 3), (3, 3), (6, 10)], [(0, 1), (1, 1), (2, 6), (8, 8)]],
    "heroic": [[(0, 6), (6, 2), (8, 4), (12, 4)], [(0, 3), (3, 1), (4, 4), (8, 8)], [(0, 4), (4, 2), (6, 2), (8, 8)]],
    "dark": [[(0, 8), (8, 4), (12, 4)], [(0, 4), (4, 8), (12, 4)], [(0, 2), (2, 6), (8, 8)]],
}


def scale_note(root, mode, degree):
    steps = MODES[mode]
    octave, idx = divmod(degree, 7)
    return root + 12 * octave + steps[idx]


def compose(track):
    """Picks a track's progressions and returns a maker of one-bar lead motifs."""
    rng = np.random.default_rng(1000 + track["seed"])
    mood = track["mood"]
    progs = PROGRESSIONS[mood]
    prog_a = progs[int(rng.integers(len(progs)))]
    prog_b = progs[int(rng.integers(len(progs)))]
    rhythms = RHYTHMS[mood]

    def motif(chord, variant):
        r = rhythms[int(rng.integers(len(rhythms)))]
        notes = []
        deg = chord + int(rng.choice([0, 2, 4])) + 7
        for s, ln in r:
            if s % 4 == 0:  # strong steps land on chord tones
                deg = chord + 7 + int(rng.choice([0, 2, 4]))
            else:
                deg += int(rng.choice([-2, -1, 1, 2]))
            deg = int(np.clip(deg + variant, 4, 15))
            notes.append((s, ln, deg))
        return notes

    return dict(prog_a=prog_a, prog_b=prog_b, motif=motif, rng=rng)


DRUM_TAKES = 6


def intro_bars(intro):
    return max(2, int(round(intro["seconds"] * STYLES[intro["mood"]]["bpm"] / 240.0)))


def render_music(track):
    mood = track["mood"]
    style = STYLES[mood]
    kind = track["kind"]
    bpm = track["bpm"] or style["bpm"]
    seconds = track["seconds"]
    if kind == "intro":
        # A whole number of bars ends exactly at the switch time.
        bars = intro_bars(track)
        bpm = 240.0 * bars / seconds
        n = int(round(seconds * RATE))
    else:
        if kind == "loop" and track["path"].endswith("Loop"):
            intro = next(t for t in MUSIC if t["kind"] == "intro" and t["seed"] == track["seed"])
            bpm = 240.0 * intro_bars(intro) / intro["seconds"]
        bar_sec = 240.0 / bpm
        bars = max(1, int(round(seconds / bar_sec)))
        if kind == "loop":
            bars = max(4, bars - bars % 4)
        n = int(round(bars * bar_sec * RATE))
    step = 60.0 / bpm / 4.0  # one 16th in seconds
    mix = Mix(n, circular=(kind == "loop"))
    plan = compose(track)
    rng = plan["rng"]
    root, mode = track["root"], track["mode"]
    bpc = style["bars_per_chord"]

    def at(bar, s):
        return int(round((bar * 16 + s) * step * RATE))

    def length(steps):
        return max(1, int(round(steps * step * RATE)))

    made = {}  # a track repeats its notes and drum hits: each is synthesised once

    def note(start, steps, midi, inst, vol):
        ln = length(steps)
        channel = "harm" if inst in ("arp", "pad") else inst
        key = (inst, midi, ln)
        if key not in made:
            made[key] = voiced(ln, midi, inst)
        mix.add(channel, start, made[key] * vol)

    def voiced(ln, midi, inst):
        f = midi_hz(midi)
        if inst == "lead":
            wave, duty, _, _ = style["lead"]
            t = np.arange(ln) / RATE
            vib = 1.0 + 0.006 * np.sin(2 * np.pi * 5.5 * t) * np.clip(t * 3.0, 0.0, 1.0)
            sig = wave_of(wave, phase_of(f * vib, ln), duty)
            env = envelope(ln, 0.005, 0.08, 0.7, min(0.06, ln / RATE * 0.3))
        elif inst == "bass":
            sig = wave_of("tri", phase_of(f, ln))
            env = envelope(ln, 0.003, 0.05, 0.85, min(0.04, ln / RATE * 0.3))
        elif inst == "arp":
            sig = wave_of("pulse", phase_of(f, ln), style["harm"][1])
            env = envelope(ln, 0.002, 0.03, 0.4, min(0.02, ln / RATE * 0.4))
        else:  # pad
            sig = wave_of("pulse", phase_of(f, ln), 0.5) * 0.5 + wave_of("tri", phase_of(f * 1.003, ln)) * 0.5
            env = envelope(ln, 0.12, 0.2, 0.6, min(0.3, ln / RATE * 0.4))
        return sig * env

    def drum(start, kind_, vol):
        # A few takes of each noisy drum, picked at random, so repeats don't sound stamped.
        take = int(rng.integers(DRUM_TAKES))
        key = (kind_, take)
        if key not in made:
            made[key] = drum_hit(kind_)
        mix.add("drums", start, made[key] * vol)

    def drum_hit(kind_):
        if kind_ == "kick":
            ln = int(0.16 * RATE)
            t = np.arange(ln) / RATE
            f = 45.0 + 110.0 * np.exp(-t * 30.0)
            sig = np.sin(2 * np.pi * np.cumsum(f) / RATE) * np.exp(-t * 16.0)
        elif kind_ == "snare":
            ln = int(0.16 * RATE)
            t = np.arange(ln) / RATE
            sig = high_pass(chip_noise(rng, ln, 1), 0.7) * np.exp(-t * 20.0) * 0.9
            sig += np.sin(2 * np.pi * 190.0 * t) * np.exp(-t * 30.0) * 0.5
        elif kind_ == "open":
            ln = int(0.22 * RATE)
            t = np.arange(ln) / RATE
            sig = high_pass(chip_noise(rng, ln, 1), 0.45) * np.exp(-t * 14.0) * 0.6
        else:  # closed hat: bright noise that only ticks
            ln = int(0.06 * RATE)
            t = np.arange(ln) / RATE
            sig = high_pass(chip_noise(rng, ln, 1), 0.45) * np.exp(-t * 55.0)
        return sig

    total_bars = max(1, int(round(n / RATE / (16 * step))))
    if kind == "sting":
        # A rising (major) or falling (minor) figure and a held chord.
        seq = [0, 2, 4, 7] if mood == "heroic" else [4, 3, 1, 0]
        for i, d in enumerate(seq):
            note(at(0, i * 2), 2, scale_note(root + 12, mode, d), "lead", 0.5)
            note(at(0, i * 2), 2, scale_note(root - 12, mode, d % 7), "bass", 0.5)
        held = max(4, int((n / RATE) / step) - 10)
        for d in (0, 2, 4):
            note(at(0, 8), held, scale_note(root + 12, mode, d), "pad", 0.28)
        note(at(0, 8), held, root - 12, "bass", 0.5)
        drum(at(0, 8), "kick", 0.8)
        drum(at(0, 8), "snare", 0.5)
        drum(at(0, 8), "open", style["hat_vol"])
        return finish_music(mix, style, fade_end=0.35)

    # Form: A A' B A over the length, the B section on the second progression and higher.
    section_motifs = {}
    lead_vol = style["lead"][3]
    harm_vol = style["harm"][3]
    hat_vol = style["hat_vol"]
    intro_build = kind == "intro"
    for bar in range(total_bars):
        section = (bar // 8) % 4
        prog = plan["prog_b"] if section == 2 else plan["prog_a"]
        chord = prog[(bar // bpc) % len(prog)]
        lift = 2 if section == 2 else 0
        key = (section if section != 3 else 0, bar % 8)
        if key not in section_motifs:
            section_motifs[key] = plan["motif"](chord, lift + (1 if section == 1 and bar % 2 else 0))
        # Lead: sparse in the first half of an intro, full afterwards.
        if not (intro_build and bar < total_bars // 2):
            for s, ln, deg in section_motifs[key]:
                note(at(bar, s), ln, scale_note(root + 12, mode, deg), "lead", lead_vol)
        # Bass.
        bnote = scale_note(root - 12, mode, chord % 7)
        bass = style["bass"]
        if bass == "half":
            note(at(bar, 0), 8, bnote, "bass", 0.55)
            note(at(bar, 8), 8, bnote + 7, "bass", 0.5)
        elif bass == "eighths":
            for s in range(0, 16, 2):
                note(at(bar, s), 2, bnote + (12 if s % 4 == 2 else 0), "bass", 0.5)
        elif bass == "octaves":
            for s in range(0, 16, 4):
                note(at(bar, s), 2, bnote, "bass", 0.55)
                note(at(bar, s + 2), 2, bnote + 12, "bass", 0.45)
        else:  # pedal
            for s in range(0, 16):
                note(at(bar, s), 1, scale_note(root - 12, mode, 0) + (1 if s in (7, 15) else 0), "bass", 0.42)
        # Harmony: arpeggios for the busy moods, a pad for the slow ones.
        chord_tones = [scale_note(root, mode, chord + d) for d in (0, 2, 4)]
        if style["harmony"] == "arp":
            for s in range(16):
                note(at(bar, s), 1, chord_tones[s % 3] + style["arp_octave"], "arp", harm_vol)
        else:
            for tn in chord_tones:
                note(at(bar, 0), 16, tn, "pad", harm_vol)
        # Drums; an intro starts with hats only and ends on a fill. Hats on the beat ring louder.
        for s in style["hats"]:
            drum(at(bar, s), "hat", hat_vol * (1.0 if s % 4 == 0 else 0.7))
        for s in style["open_hats"]:
            drum(at(bar, s), "open", hat_vol)
        if not (intro_build and bar < total_bars // 4):
            for s in style["kick"]:
                drum(at(bar, s), "kick", 0.9)
            for s in style["snare"]:
                drum(at(bar, s), "snare", style["snare_vol"])
        if style["fill"] and ((intro_build and bar == total_bars - 1) or (not intro_build and bar % 8 == 7)):
            for s in (12, 13, 14, 15):
                drum(at(bar, s), "snare", 0.45)

    if kind == "once":
        end = at(total_bars, 0)
        for tn in (0, 2, 4):
            note(min(end, n - 1), 16, scale_note(root + 12, mode, tn), "pad", 0.2)
        return finish_music(mix, style, fade_end=2.0)
    return finish_music(mix, style, fade_end=0.01 if kind == "intro" else 0.0, circular=kind == "loop")


def finish_music(mix, style, fade_end, circular=False):
    sig = mix.result({"lead": style["lead"][2], "harm": style["harm"][2], "bass": style["bass_tone"]})
    sig = sig - np.mean(sig)
    if fade_end > 0:
        k = min(len(sig), int(fade_end * RATE))
        sig[len(sig) - k :] *= np.linspace(1.0, 0.0, k)
    return limit_to(sig, style["rms"], MUSIC_PEAK, circular)


LIMIT_BLOCK = 256  # samples per step of the limiter's gain, about 12 ms
LIMIT_DEPTH = 0.3  # the most it turns a peak down (about -10 dB)


def limit_to(sig, rms_db, peak, circular):
    """Makes the mix as loud as rms_db with its peak exactly on `peak`: busy moods come out dense
    and loud, calm ones keep their dynamics. First the gain rides down on the loudest moments
    (on short blocks, gliding between them, so it neither clicks nor distorts; for a loop it
    wraps around so the seam stays continuous), at most by LIMIT_DEPTH; what is still missing
    comes from a soft tanh curve, which rounds off the drum transients."""
    n = len(sig)
    x = sig / (float(np.max(np.abs(sig))) or 1.0)
    blocks = -(-n // LIMIT_BLOCK)
    padded = np.zeros(blocks * LIMIT_BLOCK)
    padded[:n] = np.abs(x)
    block_max = np.maximum(padded.reshape(blocks, LIMIT_BLOCK).max(axis=1), 1e-9)
    centres = (np.arange(blocks) + 0.5) * LIMIT_BLOCK
    centres[-1] = 0.5 * ((blocks - 1) * LIMIT_BLOCK + n)  # the last block may be short
    probe_at = np.arange(0, n, 29)  # plenty of samples to measure the RMS on
    target = 10 ** (rms_db / 20.0) / peak  # for a signal whose peak is 1

    def gain(threshold, at):
        g = np.minimum(1.0, threshold / block_max)
        # A block's gain is also held by its neighbours, so the glide between block centres
        # never lets a peak through.
        near = np.minimum(g, np.minimum(np.roll(g, 1), np.roll(g, -1)))
        if not circular and blocks > 1:
            near[0] = min(g[0], g[1])
            near[-1] = min(g[-1], g[-2])
        return np.interp(at, centres, near, period=n if circular else None)

    def rms(y):
        return float(np.sqrt(np.mean(y * y)))

    def bisect(loudness, lo, hi, rising):
        """The parameter in [lo, hi] where loudness meets the target; loudness is monotonic."""
        for _ in range(20):
            mid = 0.5 * (lo + hi)
            if (loudness(mid) < target) == rising:
                lo = mid
            else:
                hi = mid
        return hi if rising else lo

    probe = x[probe_at]
    threshold = 1.0
    if rms(probe) < target:  # the RMS falls as the threshold rises
        threshold = bisect(lambda t: rms(probe * gain(t, probe_at)) / t, LIMIT_DEPTH, 1.0, False)
    y = x * (gain(threshold, np.arange(n)) / threshold)
    probe = y[probe_at]
    if rms(probe) < target:
        drive = bisect(lambda d: rms(np.tanh(d * probe)) / np.tanh(d), 0.05, 12.0, True)
        y = np.tanh(drive * y) / np.tanh(drive)
    return y * (peak / (float(np.max(np.abs(y))) or 1.0))


def level(sig, rms_db, peak):
    """Evens loudness: a target RMS, then a soft limit so no peak passes `peak`."""
    rms = float(np.sqrt(np.mean(sig * sig))) or 1.0
    sig = sig * (10 ** (rms_db / 20.0) / rms)
    return np.tanh(sig / peak) * peak * 0.98


# ----------------------------------------------------------------------------------------------
# Sound effects
# ----------------------------------------------------------------------------------------------


def sweep(f0, f1, dur, kind="pulse", duty=0.5, curve=1.0):
    n = int(dur * RATE)
    x = np.linspace(0.0, 1.0, n) ** curve
    f = f0 * (f1 / f0) ** x
    return wave_of(kind, phase_of(f, n), duty)


def decay(n, rate):
    return np.exp(-np.arange(n) / RATE * rate)


def tones(seq, dur, kind="pulse", duty=0.25, gap=0.0):
    """A little tune: midi notes, each `dur` long."""
    parts = []
    for m in seq:
        n = int(dur * RATE)
        s = wave_of(kind, phase_of(midi_hz(m), n), duty) * envelope(n, 0.002, 0.03, 0.7, dur * 0.3)
        parts.append(s)
        if gap:
            parts.append(np.zeros(int(gap * RATE)))
    return np.concatenate(parts)


def layered(*parts):
    """Sounds played together from the same moment, as long as the longest."""
    out = np.zeros(max(len(p) for p in parts))
    for p in parts:
        out[: len(p)] += p
    return out


def sfx_hit(rng, weight):
    dur = 0.12 + 0.12 * weight
    n = int(dur * RATE)
    thump = sweep(180 - 60 * weight, 50, dur, "sine") * decay(n, 22 - 8 * weight)
    crack = chip_noise(rng, n, 1 + 2 * weight) * decay(n, 40 - 15 * weight)
    return thump * (0.6 + 0.4 * weight) + crack * 0.7


def sfx_slash(rng, heavy):
    """A blade through the air: a light slash is a quick bright hiss with a high ring; a heavy one
    a slower, lower whoosh whose ring is a deep blade, landing on a thud."""
    dur = 0.3 if heavy else 0.13
    n = int(dur * RATE)
    x = np.linspace(0.0, 1.0, n)
    env = np.sin(np.pi * x ** (1.6 if heavy else 0.7)) ** 2
    noise = rng.uniform(-1, 1, n)
    if heavy:
        hiss = one_pole(noise, 0.35) - one_pole(noise, 0.03)  # a low band: the air pushed aside
        ring = sweep(700, 260, dur, "saw") * 0.25 * decay(n, 4)
        thud = np.zeros(n)
        k = int(0.12 * RATE)
        thud[n - k :] = sweep(110, 45, 0.12, "sine")[:k] * decay(k, 25) * 1.2
        return (hiss * 2.2 + ring) * env + thud
    hiss = high_pass(noise, 0.3)  # a high band: a thin edge
    ring = sweep(3800, 2600, dur, "sine") * 0.35
    return (hiss * 1.2 + ring) * env


def sfx_player_hurt(rng):
    """A heavier hit with the chip's falling cry on top."""
    hit = sfx_hit(rng, 0.7)
    n = int(0.2 * RATE)
    cry = sweep(500, 180, 0.2, "pulse", 0.5) * decay(n, 10) * 0.4
    hit[: min(n, len(hit))] += cry[: min(n, len(hit))]
    return hit


def sfx_fire(rng, dur=0.5):
    n = int(dur * RATE)
    roar = one_pole(rng.uniform(-1, 1, n), 0.12) * 3.0
    crackle = (rng.uniform(0, 1, n) > 0.996) * rng.uniform(-1, 1, n) * 1.5
    env = envelope(n, 0.03, 0.1, 0.7, dur * 0.6)
    return (roar + crackle) * env


def sfx_ice(rng, shatter, partials=(88, 91, 95, 98)):
    dur = 0.45 if shatter else 0.35
    n = int(dur * RATE)
    out = np.zeros(n)
    for i, m in enumerate(partials):
        s = wave_of("sine", phase_of(midi_hz(m + rng.uniform(-0.3, 0.3)), n)) * decay(n, 8 + 3 * i)
        out += s * 0.3
    if shatter:
        out += chip_noise(rng, n, 1) * decay(n, 18) * 0.8
    return out


def sfx_explosion(rng, dur=0.8, crunch=6):
    n = int(dur * RATE)
    boom = one_pole(chip_noise(rng, n, crunch), 0.2) * 2.5 * decay(n, 4.5)
    thump = sweep(90, 30, dur, "sine") * decay(n, 6)
    return boom + thump


def sfx_crowd(rng, dur, bright):
    """A crowd roaring: band-limited noise that swells and fades, with scattered claps on top."""
    n = int(dur * RATE)
    x = np.linspace(0.0, 1.0, n)
    roar = high_pass(one_pole(rng.uniform(-1, 1, n), 0.25 + 0.2 * bright), 0.3) * np.sin(np.pi * x) ** 0.7 * 2.0
    claps = np.zeros(n)
    k = int(0.02 * RATE)
    for t in rng.uniform(0.05, dur - 0.05, 24):
        i = int(t * RATE)
        claps[i : i + k] += rng.uniform(-1, 1, k) * decay(k, 200)
    return roar + claps * (0.5 + 0.3 * bright)


def sfx_eruption(rng, dur=0.9):
    """Ground giving way: a rumble that swells instead of bursting, with lava spitting on top."""
    n = int(dur * RATE)
    x = np.linspace(0.0, 1.0, n)
    rumble = one_pole(chip_noise(rng, n, 10), 0.1) * 3.0 * np.sin(np.pi * x ** 0.6)
    pops = np.zeros(n)
    for start in np.sort(rng.integers(0, n - int(0.05 * RATE), 7)):
        k = int(0.05 * RATE)
        pops[start : start + k] += sweep(rng.uniform(250, 450), 90, 0.05, "tri")[:k] * decay(k, 40) * 0.6
    return rumble + pops


def sfx_thunder(rng, dur=1.0):
    """A bright crack first, then a low roll that swells and fades twice."""
    n = int(dur * RATE)
    crack = high_pass(chip_noise(rng, n, 1), 0.5) * decay(n, 28) * 1.4
    x = np.linspace(0.0, 1.0, n)
    roll = one_pole(chip_noise(rng, n, 14), 0.05) * 4.0 * (0.6 + 0.4 * np.cos(2 * np.pi * 2.0 * x)) * decay(n, 2.5)
    return crack + roll


SFX = {
    # Menus: move, confirm, back.
    "Audio/MM6select": lambda r: tones([84], 0.05, duty=0.25),
    "Audio/MM6ok": lambda r: tones([79, 86], 0.07, duty=0.25),
    "Audio/MM6menu": lambda r: tones([83, 76], 0.06, duty=0.125),
    # Combat sounds the code loads by path.
    "Audio/ground": lambda r: sweep(140, 45, 0.12, "sine") * decay(int(0.12 * RATE), 25)
    + chip_noise(r, int(0.12 * RATE), 4) * decay(int(0.12 * RATE), 40) * 0.4,
    "Audio/shield": lambda r: (sweep(900, 1400, 0.2, "tri") + sweep(1350, 2100, 0.2, "tri") * 0.6)
    * decay(int(0.2 * RATE), 12),
    "Audio/guard": lambda r: (wave_of("pulse", phase_of(midi_hz(93), int(0.18 * RATE)), 0.25)
                              + chip_noise(r, int(0.18 * RATE), 1) * 0.5) * decay(int(0.18 * RATE), 20),
    # The second guard sound rings twice, like a blow caught and pushed off.
    "Audio/guard1": lambda r: np.concatenate([
        (wave_of("pulse", phase_of(midi_hz(98), int(0.07 * RATE)), 0.125) + chip_noise(r, int(0.07 * RATE), 2) * 0.6)
        * decay(int(0.07 * RATE), 30),
        (wave_of("tri", phase_of(midi_hz(91), int(0.16 * RATE)))) * decay(int(0.16 * RATE), 14)]),
    # A blow that lands on an enemy: a hit with a short falling chip tone, so it reads as damage.
    "Audio/damageEnemy": lambda r: layered(sfx_hit(r, 0.4),
                                           sweep(900, 300, 0.08, "pulse", 0.25) * decay(int(0.08 * RATE), 20) * 0.5),
    "Audio/damagePlayer": lambda r: sfx_player_hurt(r),
    "Audio/iceBroken": lambda r: sfx_ice(r, True, partials=(84, 89, 93, 100)),  # a fighter's ice cracks
    # The library templates pick from.
    "Audio/Sfx/hitLight": lambda r: sfx_hit(r, 0.0),
    "Audio/Sfx/hitMedium": lambda r: sfx_hit(r, 0.5),
    "Audio/Sfx/hitHeavy": lambda r: sfx_hit(r, 1.0),
    "Audio/Sfx/punchRush": lambda r: np.concatenate([sfx_hit(r, 0.2)[: int(0.07 * RATE)] for _ in range(8)]),
    "Audio/Sfx/slash": lambda r: sfx_slash(r, False),
    "Audio/Sfx/slashHeavy": lambda r: sfx_slash(r, True),
    "Audio/Sfx/fire": lambda r: sfx_fire(r, 0.5),
    "Audio/Sfx/fireball": lambda r: sfx_fire(r, 0.3) + sweep(300, 120, 0.3, "tri") * 0.4,
    "Audio/Sfx/eruption": lambda r: sfx_eruption(r),
    "Audio/Sfx/ice": lambda r: sfx_ice(r, False),
    "Audio/Sfx/iceBreak": lambda r: sfx_ice(r, True),
    "Audio/Sfx/explosion": lambda r: sfx_explosion(r),
    "Audio/Sfx/shot": lambda r: sweep(1200, 300, 0.12, "pulse", 0.25) * decay(int(0.12 * RATE), 15),
    "Audio/Sfx/laser": lambda r: sweep(2000, 500, 0.3, "pulse", 0.125) * decay(int(0.3 * RATE), 6),
    "Audio/Sfx/thunder": lambda r: sfx_thunder(r),
    "Audio/Sfx/poison": lambda r: sweep(300, 220, 0.4, "tri") * envelope(int(0.4 * RATE), 0.05, 0.1, 0.6, 0.2)
    + one_pole(r.uniform(-1, 1, int(0.4 * RATE)), 0.1) * 0.8,
    "Audio/Sfx/bubble": lambda r: np.concatenate([sweep(400 + 150 * i, 900 + 200 * i, 0.06, "sine")
                                                   * decay(int(0.06 * RATE), 20) for i in range(3)]),
    "Audio/Sfx/heal": lambda r: tones([72, 76, 79, 84], 0.06, "tri"),
    "Audio/Sfx/jump": lambda r: sweep(220, 660, 0.12, "pulse", 0.5) * envelope(int(0.12 * RATE), 0.002, 0.05,
                                                                               0.6, 0.04),
    "Audio/Sfx/airJump": lambda r: sweep(330, 990, 0.1, "pulse", 0.25) * envelope(int(0.1 * RATE), 0.002, 0.04,
                                                                                 0.6, 0.03),
    "Audio/Sfx/land": lambda r: sweep(120, 40, 0.1, "sine") * decay(int(0.1 * RATE), 30)
    + chip_noise(r, int(0.1 * RATE), 3) * decay(int(0.1 * RATE), 50) * 0.5,
    "Audio/Sfx/dash": lambda r: (one_pole(r.uniform(-1, 1, int(0.25 * RATE)), 0.5)
                                 * np.sin(np.linspace(0, np.pi, int(0.25 * RATE)))),
    "Audio/Sfx/pickup": lambda r: tones([76, 81, 88], 0.05, duty=0.25),
    "Audio/Sfx/coin": lambda r: np.concatenate([tones([83], 0.06), tones([88], 0.25)]),
    "Audio/Sfx/spring": lambda r: sweep(150, 900, 0.25, "tri") * (1 + 0.5 * np.sin(
        np.arange(int(0.25 * RATE)) / RATE * 2 * np.pi * 30)) * decay(int(0.25 * RATE), 5),
    "Audio/Sfx/gate": lambda r: sweep(80, 60, 0.8, "pulse", 0.5) * envelope(int(0.8 * RATE), 0.05, 0.2, 0.6, 0.3)
    * 0.5 + chip_noise(r, int(0.8 * RATE), 12) * 0.3,
    "Audio/Sfx/checkpoint": lambda r: tones([72, 79, 84, 91], 0.08, duty=0.5),
    "Audio/Sfx/timeStop": lambda r: sweep(1500, 60, 1.2, "saw", curve=0.5) * envelope(int(1.2 * RATE), 0.01, 0.2,
                                                                                      0.7, 0.5),
    "Audio/Sfx/timeResume": lambda r: sweep(60, 1500, 0.8, "saw", curve=2.0) * envelope(int(0.8 * RATE), 0.2,
                                                                                        0.2, 0.7, 0.2),
    "Audio/Sfx/confetti": lambda r: np.concatenate([tones([84, 88, 91, 96], 0.05, "tri"),
                                                    chip_noise(r, int(0.3 * RATE), 1) * decay(int(0.3 * RATE), 9) * 0.5]),
    # A pit rescue: each further rescue sounds one step more urgent.
    "Audio/Sfx/rescue0": lambda r: tones([72, 79], 0.1, duty=0.5),
    "Audio/Sfx/rescue1": lambda r: tones([74, 81], 0.1, duty=0.5),
    "Audio/Sfx/rescue2": lambda r: tones([76, 83, 76], 0.08, duty=0.25),
    "Audio/Sfx/rescue3": lambda r: tones([79, 86, 79, 86], 0.07, duty=0.125),
    "Audio/Sfx/countdown": lambda r: tones([81], 0.12, duty=0.5),
    "Audio/Sfx/countdownGo": lambda r: tones([93], 0.4, duty=0.5),
    "Audio/Sfx/toast": lambda r: tones([84, 88, 91], 0.07, "tri"),
    "Audio/Sfx/victory": lambda r: np.concatenate([tones([72, 76, 79], 0.1), tones([84], 0.6)]),
    "Audio/Sfx/defeat": lambda r: np.concatenate([tones([67, 63, 60], 0.16, duty=0.5), tones([55], 0.7, duty=0.5)]),
    "Audio/Sfx/crowdCheer": lambda r: sfx_crowd(r, 1.2, 0.0),
    "Audio/Sfx/crowdCheer1": lambda r: layered(sfx_crowd(r, 1.5, 1.0), tones([79, 84, 79, 84], 0.1, duty=0.5) * 0.2),
    # The duel's spiked beam starting to sink: a grinding chain over a low drone.
    "Audio/Sfx/carDuelThorn": lambda r: sweep(70, 55, 1.0, "saw") * envelope(int(1.0 * RATE), 0.05, 0.3, 0.6, 0.3)
    + high_pass(chip_noise(r, int(1.0 * RATE), 4), 0.4) * (0.5 + 0.5 * np.sin(np.arange(int(1.0 * RATE)) / RATE
                                                                             * 2 * np.pi * 9)) * 0.6,
    # Character 12's motorcycle: the engine catching, and the rev of a jump.
    "Audio/Sfx/motorcycleStart": lambda r: sweep(60, 140, 0.5, "saw") * (0.6 + 0.4 * np.sin(
        np.arange(int(0.5 * RATE)) / RATE * 2 * np.pi * 28)) * envelope(int(0.5 * RATE), 0.02, 0.1, 0.7, 0.15),
    "Audio/Sfx/motorcycleJump": lambda r: sweep(110, 260, 0.3, "saw") * envelope(int(0.3 * RATE), 0.01, 0.05,
                                                                                  0.7, 0.1),
    # The risk-card weapons: a blade's whistle, a ground wave, a crack of splinters, a healing chime.
    "Audio/Sfx/weaponReaper": lambda r: sweep(1400, 500, 0.25, "sine") * decay(int(0.25 * RATE), 6)
    + high_pass(chip_noise(r, int(0.25 * RATE), 2), 0.6) * decay(int(0.25 * RATE), 14) * 0.3,
    "Audio/Sfx/weaponShockwave": lambda r: sweep(90, 40, 0.6, "tri") * decay(int(0.6 * RATE), 4)
    + chip_noise(r, int(0.6 * RATE), 10) * decay(int(0.6 * RATE), 6) * 0.5,
    "Audio/Sfx/weaponSplinter": lambda r: np.concatenate([high_pass(chip_noise(r, int(0.04 * RATE), 1), 0.3)
                                                          * decay(int(0.04 * RATE), 60) for _ in range(4)]),
    "Audio/Sfx/weaponBloom": lambda r: tones([79, 83, 86, 91, 95], 0.07, "sine"),
    # Stand-ins still named by screens and templates.
    # Each has a sound of its own, so a screen still on a stand-in doesn't pass for the real one.
    "Audio/Placeholder/hit": lambda r: layered(
        sfx_hit(r, 0.25) * 0.8,
        wave_of("pulse", phase_of(midi_hz(55), int(0.06 * RATE)), 0.5) * decay(int(0.06 * RATE), 40) * 0.5),
    "Audio/Placeholder/shot": lambda r: sweep(700, 160, 0.16, "tri") * decay(int(0.16 * RATE), 12)
    + high_pass(chip_noise(r, int(0.16 * RATE), 2), 0.5) * decay(int(0.16 * RATE), 45) * 0.8,
    "Audio/Placeholder/explosion": lambda r: sfx_explosion(r, 0.5, crunch=3),
    "Audio/Placeholder/pickup": lambda r: tones([79, 83, 86, 91], 0.04, "tri"),
    "Audio/Placeholder/blip": lambda r: sweep(1900, 1500, 0.035, "tri") * decay(int(0.035 * RATE), 30),
    "Audio/Placeholder/countdown": lambda r: tones([76], 0.16, "tri") + chip_noise(r, int(0.16 * RATE), 1)
    * decay(int(0.16 * RATE), 120) * 0.4,
    "Audio/Placeholder/toast": lambda r: tones([88, 84], 0.07, duty=0.5),
}
def finish_sfx(sig):
    sig = np.asarray(sig, dtype=np.float64)
    sig = sig - np.mean(sig)
    k = min(len(sig), int(0.004 * RATE))  # no click at either end
    sig[:k] *= np.linspace(0.0, 1.0, k)
    sig[len(sig) - k :] *= np.linspace(1.0, 0.0, k)
    return level(sig, rms_db=-13.0, peak=0.89)


# ----------------------------------------------------------------------------------------------
# Voices: short shouts from a harmonic voice through vowel formants
# ----------------------------------------------------------------------------------------------

# Formants (F1, F2, F3 in Hz) of the vowels shouts are made of, for a grown man's vocal tract;
# a speaker's `tract` scales them (a smaller speaker has higher formants).
VOWELS = {"i": (280, 2250, 2950), "I": (400, 1950, 2550), "e": (520, 1850, 2500), "ae": (680, 1700, 2400),
          "a": (760, 1150, 2450), "uh": (640, 1200, 2400), "o": (560, 860, 2400), "U": (450, 1050, 2250),
          "u": (320, 850, 2250)}

# A shout is a few syllables: (seconds, pitch at its start, pitch at its end), pitch as a factor
# of the speaker's own, plus how breathy it is.
PLAYER_SHOUTS = {
    "attack": ([(0.2, 1.2, 0.95)], 0.1),
    "attack1": ([(0.09, 1.0, 1.1), (0.17, 1.3, 0.95)], 0.12),
    "skill": ([(0.12, 0.9, 0.95), (0.22, 1.0, 1.2)], 0.08),
    "skill1": ([(0.08, 1.1, 1.05), (0.08, 1.2, 1.2), (0.2, 1.35, 1.55)], 0.08),
    "ultimate": ([(0.18, 0.85, 0.95), (0.5, 1.1, 1.6)], 0.1),
    "hurt": ([(0.24, 1.5, 0.8)], 0.4),
    "death": ([(0.14, 1.25, 1.15), (0.62, 1.0, 0.45)], 0.35),
    "victory": ([(0.12, 1.0, 1.12), (0.12, 1.2, 1.15), (0.36, 1.4, 1.3)], 0.05),
}
BOSS_SHOUTS = {
    "intro": ([(0.15, 0.8, 0.82), (0.15, 0.88, 0.88), (0.36, 0.92, 0.75)], 0.1),
    "intro1": ([(0.2, 1.05, 1.15), (0.36, 1.1, 0.95)], 0.1),
    "action": ([(0.22, 1.3, 1.05)], 0.15),
    "action1": ([(0.1, 0.95, 1.05), (0.2, 1.15, 0.9)], 0.15),
    "phase": ([(0.2, 0.85, 0.95), (0.5, 1.0, 1.6)], 0.15),
    "spell": ([(0.13, 1.0, 1.0), (0.13, 1.12, 1.12), (0.13, 1.0, 1.0), (0.22, 1.25, 1.2)], 0.08),
    "death": ([(0.16, 1.2, 1.1), (0.66, 1.0, 0.45)], 0.35),
    "victory": ([(0.1, 1.45, 1.35), (0.1, 1.4, 1.3), (0.1, 1.35, 1.25), (0.3, 1.3, 1.0)], 0.2),  # a laugh
}
PLAYER_VOICES = 14  # character ids 0..13
BOSS_VOICES = 44  # boss-bar name ids 0..43
PARTNER_VOICES = ("HangedMan",)  # bosses that fight beside another and show no boss bar
VOICE_GAP = 0.035  # the dip between two syllables


def spread(i, dim):
    """The i-th point of a low-discrepancy sequence in [0, 1), one coordinate per trait: the first
    two (pitch, vocal tract) form an even lattice, so no two speakers share both."""
    alphas = (0.7548776662466927, 0.5698402909980532, 0.6180339887498949, 0.4142135623730950,
              0.7320508075688772, 0.2360679774997897)
    return (0.5 + (i + 1) * alphas[dim]) % 1.0


VOICE_PITCH = (62.0, 290.0)  # Hz, the deepest boss to the highest youngster
VOICE_TRACT = (0.8, 1.25)


def speaker(i, seed):
    """Speaker i's traits: pitch (Hz) and vocal tract, a timbre, vibrato, roughness, the
    consonants it starts syllables with and a vowel palette of its own."""
    rng = np.random.default_rng(seed)
    low, high = VOICE_PITCH
    return dict(
        f0=low * (high / low) ** spread(i, 0),
        tract=VOICE_TRACT[0] + (VOICE_TRACT[1] - VOICE_TRACT[0]) * spread(i, 1),
        tilt=0.55 + 0.8 * spread(i, 2),  # how fast the harmonics fall off: pressed to soft
        growl=0.6 * spread(i, 3) ** 2,  # a subharmonic rasp
        ring=0.6 * spread(i, 4),  # a bright band near 3 kHz, a voice that carries
        vibrato=(4.5 + 3.0 * spread(i, 5), 0.005 + 0.03 * spread(i, 3)),
        onsets=[str(v) for v in rng.choice(["", "h", "t", "k", "y"], size=2, replace=False)],
        palette=[str(v) for v in rng.choice(sorted(VOWELS), size=4, replace=False)],
        seed=seed,
    )


def formant_gain(f, f1, f2, f3, ring=0.0):
    def peak(fc, width):
        return 1.0 / (1.0 + ((f - fc) / width) ** 2)

    return peak(f1, 90.0) + 0.7 * peak(f2, 120.0) + 0.35 * peak(f3, 170.0) + 0.01 + ring * peak(3200.0, 400.0)


def shaped_noise(rng, n, f1, f2, f3):
    """Noise coloured by a vowel's formants, for breath and the h of a syllable."""
    size = 1 << (n - 1).bit_length()  # a power of two keeps the FFT quick
    spec = np.fft.rfft(rng.uniform(-1, 1, size))
    f = np.fft.rfftfreq(size, 1.0 / RATE)
    out = np.fft.irfft(spec * (formant_gain(f, f1, f2, f3) + 0.15 * (f > 2500)), size)[:n]
    return out / (np.max(np.abs(out)) or 1.0)


def speak(sp, shape, breath, vowels, onsets, rng):
    """Renders one shout by a speaker: the syllables' pitch, vowel and loudness as per-sample
    tracks, then a sum of harmonics weighted by the formants."""
    gap = int(VOICE_GAP * RATE)
    lengths = [int(s * RATE) for s, _, _ in shape]
    lead = int(0.03 * RATE)  # room for a consonant before the first vowel
    n = lead + sum(lengths) + gap * (len(shape) - 1)
    pitch = np.empty(n)
    amp = np.zeros(n)
    form = np.empty((3, n))
    cons = np.zeros(n)
    at = lead
    pitch[:lead] = sp["f0"] * shape[0][1]
    form[:, :lead] = np.array(VOWELS[vowels[0]])[:, None]
    for j, ((_, p0, p1), ln) in enumerate(zip(shape, lengths)):
        pitch[at : at + ln] = sp["f0"] * np.linspace(p0, p1, ln)
        form[:, at : at + ln] = np.array(VOWELS[vowels[j]])[:, None]
        last = j == len(shape) - 1
        amp[at : at + ln] = envelope(ln, 0.012, 0.06, 0.8, ln / RATE * (0.45 if last else 0.2))
        onset = onsets[j]
        if onset:
            k = int((0.04 if onset in "hy" else 0.015) * RATE)
            s0 = max(0, at - k)
            cons[s0:at] = np.linspace(0.3, 1.0, at - s0) if onset in "hy" else 1.0
            if onset == "y":
                form[:, s0 : at + k] = np.array(VOWELS["i"])[:, None]
        at += ln
        if not last:
            pitch[at : at + gap] = sp["f0"] * p1
            form[:, at : at + gap] = np.array(VOWELS[vowels[j + 1]])[:, None]
            at += gap
    # Formants glide from vowel to vowel rather than jump.
    k = int(0.03 * RATE)
    sums = np.cumsum(np.pad(form, ((0, 0), (k // 2 + 1, k - k // 2 - 1)), mode="edge"), axis=1)
    form = (sums[:, k:] - sums[:, :-k]) / k * sp["tract"]  # a moving average over k samples
    t = np.arange(n) / RATE
    rate, depth = sp["vibrato"]
    pitch *= 1.0 + depth * np.sin(2 * np.pi * rate * t) * np.clip(t * 4.0, 0.0, 1.0)
    pitch *= 1.0 + 0.01 * one_pole(rng.uniform(-1, 1, n), 0.02)  # a little jitter
    phase = np.cumsum(pitch) / RATE
    # Harmonic weights change slowly: worked out on every 16th sample.
    ctrl = np.arange(0, n, 16)
    voiced = np.zeros(n)
    top = 5500.0 / float(np.max(pitch))
    # sin(h x) by the recurrence sin((h+1)x) = 2 cos(x) sin(h x) - sin((h-1)x): far cheaper than sin.
    two_cos = 2.0 * np.cos(2 * np.pi * phase)
    prev, cur = np.zeros(n), np.sin(2 * np.pi * phase)
    for h in range(1, min(90, int(top)) + 1):
        g = formant_gain(h * pitch[ctrl], *form[:, ctrl], sp["ring"]) * h ** -sp["tilt"]
        voiced += np.repeat(g, 16)[:n] * cur
        prev, cur = cur, two_cos * cur - prev
    voiced *= 1.0 - sp["growl"] * 0.5 * (1.0 + np.cos(np.pi * phase))
    mean_form = form.mean(axis=1)
    air = shaped_noise(rng, n, *mean_form)
    hiss = high_pass(rng.uniform(-1, 1, n), 0.5 if "t" in onsets else 0.25)
    voiced /= np.max(np.abs(voiced)) or 1.0
    return voiced * amp + air * amp * breath * 1.5 + (air * 0.5 + hiss) * cons * 0.6


def voice_table():
    """Every voice clip: path -> (speaker, shout shape, breath, vowels, onsets, seed)."""
    table = {}

    def add(prefix, sp, shouts):
        rng = np.random.default_rng(sp["seed"] + 1)
        # Each shout of a speaker is built on a vowel of its own (in the speaker's own order);
        # the other syllables come from the speaker's palette.
        mains = [str(v) for v in rng.permutation(sorted(VOWELS))]
        for i, (name, (shape, breath)) in enumerate(shouts.items()):
            vowels = [str(v) for v in rng.choice(sp["palette"], size=len(shape))]
            vowels[max(range(len(shape)), key=lambda j: shape[j][0])] = mains[i]
            onsets = [str(rng.choice(sp["onsets"])) for _ in shape]
            table[f"{prefix}/{name}"] = (sp, shape, breath, tuple(vowels), onsets, sp["seed"] * 100 + len(table))

    for c in range(PLAYER_VOICES):
        add(f"Audio/Voice/Char{c:02d}", speaker(c, 5000 + c), PLAYER_SHOUTS)
    for b in range(BOSS_VOICES):
        add(f"Audio/Voice/Boss{b:02d}", speaker(PLAYER_VOICES + b, 7000 + b), BOSS_SHOUTS)
    # Stand-ins named by the sound hub's tests and early templates: a trainee and a stand-in boss.
    standin = speaker(PLAYER_VOICES + BOSS_VOICES, 9003)  # deep and rough
    trainee = speaker(PLAYER_VOICES + BOSS_VOICES + 1, 9001)
    for path, sp, shouts, name in (("voicePlayer", trainee, PLAYER_SHOUTS, "attack"),
                                   ("voicePlayer1", trainee, PLAYER_SHOUTS, "skill"),
                                   ("voiceBoss", standin, BOSS_SHOUTS, "intro"),
                                   ("voiceBoss1", standin, BOSS_SHOUTS, "phase")):
        shape, breath = shouts[name]
        vowels = tuple(sp["palette"][i % 4] for i in range(len(shape)))
        table[f"Audio/Placeholder/{path}"] = (sp, shape, breath, vowels, [sp["onsets"][0]] * len(shape),
                                              sp["seed"] * 100 + len(table))
    # Partners without a boss bar of their own, after everything else so no other clip changes.
    for k, name in enumerate(PARTNER_VOICES):
        add(f"Audio/Voice/{name}", speaker(PLAYER_VOICES + BOSS_VOICES + 2 + k, 9100 + k), BOSS_SHOUTS)
    return table


# ----------------------------------------------------------------------------------------------
# Output
# ----------------------------------------------------------------------------------------------


def wav_bytes(sig):
    pcm = np.clip(np.round(sig * 32767.0), -32768, 32767).astype("<i2")
    buf = io.BytesIO()
    with wave.open(buf, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())
    return buf.getvalue()


def seed_of(path):
    return int.from_bytes(hashlib.sha256(path.encode("utf-8")).digest()[:4], "little")


def all_clips():
    """(path, maker) for every clip, in a fixed order."""
    items = [(t["path"], (lambda t=t: render_music(t))) for t in MUSIC]
    for path, fn in SFX.items():
        items.append((path, (lambda p=path, fn=fn: finish_sfx(fn(np.random.default_rng(seed_of(p)))))))
    for path, (sp, shape, breath, vowels, onsets, seed) in voice_table().items():
        items.append((path, (lambda a=(sp, shape, breath, vowels, onsets, seed): finish_sfx(
            speak(*a[:5], np.random.default_rng(a[5]))))))
    return items


def write_atomic(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


def script_digest():
    with open(os.path.abspath(__file__), "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description="Generates the game's music, effects and voices.")
    ap.add_argument("--out", default=os.path.join(here, "..", "assets"), help="asset root to write into")
    ap.add_argument("--if-stale", action="store_true", help="do nothing when this script wrote them last")
    ap.add_argument("--only", default="", help="only clips whose path contains this text")
    ap.add_argument("--list", action="store_true", help="print the clip paths and exit")
    args = ap.parse_args()
    out = os.path.abspath(args.out)
    stamp = os.path.join(out, ".generated-audio")
    clips = all_clips()
    if args.list:
        for p, _ in clips:
            print(p)
        return 0
    if args.if_stale and not args.only and os.path.exists(stamp):
        with open(stamp) as f:
            if f.read().strip() == script_digest():
                print("gen_audio: up to date")
                return 0
    count = 0
    for path, make in clips:
        if args.only and args.only not in path:
            continue
        write_atomic(os.path.join(out, path + ".wav"), wav_bytes(make()))
        count += 1
    if not args.only:
        write_atomic(stamp, (script_digest() + "\n").encode())
    print(f"gen_audio: wrote {count} clips under {out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
