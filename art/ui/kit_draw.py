"""Drawing helpers of the UI kit: the billiards-hall palette, gradients,
wood, brass, baize, stars, balls, icons and buttons, all as SVG text.

Every function returns SVG markup for a box whose origin is the top left
(y down, as in SVG). Gradients and filters get ids unique to the run, so
any number of drawings can share one sheet document.
"""
import math

# Palette: green baize, dark wood, brass, cream text.
BAIZE = ("#2f9a57", "#1d7040", "#0f4526")
WOOD = ("#8a5530", "#5e3519", "#3a1f0e", "#24130a")
BRASS = ("#fff1b8", "#f0c95a", "#c8962a", "#7d5812")
CREAM = "#f7efd6"
INK = "#2a170b"
RED = ("#e8604f", "#b3261e", "#6e140f")
BLUE = ("#5d9be0", "#2a5d9f", "#163763")
GREY = ("#c9c9c9", "#8d8d8d", "#555555")
GOLD_TEXT = ("#fff4c2", "#f3c84b", "#b5801c")
FONT = "DejaVu Sans"
FONT_SERIF = "DejaVu Serif"

_ids = [0]


def uid(prefix="i"):
    _ids[0] += 1
    return f"{prefix}{_ids[0]}"


def f(v):
    v = float(v)
    return f"{v:.2f}".rstrip("0").rstrip(".") or "0"


def defs(*items):
    return "<defs>" + "".join(items) + "</defs>"


def stops(colours):
    n = len(colours)
    out = []
    for i, c in enumerate(colours):
        if isinstance(c, tuple):
            off, col, op = c
        else:
            off, col, op = i / max(1, n - 1), c, 1
        out.append(f'<stop offset="{f(off)}" stop-color="{col}" stop-opacity="{f(op)}"/>')
    return "".join(out)


def linear(colours, x1=0, y1=0, x2=0, y2=1):
    """Returns (paint, markup): a linear gradient over the shape's box."""
    i = uid("lg")
    return f"url(#{i})", defs(f'<linearGradient id="{i}" x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}">'
                              f"{stops(colours)}</linearGradient>")


