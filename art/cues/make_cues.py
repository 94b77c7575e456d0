#!/usr/bin/env python3
"""Draws the cue sticks and the ball tray as SVG, renders them with
rsvg-convert (librsvg2-bin) into Resources/, and writes the shipped cue
folders (layout, pictures, particles) and the tray's sprite sheet.

A cue lies along +x with its tip at the left end (x = 0), as the stick
draws it: tip, ferrule, a tapering maple shaft, the joint, the decorated
forearm, the wrap and the butt. The tray is the rail the pocketed balls roll
along; its waypoints (Resources/rail_path.txt) follow the channel drawn here.

Run from anywhere: python3 art/cues/make_cues.py
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from svgtools import render, write, write_json  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
RES = os.path.join(ROOT, "Resources")

CUE_W, CUE_H = 560, 18
MID = CUE_H / 2
JOINT, WRAP, SLEEVE, CAP = 300, 432, 518, 550


def radius(x):
    """Half the cue's thickness at x: 4.5 at the tip, 8.5 at the butt."""
    return 4.5 + 4.0 * x / CUE_W


def outline():
    top = [(x, MID - radius(x)) for x in (0, JOINT, CUE_W)]
    bottom = [(x, MID + radius(x)) for x in (CUE_W, JOINT, 0)]
    pts = top + bottom
    return "M" + " L".join("%g %g" % p for p in pts) + " Z"


def band(x0, x1, fill, extra=""):
    return '<rect x="%g" y="0" width="%g" height="%d" fill="%s"%s/>' % (x0, x1 - x0, CUE_H, fill, extra)


def points(x0, x1, colour, veneer):
    """Inlaid points as seen from the side: one whole point facing us and the
    halves of the two beside it, bases at the wrap, tips toward the joint."""
    base = x1 - 3
    shapes = [
        [(base, 2.5), (base, CUE_H - 2.5), (x0 + 22, MID)],
        [(base, -6), (base, 3), (x0 + 58, -1.5)],
        [(base, CUE_H + 6), (base, CUE_H - 3), (x0 + 58, CUE_H + 1.5)],
    ]
    parts = []
    for pts in shapes:
        d = "M" + " L".join("%g %g" % p for p in pts) + " Z"
        parts.append('<path d="%s" fill="%s" stroke="%s" stroke-width="0.9"/>' % (d, colour, veneer))
    return "\n".join(parts)


def wrap_pattern(x0, x1, base, thread):
    parts = [band(x0, x1, base)]
    x = x0 + 2
    while x < x1 - 1:
        parts.append('<line x1="%g" y1="0" x2="%g" y2="%d" stroke="%s" stroke-width="0.8" stroke-opacity="0.55"/>'
                     % (x, x + 3, CUE_H, thread))
        x += 3
    return "\n".join(parts)


# name -> (butt wood, points, inlay dots, wrap, wrap thread, rings, sleeve)
CUES = {
    # text 288: the plain house cue every stick shows until its own look is ready.
    "default": ("#c89a5a", None, None, None, None, "#f3ecd8", "#2b2b2b"),
    # Cue 0, the club cue: maple and walnut with a red wrap.
    "cue_0": ("#5b3419", None, None, "#b3262a", "#f0b3a8", "#f3ecd8", "#1e1e1e"),
    # Cue 1, the pro cue: blue-stained maple with white points and a black wrap.
    "cue_1": ("#1f4f9a", "#f5f3ea", "#1f4f9a", "#1c1c1c", "#8a8a8a", "#dfe6f0", "#101820"),
    # Cue 2, the master cue: ebony with gold points, gold rings and a linen wrap.
    "cue_2": ("#1a1410", "#d8a93a", "#fff1b8", "#e7dcc0", "#9b8a62", "#d8a93a", "#0d0a08"),
}


