"""The level map: its sheet (lock opening, result, level intro and mode-info
art, loaded on the map and the game screen) and the 1811 x 720 segment
images of its three decoration strips.

The map is a long billiard table seen from above: wooden rails with their
sight diamonds top and bottom, the level buttons (numbered balls) joined by
a chalk-dotted aim line. Every strip repeats every 1811 px; the back strip
and the middle strip start at x 0, the buttons and the front strip at
905.5. The rails and the aim line run straight across each segment edge,
and no variant puts anything within 40 px of an edge, so any variant joins
any other without a seam.
"""
import math

from kit_common import Sprite, title_bar
from kit_draw import (BAIZE, BRASS, CREAM, GOLD_TEXT, INK, RED, WOOD, ball, brass_rect, f, linear, mix, radial, star,
                      star_points, text, wood_rect)

SEG_W, SEG_H = 1811, 720
HALF = 905.5
RAIL = 58


def slots(n=10, width=SEG_W):
    """Button slots of one segment, in image pixels (y down), as the button
    strip lays them out."""
    c = n / 2 - 1
    out = []
    for i in range(n):
        if i < n // 2:
            x, y = 132 + i * 676 / c, 174 + i * 394 / c
        else:
            h = n - 1 - i
            x, y = width - (132 + h * 676 / c), 174 + h * 394 / c
        out.append((x, SEG_H - y))
    return out


def path_points():
    """The aim line in back-strip pixels: the button slots shifted by half a
    segment, from the last slot of the segment before to the first of the next."""
    s = [((x + HALF) % SEG_W, y) for x, y in slots()]
    right = s[:5]           # slots 0-4 land in the right half
    left = s[5:]            # slots 5-9 in the left half
    before = (right[-1][0] - SEG_W, right[-1][1])
    after = (left[0][0] + SEG_W, left[0][1])
    return [before] + left + right + [after]


def dotted(points, spacing=26, r=5.5):
    out = []
    for (x1, y1), (x2, y2) in zip(points, points[1:]):
        length = math.hypot(x2 - x1, y2 - y1)
        n = max(1, round(length / spacing))
        for k in range(n):
            t = k / n
            x, y = x1 + (x2 - x1) * t, y1 + (y2 - y1) * t
            if -r <= x <= SEG_W + r:
                out.append(f'<circle cx="{f(x)}" cy="{f(y)}" r="{r}"/>')
    return '<g fill="#f7efd6" fill-opacity="0.75">' + "".join(out) + "</g>"


def rail(y, h, flip=False):
    """A wooden rail across the whole segment with eight sight diamonds."""
    out = [wood_rect(0, y, SEG_W, h, shade=1, seed=21 if flip else 22)]
    edge = y + h if not flip else y
    out.append(f'<rect x="0" y="{edge - 4 if not flip else edge}" width="{SEG_W}" height="4" fill="{BRASS[2]}"/>')
    cy = y + h / 2
    for i in range(8):
        x = (i + 0.5) * SEG_W / 8
        out.append(f'<polygon points="{f(x)},{f(cy - 9)} {f(x + 6)},{f(cy)} {f(x)},{f(cy + 9)} {f(x - 6)},{f(cy)}" '
                   f'fill="#efe6cf" stroke="#8a7a5a" stroke-width="1"/>')
    return "".join(out)


def back_segment():
    cloth, g = linear([BAIZE[2], BAIZE[1], BAIZE[0], BAIZE[1], BAIZE[2]])
    out = [g, f'<rect width="{SEG_W}" height="{SEG_H}" fill="{cloth}"/>']
    # Faint nap lines, horizontal so they run on across the edges.
    for k in range(24):
        y = RAIL + 10 + k * 25
        out.append(f'<rect x="0" y="{y}" width="{SEG_W}" height="1.5" fill="#ffffff" opacity="0.025"/>')
    # Head-string spots of the big table, one every half segment.
    for x in (SEG_W / 4, SEG_W * 3 / 4):
        out.append(f'<circle cx="{f(x)}" cy="{SEG_H / 2}" r="5" fill="#ffffff" opacity="0.2"/>')
    out.append(dotted(path_points()))
    out.append(rail(0, RAIL))
    out.append(rail(SEG_H - RAIL, RAIL, flip=True))
    shade, g2 = linear([("0", "#000000", 0.45), ("0.12", "#000000", 0), ("0.88", "#000000", 0), ("1", "#000000", 0.45)])
    out.append(g2 + f'<rect y="{RAIL}" width="{SEG_W}" height="{SEG_H - 2 * RAIL}" fill="{shade}"/>')
    return "".join(out)


