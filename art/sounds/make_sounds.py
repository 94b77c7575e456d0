#!/usr/bin/env python3
"""Synthesises every sound of the game into Resources/sounds/ (OGG Vorbis).

Pure Python (no extra modules) writes 16-bit mono WAV files into a temporary
folder; sox encodes them. Run from anywhere:  python3 art/sounds/make_sounds.py
"""
import math
import os
import random
import struct
import subprocess
import sys
import tempfile
import wave

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "Resources", "sounds")
RATE = 44100
TAU = 2 * math.pi


def silence(seconds, rate=RATE):
    return [0.0] * int(seconds * rate)


def mix_into(buf, sig, at=0.0, gain=1.0, rate=RATE):
    start = int(at * rate)
    need = start + len(sig)
    if need > len(buf):
        buf.extend([0.0] * (need - len(buf)))
    for i, v in enumerate(sig):
        buf[start + i] += v * gain
    return buf


def tone(freq, seconds, decay=None, attack=0.002, partials=((1, 1.0),), rate=RATE, sweep_to=None, phase=0.0):
    """Sum of sine partials with an attack ramp and an exponential decay (time constant `decay`)."""
    n = int(seconds * rate)
    out = [0.0] * n
    for mult, amp in partials:
        ph = phase
        for i in range(n):
            t = i / rate
            f = freq if sweep_to is None else freq * (sweep_to / freq) ** (t / seconds)
            ph += TAU * f * mult / rate
            out[i] += amp * math.sin(ph)
    for i in range(n):
        t = i / rate
        env = min(1.0, t / attack) if attack > 0 else 1.0
        if decay:
            env *= math.exp(-t / decay)
        # a short fade at the end avoids a click
        tail = (n - i) / (0.004 * rate)
        out[i] *= env * min(1.0, tail)
    return out


def noise(seconds, seed, decay=None, rate=RATE):
    rng = random.Random(seed)
    n = int(seconds * rate)
    out = [rng.uniform(-1, 1) for _ in range(n)]
    if decay:
        for i in range(n):
            out[i] *= math.exp(-(i / rate) / decay)
    return out


def lowpass(sig, cutoff, rate=RATE):
    a = 1 - math.exp(-TAU * cutoff / rate)
    y = 0.0
    out = []
    for v in sig:
        y += a * (v - y)
        out.append(y)
    return out


def highpass(sig, cutoff, rate=RATE):
    lp = lowpass(sig, cutoff, rate)
    return [v - l for v, l in zip(sig, lp)]


def bandpass_sweep(sig, f0, f1, q=4.0, rate=RATE):
    """State-variable band-pass whose centre glides from f0 to f1."""
    low = band = 0.0
    n = len(sig)
    out = []
    for i, v in enumerate(sig):
        f = f0 * (f1 / f0) ** (i / max(1, n - 1))
        k = 2 * math.sin(math.pi * f / rate)
        high = v - low - band / q
        band += k * high
        low += k * band
        out.append(band)
    return out


def envelope(sig, points, rate=RATE):
    """Piecewise-linear gain over (time, gain) points."""
    out = []
    for i, v in enumerate(sig):
        t = i / rate
        g = points[-1][1]
        for (t0, g0), (t1, g1) in zip(points, points[1:]):
            if t0 <= t < t1:
                g = g0 + (g1 - g0) * (t - t0) / (t1 - t0)
                break
        out.append(v * g)
    return out


def pluck(freq, seconds, seed, damping=0.996, rate=RATE):
    """Karplus-Strong plucked string."""
    rng = random.Random(seed)
    period = max(2, int(rate / freq))
    line = [rng.uniform(-1, 1) for _ in range(period)]
    out = []
    for i in range(int(seconds * rate)):
        j = i % period
        v = line[j]
        nxt = line[(j + 1) % period]
        line[j] = damping * 0.5 * (v + nxt)
        out.append(v)
    return lowpass(out, 4000, rate)


