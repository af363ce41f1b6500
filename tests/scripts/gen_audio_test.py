#!/usr/bin/env python3
"""Checks the generated music and sounds against the game's sound table and against a fresh run."""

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