# --- Things lying on the cloth (middle strip) -------------------------------

def rack(cx, cy, size, balls=True, diamond=False):
    """A wooden triangle (or diamond) rack, with the balls racked in it."""
    r = size / 10.6
    out = []
    if diamond:
        rows = [1, 2, 3, 2, 1]
    else:
        rows = [1, 2, 3, 4, 5]
    numbers = [1, 9, 2, 10, 8, 3, 11, 7, 14, 4, 5, 13, 15, 6, 12] if not diamond else [1, 2, 3, 9, 4, 5, 6, 7, 8]
    pts = []
    k = 0
    for j, n in enumerate(rows):
        for i in range(n):
            pts.append((cx + (j - (len(rows) - 1) / 2) * r * 1.75, cy + (i - (n - 1) / 2) * 2 * r, numbers[k]))
            k += 1
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    pad = r * 1.6
    if diamond:
        frame = (f"{f(min(xs) - pad)},{f(cy)} {f(cx)},{f(min(ys) - pad)} {f(max(xs) + pad)},{f(cy)} "
                 f"{f(cx)},{f(max(ys) + pad)}")
    else:
        frame = f"{f(min(xs) - pad)},{f(cy)} {f(max(xs) + pad * 0.7)},{f(min(ys) - pad * 1.2)} {f(max(xs) + pad * 0.7)},{f(max(ys) + pad * 1.2)}"
    out.append(f'<polygon points="{frame}" fill="none" stroke="#000000" stroke-opacity="0.3" stroke-width="{f(r * 0.9)}" '
               f'stroke-linejoin="round" transform="translate(4 6)"/>')
    out.append(f'<polygon points="{frame}" fill="none" stroke="{WOOD[1]}" stroke-width="{f(r * 0.8)}" stroke-linejoin="round"/>')
    out.append(f'<polygon points="{frame}" fill="none" stroke="{WOOD[0]}" stroke-width="{f(r * 0.3)}" stroke-linejoin="round"/>')
    if balls:
        for x, y, n in pts:
            out.append(f'<circle cx="{f(x + 3)}" cy="{f(y + 4)}" r="{f(r)}" fill="#000000" opacity="0.3"/>')
            out.append(ball(x, y, r, n))
    return "".join(out)


def chalk(cx, cy, s=46, colour="#3b79c9"):
    p, g = linear([mix(colour, "#ffffff", 0.3), colour, mix(colour, "#000000", 0.3)])
    return (g + f'<rect x="{f(cx - s / 2 + 5)}" y="{f(cy - s / 2 + 7)}" width="{s}" height="{s}" rx="6" fill="#000000" opacity="0.3"/>'
            f'<rect x="{f(cx - s / 2)}" y="{f(cy - s / 2)}" width="{s}" height="{s}" rx="6" fill="{p}"/>'
            f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(s * 0.28)}" fill="{mix(colour, "#000000", 0.35)}"/>'
            + text(cx, cy + s * 0.46 + 14, 11, "CHALK", fill="#ffffff", extra=' opacity="0"'))


def cue_stick(x1, y1, x2, y2, w=14):
    """A cue lying on the cloth, butt at (x1, y1)."""
    ang = math.degrees(math.atan2(y2 - y1, x2 - x1))
    length = math.hypot(x2 - x1, y2 - y1)
    shaft, g = linear(["#f6e3bd", "#d9b77e", "#a27a44"])
    butt, g2 = linear(["#5a2f16", "#2a140a", "#120803"])
    return (g + g2 + f'<g transform="translate({f(x1)} {f(y1)}) rotate({f(ang)})">'
            f'<rect x="6" y="{f(-w / 2 + 6)}" width="{f(length)}" height="{f(w)}" rx="{f(w / 2)}" fill="#000000" opacity="0.3"/>'
            f'<path d="M0 {f(-w / 2)} L{f(length)} {f(-w * 0.22)} L{f(length)} {f(w * 0.22)} L0 {f(w / 2)} Z" fill="{shaft}"/>'
            f'<path d="M0 {f(-w / 2)} L{f(length * 0.38)} {f(-w * 0.39)} L{f(length * 0.38)} {f(w * 0.39)} L0 {f(w / 2)} Z" fill="{butt}"/>'
            f'<rect x="{f(length * 0.36)}" y="{f(-w * 0.42)}" width="{f(length * 0.03)}" height="{f(w * 0.84)}" fill="{BRASS[2]}"/>'
            f'<rect x="{f(length - 6)}" y="{f(-w * 0.22)}" width="6" height="{f(w * 0.44)}" fill="#3b79c9"/></g>')