def note(name):
    names = {"C": -9, "C#": -8, "D": -7, "D#": -6, "E": -5, "F": -4, "F#": -3, "G": -2, "G#": -1, "A": 0,
             "A#": 1, "B": 2}
    pitch, octave = name[:-1], int(name[-1])
    return 440.0 * 2 ** ((names[pitch] + 12 * (octave - 4)) / 12)


def normalise(sig, peak):
    m = max(1e-9, max(abs(v) for v in sig))
    return [v * peak / m for v in sig]


def write(name, sig, rate=RATE, peak=0.89, quality=5):
    sig = normalise(sig, peak)
    with tempfile.TemporaryDirectory() as tmp:
        wav_path = os.path.join(tmp, name + ".wav")
        with wave.open(wav_path, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(rate)
            w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, v)) * 32767)) for v in sig))
        out = os.path.join(OUT, name + ".ogg")
        subprocess.run(["sox", wav_path, "-C", str(quality), out], check=True)
    print("wrote", os.path.relpath(out, ROOT), "%.2f s" % (len(sig) / rate))


# --- table sounds -----------------------------------------------------------

def ball_click():
    # Two phenolic balls: a hard, bright, very short knock.
    s = tone(2950, 0.08, decay=0.009, partials=((1, 1.0), (1.61, 0.6), (2.37, 0.35)))
    mix_into(s, highpass(noise(0.006, 1, decay=0.0015), 2000), gain=0.8)
    return s


def cue_strike():
    # Leather tip on the cue ball: a duller, rounder tock than ball on ball.
    s = tone(1150, 0.14, decay=0.022, partials=((1, 1.0), (0.52, 0.7), (2.1, 0.2)))
    mix_into(s, lowpass(noise(0.012, 2, decay=0.004), 2500), gain=0.9)
    return s


def pocket(level):
    # A ball dropping into the pocket: thump of the leather, then the ball
    # rattling down the pocket; harder drops are louder, longer and busier.
    thump_f = [105, 118, 132, 150][level]
    length = [0.38, 0.46, 0.54, 0.64][level]
    s = tone(thump_f, length, decay=0.06 + 0.02 * level, attack=0.004, partials=((1, 1.0), (2.03, 0.3)))
    mix_into(s, lowpass(noise(0.03 + 0.01 * level, 10 + level, decay=0.01), 900), gain=0.4 + 0.25 * level)
    rng = random.Random(20 + level)
    t = 0.07
    for k in range(2 + 2 * level):
        click = tone(rng.uniform(1600, 2400), 0.04, decay=0.006, partials=((1, 1.0), (1.5, 0.4)))
        mix_into(s, click, at=t, gain=(0.35 + 0.1 * level) * (0.8 ** k))
        t += rng.uniform(0.045, 0.075)
    return s


def wheel_tick():
    # One notch of the fine-aim wheel: a tiny, dry tick.
    s = tone(5200, 0.015, decay=0.0025, partials=((1, 1.0), (1.7, 0.3)))
    return s


# --- interface sounds -------------------------------------------------------

def ui_click():
    return tone(1850, 0.04, decay=0.007, partials=((1, 1.0), (2.0, 0.35)))


def marimba(freq, seconds, decay=0.12):
    return tone(freq, seconds, decay=decay, attack=0.003, partials=((1, 1.0), (3.93, 0.25), (9.7, 0.05)))


def bell(freq, seconds, decay=0.25):
    return tone(freq, seconds, decay=decay, attack=0.002,
                partials=((1, 1.0), (2.76, 0.45), (5.40, 0.2), (8.93, 0.08)))


def sequence(notes, voice, step, tail):
    s = []
    for i, n in enumerate(notes):
        mix_into(s, voice(note(n), step + tail), at=i * step)
    return s


def prompt_minor():
    return sequence(["E5", "G5"], lambda f, d: marimba(f, d), 0.11, 0.25)


def prompt_major():
    return sequence(["C5", "E5", "G5", "C6"], lambda f, d: marimba(f, d, 0.15), 0.09, 0.35)


