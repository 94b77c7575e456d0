#!/usr/bin/env python3
"""Writes the listed challenge levels into Resources/levels.txt and checks
every layout on the way.

Each level is laid out below in table-area pixels (origin at the cloth's lower
left, y up, 992 x 492) and written as one line of the level definitions file:

    flags, cueX, cueY, ball1X, ball1Y, ...

positions as fractions of the table size. Flags are the pocket-item bits:
1 extra shot, 2 random ball removed, 4 aim hint, 8 two shots lost.

The set starts with a single straight pot and grows: more balls, cut shots,
blocked lines, clusters, balls frozen on a cushion, and racks at the end.
Items come in one kind at a time before they are mixed.

A layout is refused (and nothing is written) unless every ball, the cue ball
included, lies inside the cushions by more than a ball radius (the margin the
level generator uses), clear of the corner pocket mouths, and no two balls
touch; a level holds 1 to 15 object balls.

    python3 art/levels/make_levels.py                 # writes the asset
    python3 art/levels/make_levels.py --preview DIR   # also draws each level as DIR/level_NN.png
"""
import math
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
OUT = os.path.join(ROOT, "Resources", "levels.txt")

# --- Table geometry (the TableSpec defaults) ---------------------------------
W, H = 992.0, 492.0
R = 20.076218
D = R + 0.1              # the generator's margin: least distance of a centre from the rails
GAP = 2 * D + 0.4        # centre spacing of balls that touch in a cluster
RAIL = D + 0.3           # a ball frozen on a cushion
CORNER_MOUTH = 75.7536
MOUTH_A = CORNER_MOUTH * math.sqrt(0.5)   # the corner mouth runs from (0, a) to (a, 0)
CORNER_REACH = MOUTH_A + R * math.sqrt(2)  # least x + y (from that corner) of a ball clear of the mouth

# Where a ball aims to drop: the middle of each pocket mouth.
POCKETS = {
    "BL": (MOUTH_A / 2, MOUTH_A / 2),
    "BM": (W / 2, 0.0),
    "BR": (W - MOUTH_A / 2, MOUTH_A / 2),
    "TR": (W - MOUTH_A / 2, H - MOUTH_A / 2),
    "TM": (W / 2, H),
    "TL": (MOUTH_A / 2, H - MOUTH_A / 2),
}
TOP, BOTTOM, LEFT, RIGHT = H - RAIL, RAIL, RAIL, W - RAIL

EXTRA, REMOVE, HINT, PENALTY = 1, 2, 4, 8