def ball_group(items):
    out = []
    for x, y, r, n in items:
        out.append(f'<circle cx="{f(x + 3)}" cy="{f(y + 4)}" r="{r}" fill="#000000" opacity="0.3"/>' + ball(x, y, r, n))
    return "".join(out)


def bridge(cx, cy):
    """The rest's brass head lying on the cloth, with its stick."""
    return (cue_stick(cx - 230, cy + 60, cx - 20, cy + 6, 10) +
            f'<path d="M{cx - 40} {cy + 20} L{cx - 10} {cy - 30} L{cx + 20} {cy + 20} Z" fill="none" '
            f'stroke="{BRASS[2]}" stroke-width="9" stroke-linejoin="round"/>'
            f'<circle cx="{cx - 10}" cy="{cy - 30}" r="6" fill="{BRASS[1]}"/>')


MIDDLE = {
    1: lambda: rack(905, 210, 250) + chalk(170, 560) + ball_group([(1640, 540, 20, 5), (1690, 580, 20, 12)]),
    2: lambda: rack(905, 215, 200, diamond=True) + ball_group([(150, 520, 20, 0), (200, 600, 20, 7)])
    + chalk(1660, 560, colour="#2f9a57"),
    3: lambda: cue_stick(560, 290, 1260, 160) + ball_group([(820, 140, 20, 3), (1010, 250, 20, 11), (700, 200, 20, 6)])
    + bridge(250, 560) + chalk(1650, 540, colour="#c9302c"),
    4: lambda: ball_group([(860, 170, 21, 8), (960, 230, 21, 9), (780, 260, 21, 2), (1060, 150, 21, 14), (905, 300, 21, 0)])
    + chalk(200, 580) + cue_stick(1480, 640, 1760, 470, 12),
}

# Centres of each variant's main piece, where its lit overlay shines.
MIDDLE_GLOW = {1: (905, 210), 2: (905, 215), 3: (905, 225), 4: (905, 230)}


def sparkle(x, y, s, colour="#fff6c8"):
    return (f'<path d="M{f(x)} {f(y - s)} L{f(x + s * 0.22)} {f(y - s * 0.22)} L{f(x + s)} {f(y)} L{f(x + s * 0.22)} '
            f'{f(y + s * 0.22)} L{f(x)} {f(y + s)} L{f(x - s * 0.22)} {f(y + s * 0.22)} L{f(x - s)} {f(y)} '
            f'L{f(x - s * 0.22)} {f(y - s * 0.22)} Z" fill="{colour}"/>')


def middle_lit(v):
    """A warm pool of lamp light over the variant's main piece, with sparkles
    and a gold star: this part of the hall is unlocked."""
    cx, cy = MIDDLE_GLOW[v]
    g, d = radial([("0", "#ffe9a8", 0.55), ("0.5", "#ffd56a", 0.22), ("1", "#ffd56a", 0)])
    out = [d, f'<ellipse cx="{cx}" cy="{cy}" rx="360" ry="190" fill="{g}"/>']
    for k, (dx, dy, s) in enumerate(((-300, -90, 16), (280, -110, 12), (330, 60, 18), (-250, 90, 12), (0, -150, 10))):
        out.append(sparkle(cx + dx, cy + dy, s))
    return "".join(out)


# --- The foreground (front strip): lamps at the top, things on the bottom rail ---

def lamp(cx, shade_colour):
    """A hanging lamp shade cut by the top edge."""
    p, g = linear([mix(shade_colour, "#ffffff", 0.25), shade_colour, mix(shade_colour, "#000000", 0.45)], 0, 0, 1, 0)
    return (g + f'<path d="M{cx - 130} 0 L{cx + 130} 0 L{cx + 150} 62 Q{cx} 84 {cx - 150} 62 Z" fill="#000000" '
            f'opacity="0.35" transform="translate(6 8)"/>'
            f'<path d="M{cx - 130} 0 L{cx + 130} 0 L{cx + 150} 62 Q{cx} 84 {cx - 150} 62 Z" fill="{p}"/>'
            f'<path d="M{cx - 150} 62 Q{cx} 84 {cx + 150} 62" fill="none" stroke="{BRASS[2]}" stroke-width="6"/>')