def turn():
    return bell(note("A5"), 0.75, decay=0.22)


def popup_open():
    return envelope(tone(420, 0.16, attack=0.01, sweep_to=950, partials=((1, 1.0), (2, 0.2))),
                    [(0, 0.0), (0.02, 1.0), (0.12, 0.6), (0.16, 0.0)])


def popup_close():
    return envelope(tone(950, 0.16, attack=0.01, sweep_to=400, partials=((1, 1.0), (2, 0.2))),
                    [(0, 0.0), (0.02, 1.0), (0.12, 0.6), (0.16, 0.0)])


def square_ish(freq, seconds, decay):
    return tone(freq, seconds, decay=decay, partials=((1, 1.0), (3, 0.33), (5, 0.2), (7, 0.14)))


def bonus():
    s = square_ish(note("B5"), 0.09, 0.2)
    mix_into(s, square_ish(note("E6"), 0.3, 0.1), at=0.08)
    return s


def shots_lost():
    return sequence(["G4", "D4"], lambda f, d: tone(f, d, decay=0.18, partials=((1, 1.0), (3, 0.11), (5, 0.04))),
                    0.2, 0.3)


def result_lost():
    voice = lambda f, d: tone(f, d, decay=0.35, attack=0.01, partials=((1, 1.0), (2, 0.25), (3, 0.1)))
    s = sequence(["E4", "D4", "C4"], voice, 0.32, 0.4)
    mix_into(s, tone(note("B3"), 1.0, decay=0.5, attack=0.01, partials=((1, 1.0), (2, 0.25), (3, 0.1))), at=0.96)
    mix_into(s, tone(note("G3"), 1.0, decay=0.5, attack=0.01), at=0.96, gain=0.5)
    return s


def denied():
    s = []
    for k in range(2):
        mix_into(s, envelope(square_ish(150, 0.09, 0.2), [(0, 1.0), (0.08, 1.0), (0.09, 0.0)]), at=k * 0.12)
    return lowpass(s, 2500)


def item_fly():
    s = bandpass_sweep(noise(0.5, 3), 500, 3500, q=3.0)
    return envelope(s, [(0, 0.0), (0.15, 1.0), (0.35, 0.7), (0.5, 0.0)])


def counter_tick():
    return tone(2500, 0.025, decay=0.004, partials=((1, 1.0), (2.5, 0.2)))


def unlock():
    s = sequence(["C6", "E6", "G6"], lambda f, d: bell(f, d, 0.12), 0.06, 0.3)
    mix_into(s, highpass(noise(0.35, 4, decay=0.08), 6000), at=0.12, gain=0.15)
    return s


def level_select():
    return sequence(["E5", "B5"], lambda f, d: tone(f, d, decay=0.06, partials=((1, 1.0), (2, 0.3))), 0.07, 0.14)


def result_won():
    voice = lambda f, d: tone(f, d, decay=0.25, attack=0.004, partials=((1, 1.0), (2, 0.45), (3, 0.25), (4, 0.1)))
    s = sequence(["C5", "E5", "G5"], voice, 0.14, 0.2)
    for n, g in (("C5", 0.6), ("E5", 0.6), ("G5", 0.6), ("C6", 1.0)):
        mix_into(s, tone(note(n), 1.3, decay=0.55, attack=0.006, partials=((1, 1.0), (2, 0.4), (3, 0.2))),
                 at=0.42, gain=g)
    return s


def combo():
    return sequence(["D5", "F#5", "A5"], lambda f, d: marimba(f, d, 0.1), 0.07, 0.2)


def star():
    s = bell(note("E6"), 0.65, decay=0.2)
    mix_into(s, bell(note("B6"), 0.5, decay=0.15), at=0.05, gain=0.5)
    mix_into(s, highpass(noise(0.3, 5, decay=0.07), 7000), gain=0.12)
    return s


# --- music ------------------------------------------------------------------