def radial(colours, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
    i = uid("rg")
    fxy = "" if fx is None else f' fx="{f(fx)}" fy="{f(fy)}"'
    return f"url(#{i})", defs(f'<radialGradient id="{i}" cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}"{fxy}>'
                              f"{stops(colours)}</radialGradient>")


def shadow_filter(blur=3, dx=0, dy=3, opacity=0.5):
    i = uid("sh")
    return f"url(#{i})", defs(
        f'<filter id="{i}" x="-30%" y="-30%" width="160%" height="160%">'
        f'<feGaussianBlur in="SourceAlpha" stdDeviation="{f(blur)}"/><feOffset dx="{f(dx)}" dy="{f(dy)}"/>'
        f'<feComponentTransfer><feFuncA type="linear" slope="{f(opacity)}"/></feComponentTransfer>'
        f'<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>')


def blur_filter(amount):
    i = uid("bl")
    return f"url(#{i})", defs(f'<filter id="{i}" x="-50%" y="-50%" width="200%" height="200%">'
                              f'<feGaussianBlur stdDeviation="{f(amount)}"/></filter>')


def svg_escape(content):
    return str(content).replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def text(x, y, size, content, fill=CREAM, anchor="middle", weight="bold", family=FONT, stroke=None,
         stroke_width=0, extra=""):
    content = svg_escape(content)
    st = f' stroke="{stroke}" stroke-width="{f(stroke_width)}" paint-order="stroke" stroke-linejoin="round"' \
        if stroke else ""
    return (f'<text x="{f(x)}" y="{f(y)}" font-family="{family}" font-weight="{weight}" font-size="{f(size)}" '
            f'text-anchor="{anchor}" fill="{fill}"{st}{extra}>{content}</text>')


def star_points(cx, cy, r, inner=0.45, turn=-90):
    pts = []
    for k in range(10):
        rr = r if k % 2 == 0 else r * inner
        a = math.radians(turn + k * 36)
        pts.append(f"{f(cx + rr * math.cos(a))},{f(cy + rr * math.sin(a))}")
    return " ".join(pts)


def star(cx, cy, r, lit=True, stroke_width=None):
    """A gold star (lit) or a dark socket (unlit)."""
    sw = stroke_width if stroke_width is not None else max(1.5, r * 0.09)
    if lit:
        paint, g = radial([BRASS[0], BRASS[1], BRASS[2]], cx=0.45, cy=0.35, r=0.7)
        edge = BRASS[3]
        gloss = (f'<polygon points="{star_points(cx, cy - r * 0.05, r * 0.55)}" fill="#ffffff" opacity="0.35"/>')
    else:
        paint, g = radial(["#5b4a3a", "#3b2d22", "#2a1f17"], cx=0.5, cy=0.4, r=0.7)
        edge = "#1a120b"
        gloss = ""
    return (g + f'<polygon points="{star_points(cx, cy, r)}" fill="{paint}" stroke="{edge}" '
            f'stroke-width="{f(sw)}" stroke-linejoin="round"/>' + gloss)


def wood_rect(x, y, w, h, rx=0, shade=1, grain=True, seed=1, vertical=False):
    """A dark wood plank: a gradient across the grain and a few grain lines."""
    c = WOOD
    paint, g = linear([c[0], c[1], c[2]] if shade else [c[1], c[2], c[3]],
                      0, 0, (1 if vertical else 0), (0 if vertical else 1))
    out = [g, f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" rx="{f(rx)}" fill="{paint}"/>']
    if grain:
        clip = uid("cp")
        out.append(f'<clipPath id="{clip}"><rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" '
                   f'rx="{f(rx)}"/></clipPath><g clip-path="url(#{clip})" fill="none" stroke="{c[3]}" '
                   f'stroke-opacity="0.35" stroke-width="1.2">')
        state = seed * 7919 + 17
        span = w if vertical else h
        n = max(2, int(span / 9))
        for k in range(n):
            state = (state * 1103515245 + 12345) & 0x7fffffff
            t = (k + 0.5) / n + ((state % 100) / 100 - 0.5) * 0.6 / n
            amp = 1.5 + (state % 7) * 0.4
            if vertical:
                px = x + t * w
                out.append(f'<path d="M{f(px)} {f(y)} C{f(px + amp)} {f(y + h * 0.3)} {f(px - amp)} '
                           f'{f(y + h * 0.7)} {f(px)} {f(y + h)}"/>')
            else:
                py = y + t * h
                out.append(f'<path d="M{f(x)} {f(py)} C{f(x + w * 0.3)} {f(py + amp)} {f(x + w * 0.7)} '
                           f'{f(py - amp)} {f(x + w)} {f(py)}"/>')
        out.append("</g>")
    return "".join(out)


def brass_rect(x, y, w, h, rx=0, width=3):
    paint, g = linear([BRASS[0], BRASS[1], BRASS[2], BRASS[3]])
    return g + (f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" rx="{f(rx)}" fill="none" '
                f'stroke="{paint}" stroke-width="{f(width)}"/>')


def baize_rect(x, y, w, h, rx=0, dark=False):
    cols = [BAIZE[1], BAIZE[2]] if dark else [BAIZE[0], BAIZE[1], BAIZE[2]]
    paint, g = radial(cols, cx=0.5, cy=0.35, r=0.8)
    return g + f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" rx="{f(rx)}" fill="{paint}"/>'


# Ball colours by number (1-8 solid, 9-15 striped), as on the table.
BALL_COLOURS = {1: "#f2c20f", 2: "#1d4fb8", 3: "#d52b1e", 4: "#5b2a86", 5: "#f07b13", 6: "#12804a",
                7: "#8a2b1a", 8: "#151515"}


def ball(cx, cy, r, number=None, colour=None, stripe=False, shade=True):
    """A billiard ball seen from above: body, number disc, gloss."""
    out = []
    base = colour or (BALL_COLOURS.get(number if number is None or number <= 8 else number - 8, "#fffdf4")
                      if number else "#fffdf4")
    if number and number > 8:
        stripe = True
    if stripe:
        clip = uid("bc")
        body, g = radial(["#ffffff", "#f3efe2", "#cfc8b4"], cx=0.4, cy=0.35, r=0.75)
        band, g2 = radial([base, base, "#000000"], cx=0.4, cy=0.35, r=0.9)
        out.append(g + g2 + f'<clipPath id="{clip}"><circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}"/></clipPath>'
                   f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="{body}"/>'
                   f'<rect x="{f(cx - r)}" y="{f(cy - r * 0.55)}" width="{f(2 * r)}" height="{f(1.1 * r)}" '
                   f'fill="{base}" clip-path="url(#{clip})"/>')
    else:
        light = "#ffffff" if base.lower() in ("#fffdf4",) else base
        body, g = radial([_mix(light, "#ffffff", 0.35), base, _mix(base, "#000000", 0.55)], cx=0.4, cy=0.35,
                         r=0.75)
        out.append(g + f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="{body}"/>')
    if number:
        out.append(f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r * 0.46)}" fill="#fffdf4"/>')
        out.append(text(cx, cy + r * 0.2, r * (0.52 if number < 10 else 0.44), str(number), fill="#111111"))
    if shade:
        gl, g3 = radial([("0", "#ffffff", 0.85), ("1", "#ffffff", 0)], cx=0.5, cy=0.5, r=0.5)
        out.append(g3 + f'<ellipse cx="{f(cx - r * 0.32)}" cy="{f(cy - r * 0.38)}" rx="{f(r * 0.35)}" '
                   f'ry="{f(r * 0.24)}" fill="{gl}" transform="rotate(-30 {f(cx - r * 0.32)} {f(cy - r * 0.38)})"/>')
        out.append(f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r - 0.5)}" fill="none" stroke="#000000" '
                   f'stroke-opacity="0.35" stroke-width="1"/>')
    return "".join(out)


