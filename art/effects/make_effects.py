#!/usr/bin/env python3
"""Writes the effect art as SVG (art/effects/*.svg) and renders it with
rsvg-convert into Resources/effects/: the tiling overlay textures of the
button and loading-bar effects, and the spinner's frame sheet.

Run from anywhere:  python3 art/effects/make_effects.py
"""
import json
import math
import os
import random
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
OUT = os.path.join(ROOT, "Resources", "effects")
TILE = 128


def svg(width, height, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s\n</svg>\n'
            % (width, height, width, height, body))


def glow_overlay():
    # One soft diagonal streak of light per tile. The gradient runs along
    # (1, 1) and repeats every 128 in x + y, so the tile wraps seamlessly in
    # both directions; scrolled sideways it sweeps a shine across a button.
    return svg(TILE, TILE, """<defs>
  <linearGradient id="g" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="64" y2="64" spreadMethod="repeat">
    <stop offset="0" stop-color="#ffffff" stop-opacity="0"/>
    <stop offset="0.34" stop-color="#ffffff" stop-opacity="0"/>
    <stop offset="0.45" stop-color="#fff6d8" stop-opacity="0.55"/>
    <stop offset="0.5" stop-color="#ffffff" stop-opacity="0.95"/>
    <stop offset="0.55" stop-color="#fff6d8" stop-opacity="0.55"/>
    <stop offset="0.66" stop-color="#ffffff" stop-opacity="0"/>
    <stop offset="1" stop-color="#ffffff" stop-opacity="0"/>
  </linearGradient>
</defs>
<rect width="128" height="128" fill="url(#g)"/>""")


def sweep_overlay():
    # Two soft horizontal bands of cool light, for a slow vertical drift.
    return svg(TILE, TILE, """<defs>
  <linearGradient id="g" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="128">
    <stop offset="0" stop-color="#bff4ff" stop-opacity="0.05"/>
    <stop offset="0.18" stop-color="#d8fbff" stop-opacity="0.7"/>
    <stop offset="0.32" stop-color="#bff4ff" stop-opacity="0.05"/>
    <stop offset="0.6" stop-color="#bff4ff" stop-opacity="0.0"/>
    <stop offset="0.72" stop-color="#e8fdff" stop-opacity="0.4"/>
    <stop offset="0.84" stop-color="#bff4ff" stop-opacity="0.0"/>
    <stop offset="1" stop-color="#bff4ff" stop-opacity="0.05"/>
  </linearGradient>
</defs>
<rect width="128" height="128" fill="url(#g)"/>""")


def sparkle_overlay():
    # Scattered soft glints on a faint base; every glint that crosses an
    # edge is drawn again on the far side, so the tile wraps.
    rng = random.Random(7)
    glints = []
    for _ in range(14):
        x, y = rng.uniform(0, TILE), rng.uniform(0, TILE)
        r = rng.uniform(4, 11)
        a = rng.uniform(0.5, 1.0)
        for dx in (-TILE, 0, TILE):
            for dy in (-TILE, 0, TILE):
                cx, cy = x + dx, y + dy
                if -r <= cx <= TILE + r and -r <= cy <= TILE + r:
                    glints.append('<circle cx="%.2f" cy="%.2f" r="%.2f" fill="url(#spot)" opacity="%.2f"/>'
                                  % (cx, cy, r, a))
                    glints.append('<path d="M%.2f %.2fh%.2fM%.2f %.2fv%.2f" stroke="#ffffff" stroke-width="0.8" '
                                  'stroke-linecap="round" opacity="%.2f"/>'
                                  % (cx - 1.6 * r, cy, 3.2 * r, cx, cy - 1.6 * r, 3.2 * r, a * 0.6))
    return svg(TILE, TILE, """<defs>
  <radialGradient id="spot">
    <stop offset="0" stop-color="#ffffff" stop-opacity="1"/>
    <stop offset="0.35" stop-color="#fff3c4" stop-opacity="0.6"/>
    <stop offset="1" stop-color="#ffe9a0" stop-opacity="0"/>
  </radialGradient>
</defs>
<rect width="128" height="128" fill="#ffffff" fill-opacity="0.12"/>
""" + "\n".join(glints))


SPINNER_FRAMES = 8
FRAME = 64


def spinner_sheet():
    # Eight frames of a ring of eight dots; the bright head moves one dot a
    # frame and leaves a fading tail. Frames side by side, 4 x 2.
    parts = []
    for f in range(SPINNER_FRAMES):
        ox, oy = (f % 4) * FRAME, (f // 4) * FRAME
        for d in range(8):
            age = (f - d) % 8  # 0 = head
            angle = -math.pi / 2 + d * math.pi / 4
            cx = ox + FRAME / 2 + 22 * math.cos(angle)
            cy = oy + FRAME / 2 + 22 * math.sin(angle)
            r = 6.5 - 0.45 * age
            op = max(0.18, 1.0 - 0.14 * age)
            parts.append('<circle cx="%.2f" cy="%.2f" r="%.2f" fill="#ffffff" stroke="#2b6f8f" stroke-width="1.2" '
                         'opacity="%.2f"/>' % (cx, cy, r, op))
    return svg(4 * FRAME, 2 * FRAME, "\n".join(parts))


def spinner_json():
    frames = {}
    for f in range(SPINNER_FRAMES):
        frames["spinner_%d.png" % (f + 1)] = {"frame": [(f % 4) * FRAME, (f // 4) * FRAME, FRAME, FRAME]}
    return {"texture": "spinner_sheet.png", "frames": frames}


def spinner_single():
    # The first frame on its own, for screens that turn it with an action.
    body = spinner_sheet().split("\n")[1:9]
    return svg(FRAME, FRAME, "\n".join(body))


def render(name, text, width, height):
    src = os.path.join(HERE, name + ".svg")
    with open(src, "w") as f:
        f.write(text)
    out = os.path.join(OUT, name + ".png")
    subprocess.run(["rsvg-convert", "-w", str(width), "-h", str(height), "-o", out, src], check=True)
    print("wrote", os.path.relpath(out, ROOT))


def main():
    os.makedirs(OUT, exist_ok=True)
    render("overlay_glow", glow_overlay(), TILE, TILE)
    render("overlay_sweep", sweep_overlay(), TILE, TILE)
    render("overlay_sparkle", sparkle_overlay(), TILE, TILE)
    render("spinner_sheet", spinner_sheet(), 4 * FRAME, 2 * FRAME)
    render("spinner", spinner_single(), FRAME, FRAME)
    with open(os.path.join(OUT, "spinner_sheet.json"), "w") as f:
        json.dump(spinner_json(), f, indent=2)
        f.write("\n")
    print("wrote", os.path.relpath(os.path.join(OUT, "spinner_sheet.json"), ROOT))


if __name__ == "__main__":
    main()
