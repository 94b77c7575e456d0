"""Pictures the game loads as files of their own (the texts name them with a
path), and the particle files."""
import json
import os

import kit_common
from kit_common import Sprite
from kit_draw import (BAIZE, BLUE, BRASS, CREAM, INK, RED, WOOD, ball, baize_rect, brass_rect, icon, linear, radial,
                      round_button, star, text, wide_button, wood_rect)


def hall():
    """1280 x 720 background of the menu and the loading screens: a panelled
    wall, a lamp's pool of light and the edge of a table at the bottom."""
    w, h = 1280, 720
    wall, g = linear(["#3d2312", "#2a170b", "#1a0d05"])
    out = [g, f'<rect width="{w}" height="{h}" fill="{wall}"/>']
    for k in range(10):
        x = 20 + k * 126
        out.append(f'<rect x="{x}" y="40" width="106" height="330" rx="8" fill="#000000" opacity="0.2"/>'
                   f'<rect x="{x + 4}" y="44" width="98" height="322" rx="6" fill="none" stroke="{BRASS[3]}" '
                   f'stroke-opacity="0.55" stroke-width="2"/>')
    out.append(f'<rect y="392" width="{w}" height="14" fill="{BRASS[3]}"/>')
    light, g2 = radial([("0", "#ffe8a8", 0.5), ("0.5", "#ffd37a", 0.16), ("1", "#ffd37a", 0)])
    out.append(g2 + f'<ellipse cx="640" cy="330" rx="700" ry="420" fill="{light}"/>')
    # The near end of a table: rail, cloth, a few balls.
    out.append(wood_rect(-20, 520, w + 40, 60, rx=0, seed=31))
    out.append(f'<rect y="576" width="{w}" height="4" fill="{BRASS[2]}"/>')
    out.append(baize_rect(0, 580, w, 140))
    for x, y, n in ((180, 650, 3), (250, 690, 11), (1060, 640, 1), (1130, 690, 0), (1010, 700, 8)):
        out.append(f'<circle cx="{x + 4}" cy="{y + 5}" r="26" fill="#000000" opacity="0.3"/>' + ball(x, y, 26, n))
    for i in range(8):
        x = 80 + i * 160
        out.append(f'<polygon points="{x},540 {x + 7},550 {x},560 {x - 7},550" fill="#efe6cf"/>')
    vignette, g3 = radial([("0", "#000000", 0), ("0.7", "#000000", 0.1), ("1", "#000000", 0.6)], r=0.75)
    out.append(g3 + f'<rect width="{w}" height="{h}" fill="{vignette}"/>')
    return "".join(out)


def level_button(locked):
    """98 x 108: an ivory ball on a brass ring; the number label (char map)
    sits at (49, 74) y up, the lock at (49, 54) on the locked look."""
    cx, cy, r = 49, 47, 44
    out = [f'<ellipse cx="49" cy="100" rx="36" ry="7" fill="#000000" opacity="0.4"/>']
    ring, g = linear([BRASS[0], BRASS[1], BRASS[2], BRASS[3]] if not locked else ["#a8a096", "#6e675e", "#3f3a34"])
    body, g2 = radial(["#fffdf6", "#f1e8cf", "#c8b98f"] if not locked else ["#8b857a", "#5e584f", "#3a3630"],
                      cx=0.42, cy=0.36, r=0.72)
    out += [g, g2, f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{ring}"/>',
            f'<circle cx="{cx}" cy="{cy}" r="{r - 5}" fill="{body}"/>']
    gl, g3 = radial([("0", "#ffffff", 0.8), ("1", "#ffffff", 0)])
    out.append(g3 + f'<ellipse cx="{cx - 16}" cy="{cy - 22}" rx="16" ry="9" fill="{gl}" transform="rotate(-30 {cx - 16} {cy - 22})"/>')
    return "".join(out)


def level_marker():
    """220 x 300 spotlight: a cone of lamp light ending in a gold ring round
    the current level's ball (anchored at its bottom, 30 px under the centre).
    The light thins out where it meets the ball, so its number stays clear."""
    cone, g = linear([("0", "#fff2c0", 0.04), ("0.55", "#fff2c0", 0.26), ("0.72", "#fff2c0", 0.14),
                      ("0.82", "#fff2c0", 0.0), ("1", "#fff2c0", 0.0)])
    ring, g2 = linear([BRASS[0], BRASS[1], BRASS[2]])
    return (g + g2 + f'<path d="M80 0 L140 0 L212 250 Q110 300 8 250 Z" fill="{cone}"/>'
            f'<ellipse cx="110" cy="280" rx="62" ry="15" fill="none" stroke="{ring}" stroke-width="6"/>'
            f'<ellipse cx="110" cy="280" rx="62" ry="15" fill="none" stroke="#ffffff" stroke-opacity="0.5" stroke-width="2"/>')


def pointer_hand():
    """120 x 120 pointing hand; the fingertip is the top left corner."""
    return (f'<g transform="rotate(-40 60 60) translate(6 12)">'
            f'{icon("hand", 54, 58, 112, fill="#fde3c4", edge=INK)}</g>')


def map_arrow(direction):
    return round_button(84, "back" if direction == "left" else "forward", "gold", "normal", 0.5)


def target_placeholder():
    """64 x 64 like the ball pictures: a ghost ball with a question mark."""
    body, g = radial([("0", "#ffffff", 0.55), ("1", "#ffffff", 0.15)], cx=0.4, cy=0.35, r=0.7)
    return (g + f'<circle cx="32" cy="32" r="30" fill="{body}" stroke="#ffffff" stroke-opacity="0.7" stroke-width="2" '
            f'stroke-dasharray="5 4"/>' + text(32, 44, 34, "?", fill="#ffffff"))