def _mix(a, b, t):
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(ca, cb))


def mix(a, b, t):
    return _mix(a, b, t)


# --- Icons: drawn in a unit box of side s centred on (cx, cy) ----------------

def icon(kind, cx, cy, s, fill=CREAM, edge=INK):
    """A flat icon with a thin dark edge, readable on any button face."""
    body = ICONS[kind](s)
    sw = max(1.5, s * 0.045)
    return (f'<g transform="translate({f(cx - s / 2)} {f(cy - s / 2)})" fill="{fill}" stroke="{edge}" '
            f'stroke-width="{f(sw)}" stroke-linejoin="round" stroke-linecap="round" paint-order="stroke">'
            f"{body}</g>")


def _p(s, pts):
    return " ".join(f"{f(x * s)},{f(y * s)}" for x, y in pts)


def _back(s):
    return f'<polygon points="{_p(s, [(0.12, 0.5), (0.5, 0.14), (0.5, 0.36), (0.88, 0.36), (0.88, 0.64), (0.5, 0.64), (0.5, 0.86)])}"/>'


def _forward(s):
    return f'<polygon points="{_p(s, [(0.88, 0.5), (0.5, 0.14), (0.5, 0.36), (0.12, 0.36), (0.12, 0.64), (0.5, 0.64), (0.5, 0.86)])}"/>'


def _play(s):
    return f'<polygon points="{_p(s, [(0.3, 0.16), (0.84, 0.5), (0.3, 0.84)])}"/>'


def _pause(s):
    return (f'<rect x="{f(0.24 * s)}" y="{f(0.18 * s)}" width="{f(0.18 * s)}" height="{f(0.64 * s)}" rx="{f(0.04 * s)}"/>'
            f'<rect x="{f(0.58 * s)}" y="{f(0.18 * s)}" width="{f(0.18 * s)}" height="{f(0.64 * s)}" rx="{f(0.04 * s)}"/>')


def _close(s):
    a, b, w = 0.2, 0.8, 0.13
    return (f'<path d="M{f((a + w) * s)} {f(a * s)} L{f(0.5 * s)} {f((0.5 - w) * s)} L{f((b - w) * s)} {f(a * s)} '
            f'L{f(b * s)} {f((a + w) * s)} L{f((0.5 + w) * s)} {f(0.5 * s)} L{f(b * s)} {f((b - w) * s)} '
            f'L{f((b - w) * s)} {f(b * s)} L{f(0.5 * s)} {f((0.5 + w) * s)} L{f((a + w) * s)} {f(b * s)} '
            f'L{f(a * s)} {f((b - w) * s)} L{f((0.5 - w) * s)} {f(0.5 * s)} L{f(a * s)} {f((a + w) * s)} Z"/>')


