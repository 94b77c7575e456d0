"""The two fonts of the kit, drawn as SVG and rendered like the rest:

- ui/level_digits.png: the level buttons' character map, ten cells of
  48 x 60 from "0", dark numerals with a cream edge for the ivory balls;
- fonts/prompt.fnt + fonts/prompt.png: the floating prompts' bitmap font
  (printable ASCII), white-to-gold letters with a dark edge so a red tint
  still reads. Glyph advances come from the shipped DejaVu Sans Bold, read
  from its hmtx and cmap tables.
"""
import os
import struct

from kit_draw import INK, linear, svg_escape
from svgtools import render, write

DIGIT_W, DIGIT_H = 48, 60
PROMPT_SIZE = 44
PROMPT_PAD = 6           # room for the edge and the shadow round each glyph
PROMPT_PAGE_W = 512


def svg_doc(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f"<!-- Written by make_kit.py (kit_fonts.py); edit the drawing there. -->\n{body}\n</svg>\n")


def digits_svg():
    cells = []
    for i in range(10):
        x = i * DIGIT_W + DIGIT_W / 2
        cells.append(f'<text x="{x}" y="52" text-anchor="middle" font-family="DejaVu Sans" font-stretch="condensed" '
                     f'font-weight="bold" font-size="60" fill="{INK}" stroke="#fff8e6" stroke-width="4" '
                     f'paint-order="stroke" stroke-linejoin="round">{i}</text>')
    return svg_doc(DIGIT_W * 10, DIGIT_H, "".join(cells))


def advances(ttf_path):
    """Unicode code point -> advance width in font units, and units per em."""
    with open(ttf_path, "rb") as fh:
        data = fh.read()
    count = struct.unpack(">H", data[4:6])[0]
    tables = {}
    for k in range(count):
        tag, _, off, length = struct.unpack(">4sIII", data[12 + 16 * k:28 + 16 * k])
        tables[tag.decode()] = (off, length)
    units = struct.unpack(">H", data[tables["head"][0] + 18:tables["head"][0] + 20])[0]
    metrics = struct.unpack(">H", data[tables["hhea"][0] + 34:tables["hhea"][0] + 36])[0]
    hmtx = tables["hmtx"][0]
    widths = [struct.unpack(">H", data[hmtx + 4 * i:hmtx + 4 * i + 2])[0] for i in range(metrics)]
    glyph_of = cmap4(data, tables["cmap"][0])
    out = {}
    for cp in range(32, 127):
        g = glyph_of.get(cp, 0)
        out[cp] = widths[min(g, metrics - 1)]
    return out, units


def cmap4(data, base):
    """The format 4 (BMP) subtable of cmap: code point -> glyph index."""
    n = struct.unpack(">H", data[base + 2:base + 4])[0]
    for k in range(n):
        pid, eid, off = struct.unpack(">HHI", data[base + 4 + 8 * k:base + 12 + 8 * k])
        sub = base + off
        if struct.unpack(">H", data[sub:sub + 2])[0] == 4 and pid in (0, 3):
            break
    else:
        raise SystemExit("font has no format 4 cmap")
    segs = struct.unpack(">H", data[sub + 6:sub + 8])[0] // 2
    ends = struct.unpack(f">{segs}H", data[sub + 14:sub + 14 + 2 * segs])
    starts_at = sub + 16 + 2 * segs
    starts = struct.unpack(f">{segs}H", data[starts_at:starts_at + 2 * segs])
    deltas = struct.unpack(f">{segs}h", data[starts_at + 2 * segs:starts_at + 4 * segs])
    ranges_at = starts_at + 4 * segs
    ranges = struct.unpack(f">{segs}H", data[ranges_at:ranges_at + 2 * segs])
    out = {}
    for s in range(segs):
        for cp in range(starts[s], min(ends[s], 127) + 1):
            if ranges[s] == 0:
                g = (cp + deltas[s]) & 0xFFFF
            else:
                at = ranges_at + 2 * s + ranges[s] + 2 * (cp - starts[s])
                g = struct.unpack(">H", data[at:at + 2])[0]
                if g:
                    g = (g + deltas[s]) & 0xFFFF
            out[cp] = g
    return out


def prompt_font(res, kit):
    adv, units = advances(os.path.join(res, "fonts", "DejaVuSans-Bold.ttf"))
    scale = PROMPT_SIZE / units
    cell_h = round(PROMPT_SIZE * 1.22) + 2 * PROMPT_PAD
    base = PROMPT_PAD + round(PROMPT_SIZE * 0.93)
    fill, grad = linear(["#ffffff", "#fff6d2", "#f3cf6a"])
    x = y = 0
    glyphs, chars = [], []
    for cp in range(32, 127):
        a = adv[cp] * scale
        w = int(a + 2 * PROMPT_PAD + 1)
        if x + w > PROMPT_PAGE_W:
            x, y = 0, y + cell_h
        if cp != 32:
            glyphs.append(f'<text x="{x + PROMPT_PAD}" y="{y + base}" font-family="DejaVu Sans" font-weight="bold" '
                          f'font-size="{PROMPT_SIZE}" fill="{fill}" stroke="{INK}" stroke-width="5" '
                          f'paint-order="stroke" stroke-linejoin="round">{svg_escape(chr(cp))}</text>')
        chars.append(f"char id={cp} x={x} y={y} width={w} height={cell_h} xoffset={-PROMPT_PAD} yoffset=0 "
                     f"xadvance={round(a)} page=0 chnl=15")
        x += w
    page_h = y + cell_h
    svg = os.path.join(kit, "files", "fonts", "prompt.svg")
    write(svg, svg_doc(PROMPT_PAGE_W, page_h, grad + "".join(glyphs)))
    render(svg, os.path.join(res, "fonts", "prompt.png"))
    lines = [f'info face="DejaVu Sans Bold" size={PROMPT_SIZE} bold=1 italic=0 charset="" unicode=1 padding=0,0,0,0 spacing=0,0',
             f"common lineHeight={round(PROMPT_SIZE * 1.22)} base={base} scaleW={PROMPT_PAGE_W} scaleH={page_h} pages=1 packed=0",
             'page id=0 file="prompt.png"', f"chars count={len(chars)}"] + chars
    write(os.path.join(res, "fonts", "prompt.fnt"), "\n".join(lines) + "\n")


def build(res, kit):
    svg = os.path.join(kit, "files", "ui", "level_digits.svg")
    write(svg, digits_svg())
    render(svg, os.path.join(res, "ui", "level_digits.png"))
    prompt_font(res, kit)
    return ["ui/level_digits.png", "fonts/prompt.png"]