# --- Layout helpers ----------------------------------------------------------
def toward(a, b, dist):
    """The point `dist` from a on the way to b."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    n = math.hypot(dx, dy)
    return (a[0] + dx / n * dist, a[1] + dy / n * dist)


def pot(pocket, cue, dist):
    """A straight pot: the ball `dist` out of the pocket on the line to the cue ball."""
    return toward(POCKETS[pocket], cue, dist)


def cut(pocket, degrees, dist):
    """A ball `dist` out of the pocket along a heading (degrees, 0 = +x, counter-clockwise)."""
    px, py = POCKETS[pocket]
    a = math.radians(degrees)
    return (px + math.cos(a) * dist, py + math.sin(a) * dist)


def between(a, b, t):
    """The point a fraction t of the way from a to b (a ball blocking that line)."""
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


def row(start, degrees, n):
    """n touching balls in a line from start."""
    a = math.radians(degrees)
    return [(start[0] + math.cos(a) * GAP * i, start[1] + math.sin(a) * GAP * i) for i in range(n)]


def rack(apex, columns, degrees=0.0):
    """A triangle of touching balls, the apex first, opening along a heading."""
    a = math.radians(degrees)
    ux, uy = math.cos(a), math.sin(a)
    vx, vy = -uy, ux
    step = GAP * math.sqrt(3) / 2
    pts = []
    for j in range(columns):
        for k in range(j + 1):
            along, across = j * step, (k - j / 2) * GAP
            pts.append((apex[0] + ux * along + vx * across, apex[1] + uy * along + vy * across))
    return pts


def pair(centre, degrees):
    """Two touching balls about a point."""
    a = math.radians(degrees)
    h = GAP / 2
    return [(centre[0] - math.cos(a) * h, centre[1] - math.sin(a) * h),
            (centre[0] + math.cos(a) * h, centre[1] + math.sin(a) * h)]


def diamond(centre):
    """Nine touching balls in a diamond (rows of 1, 2, 3, 2, 1), its point towards the head."""
    step = GAP * math.sqrt(3) / 2
    pts = []
    for j, n in enumerate((1, 2, 3, 2, 1)):
        for k in range(n):
            pts.append((centre[0] + (j - 2) * step, centre[1] + (k - (n - 1) / 2) * GAP))
    return pts


def ring(centre, radius, n, start_degrees):
    """n balls spread evenly on a circle."""
    return [(centre[0] + radius * math.cos(math.radians(start_degrees + 360.0 * i / n)),
             centre[1] + radius * math.sin(math.radians(start_degrees + 360.0 * i / n))) for i in range(n)]


def box(centre, w, h):
    """Touching balls round a w x h rectangle (sides multiples of GAP), shutting the centre in."""
    x0, y0 = centre[0] - w / 2, centre[1] - h / 2
    nx, ny = round(w / GAP), round(h / GAP)
    pts = [(x0 + GAP * i, y0) for i in range(nx)] + [(x0 + w, y0 + GAP * i) for i in range(ny)]
    pts += [(x0 + w - GAP * i, y0 + h) for i in range(nx)] + [(x0, y0 + h - GAP * i) for i in range(ny)]
    return pts


# --- The levels --------------------------------------------------------------
def level(flags, cue, *groups):
    balls = []
    for g in groups:
        balls.extend(g if isinstance(g, list) else [g])
    return flags, cue, balls


def levels():
    L = []
    # 1-5: straight pots, then a gentle cut; no items.
    c = (430, 300)
    L.append(level(0, c, pot("TR", c, 150)))
    c = (496, 140)
    L.append(level(0, c, pot("TM", c, 110)))
    c = (248, 246)
    L.append(level(0, c, pot("BL", c, 120), pot("TL", c, 120)))
    c = (600, 200)
    L.append(level(0, c, pot("BM", c, 100), pot("TR", c, 140)))
    c = (350, 246)
    L.append(level(0, c, pot("TL", c, 100), pot("BR", c, 220), cut("TM", -75, 70)))
    # 6-8: the extra-shot item; a ball on a cushion.
    c = (496, 246)
    L.append(level(EXTRA, c, pot("BL", c, 140), pot("TR", c, 140), pot("BM", c, 90)))
    c = (250, 300)
    L.append(level(EXTRA, c, pot("TL", c, 90), pot("TM", c, 150), cut("BR", 150, 140), cut("TR", 200, 110)))
    c = (300, 200)
    L.append(level(EXTRA, c, (780, TOP), (170, BOTTOM), pot("BM", c, 120), (850, 250)))
    # 9-11: the aim hint; a blocked line, a touching pair.
    c = (248, 246)
    L.append(level(HINT, c, (120, 400), (420, 60), (560, 440), (800, 90), (900, 330)))
    c = (200, 246)
    t = pot("TR", c, 160)
    L.append(level(HINT | EXTRA, c, t, between(c, t, 0.45), (480, 70), cut("TM", -110, 90), (100, 90)))
    c = (300, 246)
    L.append(level(HINT, c, pair((700, 246), 0), (150, 420), (480, 45), cut("TR", 215, 100)))
    # 12-15: the removal item; clusters of three, frozen balls.
    c = (496, 246)
    L.append(level(REMOVE, c, rack((740, 300), 2, 0), (150, 100), (300, 430), (540, 60)))
    c = (200, 150)
    L.append(level(REMOVE | EXTRA, c, (330, TOP), (620, BOTTOM), pair((820, 220), 90), cut("TR", 205, 80),
                   (120, 380)))
    c = (248, 246)
    L.append(level(REMOVE | HINT, c, row((RIGHT, 150), 90, 3), (450, 400), (520, 110), cut("BL", 30, 110),
                   (700, 440)))
    c = (700, 120)
    t = pot("TL", c, 200)
    L.append(level(REMOVE | HINT | EXTRA, c, t, between(c, t, 0.35), (LEFT, 300), rack((860, 330), 2, 180),
                   (496, 420)))
    # 16-18: the penalty item, each time with a helping one.
    c = (248, 300)
    L.append(level(PENALTY | EXTRA, c, rack((620, 246), 3, 0), (120, 80), (400, TOP)))
    c = (496, 350)
    L.append(level(PENALTY | HINT, c, pair((200, 120), 45), pair((790, 120), 135), (496, BOTTOM + 60),
                   (120, 420), (880, 420), (496, 160)))
    c = (180, 246)
    t = pot("BR", c, 180)
    L.append(level(PENALTY | REMOVE | EXTRA, c, t, between(c, t, 0.5), between(c, t, 0.3), (560, TOP),
                   row((380, BOTTOM), 0, 2), (880, 300), (60 + R, 420)))
    # 19-24: everything mixed, 9 and 10 balls: guarded pockets, a wall, a diamond.
    c = (300, 246)
    L.append(level(EXTRA, c, cut("BL", 45, 110), cut("BM", 60, 90), cut("BR", 140, 120), cut("TR", 220, 100),
                   cut("TM", -120, 80), cut("TL", -40, 130), (560, 246), (700, 330), (700, 160)))
    c = (248, 246)
    L.append(level(HINT | EXTRA, c, row((560, 246 - 1.5 * GAP), 90, 4), cut("TR", 210, 120), cut("BR", 150, 120),
                   (800, 246), cut("TM", -60, 90), cut("BM", 60, 90)))
    c = (248, 246)
    L.append(level(15, c, diamond((700, 246))))
    c = (150, 246)
    L.append(level(REMOVE | EXTRA, c, rack((420, 380), 2, 270), rack((600, 120), 2, 90), rack((800, 300), 2, 0),
                   (120, 420)))
    c = (496, 246)
    L.append(level(PENALTY | HINT | EXTRA, c, row((300, TOP), 0, 3), row((600, BOTTOM), 0, 3), (RIGHT, 180),
                   (RIGHT, 180 + GAP), (200, 150), (760, 330)))
    c = (150, 150)
    t = pot("TR", c, 220)
    L.append(level(PENALTY | REMOVE, c, t, between(c, t, 0.25), between(c, t, 0.5), between(c, t, 0.75),
                   (330, TOP), (660, BOTTOM), rack((860, 130), 2, 90), (120, 380), (496, 246)))
    # 25-30: 11 and 12 balls: rings, rails, crosses, a pair at every pocket.
    c = (496, 246)
    L.append(level(HINT | REMOVE | EXTRA, c, ring(c, 150, 8, 22.5), cut("BL", 45, 90), cut("TR", 225, 90),
                   cut("TL", -45, 90)))
    c = (150, 246)
    L.append(level(PENALTY | EXTRA, c, row((330, TOP), 0, 4), row((600, BOTTOM), 0, 4), pair((760, 246), 90),
                   (900, 400)))
    c = (200, 246)
    L.append(level(PENALTY | HINT | REMOVE, c, row((620, 246), 0, 5), row((620 + 2 * GAP, 246 + GAP), 90, 2),
                   row((620 + 2 * GAP, 246 - GAP), -90, 2), cut("TL", -45, 100), cut("BL", 45, 100)))
    c = (496, 246)
    L.append(level(HINT | REMOVE, c, rack((180, 246), 3, 0), rack((812, 246), 3, 180)))
    c = (120, 120)
    L.append(level(PENALTY | REMOVE | EXTRA, c, [(250 + 60 * i, 246 + (110 if i % 2 else -110) + 20 * (i % 3))
                                                 for i in range(12)]))
    c = (496, 246)
    L.append(level(15, c, [b for p, a in (("BL", 45), ("BM", 90), ("BR", 135), ("TR", 225), ("TM", 270), ("TL", 315))
                           for b in row(cut(p, a, 95 if p[1] != "M" else 65), a, 2)]))
    # 31-36: 13 and 14 balls: boxed in, clusters, the cushions lined.
    c = (248, 246)
    L.append(level(HINT | EXTRA, c, rack((600, 246), 4, 0), row((330, TOP), 0, 3)))
    c = (350, 246)
    L.append(level(PENALTY | HINT, c, box(c, 3 * GAP, 2 * GAP), (850, 100), (850, 392), (496, TOP)))
    c = (150, 246)
    L.append(level(REMOVE | EXTRA, c, rack((380, 360), 2, 0), rack((420, 110), 2, 0), rack((700, 330), 2, 0),
                   rack((720, 120), 2, 0), (496, BOTTOM)))
    c = (248, 246)
    L.append(level(PENALTY | HINT | EXTRA, c, rack((620, 246), 4, 0), row((300, BOTTOM), 0, 2),
                   row((300, TOP), 0, 2)))
    c = (150, 246)
    L.append(level(HINT | REMOVE | EXTRA, c, row((420, 300), 25, 7), row((420, 192), -25, 7)))
    c = (496, 246)
    L.append(level(15, c, [(x, TOP) for x in (150, 330, 660, 840)] + [(x, BOTTOM) for x in (150, 330, 660, 840)]
                   + [(LEFT, 160), (LEFT, 332), (RIGHT, 160), (RIGHT, 332), (496, TOP), (496, BOTTOM)]))
    # 37-40: fifteen balls: racks, one broken up.
    c = (248, 246)
    L.append(level(EXTRA, c, rack((700, 246), 5, 0)))
    c = (496, 246)
    L.append(level(PENALTY | EXTRA, c, [b for p, a in (("BL", 45), ("BM", 90), ("BR", 135), ("TR", 225),
                                                       ("TM", 270), ("TL", 315))
                                        for b in row(cut(p, a, 95 if p[1] != "M" else 65), a, 2)],
                   ring(c, 150, 3, 0)))
    c = (744, 246)
    L.append(level(HINT | REMOVE, c, rack((300, 246), 5, 180)))
    c = (200, 380)
    L.append(level(15, c, rack((640, 246), 5, 20)))
    return L


# --- Checks and output ----------------------------------------------------------
def problems(flags, cue, balls):
    out = []
    if flags & ~15:
        out.append("flags %d hold bits other than 1, 2, 4, 8" % flags)
    if not 1 <= len(balls) <= 15:
        out.append("%d object balls" % len(balls))
    pts = [cue] + balls
    for i, (x, y) in enumerate(pts):
        name = "cue ball" if i == 0 else "ball %d" % i
        if not (D <= x <= W - D and D <= y <= H - D):
            out.append("%s at (%.1f, %.1f) is off the cloth" % (name, x, y))
        for cx, cy in ((0, 0), (W, 0), (W, H), (0, H)):
            if abs(x - cx) + abs(y - cy) < CORNER_REACH:
                out.append("%s at (%.1f, %.1f) hangs in a corner pocket" % (name, x, y))
    for i in range(len(pts)):
        for j in range(i):
            if math.dist(pts[i], pts[j]) <= 2 * D:
                out.append("balls %d and %d overlap" % (j, i))
    return out


def line_of(flags, cue, balls):
    nums = [cue[0] / W, cue[1] / H]
    for x, y in balls:
        nums += [x / W, y / H]
    return ",".join([str(flags)] + ["%.6f" % v for v in nums])


def read_back(line):
    f = line.split(",")
    v = [float(s) for s in f[1:]]
    return int(f[0]), (v[0] * W, v[1] * H), [(v[i] * W, v[i + 1] * H) for i in range(2, len(v), 2)]


def preview_svg(n, flags, cue, balls):
    s = 0.75
    m = 30

    def pt(p):
        return m + p[0] * s, m + (H - p[1]) * s

    parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">' % (W * s + 2 * m, H * s + 2 * m + 24),
             '<rect width="100%" height="100%" fill="#5a3318"/>',
             '<rect x="%g" y="%g" width="%g" height="%g" fill="#1f7a3a"/>' % (m, m, W * s, H * s)]
    for px, py in [(0, 0), (W / 2, -12), (W, 0), (W, H), (W / 2, H + 12), (0, H)]:
        x, y = pt((px, py))
        parts.append('<circle cx="%g" cy="%g" r="%g" fill="#111"/>' % (x, y, 24 * s))
    for i, p in enumerate([cue] + balls):
        x, y = pt(p)
        fill = "#f4efe0" if i == 0 else "#e8b020"
        parts.append('<circle cx="%g" cy="%g" r="%g" fill="%s" stroke="#000" stroke-width="1"/>' % (x, y, R * s, fill))
        if i:
            parts.append('<text x="%g" y="%g" font-size="13" text-anchor="middle" font-family="DejaVu Sans">%d</text>'
                         % (x, y + 5, i))
    parts.append('<text x="8" y="%g" font-size="16" fill="#fff" font-family="DejaVu Sans">level %d  flags %d</text>'
                 % (H * s + 2 * m + 18, n + 1, flags))
    parts.append("</svg>")
    return "\n".join(parts)


def main():
    preview = sys.argv[2] if len(sys.argv) > 2 and sys.argv[1] == "--preview" else None
    lines, bad = [], False
    for n, (flags, cue, balls) in enumerate(levels()):
        line = line_of(flags, cue, balls)
        for p in problems(*read_back(line)):
            print("level %d: %s" % (n + 1, p), file=sys.stderr)
            bad = True
        lines.append(line)
        if preview:
            os.makedirs(preview, exist_ok=True)
            svg = os.path.join(preview, "level_%02d.svg" % (n + 1))
            with open(svg, "w") as f:
                f.write(preview_svg(n, flags, cue, balls))
            subprocess.run(["rsvg-convert", "-o", svg[:-4] + ".png", svg], check=True)
    if bad:
        sys.exit("nothing written")
    with open(OUT, "w") as f:
        f.write("\n".join(lines) + "\n")
    print("%d levels written to %s" % (len(lines), OUT))


if __name__ == "__main__":
    main()