def _gear(s):
    c, ro, ri, teeth = 0.5 * s, 0.44 * s, 0.33 * s, 8
    pts = []
    for k in range(teeth * 4):
        a = math.radians(k * 360 / (teeth * 4) - 90)
        r = ro if k % 4 in (1, 2) else ri
        pts.append(f"{f(c + r * math.cos(a))},{f(c + r * math.sin(a))}")
    hole = 0.14 * s
    return (f'<path fill-rule="evenodd" d="M{" L".join(pts)} Z M{f(c + hole)} {f(c)} A{f(hole)} {f(hole)} 0 1 0 '
            f'{f(c - hole)} {f(c)} A{f(hole)} {f(hole)} 0 1 0 {f(c + hole)} {f(c)} Z"/>')


def _restart(s):
    """A circular arrow: an open ring with an arrowhead at its upper end."""
    c, r, w = 0.5 * s, 0.28 * s, 0.11 * s
    a0, a1 = math.radians(-50), math.radians(230)
    ro, ri = r + w / 2, r - w / 2

    def pt(rr, a):
        return f"{f(c + rr * math.cos(a))} {f(c + rr * math.sin(a))}"
    # Arrowhead: a triangle across the ring at a0, pointing along the turn.
    tx, ty = -math.sin(a0), math.cos(a0)
    bx, by = c + r * math.cos(a0), c + r * math.sin(a0)
    half = 0.2 * s
    nx, ny = math.cos(a0), math.sin(a0)
    head = [(bx + nx * half, by + ny * half), (bx - nx * half, by - ny * half),
            (bx - tx * 0.22 * s, by - ty * 0.22 * s)]
    return (f'<path d="M{pt(ro, a0)} A{f(ro)} {f(ro)} 0 1 1 {pt(ro, a1)} L{pt(ri, a1)} A{f(ri)} {f(ri)} 0 1 0 '
            f'{pt(ri, a0)} Z"/>'
            f'<polygon points="{" ".join(f"{f(x)},{f(y)}" for x, y in head)}"/>')


def _home(s):
    return (f'<polygon points="{_p(s, [(0.5, 0.12), (0.9, 0.5), (0.78, 0.5), (0.78, 0.86), (0.58, 0.86), (0.58, 0.62), (0.42, 0.62), (0.42, 0.86), (0.22, 0.86), (0.22, 0.5), (0.1, 0.5)])}"/>')


def _map(s):
    return (f'<polygon points="{_p(s, [(0.1, 0.22), (0.36, 0.12), (0.64, 0.24), (0.9, 0.14), (0.9, 0.78), (0.64, 0.88), (0.36, 0.76), (0.1, 0.86)])}"/>'
            f'<path fill="none" d="M{f(0.36 * s)} {f(0.14 * s)} L{f(0.36 * s)} {f(0.76 * s)} M{f(0.64 * s)} {f(0.24 * s)} '
            f'L{f(0.64 * s)} {f(0.86 * s)}"/>')


def _exit(s):
    return (f'<path d="M{f(0.18 * s)} {f(0.12 * s)} H{f(0.6 * s)} V{f(0.34 * s)} H{f(0.5 * s)} V{f(0.22 * s)} '
            f'H{f(0.28 * s)} V{f(0.78 * s)} H{f(0.5 * s)} V{f(0.66 * s)} H{f(0.6 * s)} V{f(0.88 * s)} H{f(0.18 * s)} Z"/>'
            f'<polygon points="{_p(s, [(0.92, 0.5), (0.68, 0.26), (0.68, 0.42), (0.42, 0.42), (0.42, 0.58), (0.68, 0.58), (0.68, 0.74)])}"/>')


