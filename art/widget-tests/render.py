#!/usr/bin/env python3
"""Renders the widget test art into tests/engine/ui/data.

The SVG files here are drawn by hand; the character map, the bitmap-font
page and the small sprite sheet are written as SVG by this script from the
cell lists below, rendered, and described (.fnt text, JSON sheet).
Needs rsvg-convert (Debian: librsvg2-bin). Run from anywhere:
    python3 art/widget-tests/render.py
"""
import json
import os
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.normpath(os.path.join(HERE, "..", "..", "tests", "engine", "ui", "data"))

SINGLE = ["button_normal", "button_pressed", "button_disabled", "frame", "bar", "dot", "ball"]

DIGIT_W, DIGIT_H = 16, 24
GLYPHS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
GLYPH_W, GLYPH_H, GLYPH_COLS = 20, 28, 9
SHEET_CELL, SHEET_PITCH = 48, 52  # 2 px of clear border around each cell


def render(svg_path, png_path):
    subprocess.run(["rsvg-convert", "-o", png_path, svg_path], check=True)


def write(path, text):
    with open(path, "w") as f:
        f.write(text)


def digits_svg():
    w = DIGIT_W * 10
    cells = []
    for i in range(10):
        x = i * DIGIT_W + DIGIT_W / 2
        cells.append(f'<text x="{x}" y="20" text-anchor="middle" font-family="DejaVu Sans Mono" '
                     f'font-weight="bold" font-size="22" fill="#ffd43b" stroke="#7a5200" '
                     f'stroke-width="1">{i}</text>')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{DIGIT_H}" '
            f'viewBox="0 0 {w} {DIGIT_H}">{"".join(cells)}</svg>')


def glyphs_svg():
    rows = (len(GLYPHS) + GLYPH_COLS - 1) // GLYPH_COLS
    w, h = GLYPH_W * GLYPH_COLS, GLYPH_H * rows
    cells = []
    for i, ch in enumerate(GLYPHS):
        x = (i % GLYPH_COLS) * GLYPH_W + GLYPH_W / 2
        y = (i // GLYPH_COLS) * GLYPH_H + 22
        cells.append(f'<text x="{x}" y="{y}" text-anchor="middle" font-family="DejaVu Sans Mono" '
                     f'font-weight="bold" font-size="24" fill="#ffffff">{ch}</text>')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">{"".join(cells)}</svg>'), w, h


def glyphs_fnt(w, h):
    lines = ['info face="WidgetTest" size=24',
             f'common lineHeight={GLYPH_H} base=22 scaleW={w} scaleH={h} pages=1',
             'page id=0 file="glyphs.png"',
             f'chars count={len(GLYPHS) + 1}']
    for i, ch in enumerate(GLYPHS):
        x, y = (i % GLYPH_COLS) * GLYPH_W, (i // GLYPH_COLS) * GLYPH_H
        lines.append(f'char id={ord(ch)} x={x} y={y} width={GLYPH_W} height={GLYPH_H} '
                     f'xoffset=0 yoffset=0 xadvance={GLYPH_W - 4} page=0')
    lines.append('char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=12 page=0')
    return "\n".join(lines) + "\n"


def star(cx, cy, r_out, r_in):
    import math
    pts = []
    for k in range(10):
        r = r_out if k % 2 == 0 else r_in
        a = -math.pi / 2 + k * math.pi / 5
        pts.append(f"{cx + r * math.cos(a):.2f},{cy + r * math.sin(a):.2f}")
    return " ".join(pts)


SHEET = [
    ("star.png", lambda x: f'<polygon points="{star(x + 24, 26, 22, 9)}" fill="#ffd43b" stroke="#e67700" stroke-width="2"/>'),
    ("ring.png", lambda x: f'<circle cx="{x + 24}" cy="24" r="18" fill="none" stroke="#f03e3e" stroke-width="6"/>'),
]


def sheet_svg():
    w = SHEET_PITCH * len(SHEET)
    parts = [draw(i * SHEET_PITCH + 2) for i, (_, draw) in enumerate(SHEET)]
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{SHEET_PITCH}" '
            f'viewBox="0 0 {w} {SHEET_PITCH}"><g transform="translate(0,2)">{"".join(parts)}</g></svg>')


def sheet_json():
    frames = {name: {"frame": [i * SHEET_PITCH + 2, 2, SHEET_CELL, SHEET_CELL]} for i, (name, _) in enumerate(SHEET)}
    return json.dumps({"texture": "sheet.png", "frames": frames}, indent=2) + "\n"


def main():
    os.makedirs(OUT, exist_ok=True)
    for name in SINGLE:
        render(os.path.join(HERE, name + ".svg"), os.path.join(OUT, name + ".png"))
    write(os.path.join(HERE, "digits.svg"), digits_svg())
    render(os.path.join(HERE, "digits.svg"), os.path.join(OUT, "digits.png"))
    svg, w, h = glyphs_svg()
    write(os.path.join(HERE, "glyphs.svg"), svg)
    render(os.path.join(HERE, "glyphs.svg"), os.path.join(OUT, "glyphs.png"))
    write(os.path.join(OUT, "glyphs.fnt"), glyphs_fnt(w, h))
    write(os.path.join(HERE, "sheet.svg"), sheet_svg())
    render(os.path.join(HERE, "sheet.svg"), os.path.join(OUT, "sheet.png"))
    write(os.path.join(OUT, "sheet.json"), sheet_json())


if __name__ == "__main__":
    main()
