#!/usr/bin/env python3
"""Checks the generated music and sounds against the game's sound table and against a fresh run."""

import hashlib
import os
import re
import subprocess
import sys
import tempfile
import unittest
import wave

import numpy as np

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
sys.path.insert(0, os.path.join(ROOT, "scripts"))
import gen_audio  # noqa: E402


def read(path):
    with wave.open(os.path.join(ASSETS, path + ".wav")) as w:
        rate = w.getframerate()
        data = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(np.float64) / 32768.0
    return data, rate


def db(x):
    return 20.0 * np.log10(x)


def loudness_and_brightness(data, rate):
    """RMS in dBFS and the share of the power above 4 kHz, where hats and the bright edges live."""
    power = np.abs(np.fft.rfft(data)) ** 2
    freqs = np.fft.rfftfreq(len(data), 1.0 / rate)
    return db(np.sqrt(np.mean(data**2))), power[freqs > 4000].sum() / power.sum()


def spectrum(data, size=1024):
    """The clip's mean magnitude spectrum over Hann-windowed frames, scaled to unit length."""
    if len(data) < size:
        data = np.pad(data, (0, size - len(data)))
    frames = np.lib.stride_tricks.sliding_window_view(data, size)[:: size // 2] * np.hanning(size)
    mean = np.abs(np.fft.rfft(frames, axis=1)).mean(axis=0)
    return mean / np.linalg.norm(mean)


def most_alike(paths):
    """The two clips among paths whose spectra are closest (cosine similarity), and that value."""
    spectra = np.array([spectrum(read(p)[0]) for p in paths])
    sim = spectra @ spectra.T
    np.fill_diagonal(sim, -1.0)
    i, j = np.unravel_index(np.argmax(sim), sim.shape)
    return paths[i], paths[j], sim[i, j]


NEAR_TWIN = 0.99  # spectral similarity at which two clips sound like the same one


def sound_table():
    with open(os.path.join(ROOT, "shell", "audio", "sound_manager.cpp"), encoding="utf-8") as f:
        src = f.read()
    intros = re.findall(r'Intro\("[^"]+", "([^"]+)", "[^"]+", "([^"]+)", ([0-9.]+)f\)', src)
    tracks = re.findall(r'Track\("[^"]+", "([^"]+)"(?:, ([0-9.]+)f)?\)', src)
    return intros, tracks


class GeneratedAudio(unittest.TestCase):
    def test_intros_last_until_their_switch_and_offsets_fall_inside_their_tracks(self):
        intros, tracks = sound_table()
        self.assertEqual(len(intros), 3)
        for intro, loop, switch in intros:
            data, rate = read(intro)
            self.assertAlmostEqual(len(data) / rate, float(switch), delta=gen_audio.FRAME, msg=intro)
            loop_data, _ = read(loop)
            self.assertGreater(len(loop_data) / rate, 20.0, loop)
        self.assertGreater(len(tracks), 20)
        for path, offset in tracks:
            data, rate = read(path)
            self.assertGreater(len(data) / rate, float(offset or 0) + 20.0, path)

    def test_loops_join_without_a_click(self):
        loops = [t["path"] for t in gen_audio.MUSIC if t["kind"] == "loop"]
        self.assertGreater(len(loops), 20)
        for path in loops:
            data, rate = read(path)
            steps = np.abs(np.diff(data))
            seam = abs(data[0] - data[-1])
            # The step across the seam is an ordinary step of the music, not a jump.
            self.assertLessEqual(seam, np.percentile(steps, 99.9), path)

    def test_music_sits_under_the_effects_and_nothing_clips(self):
        music, _ = read("Bgm/戦闘開始")
        hit, _ = read("Audio/Sfx/hitMedium")
        self.assertLess(np.abs(music).max(), 0.55)
        self.assertLess(np.abs(hit).max(), 0.95)
        self.assertLess(np.sqrt(np.mean(music**2)), np.sqrt(np.mean(hit**2)))

    def test_music_peaks_at_minus_6_db_and_moods_differ_in_loudness_and_brightness(self):
        measured = {}
        for track in gen_audio.MUSIC:
            data, rate = read(track["path"])
            self.assertAlmostEqual(db(np.abs(data).max()), -6.0, delta=0.3, msg=track["path"])
            measured[track["path"]] = (track["mood"],) + loudness_and_brightness(data, rate)
        moods = {}
        for mood, rms, bright in measured.values():
            moods.setdefault(mood, []).append((rms, bright))
        self.assertGreaterEqual(len(moods), 4)
        medians = {m: np.median(np.array(v), axis=0) for m, v in moods.items()}
        names = sorted(medians)
        for a in names:
            for b in names[names.index(a) + 1 :]:
                (rms_a, bright_a), (rms_b, bright_b) = medians[a], medians[b]
                apart = abs(rms_a - rms_b) >= 1.0 or max(bright_a, bright_b) >= 1.3 * min(bright_a, bright_b)
                self.assertTrue(apart, f"{a} and {b} sound alike: {medians[a]} vs {medians[b]}")
        # The title (as its scene names it) is calm: quieter and duller than any fight, whose hats
        # are clearly heard.
        with open(os.path.join(ROOT, "shell", "scenes", "title_scene.cpp"), encoding="utf-8") as f:
            title = re.search(r'LoadClip\("(Bgm/[^"]+)"\)', f.read()).group(1)
        _, title_rms, title_bright = measured[title]
        for path, (mood, rms, bright) in measured.items():
            if mood in ("driving", "tense"):
                self.assertGreater(rms, title_rms + 4.0, path)
                self.assertGreater(bright, max(2 * title_bright, 0.04), path)

    def test_no_two_voice_clips_are_near_twins(self):
        voices = [p for p, _ in gen_audio.all_clips() if p.startswith("Audio/Voice/") or "/voice" in p]
        speakers = gen_audio.PLAYER_VOICES + gen_audio.BOSS_VOICES + len(gen_audio.PARTNER_VOICES)
        self.assertEqual(len(voices), speakers * 8 + 4)
        a, b, sim = most_alike(voices)
        self.assertLess(sim, NEAR_TWIN, f"{a} and {b}")

    def test_effects_differ_where_their_names_differ(self):
        effects = list(gen_audio.SFX)
        self.assertGreater(len(effects), 50)
        seen = {}
        for p in effects:
            with open(os.path.join(ASSETS, p + ".wav"), "rb") as f:
                digest = hashlib.sha256(f.read()).hexdigest()
            if digest in seen:
                self.fail(f"{p} is a copy of {seen[digest]}")
            seen[digest] = p
        a, b, sim = most_alike(effects)
        self.assertLess(sim, NEAR_TWIN, f"{a} and {b}")

    def test_a_fresh_run_writes_the_same_bytes_as_the_installed_files(self):
        with tempfile.TemporaryDirectory() as out:
            subprocess.run([sys.executable, os.path.join(ROOT, "scripts", "gen_audio.py"), "--out", out],
                           check=True, stdout=subprocess.DEVNULL)
            paths = [p for p, _ in gen_audio.all_clips()]
            for p in paths:
                with open(os.path.join(out, p + ".wav"), "rb") as a, open(os.path.join(ASSETS, p + ".wav"), "rb") as b:
                    self.assertEqual(a.read(), b.read(), p + " differs: run scripts/setup")


if __name__ == "__main__":
    unittest.main(verbosity=1)