def _video(s):
    return (f'<rect x="{f(0.1 * s)}" y="{f(0.28 * s)}" width="{f(0.56 * s)}" height="{f(0.44 * s)}" rx="{f(0.08 * s)}"/>'
            f'<polygon points="{_p(s, [(0.66, 0.44), (0.9, 0.28), (0.9, 0.72), (0.66, 0.56)])}"/>')


def _trophy(s):
    return (f'<path d="M{f(0.3 * s)} {f(0.14 * s)} H{f(0.7 * s)} V{f(0.36 * s)} C{f(0.7 * s)} {f(0.52 * s)} '
            f'{f(0.6 * s)} {f(0.6 * s)} {f(0.54 * s)} {f(0.62 * s)} V{f(0.74 * s)} H{f(0.66 * s)} V{f(0.86 * s)} '
            f'H{f(0.34 * s)} V{f(0.74 * s)} H{f(0.46 * s)} V{f(0.62 * s)} C{f(0.4 * s)} {f(0.6 * s)} {f(0.3 * s)} '
            f'{f(0.52 * s)} {f(0.3 * s)} {f(0.36 * s)} Z"/>'
            f'<path fill="none" stroke-width="{f(0.07 * s)}" d="M{f(0.3 * s)} {f(0.2 * s)} H{f(0.16 * s)} '
            f'C{f(0.16 * s)} {f(0.38 * s)} {f(0.24 * s)} {f(0.44 * s)} {f(0.34 * s)} {f(0.46 * s)} M{f(0.7 * s)} '
            f'{f(0.2 * s)} H{f(0.84 * s)} C{f(0.84 * s)} {f(0.38 * s)} {f(0.76 * s)} {f(0.44 * s)} {f(0.66 * s)} '
            f'{f(0.46 * s)}"/>')


def _note(s):
    return (f'<ellipse cx="{f(0.34 * s)}" cy="{f(0.74 * s)}" rx="{f(0.14 * s)}" ry="{f(0.11 * s)}"/>'
            f'<ellipse cx="{f(0.72 * s)}" cy="{f(0.64 * s)}" rx="{f(0.14 * s)}" ry="{f(0.11 * s)}"/>'
            f'<path d="M{f(0.44 * s)} {f(0.74 * s)} V{f(0.24 * s)} L{f(0.84 * s)} {f(0.14 * s)} V{f(0.64 * s)} '
            f'H{f(0.78 * s)} V{f(0.3 * s)} L{f(0.5 * s)} {f(0.37 * s)} V{f(0.74 * s)} Z"/>')


def _speaker(s):
    return (f'<polygon points="{_p(s, [(0.12, 0.38), (0.3, 0.38), (0.52, 0.18), (0.52, 0.82), (0.3, 0.62), (0.12, 0.62)])}"/>'
            f'<path fill="none" stroke-width="{f(0.07 * s)}" d="M{f(0.64 * s)} {f(0.36 * s)} Q{f(0.74 * s)} '
            f'{f(0.5 * s)} {f(0.64 * s)} {f(0.64 * s)} M{f(0.74 * s)} {f(0.24 * s)} Q{f(0.92 * s)} {f(0.5 * s)} '
            f'{f(0.74 * s)} {f(0.76 * s)}"/>')


def _hand(s):
    return (f'<path d="M{f(0.36 * s)} {f(0.9 * s)} C{f(0.26 * s)} {f(0.78 * s)} {f(0.16 * s)} {f(0.66 * s)} '
            f'{f(0.14 * s)} {f(0.54 * s)} C{f(0.13 * s)} {f(0.47 * s)} {f(0.22 * s)} {f(0.46 * s)} {f(0.27 * s)} '
            f'{f(0.53 * s)} L{f(0.34 * s)} {f(0.6 * s)} V{f(0.16 * s)} C{f(0.34 * s)} {f(0.08 * s)} {f(0.46 * s)} '
            f'{f(0.08 * s)} {f(0.46 * s)} {f(0.16 * s)} V{f(0.44 * s)} C{f(0.5 * s)} {f(0.38 * s)} {f(0.58 * s)} '
            f'{f(0.38 * s)} {f(0.6 * s)} {f(0.46 * s)} C{f(0.64 * s)} {f(0.4 * s)} {f(0.72 * s)} {f(0.41 * s)} '
            f'{f(0.73 * s)} {f(0.5 * s)} C{f(0.77 * s)} {f(0.45 * s)} {f(0.86 * s)} {f(0.47 * s)} {f(0.86 * s)} '
            f'{f(0.56 * s)} V{f(0.7 * s)} C{f(0.86 * s)} {f(0.8 * s)} {f(0.8 * s)} {f(0.86 * s)} {f(0.76 * s)} '
            f'{f(0.9 * s)} Z"/>')