def music():
    # Eight bars at 96 beats a minute over I-vi-IV-V in C, seamless when looped:
    # soft pad, a walking bass, a plucked melody and quiet off-beat shakers.
    rate = 22050
    beat = 60.0 / 96
    bars = 8
    total = bars * 4 * beat
    s = [0.0] * int(total * rate)
    chords = [("C3", ["C4", "E4", "G4"]), ("A2", ["A3", "C4", "E4"]), ("F2", ["F3", "A3", "C4"]),
              ("G2", ["G3", "B3", "D4"])] * 2
    for bar, (root, triad) in enumerate(chords):
        t0 = bar * 4 * beat
        for n in triad:
            pad = tone(note(n), 4 * beat, attack=0.4, partials=((1, 1.0), (2, 0.12)), rate=rate)
            pad = envelope(pad, [(0, 1.0), (4 * beat - 0.5, 1.0), (4 * beat, 0.0)], rate=rate)
            mix_into(s, pad, at=t0, gain=0.09, rate=rate)
        r = note(root)
        for k, mult in enumerate((1.0, 1.0, 1.5, 1.0)):
            b = tone(r * mult, beat * 0.95, decay=0.35, attack=0.01, partials=((1, 1.0), (2, 0.3), (3, 0.1)),
                     rate=rate)
            mix_into(s, b, at=t0 + k * beat, gain=0.3, rate=rate)
    melody = ["E5", "G5", "C6", "G5", "E5", "C5", "A4", "C5", "A4", "C5", "E5", "C5",
              "F4", "A4", "C5", "A4", "D5", "B4", "G4", "B4", "D5", "G5", "F5", "D5",
              "E5", "G5", "C6", "B5", "A5", "E5", "C5", "E5", "A4", "C5", "F5", "E5",
              "D5", "B4", "G4", "D5", "C5", "D5", "B4", "G4", "A4", "B4", "C5", "D5"]
    # Two notes a beat for 6 of the 8 bars, each note one eighth.
    eighth = beat / 2
    pattern = []
    for bar in range(bars):
        idx = [(bar * 6 + k) % len(melody) for k in range(6)]
        pattern.append([melody[i] for i in idx])
    for bar, notes in enumerate(pattern):
        for k, n in enumerate(notes):
            at = bar * 4 * beat + [0, 1, 2, 3, 5, 6][k] * eighth
            mix_into(s, pluck(note(n), 0.6, seed=100 + bar * 8 + k, damping=0.995, rate=rate), at=at, gain=0.22,
                     rate=rate)
    for k in range(bars * 4):
        shaker = highpass(noise(0.05, 200 + k, decay=0.012, rate=rate), 5000, rate=rate)
        mix_into(s, shaker, at=k * beat + beat / 2, gain=0.12, rate=rate)
    # Wrap whatever rings past the loop point back to its start.
    n = int(total * rate)
    for i in range(n, len(s)):
        s[i - n] += s[i]
    return s[:n], rate


def main():
    os.makedirs(OUT, exist_ok=True)
    effects = {
        # text-named effects (file names in Resources/texts.json)
        "click": ui_click, "popup_open": popup_open, "popup_close": popup_close, "bonus": bonus,
        "shots_lost": shots_lost, "result_lost": result_lost, "denied": denied, "item_fly": item_fly,
        "counter_tick": counter_tick, "unlock": unlock, "level_select": level_select, "result_won": result_won,
        "combo": combo, "star": star,
        # fixed paths
        "ball_click": ball_click, "cue_strike": cue_strike, "wheel_tick": wheel_tick,
        "pocket_soft": lambda: pocket(0), "pocket_medium": lambda: pocket(1), "pocket_fast": lambda: pocket(2),
        "pocket_hard": lambda: pocket(3), "prompt_minor": prompt_minor, "prompt_major": prompt_major,
        "turn": turn,
    }
    only = set(sys.argv[1:])
    for name, make in effects.items():
        if not only or name in only:
            write(name, make())
    if not only or "music_background" in only:
        sig, rate = music()
        write("music_background", sig, rate=rate, peak=0.7, quality=3)


if __name__ == "__main__":
    main()