def cue_svg(name):
    wood, pts, inlay, wrap, thread, ring, sleeve = CUES[name]
    body = [
        band(0, 4, "#3f72c9"),                          # chalked tip
        band(4, 14, "#f4f0e2"),                         # ferrule
        band(14, JOINT, "#e6c98f"),                     # maple shaft
        band(JOINT, JOINT + 6, ring),                   # joint collar
        band(JOINT + 6, WRAP, wood),                    # forearm
    ]
    if pts:
        body.append(points(JOINT + 6, WRAP, pts, inlay))
    body.append(band(WRAP - 3, WRAP, ring))
    if wrap:
        body.append(wrap_pattern(WRAP, SLEEVE, wrap, thread))
    else:
        body.append(band(WRAP, SLEEVE, wood))
    body += [
        band(SLEEVE, SLEEVE + 3, ring),
        band(SLEEVE + 3, CAP, wood),
        band(CAP, CUE_W, sleeve),                       # rubber bumper
    ]
    return """<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">
<defs>
  <clipPath id="cue"><path d="{outline}"/></clipPath>
  <linearGradient id="round" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#000" stop-opacity="0.25"/>
    <stop offset="0.22" stop-color="#fff" stop-opacity="0.45"/>
    <stop offset="0.42" stop-color="#fff" stop-opacity="0.05"/>
    <stop offset="1" stop-color="#000" stop-opacity="0.45"/>
  </linearGradient>
  <linearGradient id="grain" x1="0" y1="0" x2="1" y2="0">
    <stop offset="0" stop-color="#fff" stop-opacity="0"/>
    <stop offset="0.5" stop-color="#fff" stop-opacity="0.08"/>
    <stop offset="1" stop-color="#000" stop-opacity="0.08"/>
  </linearGradient>
</defs>
<g clip-path="url(#cue)">
{body}
<rect x="0" y="0" width="{w}" height="{h}" fill="url(#grain)"/>
<rect x="0" y="0" width="{w}" height="{h}" fill="url(#round)"/>
</g>
<path d="{outline}" fill="none" stroke="#000" stroke-opacity="0.35" stroke-width="0.8"/>
</svg>
""".format(w=CUE_W, h=CUE_H, outline=outline(), body="\n".join(body))


SHADOW_PAD = 4


def shadow_svg():
    w, h = CUE_W + 2 * SHADOW_PAD, CUE_H + 2 * SHADOW_PAD
    pts = [(x + SHADOW_PAD, MID + SHADOW_PAD - radius(x)) for x in (0, CUE_W)]
    pts += [(x + SHADOW_PAD, MID + SHADOW_PAD + radius(x)) for x in (CUE_W, 0)]
    d = "M" + " L".join("%g %g" % p for p in pts) + " Z"
    return """<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">
<defs><filter id="soft" x="-5%" y="-50%" width="110%" height="200%"><feGaussianBlur stdDeviation="2.2"/></filter></defs>
<path d="{d}" fill="#000" fill-opacity="0.55" filter="url(#soft)"/>
</svg>
""".format(w=w, h=h, d=d)


def glint_svg(colour):
    return """<svg xmlns="http://www.w3.org/2000/svg" width="48" height="8" viewBox="0 0 48 8">
<defs><radialGradient id="g" cx="0.5" cy="0.5" r="0.5">
  <stop offset="0" stop-color="{c}" stop-opacity="0.95"/>
  <stop offset="1" stop-color="{c}" stop-opacity="0"/>
</radialGradient></defs>
<ellipse cx="24" cy="4" rx="24" ry="4" fill="url(#g)"/>
</svg>
""".format(c=colour)


GLINTS = {"cue_0": "#ffffff", "cue_1": "#e8f1ff", "cue_2": "#fff0b0"}

SPARKLE = {
    "maxParticles": 14,
    "life": [0.9, 0.3],
    "angle": [90, 180],
    "speed": [14, 6],
    "gravity": [0, -6],
    "positionVariance": [8, 5],
    "startSize": [5, 2],
    "endSize": [1, 0],
    "startColor": [1.0, 0.86, 0.45, 0.9],
    "endColor": [1.0, 0.78, 0.3, 0.0],
    "blend": "additive",
    "positionType": "free",
}


def cue_layout(name):
    children = [
        {"type": "Sprite", "name": "cue_shadow", "image": "cue_shadow.png", "anchor": [0, 0.5],
         "position": [10 - SHADOW_PAD, -15], "z": -1, "opacity": 170},
        {"type": "Sprite", "name": "cue", "image": "cue_body.png", "anchor": [0, 0.5], "position": [0, 0]},
        {"type": "Sprite", "name": "glint", "image": "cue_glint.png", "position": [40, 3], "opacity": 0, "z": 1},
    ]
    if name == "cue_2":
        children.append({"type": "Node", "name": "cue_particles", "children": [
            {"type": "ParticleSystem", "name": "sparkle", "file": "cue_sparkle.json",
             "position": [JOINT + 3, 0], "positionType": "free"}]})
    timeline = {"fps": 60, "length": 240, "tracks": [
        {"node": "glint", "property": "x", "keys": [[0, 40], [100, 520], [240, 520]]},
        {"node": "glint", "property": "opacity", "keys": [[0, 0], [20, 210], [80, 210], [100, 0], [240, 0]]},
    ]}
    return {"root": {"type": "Node", "name": "cue_look", "cascadeOpacity": True, "children": children},
            "timeline": timeline}