def _hourglass(s):
    return (f'<path d="M{f(0.24 * s)} {f(0.1 * s)} H{f(0.76 * s)} V{f(0.18 * s)} C{f(0.76 * s)} {f(0.36 * s)} '
            f'{f(0.56 * s)} {f(0.42 * s)} {f(0.56 * s)} {f(0.5 * s)} C{f(0.56 * s)} {f(0.58 * s)} {f(0.76 * s)} '
            f'{f(0.64 * s)} {f(0.76 * s)} {f(0.82 * s)} V{f(0.9 * s)} H{f(0.24 * s)} V{f(0.82 * s)} C{f(0.24 * s)} '
            f'{f(0.64 * s)} {f(0.44 * s)} {f(0.58 * s)} {f(0.44 * s)} {f(0.5 * s)} C{f(0.44 * s)} {f(0.42 * s)} '
            f'{f(0.24 * s)} {f(0.36 * s)} {f(0.24 * s)} {f(0.18 * s)} Z"/>')


def _check(s):
    return f'<polygon points="{_p(s, [(0.1, 0.52), (0.24, 0.38), (0.42, 0.56), (0.78, 0.18), (0.92, 0.32), (0.42, 0.84)])}"/>'


def _info(s):
    return (f'<circle cx="{f(0.5 * s)}" cy="{f(0.22 * s)}" r="{f(0.1 * s)}"/>'
            f'<path d="M{f(0.36 * s)} {f(0.4 * s)} H{f(0.58 * s)} V{f(0.76 * s)} H{f(0.66 * s)} V{f(0.88 * s)} '
            f'H{f(0.34 * s)} V{f(0.76 * s)} H{f(0.42 * s)} V{f(0.52 * s)} H{f(0.36 * s)} Z"/>')


def _slash(s):
    return (f'<path fill="none" stroke="{RED[1]}" stroke-width="{f(0.11 * s)}" d="M{f(0.14 * s)} {f(0.86 * s)} '
            f'L{f(0.86 * s)} {f(0.14 * s)}"/>')


def _cue(s):
    return (f'<path d="M{f(0.1 * s)} {f(0.84 * s)} L{f(0.76 * s)} {f(0.18 * s)} L{f(0.84 * s)} {f(0.26 * s)} '
            f'L{f(0.18 * s)} {f(0.92 * s)} Z"/>'
            f'<circle cx="{f(0.84 * s)} " cy="{f(0.62 * s)}" r="{f(0.1 * s)}"/>')


ICONS = {
    "back": _back, "forward": _forward, "play": _play, "pause": _pause, "close": _close, "gear": _gear,
    "restart": _restart, "home": _home, "map": _map, "exit": _exit, "video": _video, "trophy": _trophy,
    "note": _note, "speaker": _speaker, "hand": _hand, "hourglass": _hourglass, "check": _check,
    "info": _info, "slash": _slash, "cue": _cue,
}


# --- Buttons ----------------------------------------------------------------

FACES = {"green": BAIZE, "red": RED, "blue": BLUE, "wood": (WOOD[0], WOOD[1], WOOD[3]), "grey": GREY,
         "gold": (BRASS[1], BRASS[2], BRASS[3])}


