#!/usr/bin/env python3
"""Draws the sixteen ball pictures and the ball overlay sheet as SVG, then
renders them with rsvg-convert (librsvg2-bin) into Resources/.

Each ball picture is the ball seen from the front, filling a 64 x 64 square:
the ball shader wraps it on the sphere (front and mirrored back), so a stripe
drawn as a horizontal band becomes a belt and the number shows on two sides.
Run from anywhere: python3 art/balls/make_balls.py
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from svgtools import write_and_render, write_sheet  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
RES = os.path.join(ROOT, "Resources")

SIZE = 64
COLOURS = {
    1: "#f2c200",  # yellow
    2: "#1f4fd1",  # blue
    3: "#d8261c",  # red
    4: "#6a2a9c",  # purple
    5: "#f06d0c",  # orange
    6: "#1d8a3a",  # green
    7: "#8a1f1a",  # maroon
    8: "#151515",  # black
}
IVORY = "#f7f3e6"
INK = "#111111"


def ball_svg(n):
    c = SIZE / 2
    parts = [
        '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (SIZE, SIZE, SIZE, SIZE),
        '<defs><clipPath id="disc"><circle cx="%g" cy="%g" r="%g"/></clipPath></defs>' % (c, c, c),
    ]
    if n == 0:
        # The cue ball: ivory with a small red spot front and back, so its
        # roll and spin can be seen.
        parts.append('<circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (c, c, c, IVORY))
        parts.append('<circle cx="%g" cy="%g" r="4.5" fill="#c8201a"/>' % (c, c))
    else:
        colour = COLOURS[n if n <= 8 else n - 8]
        if n <= 8:
            parts.append('<circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (c, c, c, colour))
        else:
            parts.append('<circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (c, c, c, IVORY))
            band = SIZE * 0.56
            parts.append('<rect x="0" y="%g" width="%d" height="%g" fill="%s" clip-path="url(#disc)"/>'
                         % (c - band / 2, SIZE, band, colour))
        parts.append('<circle cx="%g" cy="%g" r="15.5" fill="%s"/>' % (c, c, IVORY))
        label = str(n)
        size = 19 if len(label) == 1 else 16.5
        squeeze = '' if len(label) == 1 else ' textLength="22" lengthAdjust="spacingAndGlyphs"'
        parts.append('<text x="%g" y="%g" font-family="DejaVu Sans" font-weight="bold" font-size="%g" '
                     'text-anchor="middle" fill="%s"%s>%s</text>' % (c, c + size * 0.36, size, INK, squeeze, label))
    parts.append('</svg>')
    return "\n".join(parts) + "\n"


# Overlay sheet: name -> (x, y, w, h) in sheet pixels, and its SVG body.
SHEET_W, SHEET_H = 128, 128
FRAMES = {
    # Soft shadow, a little larger than the ball at scale R/13.5.
    "ball_shadow.png": ((0, 0, 28, 28), '''
      <radialGradient id="sh" cx="0.5" cy="0.5" r="0.5">
        <stop offset="0" stop-color="#000" stop-opacity="0.6"/>
        <stop offset="0.6" stop-color="#000" stop-opacity="0.35"/>
        <stop offset="1" stop-color="#000" stop-opacity="0"/>
      </radialGradient>
      <circle cx="14" cy="14" r="14" fill="url(#sh)"/>'''),
    # Gloss spot, drawn at scale R/55.
    "ball_highlight.png": ((30, 0, 40, 40), '''
      <radialGradient id="hl" cx="0.5" cy="0.5" r="0.5">
        <stop offset="0" stop-color="#fff" stop-opacity="0.95"/>
        <stop offset="0.35" stop-color="#fff" stop-opacity="0.55"/>
        <stop offset="1" stop-color="#fff" stop-opacity="0"/>
      </radialGradient>
      <circle cx="20" cy="20" r="20" fill="url(#hl)"/>'''),
    # Marker ring around a ball, dashed so its turn can be seen.
    "ball_marker.png": ((72, 0, 44, 44), '''
      <circle cx="22" cy="22" r="19.5" fill="none" stroke="#ffe04a" stroke-width="3"
              stroke-dasharray="9 4.3" stroke-linecap="round"/>
      <circle cx="22" cy="22" r="19.5" fill="none" stroke="#fff6c0" stroke-width="1" stroke-opacity="0.8"
              stroke-dasharray="9 4.3"/>'''),
    # Ghost-ball ring of the aim guide (tinted white or red), 72 px so that
    # its scale radius * 0.51 / 18 draws it the size of a ball.
    "guide_circle.png": ((0, 46, 72, 72), '''
      <circle cx="36" cy="36" r="33" fill="#fff" fill-opacity="0.12" stroke="#fff" stroke-width="3.5"/>'''),
    # Guide line: round caps 8 px, a 12 px stretchable middle, 17 px high.
    "guide_line.png": ((74, 46, 28, 17), '''
      <rect x="0.5" y="0.5" width="27" height="16" rx="8" fill="#fff" fill-opacity="0.25"/>
      <rect x="4.5" y="5.5" width="19" height="6" rx="3" fill="#fff" fill-opacity="0.95"/>'''),
}


def sheet_svg():
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
             % (SHEET_W, SHEET_H, SHEET_W, SHEET_H)]
    for name, ((x, y, w, h), body) in FRAMES.items():
        parts.append('<g transform="translate(%d %d)">%s</g>' % (x, y, body))
    parts.append('</svg>')
    return "\n".join(parts) + "\n"


def main():
    for n in range(16):
        write_and_render(ball_svg(n), os.path.join(HERE, "ball_%d.svg" % n),
                         os.path.join(RES, "balls", "ball_%d.png" % n))
    write_and_render(sheet_svg(), os.path.join(HERE, "ball_overlays.svg"),
                     os.path.join(RES, "sheets", "ball_overlays.png"))
    write_sheet(os.path.join(RES, "sheets", "ball_overlays.json"), "ball_overlays.png",
                {name: rect for name, (rect, _) in FRAMES.items()})


if __name__ == "__main__":
    main()