def editor_ball():
    """The editor's level balls: plain white, so the red and green marks read."""
    body, g = radial(["#ffffff", "#ecebe6", "#b9b7ae"], cx=0.4, cy=0.35, r=0.72)
    return (g + f'<circle cx="32" cy="32" r="31" fill="{body}"/>'
            '<circle cx="32" cy="32" r="12" fill="none" stroke="#6b6b6b" stroke-width="3"/>'
            '<circle cx="32" cy="32" r="3" fill="#6b6b6b"/>')


def wheel_roller():
    """32 x 64, repeated: rubber ridges every 8 px (the wheel ticks every 32)."""
    out = ['<rect width="32" height="64" fill="#3b3b3b"/>']
    for k in range(8):
        y = k * 8
        out.append(f'<rect y="{y}" width="32" height="3" fill="#8e8e8e"/><rect y="{y + 3}" width="32" height="1" fill="#cfcfcf"/>')
    out.append('<rect y="30" width="32" height="4" fill="#d4a437"/>')
    return "".join(out)


def notice_icon(kind):
    if kind == "star":
        return star(32, 34, 28, True)
    return round_button(64, "cue", "blue", "normal", 0.6)


def ok_button(label, face):
    return wide_button(200, 80, face, "normal", label=label, label_size=30)


def files():
    f = [
        ("ui/background_hall.png", Sprite("hall", 1280, 720, hall())),
        ("ui/target_placeholder.png", Sprite("placeholder", 64, 64, target_placeholder())),
        ("ui/level_button.png", Sprite("level button", 98, 108, level_button(False))),
        ("ui/level_button_locked.png", Sprite("level button locked", 98, 108, level_button(True))),
        ("ui/lock.png", Sprite("lock", 52, 64, __import__("kit_map").lock(0))),
        ("ui/level_star.png", Sprite("star", 48, 48, star(24, 25, 22, True))),
        ("ui/level_marker.png", Sprite("marker", 220, 300, level_marker())),
        ("ui/pointer_hand.png", Sprite("pointer", 120, 120, pointer_hand())),
        ("ui/map_arrow_left.png", Sprite("arrow left", 84, 84, map_arrow("left"))),
        ("ui/map_arrow_right.png", Sprite("arrow right", 84, 84, map_arrow("right"))),
        ("ui/notice_frame.png", Sprite("notice", 33, 33, kit_common.notice_frame())),
        ("ui/list_item.png", Sprite("list item", 210, 50, kit_common.list_item())),
        ("ui/list_frame.png", Sprite("list frame", 200, 200, kit_common.list_frame(), insets=[30, 70, 140, 110],
                                     note="title band 62 px, side rails 20 px, a 3 px lip at the bottom")),
        ("ui/button_ok.png", Sprite("ok", 200, 80, ok_button("OK", "green"))),
        ("ui/button_cancel.png", Sprite("cancel", 200, 80, ok_button("Cancel", "red"))),
        ("ui/wait_hourglass.png", Sprite("wait", 120, 120, round_button(120, "hourglass", "wood", "normal"))),
        ("ui/star_particle.png", Sprite("particle", 32, 32, kit_common.star_particle())),
        ("ui/button_video.png", Sprite("video", 120, 120, round_button(120, "video", "blue", "normal"))),
        ("ui/corner_exit.png", Sprite("corner", 80, 80, round_button(80, "close", "red", "normal"))),
        ("ui/corner_exit_pressed.png", Sprite("corner pressed", 80, 80, round_button(80, "close", "red", "pressed"))),
        ("ui/notice_star.png", Sprite("notice star", 64, 64, notice_icon("star"))),
        ("ui/notice_cue.png", Sprite("notice cue", 64, 64, notice_icon("cue"))),
        ("ui/wheel_roller.png", Sprite("roller", 32, 64, wheel_roller())),
        ("balls/ball_editor.png", Sprite("editor ball", 64, 64, editor_ball())),
    ]
    return f


PARTICLES = {
    # Sparkles rising round the current level's marker (shown at scale 0.52).
    "particles/level_marker.json": {
        "maxParticles": 40, "duration": -1, "life": [1.4, 0.4], "angle": [90, 30], "speed": [60, 20],
        "gravity": [0, -10], "sourcePosition": [0, 0], "positionVariance": [70, 10],
        "startSize": [26, 8], "endSize": [6, 2], "startSpin": [0, 90], "endSpin": [180, 90],
        "startColor": [1, 0.9, 0.55, 1], "startColorVariance": [0, 0.1, 0.2, 0],
        "endColor": [1, 0.8, 0.3, 0], "texture": "ui/star_particle.png", "blend": "additive",
        "positionType": "relative",
    },
    # The trail behind a flying item or prompt (free: it stays where it was emitted).
    "particles/item_trail.json": {
        "maxParticles": 120, "duration": -1, "emissionRate": 120, "life": [0.5, 0.15], "angle": [0, 180],
        "speed": [30, 15], "startSize": [22, 6], "endSize": [4, 2],
        "startColor": [1, 0.95, 0.7, 1], "startColorVariance": [0, 0.05, 0.2, 0],
        "endColor": [1, 0.75, 0.25, 0], "texture": "ui/star_particle.png", "blend": "additive",
        "positionType": "free",
    },
}


def particles(res):
    for path, data in PARTICLES.items():
        full = os.path.join(res, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as fh:
            json.dump(data, fh, indent=2)
            fh.write("\n")