def lamp_light(cx):
    g, d = radial([("0", "#fff2c0", 0.75), ("0.4", "#ffe08a", 0.35), ("1", "#ffe08a", 0)])
    return (d + f'<ellipse cx="{cx}" cy="96" rx="230" ry="120" fill="{g}"/>'
            f'<path d="M{cx - 148} 64 Q{cx} 88 {cx + 148} 64" fill="none" stroke="#fff8d8" stroke-width="5" opacity="0.9"/>')


def bottom_things(v):
    y = SEG_H - 34
    if v == 1:
        return cue_stick(300, y + 10, 1500, y - 6, 16)
    if v == 2:
        return chalk(420, y - 4, 40) + chalk(1390, y, 40, "#2f9a57") + ball_group([(900, y - 10, 22, 0)])
    if v == 3:
        beads = "".join(f'<circle cx="{640 + k * 34}" cy="{y - 4}" r="13" fill="{("#e9dcc0" if k % 4 else "#b3261e")}" '
                        f'stroke="{INK}" stroke-width="2"/>' for k in range(16))
        return (f'<line x1="560" y1="{y - 4}" x2="1250" y2="{y - 4}" stroke="{BRASS[2]}" stroke-width="4"/>' + beads)
    return rack(905, y - 14, 120, balls=False) + ball_group([(1200, y - 8, 20, 4), (600, y - 6, 20, 13)])


FRONT_LAMPS = {1: ("#1d7040", (420, 1390)), 2: ("#7a1f1a", (420, 1390)), 3: ("#1d4f8a", (380, 1430)),
               4: ("#1d7040", (440, 1370))}


def front_segment(v):
    colour, xs = FRONT_LAMPS[v]
    return "".join(lamp(x, colour) for x in xs) + bottom_things(v)


def front_lit(v):
    _, xs = FRONT_LAMPS[v]
    return "".join(lamp_light(x) for x in xs)


def segments():
    out = [("map/map_back.png", Sprite("map_back", SEG_W, SEG_H, back_segment()))]
    for v in range(1, 5):
        out.append((f"map/map_middle_{v}.png", Sprite(f"middle {v}", SEG_W, SEG_H, MIDDLE[v]())))
        out.append((f"map/map_middle_lit_{v}.png", Sprite(f"middle lit {v}", SEG_W, SEG_H, middle_lit(v))))
        out.append((f"map/map_front_{v}.png", Sprite(f"front {v}", SEG_W, SEG_H, front_segment(v))))
        out.append((f"map/map_front_lit_{v}.png", Sprite(f"front lit {v}", SEG_W, SEG_H, front_lit(v))))
    return out


# --- The map's sheet ----------------------------------------------------------

def lock(frame=0):
    """52 x 64 padlock; frames 1-7 open it: the shackle rises and swings, then
    the lock drops away and fades."""
    lift = [0, 0, 6, 12, 14, 14, 14, 14][frame]
    swing = [0, 0, 0, 0, 30, 45, 45, 45][frame]
    drop = [0, 0, 0, 0, 0, 6, 14, 24][frame]
    alpha = [1, 1, 1, 1, 1, 0.85, 0.5, 0.15][frame]
    body, g = linear([BRASS[0], BRASS[1], BRASS[2], BRASS[3]])
    return (g + f'<g opacity="{alpha}" transform="translate(0 {drop})">'
            f'<g transform="rotate({-swing} 38 {34 - lift})">'
            f'<path d="M14 {36 - lift} V{20 - lift} A12 12 0 0 1 38 {20 - lift} V{36 - lift}" fill="none" stroke="#7d7d7d" stroke-width="7"/>'
            f'<path d="M14 {36 - lift} V{20 - lift} A12 12 0 0 1 38 {20 - lift} V{36 - lift}" fill="none" stroke="#d9d9d9" stroke-width="3"/></g>'
            f'<rect x="5" y="30" width="42" height="32" rx="7" fill="{body}" stroke="{BRASS[3]}" stroke-width="2"/>'
            f'<circle cx="26" cy="43" r="5" fill="{INK}"/><rect x="24" y="45" width="4" height="9" rx="2" fill="{INK}"/></g>')


def result_title(won):
    w, h = 560, 120
    fill, g = linear([GOLD_TEXT[0], GOLD_TEXT[1], GOLD_TEXT[2]] if won else ["#f4f0ea", "#c9c2b8", "#8e867c"])
    return title_bar(w, h) + g + text(w / 2, 78, 46 if won else 42, "LEVEL CLEAR!" if won else "OUT OF SHOTS",
                                      fill=fill, family="DejaVu Serif", stroke=INK, stroke_width=6)


