#!/usr/bin/env python3
"""Renders the UI kit: the four screen sheets, the single images, the level
map segments, the level-number character map, the prompt font and the
particle files, all into Resources/.

Each picture is drawn as SVG by the kit_*.py modules. Sheets are packed in
shelves with 2 px of clear border round every frame and written as one SVG
per sheet under art/ui/kit/, rendered with rsvg-convert (librsvg2-bin) and
described in the engine's sheet format. Single images get an SVG each.
art/ui/README.md lists every picture, its size, insets and the texts that
name it.

    python3 art/ui/make_kit.py            render everything
    python3 art/ui/make_kit.py --contact out.png
                                          also write a contact sheet of it all
"""
import base64
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.dirname(HERE))
from svgtools import render, write, write_json  # noqa: E402

import kit_common  # noqa: E402
import kit_files  # noqa: E402
import kit_fonts  # noqa: E402
import kit_game  # noqa: E402
import kit_map  # noqa: E402
import kit_menu  # noqa: E402
import kit_readme  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(HERE))
RES = os.path.join(ROOT, "Resources")
KIT = os.path.join(HERE, "kit")
PAD = 2

# Sheet name -> (width, the module function listing its frames).
SHEETS = {
    "common": (1024, kit_common.common_sheet),
    "menu": (1024, kit_menu.menu_sheet),
    "map": (1024, kit_map.map_sheet),
    "game": (2048, kit_game.game_sheet),
}


def svg_doc(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="{w}" '
            f'height="{h}" viewBox="0 0 {w} {h}">\n<!-- Written by make_kit.py; edit the drawings there. -->\n'
            f"{body}\n</svg>\n")


def pack(sprites, width):
    """Shelf packing, tallest first; returns {name: (x, y)} and the height."""
    order = sorted(sprites, key=lambda s: (-s.h, -s.w, s.name))
    x = y = shelf = 0
    places = {}
    for s in order:
        if s.w + 2 * PAD > width:
            raise SystemExit(f"{s.name} ({s.w} px) does not fit a {width} px sheet")
        if x + s.w + 2 * PAD > width:
            x, y, shelf = 0, y + shelf, 0
        places[s.name] = (x + PAD, y + PAD)
        x += s.w + 2 * PAD
        shelf = max(shelf, s.h + 2 * PAD)
    return places, y + shelf


def cell(s, x, y):
    return (f'<svg x="{x}" y="{y}" width="{s.w}" height="{s.h}" viewBox="0 0 {s.w} {s.h}" overflow="hidden">'
            f"{s.body}</svg>")


def build_sheet(name, width, sprites):
    names = [s.name for s in sprites]
    dupes = {n for n in names if names.count(n) > 1}
    if dupes:
        raise SystemExit(f"sheet {name}: frame names used twice: {sorted(dupes)}")
    places, height = pack(sprites, width)
    body = "\n".join(cell(s, *places[s.name]) for s in sprites)
    svg = os.path.join(KIT, "sheets", name + ".svg")
    write(svg, svg_doc(width, height, body))
    render(svg, os.path.join(RES, "sheets", name + ".png"))
    frames = {s.name: {"frame": [places[s.name][0], places[s.name][1], s.w, s.h]} for s in sprites}
    write_json(os.path.join(RES, "sheets", name + ".json"), {"texture": name + ".png", "frames": frames})
    return {s.name: (name, s) for s in sprites}


def build_file(path, s):
    svg = os.path.join(KIT, "files", os.path.splitext(path)[0] + ".svg")
    write(svg, svg_doc(s.w, s.h, s.body))
    render(svg, os.path.join(RES, path))


def data_uri(path):
    with open(path, "rb") as fh:
        return "data:image/png;base64," + base64.b64encode(fh.read()).decode()


def contact_sheet(out_png, entries):
    """Every picture on a dark grey page, each labelled, to look at by eye.
    An entry is (label, sprite) for a sheet frame or (label, png path)."""
    x, y, row_h, width = 10, 10, 0, 2400
    body = ['<rect width="100%" height="100%" fill="#3a3a3a"/>']
    for label, item in entries:
        w, h = (item.w, item.h) if hasattr(item, "w") else png_size(item)
        scale = min(1.0, 560 / w, 360 / h)
        dw, dh = w * scale, h * scale
        col_w = max(dw, 150)
        if x + col_w > width:
            x, y, row_h = 10, y + row_h + 26, 0
        if hasattr(item, "w"):
            picture = (f'<svg x="{x}" y="{y}" width="{dw}" height="{dh}" viewBox="0 0 {w} {h}" '
                       f'overflow="hidden">{item.body}</svg>')
        else:
            picture = f'<image x="{x}" y="{y}" width="{dw}" height="{dh}" xlink:href="{data_uri(item)}"/>'
        body.append(f'<rect x="{x}" y="{y}" width="{dw}" height="{dh}" fill="#5a5a5a"/>{picture}'
                    f'<text x="{x}" y="{y + dh + 16}" font-family="DejaVu Sans" font-size="12" fill="#ffffff">'
                    f"{label}</text>")
        x += col_w + 14
        row_h = max(row_h, dh)
    svg = out_png + ".svg"
    write(svg, svg_doc(width, int(y + row_h + 30), "\n".join(body)))
    render(svg, out_png)
    os.remove(svg)


def png_size(path):
    with open(path, "rb") as fh:
        head = fh.read(24)
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


def main():
    contact = sys.argv[sys.argv.index("--contact") + 1] if "--contact" in sys.argv else None
    entries, sheets, singles = [], {}, []
    for name, (width, listing) in SHEETS.items():
        sprites = listing()
        sheets[name] = sprites
        for frame, (sheet, s) in build_sheet(name, width, sprites).items():
            entries.append((f"{sheet}: {frame}", s))
    for path, s in kit_files.files() + kit_map.segments():
        build_file(path, s)
        singles.append((path, s))
        entries.append((path, os.path.join(RES, path)))
    for path in kit_fonts.build(RES, KIT):
        w, h = png_size(os.path.join(RES, path))
        singles.append((path, kit_common.Sprite(path, w, h, "")))
        entries.append((path, os.path.join(RES, path)))
    kit_files.particles(RES)
    kit_readme.write_readme(os.path.join(HERE, "README.md"), sheets, singles)
    if contact:
        contact_sheet(contact, entries)


if __name__ == "__main__":
    main()
