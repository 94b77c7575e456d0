#!/usr/bin/env python3
"""Renders the host bridge's own art (centre toast frame, blocking overlay
picture) from art/host into Resources/host. Needs rsvg-convert (Debian:
librsvg2-bin). Run from anywhere:
    python3 art/host/render.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
import svgtools  # noqa: E402

OUT = os.path.normpath(os.path.join(HERE, "..", "..", "Resources", "host"))

for name in ["toast_frame", "overlay_emblem"]:
    svgtools.render(os.path.join(HERE, name + ".svg"), os.path.join(OUT, name + ".png"))