def round_button(d, icon_kind, face="green", state="normal", icon_scale=0.5, overlay=""):
    """A round brass-rimmed button of diameter d; pressed sits lower and
    darker, disabled is grey."""
    if state == "disabled":
        face = "grey"
    c = FACES[face]
    cx = d / 2
    cy = d / 2 - 2 + (2 if state == "pressed" else 0)
    r = d / 2 - 4
    dark = state == "pressed"
    rim, g1 = linear([BRASS[0], BRASS[1], BRASS[2], BRASS[3]])
    facep, g2 = radial([mix(c[0], "#000000", 0.2) if dark else c[0], c[1], c[2]], cx=0.5, cy=0.3, r=0.75)
    out = [g1, g2,
           f'<ellipse cx="{f(cx)}" cy="{f(d / 2 + 2)}" rx="{f(r)}" ry="{f(r)}" fill="#000000" opacity="0.35"/>',
           f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="{rim}"/>',
           f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r * 0.86)}" fill="{facep}" stroke="{BRASS[3]}" stroke-width="1.5"/>']
    if not dark:
        gl, g3 = linear([("0", "#ffffff", 0.45), ("1", "#ffffff", 0)])
        out.append(g3 + f'<ellipse cx="{f(cx)}" cy="{f(cy - r * 0.42)}" rx="{f(r * 0.6)}" ry="{f(r * 0.34)}" fill="{gl}"/>')
    ic = CREAM if state != "disabled" else "#eeeeee"
    if icon_kind:
        out.append(icon(icon_kind, cx, cy, d * icon_scale, fill=ic))
    out.append(overlay)
    return "".join(out)


def plaque_button(w, h, icon_kind, state="normal"):
    """A wooden plaque with a brass edge and a cream icon (map and menu corners)."""
    dy = 2 if state == "pressed" else 0
    out = [f'<rect x="3" y="6" width="{f(w - 6)}" height="{f(h - 8)}" rx="16" fill="#000000" opacity="0.35"/>',
           wood_rect(3, 2 + dy, w - 6, h - 8, rx=16, shade=0 if state == "pressed" else 1, seed=w + h),
           brass_rect(6, 5 + dy, w - 12, h - 14, rx=13, width=3)]
    if state != "pressed":
        gl, g = linear([("0", "#ffffff", 0.22), ("1", "#ffffff", 0)])
        out.append(g + f'<rect x="10" y="{f(8 + dy)}" width="{f(w - 20)}" height="{f((h - 14) * 0.4)}" rx="10" fill="{gl}"/>')
    out.append(icon(icon_kind, w / 2, (h - 4) / 2 + dy, min(w, h) * 0.62,
                    fill=CREAM if state != "disabled" else "#bbbbbb"))
    return "".join(out)


def wide_button(w, h, face="green", state="normal", label=None, label_size=None):
    """A pill button for text (the layouts give the title, or `label` bakes one)."""
    if state == "disabled":
        face = "grey"
    c = FACES[face]
    dy = 3 if state == "pressed" else 0
    r = (h - 10) / 2
    rim, g1 = linear([BRASS[0], BRASS[1], BRASS[2], BRASS[3]])
    facep, g2 = linear([mix(c[0], "#000000", 0.15) if state == "pressed" else c[0], c[1], c[2]])
    out = [g1, g2,
           f'<rect x="4" y="8" width="{f(w - 8)}" height="{f(h - 10)}" rx="{f(r)}" fill="#000000" opacity="0.35"/>',
           f'<rect x="4" y="{f(3 + dy)}" width="{f(w - 8)}" height="{f(h - 10)}" rx="{f(r)}" fill="{rim}"/>',
           f'<rect x="9" y="{f(8 + dy)}" width="{f(w - 18)}" height="{f(h - 20)}" rx="{f(r - 5)}" fill="{facep}"/>']
    if state != "pressed":
        gl, g3 = linear([("0", "#ffffff", 0.4), ("1", "#ffffff", 0)])
        out.append(g3 + f'<rect x="16" y="{f(10 + dy)}" width="{f(w - 32)}" height="{f((h - 20) * 0.42)}" '
                   f'rx="{f((h - 20) * 0.21)}" fill="{gl}"/>')
    if label:
        size = label_size or (h - 20) * 0.52
        out.append(text(w / 2, (h - 10) / 2 + 3 + dy + size * 0.36, size, label,
                        fill=CREAM if state != "disabled" else "#f0f0f0", stroke=INK, stroke_width=3))
    return "".join(out)
