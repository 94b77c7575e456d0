#!/usr/bin/env python3
"""Draws the table image and the table overlay sheet as SVG, then renders them
with rsvg-convert (librsvg2-bin) into Resources/.

The table image (Resources/table/table_green.png, 1256 x 727) is laid out for
the default table style: its play rectangle (90, 100, 1079 x 529, image pixels
from the lower left) is the cloth inside the cushion noses, its outer
rectangle (22, 30, 1212 x 667) the wooden rail. The game scales the image so
that the play rectangle covers the 992 x 492 table area exactly, so the
drawing below works in table-area pixels (origin at the cloth's lower left,
y up) and converts every point into image pixels. The pocket holes are
transparent: the pocket sprites and the sinking balls lie under the image.

The cushion outline and pocket centres repeat the table's own pocket layout
(the TableSpec defaults): mouths 75.7536 (corner) and 81.6432 (middle) wide,
pocket centres 22 and 34 px outside the corners and middles.

The overlay sheet (Resources/sheets/table_overlays.png + .json) holds the
pocket sprite, the cue ball's aim line, placement and blocked rings and the
four frames of the hand hint.

Run from anywhere: python3 art/table/make_table.py
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from svgtools import write_and_render, write_sheet  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
RES = os.path.join(ROOT, "Resources")

# --- Table geometry (table-area pixels) -------------------------------------
W, H = 992.0, 492.0
CORNER_OFFSET, MIDDLE_OFFSET = -10.0, 2.0
CORNER_MOUTH, MIDDLE_MOUTH = 75.7536, 81.6432

IMG_W, IMG_H = 1256, 727
PLAY = (90, 100, 1079, 529)
OUTER = (22, 30, 1212, 667)
SX, SY = W / PLAY[2], H / PLAY[3]

S2 = math.sqrt(0.5)


def pockets():
    """Pocket frames in pocket order: centre, outward direction, mouth ends."""
    a = CORNER_MOUTH * S2
    m = MIDDLE_MOUTH
    frames = [
        ((0, 0), (-S2, -S2), CORNER_OFFSET + 32, ((0, a), (a, 0))),
        ((W / 2, 0), (0, -1), MIDDLE_OFFSET + 32, ((W / 2 - m / 2, 0), (W / 2 + m / 2, 0))),
        ((W, 0), (S2, -S2), CORNER_OFFSET + 32, ((W - a, 0), (W, a))),
        ((W, H), (S2, S2), CORNER_OFFSET + 32, ((W, H - a), (W - a, H))),
        ((W / 2, H), (0, 1), MIDDLE_OFFSET + 32, ((W / 2 + m / 2, H), (W / 2 - m / 2, H))),
        ((0, H), (-S2, S2), CORNER_OFFSET + 32, ((a, H), (0, H - a))),
    ]
    out = []
    for anchor, d, offset, mouth in frames:
        centre = (anchor[0] + d[0] * offset, anchor[1] + d[1] * offset)
        out.append({"centre": centre, "dir": d, "mouth": mouth, "corner": d[0] != 0})
    return out


def P(x, y):
    """Table-area point -> image pixel (x right, y down)."""
    return (PLAY[0] + x / SX, IMG_H - (PLAY[1] + y / SY))


def pts(points):
    return " ".join("%.2f,%.2f" % P(x, y) for x, y in points)


def ellipse(cx, cy, r, extra=""):
    x, y = P(cx, cy)
    return '<ellipse cx="%.2f" cy="%.2f" rx="%.2f" ry="%.2f" %s/>' % (x, y, r / SX, r / SY, extra)


def rect_area(x0, y0, x1, y1, extra="", rx=0):
    """An axis-aligned rectangle given in table-area pixels."""
    ax, ay = P(x0, y1)
    bx, by = P(x1, y0)
    return '<rect x="%.2f" y="%.2f" width="%.2f" height="%.2f" rx="%.2f" ry="%.2f" %s/>' % (
        ax, ay, bx - ax, by - ay, rx / SX, rx / SY, extra)


CUSHION = 24.0      # cushion width outside the cloth
HOLE_CORNER = 36.0  # hole radius of a corner pocket
HOLE_MIDDLE = 34.0
RIM = 7.5           # leather cup around a hole


def hole_radius(p):
    return HOLE_CORNER if p["corner"] else HOLE_MIDDLE


def jaw_polygon(p, depth):
    """The pocket throat between the jaws, from the mouth outwards."""
    (ax, ay), (bx, by) = p["mouth"]
    dx, dy = p["dir"]
    return [(ax, ay), (ax + dx * depth, ay + dy * depth), (bx + dx * depth, by + dy * depth), (bx, by)]


def wood_grain(rng):
    """Thin wavy strands along the rails, clipped to the rail later."""
    lines = []
    ox, oy = P(-70, H + 70)
    ex, ey = P(W + 70, -70)
    y = oy
    while y < ey:
        amp = rng.uniform(0.6, 2.2)
        period = rng.uniform(120, 260)
        phase = rng.uniform(0, 6.28)
        seg = []
        x = ox
        while x <= ex + 8:
            seg.append("%.1f,%.1f" % (x, y + amp * math.sin(x / period * 6.28 + phase)))
            x += 16
        shade = rng.choice(["#2a1208", "#4a2412", "#7a4424", "#8e5630"])
        lines.append('<polyline points="%s" fill="none" stroke="%s" stroke-width="%.1f" stroke-opacity="%.2f"/>'
                     % (" ".join(seg), shade, rng.uniform(0.6, 1.8), rng.uniform(0.18, 0.4)))
        y += rng.uniform(2.5, 6.0)
    # The short rails run the other way.
    x = ox
    vert = []
    while x < ex:
        amp = rng.uniform(0.6, 2.0)
        period = rng.uniform(100, 200)
        phase = rng.uniform(0, 6.28)
        seg = []
        yy = oy
        while yy <= ey + 8:
            seg.append("%.1f,%.1f" % (x + amp * math.sin(yy / period * 6.28 + phase), yy))
            yy += 16
        shade = rng.choice(["#2a1208", "#4a2412", "#7a4424", "#8e5630"])
        vert.append('<polyline points="%s" fill="none" stroke="%s" stroke-width="%.1f" stroke-opacity="%.2f"/>'
                    % (" ".join(seg), shade, rng.uniform(0.6, 1.8), rng.uniform(0.18, 0.4)))
        x += rng.uniform(2.5, 6.0)
    return lines, vert


def diamond(cx, cy, size):
    x, y = P(cx, cy)
    s = size
    return ('<path d="M %.2f %.2f L %.2f %.2f L %.2f %.2f L %.2f %.2f Z" fill="url(#pearl)" stroke="#5a4a30" '
            'stroke-width="0.8"/>' % (x, y - s, x + s * 0.62, y, x, y + s, x - s * 0.62, y))


def table_svg():
    rng = random.Random(7)
    ps = pockets()
    o_left = (OUTER[0] - PLAY[0]) * SX
    o_bottom = (OUTER[1] - PLAY[1]) * SY
    o_right = (OUTER[0] + OUTER[2] - PLAY[0]) * SX
    o_top = (OUTER[1] + OUTER[3] - PLAY[1]) * SY
    rail_mid_x = (o_left - CUSHION) / 2, (o_right + W + CUSHION) / 2
    rail_mid_y = (o_bottom - CUSHION) / 2, (o_top + H + CUSHION) / 2

    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
           % (IMG_W, IMG_H, IMG_W, IMG_H)]
    # Gradients and the mask that cuts the holes.
    cloth_c = P(W / 2, H / 2)
    out.append('''<defs>
  <linearGradient id="wood" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#7b3f1d"/><stop offset="0.5" stop-color="#5e2c12"/>
    <stop offset="1" stop-color="#48200c"/>
  </linearGradient>
  <radialGradient id="cloth" cx="%.1f" cy="%.1f" r="%.1f" gradientUnits="userSpaceOnUse">
    <stop offset="0" stop-color="#1f8a4c"/><stop offset="0.7" stop-color="#16763f"/>
    <stop offset="1" stop-color="#0f6233"/>
  </radialGradient>
  <linearGradient id="pearl" x1="0" y1="0" x2="1" y2="1">
    <stop offset="0" stop-color="#fffaf0"/><stop offset="0.5" stop-color="#e6dcc4"/>
    <stop offset="1" stop-color="#bfb294"/>
  </linearGradient>
  <radialGradient id="cup" cx="0.5" cy="0.5" r="0.5">
    <stop offset="0.72" stop-color="#1a1410"/><stop offset="0.86" stop-color="#3b2c22"/>
    <stop offset="1" stop-color="#120d0a"/>
  </radialGradient>
  <filter id="shadow" x="-5%%" y="-5%%" width="110%%" height="115%%">
    <feGaussianBlur stdDeviation="7"/>
  </filter>
  <filter id="felt" x="0" y="0" width="100%%" height="100%%">
    <feTurbulence type="fractalNoise" baseFrequency="0.9" numOctaves="2" seed="3" result="n"/>
    <feColorMatrix type="matrix" values="0 0 0 0 0  0 0 0 0 0  0 0 0 0 0  0 0 0 0.10 0"/>
  </filter>
''' % (cloth_c[0], cloth_c[1], W / SX * 0.62))
    out.append('<mask id="holes" maskUnits="userSpaceOnUse" x="0" y="0" width="%d" height="%d">' % (IMG_W, IMG_H))
    out.append('<rect x="0" y="0" width="%d" height="%d" fill="#fff"/>' % (IMG_W, IMG_H))
    for p in ps:
        out.append(ellipse(p["centre"][0], p["centre"][1], hole_radius(p), 'fill="#000"'))
    out.append('</mask>')
    out.append('<clipPath id="railclip">%s</clipPath>' % rect_area(o_left, o_bottom, o_right, o_top, rx=26))
    out.append('</defs>')

    # Drop shadow under the whole table.
    sx0, sy0 = P(o_left + 4, o_top - 4)
    sx1, sy1 = P(o_right - 4, o_bottom - 10)
    out.append('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="30" fill="#000" fill-opacity="0.55" '
               'filter="url(#shadow)"/>' % (sx0, sy0, sx1 - sx0, sy1 - sy0))

    out.append('<g mask="url(#holes)">')
    # Wooden rail with grain and a bevelled edge.
    out.append(rect_area(o_left, o_bottom, o_right, o_top, 'fill="url(#wood)"', rx=26))
    horiz, vert = wood_grain(rng)
    out.append('<g clip-path="url(#railclip)">')
    # Long rails: strands along x; short rails: strands along y.
    out.append('<clipPath id="longrails">%s%s</clipPath>' % (
        rect_area(o_left + 40, o_bottom, o_right - 40, -CUSHION),
        rect_area(o_left + 40, H + CUSHION, o_right - 40, o_top)))
    out.append('<clipPath id="shortrails">%s%s</clipPath>' % (
        rect_area(o_left, o_bottom, -CUSHION, o_top), rect_area(W + CUSHION, o_bottom, o_right, o_top)))
    out.append('<g clip-path="url(#longrails)">%s</g>' % "".join(horiz))
    out.append('<g clip-path="url(#shortrails)">%s</g>' % "".join(vert))
    out.append('</g>')
    out.append(rect_area(o_left + 1.5, o_bottom + 1.5, o_right - 1.5, o_top - 1.5,
                         'fill="none" stroke="#a8683a" stroke-width="2.2" stroke-opacity="0.8"', rx=25))
    out.append(rect_area(o_left + 5, o_bottom + 5, o_right - 5, o_top - 5,
                         'fill="none" stroke="#2a1206" stroke-width="1.2" stroke-opacity="0.6"', rx=22))
    # Inner edge of the rail where it meets the cushion.
    out.append(rect_area(-CUSHION - 3, -CUSHION - 3, W + CUSHION + 3, H + CUSHION + 3,
                         'fill="#2b1408"', rx=4))

    # Sights: three between the pockets on every rail.
    for k in (1, 2, 3, 5, 6, 7):
        out.append(diamond(W * k / 8, rail_mid_y[0], 6.5))
        out.append(diamond(W * k / 8, rail_mid_y[1], 6.5))
    for k in (1, 2, 3):
        out.append(diamond(rail_mid_x[0], H * k / 4, 6.5))
        out.append(diamond(rail_mid_x[1], H * k / 4, 6.5))

    # Cushions: a darker green band, shaded towards the rail.
    out.append(rect_area(-CUSHION, -CUSHION, W + CUSHION, H + CUSHION, 'fill="#0c5129"'))
    out.append(rect_area(-CUSHION * 0.45, -CUSHION * 0.45, W + CUSHION * 0.45, H + CUSHION * 0.45,
                         'fill="#10602f"'))
    # The cloth, with a felt grain.
    out.append(rect_area(0, 0, W, H, 'fill="url(#cloth)"'))
    cx0, cy0 = P(0, H)
    cx1, cy1 = P(W, 0)
    out.append('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" filter="url(#felt)"/>'
               % (cx0, cy0, cx1 - cx0, cy1 - cy0))
    # Pocket throats: cloth running between the jaws down to the hole.
    for p in ps:
        depth = 60 if p["corner"] else 48
        out.append('<polygon points="%s" fill="#14703a"/>' % pts(jaw_polygon(p, depth)))
    # Cushion noses and jaw faces: the light catches the rubber's edge.
    for p in ps:
        poly = jaw_polygon(p, 40 if p["corner"] else 30)
        for a, b in ((poly[0], poly[1]), (poly[3], poly[2])):
            out.append('<polyline points="%s" fill="none" stroke="#2fa05e" stroke-width="2.2" '
                       'stroke-linecap="round"/>' % pts([a, b]))
    for i in range(6):
        a = ps[i]["mouth"][1]
        b = ps[(i + 1) % 6]["mouth"][0]
        out.append('<polyline points="%s" fill="none" stroke="#2fa05e" stroke-width="2.4"/>' % pts([a, b]))
        # A faint shadow line just inside, where the cushion meets the cloth.
        dx, dy = b[0] - a[0], b[1] - a[1]
        length = math.hypot(dx, dy)
        nx, ny = -dy / length, dx / length  # left of a->b, towards the cloth (counter-clockwise outline)
        out.append('<polyline points="%s" fill="none" stroke="#0a4a24" stroke-width="2" stroke-opacity="0.6"/>'
                   % pts([(a[0] + nx * 2.5, a[1] + ny * 2.5), (b[0] + nx * 2.5, b[1] + ny * 2.5)]))

    # Head string and spots.
    out.append('<polyline points="%s" fill="none" stroke="#ffffff" stroke-opacity="0.16" stroke-width="1.4"/>'
               % pts([(W / 4, 2), (W / 4, H - 2)]))
    for x, y in ((W / 4, H / 2), (3 * W / 4, H / 2), (W / 2, H / 2)):
        out.append(ellipse(x, y, 3.2, 'fill="#ffffff" fill-opacity="0.35"'))

    # Leather cups around the holes.
    for p in ps:
        r = hole_radius(p)
        out.append(ellipse(p["centre"][0], p["centre"][1], r + RIM, 'fill="url(#cup)"'))
        out.append(ellipse(p["centre"][0], p["centre"][1], r + RIM - 0.8,
                           'fill="none" stroke="#6b5040" stroke-width="1.2" stroke-opacity="0.7"'))
    out.append('</g>')
    out.append('</svg>')
    return "\n".join(out) + "\n"


# --- Overlay sheet ----------------------------------------------------------
SHEET_W, SHEET_H = 1024, 140

HAND_OUTLINE = "#1d2430"
HAND_FILL = "#ffffff"


def hand(dx, ripple):
    """A pointing hand whose fingertip touches the frame centre (64, 64) when dx is 0."""
    shapes = [
        # index finger, palm, three folded fingers, thumb (in the hand's own frame: tip at 0,0, pointing up)
        '<rect x="-5.5" y="-1" width="11" height="30" rx="5.5"/>',
        '<rect x="-7" y="20" width="28" height="26" rx="8"/>',
        '<rect x="4" y="17" width="9" height="14" rx="4.5"/>',
        '<rect x="11.5" y="19" width="9" height="13" rx="4.5"/>',
        '<rect x="-15" y="26" width="11" height="17" rx="5.5" transform="rotate(-28 -9 34)"/>',
    ]
    body = "".join(shapes)
    g = ['<g transform="translate(%g %g) rotate(-24)">' % (64 + dx, 64 + dx)]
    g.append('<g fill="%s" stroke="%s" stroke-width="5" stroke-linejoin="round">%s</g>'
             % (HAND_OUTLINE, HAND_OUTLINE, body))
    g.append('<g fill="%s">%s</g>' % (HAND_FILL, body))
    g.append('<path d="M 4.5 24 L 4.5 30 M 12 25 L 12 31" stroke="#9aa3b0" stroke-width="1.2" fill="none"/>')
    g.append('<rect x="-3" y="1.5" width="6" height="5" rx="2.5" fill="#e8ecf2"/>')
    g.append('</g>')
    rings = ""
    for r, op in ripple:
        rings += ('<circle cx="64" cy="64" r="%g" fill="none" stroke="#ffffff" stroke-width="2.5" '
                  'stroke-opacity="%g"/>' % (r, op))
    return rings + "".join(g)


def pocket_sprite():
    """The inside of a pocket; its table side faces left (-x)."""
    return '''
      <radialGradient id="pk" cx="0.34" cy="0.5" r="0.62" fx="0.22" fy="0.5">
        <stop offset="0" stop-color="#5c4534"/>
        <stop offset="0.45" stop-color="#241810"/>
        <stop offset="1" stop-color="#020101"/>
      </radialGradient>
      <ellipse cx="56" cy="56" rx="56" ry="46" fill="url(#pk)"/>
      <ellipse cx="62" cy="56" rx="30" ry="26" fill="#000" fill-opacity="0.55"/>'''


def aim_line():
    """A dotted line starting at the cue ball's rim (anchor at its left end)."""
    dots = []
    x = 26
    while x < 1000:
        dots.append('<rect x="%d" y="2" width="10" height="4" rx="2" fill="#ffffff"/>' % x)
        x += 18
    return "".join(dots)


