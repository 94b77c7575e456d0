"""Helpers shared by the art scripts: write an SVG, render it to PNG with
rsvg-convert (Debian: librsvg2-bin), write a sprite sheet's frame list."""
import json
import os
import subprocess


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def write_json(path, data):
    write(path, json.dumps(data, indent=2) + "\n")


def render(svg_path, png_path):
    os.makedirs(os.path.dirname(png_path), exist_ok=True)
    subprocess.run(["rsvg-convert", "-o", png_path, svg_path], check=True)


def write_and_render(svg_text, svg_path, png_path):
    write(svg_path, svg_text)
    render(svg_path, png_path)


def write_sheet(json_path, texture, frames):
    """The engine's sheet format: frames maps a name to its (x, y, w, h)."""
    write_json(json_path, {"texture": texture,
                           "frames": {name: {"frame": list(rect)} for name, rect in frames.items()}})
