#!/usr/bin/env python3
"""Renders the widget art of art/ui into Resources/ui.

Single images are SVG files here, rendered at their own size. The two
sprite sheets (avatars, play button) are written here as SVG from the cell
drawings below, rendered, and described in the engine's JSON sheet format.
Needs rsvg-convert (Debian: librsvg2-bin). Run from anywhere:
    python3 art/ui/render.py
"""
import json
import os
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.normpath(os.path.join(HERE, "..", "..", "Resources", "ui"))

SINGLE = [
    "button_shine", "button_overlay",
    "switch_on", "switch_off", "switch_thumb", "badge",
]

CELL = 96
PITCH = 100  # 2 px of clear border around every cell

# Built-in player pictures: background, skin, hair colour, hair style, shirt, extra.
AVATARS = [
    ("#4dabf7", "#f1c27d", "#3b2a1a", "short", "#1864ab", ""),
    ("#69db7c", "#e0ac69", "#1b1b1b", "long", "#2b8a3e", ""),
    ("#ffa94d", "#c68642", "#c92a2a", "cap", "#5c940d", ""),
    ("#da77f2", "#ffdbac", "#e8b04a", "long", "#862e9c", ""),
    ("#ff8787", "#8d5524", "#111111", "curly", "#a61e4d", ""),
    ("#ffd43b", "#f1c27d", "#868e96", "bald", "#e67700", "glasses"),
]


def face(skin, hair, style, shirt, extra):
    parts = []
    # Shoulders, neck, head.
    parts.append(f'<ellipse cx="48" cy="100" rx="36" ry="28" fill="{shirt}"/>')
    parts.append(f'<rect x="41" y="58" width="14" height="14" rx="4" fill="{skin}"/>')
    if style == "long":
        parts.append(f'<path d="M24 44 Q24 16 48 16 Q72 16 72 44 L74 76 L22 76 Z" fill="{hair}"/>')
    if style == "curly":
        for cx, cy in [(30, 30), (40, 20), (56, 20), (66, 30), (70, 44), (26, 44)]:
            parts.append(f'<circle cx="{cx}" cy="{cy}" r="11" fill="{hair}"/>')
    parts.append(f'<circle cx="48" cy="42" r="19" fill="{skin}"/>')
    if style == "short":
        parts.append(f'<path d="M29 40 Q29 20 48 20 Q67 20 67 40 Q60 30 48 30 Q36 30 29 40 Z" fill="{hair}"/>')
    if style == "long":
        parts.append(f'<path d="M29 40 Q30 21 48 21 Q66 21 67 40 Q56 28 40 31 Q33 33 29 40 Z" fill="{hair}"/>')
    if style == "cap":
        parts.append(f'<path d="M28 36 Q28 18 48 18 Q68 18 68 36 Z" fill="{hair}"/>')
        parts.append(f'<rect x="44" y="32" width="34" height="6" rx="3" fill="{hair}"/>')
    if style == "bald":
        parts.append(f'<path d="M29 44 Q28 36 31 34 L32 46 Z M67 44 Q68 36 65 34 L64 46 Z" fill="{hair}"/>')
    # Eyes and smile.
    parts.append('<circle cx="41" cy="43" r="2.6" fill="#212529"/>')
    parts.append('<circle cx="55" cy="43" r="2.6" fill="#212529"/>')
    parts.append('<path d="M41 51 Q48 57 55 51" fill="none" stroke="#212529" stroke-width="2.4" stroke-linecap="round"/>')
    if extra == "glasses":
        parts.append('<g fill="none" stroke="#212529" stroke-width="2"><circle cx="41" cy="43" r="6"/>'
                     '<circle cx="55" cy="43" r="6"/><path d="M47 43 L49 43"/></g>')
    return "".join(parts)


def silhouette(colour):
    return (f'<ellipse cx="48" cy="100" rx="36" ry="28" fill="{colour}"/>'
            f'<circle cx="48" cy="42" r="19" fill="{colour}"/>')


def avatar_cell(index, background, body, mark=""):
    clip = f"clip{index}"
    return (f'<clipPath id="{clip}"><circle cx="48" cy="48" r="44"/></clipPath>'
            f'<circle cx="48" cy="48" r="47" fill="#ffffff"/>'
            f'<circle cx="48" cy="48" r="44" fill="{background}"/>'
            f'<g clip-path="url(#{clip})">{body}</g>{mark}')


def play_button(fill, edge, arrow, dy=0):
    return (f'<circle cx="48" cy="{50 + dy}" r="44" fill="#000000" opacity="0.3"/>'
            f'<circle cx="48" cy="{46 + dy}" r="44" fill="{edge}"/>'
            f'<circle cx="48" cy="{46 + dy}" r="39" fill="{fill}"/>'
            f'<ellipse cx="48" cy="{26 + dy}" rx="28" ry="12" fill="#ffffff" opacity="0.25"/>'
            f'<path d="M38 {28 + dy} L66 {46 + dy} L38 {64 + dy} Z" fill="{arrow}" stroke="{arrow}" '
            f'stroke-width="4" stroke-linejoin="round"/>')


def sheet(name, cells, columns):
    rows = (len(cells) + columns - 1) // columns
    width, height = columns * PITCH, rows * PITCH
    body, frames = [], {}
    for i, (frame, drawing) in enumerate(cells):
        x, y = 2 + (i % columns) * PITCH, 2 + (i // columns) * PITCH
        body.append(f'<g transform="translate({x} {y})">{drawing}</g>')
        frames[frame] = {"frame": [x, y, CELL, CELL]}
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
           f'viewBox="0 0 {width} {height}">\n  <!-- Written by render.py; edit the cells there. -->\n  '
           + "\n  ".join(body) + "\n</svg>\n")
    with open(os.path.join(HERE, name + ".svg"), "w") as f:
        f.write(svg)
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        json.dump({"texture": name + ".png", "frames": frames}, f, indent=2)
        f.write("\n")
    return name


def render(name):
    subprocess.run(["rsvg-convert", "-o", os.path.join(OUT, name + ".png"), os.path.join(HERE, name + ".svg")],
                   check=True)


def main():
    os.makedirs(OUT, exist_ok=True)
    cells = [(f"avatar_{i}.png", avatar_cell(i, a[0], face(*a[1:]))) for i, a in enumerate(AVATARS)]
    cells.append(("avatar_default.png", avatar_cell(
        90, "#ced4da", silhouette("#868e96"),
        '<text x="48" y="58" font-family="DejaVu Sans" font-weight="bold" font-size="30" '
        'text-anchor="middle" fill="#f8f9fa">?</text>')))
    dots = "".join(f'<circle cx="{x}" cy="88" r="4" fill="#495057"/>' for x in (36, 48, 60))
    cells.append(("avatar_loading.png", avatar_cell(91, "#e9ecef", silhouette("#adb5bd"), dots)))
    names = [sheet("avatars", cells, 4)]
    names.append(sheet("play_button", [
        ("play_normal.png", play_button("#40c057", "#2b8a3e", "#ffffff")),
        ("play_pressed.png", play_button("#2f9e44", "#237032", "#e9ecef", dy=3)),
        ("play_disabled.png", play_button("#adb5bd", "#868e96", "#e9ecef")),
    ], 3))
    for name in SINGLE + names:
        render(name)


if __name__ == "__main__":
    main()