RING = '''<circle cx="20" cy="20" r="17" fill="none" stroke="%s" stroke-width="%g" stroke-opacity="%g"/>'''

FRAMES = {
    "cue_aim_line.png": ((0, 0, 1000, 8), aim_line()),
    "table_pocket.png": ((0, 10, 112, 112), pocket_sprite()),
    # At scale 1.5 around the ball: 51 px across, a little outside its rim.
    "cue_place_ring.png": ((114, 10, 40, 40),
                           RING % ("#ffffff", 4.5, 0.25) + RING % ("#e8fff0", 2.2, 1.0)
                           + '<circle cx="20" cy="20" r="17" fill="none" stroke="#7dffb0" stroke-width="1" '
                             'stroke-dasharray="4 3.1" stroke-opacity="0.9"/>'),
    "cue_blocked_ring.png": ((156, 10, 40, 40),
                             RING % ("#ff2a1a", 5, 0.35) + RING % ("#ff3b2b", 2.6, 1.0)
                             + '<path d="M 8 8 L 13 13 M 32 8 L 27 13 M 8 32 L 13 27 M 32 32 L 27 27" '
                               'stroke="#ff3b2b" stroke-width="2.6" stroke-linecap="round"/>'),
    # Fingertip on the ball's centre, pressing down, then a ripple.
    "cue_hand_hint_0.png": ((200, 10, 128, 128), hand(10, [])),
    "cue_hand_hint_1.png": ((330, 10, 128, 128), hand(5, [])),
    "cue_hand_hint_2.png": ((460, 10, 128, 128), hand(0, [(9, 0.9)])),
    "cue_hand_hint_3.png": ((590, 10, 128, 128), hand(0, [(12, 0.6), (21, 0.3)])),
}


def sheet_svg():
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
             % (SHEET_W, SHEET_H, SHEET_W, SHEET_H)]
    for name, ((x, y, w, h), body) in FRAMES.items():
        parts.append('<svg x="%d" y="%d" width="%d" height="%d" viewBox="0 0 %d %d" overflow="hidden">%s</svg>'
                     % (x, y, w, h, w, h, body))
    parts.append('</svg>')
    return "\n".join(parts) + "\n"


def main():
    write_and_render(table_svg(), os.path.join(HERE, "table_green.svg"),
                     os.path.join(RES, "table", "table_green.png"))
    write_and_render(sheet_svg(), os.path.join(HERE, "table_overlays.svg"),
                     os.path.join(RES, "sheets", "table_overlays.png"))
    write_sheet(os.path.join(RES, "sheets", "table_overlays.json"), "table_overlays.png",
                {name: rect for name, (rect, _) in FRAMES.items()})


if __name__ == "__main__":
    main()