def result_badge(won):
    if won:
        rib, g = linear(["#3b79c9", "#1d4f8a"])
        return (g + f'<path d="M36 60 L22 116 L44 104 L56 118 L62 66 Z" fill="{rib}"/>'
                f'<path d="M84 60 L98 116 L76 104 L64 118 L58 66 Z" fill="{rib}"/>'
                + star(60, 52, 46, True) + text(60, 64, 28, "1", fill=INK, extra=' opacity="0"'))
    return (f'<circle cx="62" cy="64" r="50" fill="#000000" opacity="0.35"/>' + ball(60, 58, 50, 8)
            + f'<path d="M40 20 L52 46 L44 58 L58 84" fill="none" stroke="#ffffff" stroke-width="3" stroke-opacity="0.8"/>')


def shine():
    """560 x 560 light rays, turned slowly behind the won title."""
    g, d = radial([("0", "#fff3b0", 0.85), ("0.6", "#ffd56a", 0.3), ("1", "#ffd56a", 0)])
    rays = []
    for k in range(16):
        a1, a2 = math.radians(k * 22.5 - 4), math.radians(k * 22.5 + 4)
        rays.append(f"M280 280 L{f(280 + 280 * math.cos(a1))} {f(280 + 280 * math.sin(a1))} "
                    f"L{f(280 + 280 * math.cos(a2))} {f(280 + 280 * math.sin(a2))} Z")
    return d + f'<path d="{" ".join(rays)}" fill="{g}"/>'


def score_panel():
    w, h = 440, 100
    p, g = linear(["#1a0f08", "#2e1a0d"])
    return (g + f'<rect x="2" y="4" width="{w - 4}" height="{h - 6}" rx="24" fill="#000000" opacity="0.35"/>'
            f'<rect x="2" y="2" width="{w - 4}" height="{h - 8}" rx="24" fill="{p}" stroke="{BRASS[2]}" stroke-width="4"/>')


def mode_info(kind):
    """560 x 300 picture panels explaining the kind of game."""
    w, h = 560, 300
    out = [f'<rect x="4" y="4" width="{w - 8}" height="{h - 8}" rx="24" fill="{BAIZE[2]}" stroke="{BRASS[2]}" stroke-width="4"/>']
    if kind == "challenge":
        out.append(ball_group([(90, 110, 26, 1), (150, 150, 26, 9), (90, 190, 26, 5)]))
        out.append(text(330, 90, 28, "Pot every ball", fill=CREAM))
        out.append(text(330, 140, 24, "5 shots - fouls cost shots", fill="#d9e8c9", weight="normal"))
        for k in range(3):
            out.append(star(250 + k * 80, 220, 30, True))
        out.append(text(330, 280, 20, "Clear the table fast for 3 stars", fill="#d9e8c9", weight="normal"))
    else:
        out.append(ball_group([(110, 150, 30, 0)]))
        out.append(f'<line x1="140" y1="150" x2="330" y2="150" stroke="#ffffff" stroke-width="4" stroke-dasharray="10 8"/>')
        out.append(ball_group([(360, 150, 30, 1)]))
        out.append(text(280, 250, 26, "Aim, set the power, shoot", fill=CREAM))
    return "".join(out)


def map_sheet():
    s = [Sprite(f"lock_open_{k}.png", 52, 64, lock(k), note="lock opening, frames 1 to 7") for k in range(1, 8)]
    s += [
        Sprite("result_title_won.png", 560, 120, result_title(True)),
        Sprite("result_title_lost.png", 560, 120, result_title(False)),
        Sprite("result_badge_won.png", 120, 120, result_badge(True)),
        Sprite("result_badge_lost.png", 120, 120, result_badge(False)),
        Sprite("result_shine.png", 560, 560, shine(), note="the result popup's turning shine"),
        Sprite("result_score_panel.png", 440, 100, score_panel(), note="badge on the left, score label right"),
        Sprite("star_big_on.png", 120, 120, star(60, 63, 56, True)),
        Sprite("star_big_off.png", 120, 120, star(60, 63, 56, False), note="a star's empty place"),
        Sprite("intro_ball_icon.png", 64, 64, ball_group([(30, 30, 26, 3)])),
        Sprite("mode_info_challenge.png", 560, 300, mode_info("challenge")),
        Sprite("mode_info_practice.png", 560, 300, mode_info("practice")),
    ]
    return s