# ---------------------------------------------------------------- tray

TRAY_W, TRAY_H = 720, 64
# The rail's seven waypoints in the picture's own coordinates (y up): down
# from the drop-in opening at the right end, then along the channel's centre
# line to its far left end.
RAIL = [(700, 44), (684, 35), (662, 32), (520, 32), (361, 32), (198, 32), (34, 32)]


def tray_svg():
    # Channel: centre line y = 32 (the picture is symmetric, so SVG y and the
    # rail's y-up coordinates agree there), open at the right end's top rim
    # where the balls drop in.
    return """<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">
<defs>
  <linearGradient id="wood" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#9a5a2c"/>
    <stop offset="0.5" stop-color="#6e3b1b"/>
    <stop offset="1" stop-color="#4a250f"/>
  </linearGradient>
  <linearGradient id="felt" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#0c3a22"/>
    <stop offset="0.45" stop-color="#17603a"/>
    <stop offset="1" stop-color="#0a3320"/>
  </linearGradient>
  <linearGradient id="brass" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#f4dc8a"/>
    <stop offset="0.5" stop-color="#c9a040"/>
    <stop offset="1" stop-color="#8a6a20"/>
  </linearGradient>
</defs>
<rect x="1" y="1" width="{iw}" height="{ih}" rx="30" fill="url(#wood)" stroke="#2e1607" stroke-width="2"/>
<rect x="4" y="3" width="{bw}" height="6" rx="3" fill="#fff" fill-opacity="0.18"/>
<rect x="10" y="10" width="690" height="44" rx="22" fill="url(#felt)" stroke="#061f12" stroke-width="2"/>
<path d="M662 10 L704 0 L719 0 L719 22 L700 32 L700 10 Z" fill="url(#felt)"/>
<path d="M662 10 L704 1" stroke="#061f12" stroke-width="2" fill="none"/>
<rect x="14" y="30" width="646" height="4" rx="2" fill="#000" fill-opacity="0.25"/>
<g fill="url(#brass)" stroke="#6a4c12" stroke-width="1">
  <circle cx="6" cy="32" r="4"/>
  <rect x="700" y="40" width="14" height="20" rx="4"/>
</g>
<g fill="#f3e2b8" fill-opacity="0.75">
  <circle cx="180" cy="58.5" r="2"/><circle cx="360" cy="58.5" r="2"/><circle cx="540" cy="58.5" r="2"/>
</g>
</svg>
""".format(w=TRAY_W, h=TRAY_H, iw=TRAY_W - 2, ih=TRAY_H - 2, bw=TRAY_W - 40)


def main():
    out = os.path.join(RES, "cues")
    svg = os.path.join(HERE, "cue_default.svg")
    write(svg, cue_svg("default"))
    render(svg, os.path.join(out, "cue_default.png"))

    shadow = os.path.join(HERE, "cue_shadow.svg")
    write(shadow, shadow_svg())
    for name in ("cue_0", "cue_1", "cue_2"):
        folder = os.path.join(out, name)
        svg = os.path.join(HERE, name + ".svg")
        write(svg, cue_svg(name))
        render(svg, os.path.join(folder, "cue_body.png"))
        render(shadow, os.path.join(folder, "cue_shadow.png"))
        glint = os.path.join(HERE, name + "_glint.svg")
        write(glint, glint_svg(GLINTS[name]))
        render(glint, os.path.join(folder, "cue_glint.png"))
        if name == "cue_2":
            write_json(os.path.join(folder, "cue_sparkle.json"), SPARKLE)
        write_json(os.path.join(folder, "cue.json"), cue_layout(name))

    svg = os.path.join(HERE, "ball_tray.svg")
    write(svg, tray_svg())
    render(svg, os.path.join(RES, "sheets", "ball_tray.png"))
    write(os.path.join(RES, "rail_path.txt"), ",".join("%d,%d" % p for p in RAIL) + "\n")
    write_json(os.path.join(RES, "sheets", "ball_tray.json"),
               {"texture": "ball_tray.png", "frames": {"ball_tray.png": {"frame": [0, 0, TRAY_W, TRAY_H]}}})


if __name__ == "__main__":
    main()
