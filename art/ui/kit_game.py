"""The game screen's sheet: background, HUD, shot controls (power meter,
mirror gauge, fine-aim wheel, spin button and popup, target ring), pocket
items, tutorial hand and arrow, start banner, the editor's buttons, and the
ball and table overlay frames (taken from their own sheets, so one sheet
serves the game screen)."""
import base64
import json
import math
import os

from kit_common import Sprite, title_bar
from kit_draw import (BAIZE, BLUE, BRASS, CREAM, GOLD_TEXT, INK, RED, WOOD, ball, baize_rect, brass_rect, f, icon,
                      linear, mix, radial, round_button, shadow_filter, star, star_points, text, wood_rect)

RES = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "Resources"))


def background():
    """640 x 360, cover-scaled: a panelled wall over a dark floor."""
    w, h = 640, 360
    wall, g = linear(["#4a2a16", "#2e190c", "#1e1008"])
    out = [g, f'<rect width="{w}" height="{h}" fill="{wall}"/>']
    for k in range(8):
        x = 8 + k * 80
        out.append(f'<rect x="{x}" y="18" width="64" height="190" rx="6" fill="#000000" opacity="0.18"/>'
                   f'<rect x="{x + 3}" y="21" width="58" height="184" rx="4" fill="none" stroke="{BRASS[3]}" '
                   f'stroke-opacity="0.5" stroke-width="1.5"/>')
    out.append(f'<rect y="214" width="{w}" height="10" fill="{BRASS[3]}" opacity="0.8"/>')
    floor, g2 = linear(["#2a160a", "#140a04"])
    out.append(g2 + f'<rect y="224" width="{w}" height="{h - 224}" fill="{floor}"/>')
    for k in range(12):
        out.append(f'<line x1="{k * 58}" y1="224" x2="{k * 58 - 30}" y2="{h}" stroke="#000000" stroke-opacity="0.3"/>')
    light, g3 = radial([("0", "#ffe6a0", 0.22), ("1", "#ffe6a0", 0)])
    out.append(g3 + f'<ellipse cx="320" cy="150" rx="330" ry="200" fill="{light}"/>')
    return "".join(out)


def hud_panel(w=1010, h=100):
    """The scoreboard strip behind the challenge HUD."""
    return (f'<rect x="2" y="6" width="{w - 4}" height="{h - 8}" rx="22" fill="#000000" opacity="0.45"/>'
            + wood_rect(2, 2, w - 4, h - 8, rx=22, seed=7)
            + brass_rect(8, 8, w - 16, h - 20, rx=16, width=3))


def counter_plate(w=150, h=64):
    p, g = linear(["#0c0604", "#24140a"])
    return (g + f'<rect x="2" y="2" width="{w - 4}" height="{h - 4}" rx="14" fill="{p}" stroke="{BRASS[2]}" '
            f'stroke-width="3"/><rect x="8" y="6" width="{w - 16}" height="10" rx="5" fill="#ffffff" opacity="0.08"/>')


def shots_icon():
    """A cue tip meeting the cue ball: 'shots'."""
    cue, g = linear(["#f3ddb0", "#a87a40"], 0, 0, 1, 0)
    return (g + ball(38, 38, 15) + f'<line x1="4" y1="52" x2="24" y2="42" stroke="{cue}" stroke-width="8" '
            f'stroke-linecap="round"/><line x1="22" y1="43" x2="25" y2="41.5" stroke="#3b79c9" stroke-width="8"/>')


def score_frame(w=420, h=40):
    return (f'<rect x="1" y="1" width="{w - 2}" height="{h - 2}" rx="{(h - 2) / 2}" fill="#120a05" '
            f'stroke="{BRASS[2]}" stroke-width="3"/>')


def score_bar(w=404, h=26):
    p, g = linear(["#fff2a8", "#f0c95a", "#b5801c"])
    return (g + f'<rect width="{w}" height="{h}" rx="{h / 2}" fill="{p}"/>'
            f'<rect x="6" y="2" width="{w - 12}" height="7" rx="3.5" fill="#ffffff" opacity="0.5"/>')


def power_back():
    """80 x 420: wood column, dark channel for the 36 x 380 bar, scale marks."""
    w, h = 80, 420
    out = [f'<rect x="6" y="4" width="{w - 12}" height="{h - 4}" rx="20" fill="#000000" opacity="0.4"/>',
           wood_rect(6, 2, w - 12, h - 6, rx=20, seed=9, vertical=True),
           brass_rect(10, 6, w - 20, h - 14, rx=16, width=2.5),
           f'<rect x="20" y="16" width="40" height="388" rx="10" fill="#0b0603"/>']
    for k in range(11):
        y = 20 + k * 38
        long = k % 5 == 0
        out.append(f'<line x1="{12 if long else 14}" y1="{y}" x2="18" y2="{y}" stroke="{BRASS[1]}" stroke-width="2"/>'
                   f'<line x1="62" y1="{y}" x2="{68 if long else 66}" y2="{y}" stroke="{BRASS[1]}" stroke-width="2"/>')
    return "".join(out)


def power_bar():
    """36 x 380; fills from the top down as the power rises, so red is at the bottom."""
    p, g = linear(["#8be37a", "#f2d64b", "#f08a2b", "#d8301f"])
    return (g + f'<rect width="36" height="380" rx="8" fill="{p}"/>'
            '<rect x="4" y="4" width="9" height="372" rx="4" fill="#ffffff" opacity="0.35"/>')


def mirror_back():
    return (f'<rect x="1" y="1" width="298" height="38" rx="19" fill="#1a0f08" fill-opacity="0.85" '
            f'stroke="{BRASS[2]}" stroke-width="2.5"/>')


def mirror_bar():
    p, g = linear(["#8be37a", "#f2d64b", "#f08a2b", "#d8301f"], 0, 0, 1, 0)
    return g + f'<rect width="284" height="24" rx="12" fill="{p}"/><rect x="8" y="3" width="268" height="6" rx="3" fill="#ffffff" opacity="0.35"/>'


def wheel_frame():
    """80 x 420 frame; the 32 x 410 window in the middle shows the roller
    under it, shaded like a turning cylinder."""
    w, h = 80, 420
    clip = "wf_window"
    shade, g = linear([("0", "#000000", 0.75), ("0.3", "#000000", 0.05), ("0.7", "#000000", 0.05),
                       ("1", "#000000", 0.75)], 0, 0, 1, 0)
    ends, g2 = linear([("0", "#000000", 0.7), ("0.12", "#000000", 0), ("0.88", "#000000", 0),
                       ("1", "#000000", 0.7)])
    return (g + g2 +
            f'<mask id="{clip}"><rect width="{w}" height="{h}" fill="#ffffff"/>'
            f'<rect x="24" y="5" width="32" height="410" rx="6" fill="#000000"/></mask>'
            f'<g mask="url(#{clip})">' + wood_rect(4, 0, w - 8, h, rx=20, seed=13, vertical=True)
            + brass_rect(8, 2, w - 16, h - 4, rx=16, width=2.5) + '</g>'
            f'<rect x="24" y="5" width="32" height="410" rx="6" fill="{shade}"/>'
            f'<rect x="24" y="5" width="32" height="410" rx="6" fill="{ends}"/>'
            f'<rect x="23" y="4" width="34" height="412" rx="7" fill="none" stroke="{BRASS[2]}" stroke-width="2"/>'
            + "".join(f'<polygon points="{x},{206} {x + d * 8},{210} {x},{214}" fill="{BRASS[1]}"/>'
                      for x, d in ((12, 1), (68, -1))))


def spin_box():
    """481 x 482: the cue ball (radius 217 round (240.5, 241)) in a brass bezel."""
    cx, cy = 240.5, 241
    body, g = radial(["#ffffff", "#f4efe0", "#cbc3ab"], cx=0.42, cy=0.38, r=0.7)
    bez, g2 = linear([BRASS[0], BRASS[1], BRASS[2], BRASS[3]])
    out = [g, g2, f'<circle cx="{cx}" cy="{cy + 4}" r="238" fill="#000000" opacity="0.45"/>',
           f'<circle cx="{cx}" cy="{cy}" r="238" fill="{bez}"/>',
           f'<circle cx="{cx}" cy="{cy}" r="224" fill="{WOOD[2]}"/>',
           f'<circle cx="{cx}" cy="{cy}" r="217" fill="{body}"/>']
    for r in (72, 145):
        out.append(f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="none" stroke="#9b917a" stroke-width="2" '
                   f'stroke-dasharray="6 8"/>')
    out.append(f'<line x1="{cx - 205}" y1="{cy}" x2="{cx + 205}" y2="{cy}" stroke="#9b917a" stroke-width="2"/>'
               f'<line x1="{cx}" y1="{cy - 205}" x2="{cx}" y2="{cy + 205}" stroke="#9b917a" stroke-width="2"/>')
    for label, x, y in (("FOLLOW", cx, cy - 178), ("DRAW", cx, cy + 194)):
        out.append(text(x, y, 22, label, fill="#8a7f66"))
    out.append(text(cx - 186, cy - 10, 20, "LEFT", fill="#8a7f66", anchor="start"))
    out.append(text(cx + 186, cy - 10, 20, "RIGHT", fill="#8a7f66", anchor="end"))
    gl, g3 = radial([("0", "#ffffff", 0.7), ("1", "#ffffff", 0)])
    out.append(g3 + f'<ellipse cx="{cx - 80}" cy="{cy - 100}" rx="70" ry="40" fill="{gl}" '
               f'transform="rotate(-35 {cx - 80} {cy - 100})"/>')
    return "".join(out)


def spin_marker(d=44):
    c = d / 2
    return (f'<circle cx="{c}" cy="{c}" r="{c - 2}" fill="none" stroke="#ffffff" stroke-width="3"/>'
            f'<circle cx="{c}" cy="{c}" r="{c * 0.55}" fill="{RED[1]}" stroke="{RED[2]}" stroke-width="2"/>'
            f'<circle cx="{c - c * 0.15}" cy="{c - c * 0.2}" r="{c * 0.18}" fill="#ffffff" opacity="0.6"/>')


def spin_button():
    """83 x 83: the small cue ball (centre 41.5, 41.5) the spin marker moves on."""
    c = 41.5
    body, g = radial(["#ffffff", "#f4efe0", "#bdb59c"], cx=0.42, cy=0.38, r=0.7)
    bez, g2 = linear([BRASS[0], BRASS[1], BRASS[2], BRASS[3]])
    return (g + g2 + f'<circle cx="{c}" cy="{c + 2}" r="40" fill="#000000" opacity="0.4"/>'
            f'<circle cx="{c}" cy="{c}" r="40.5" fill="{bez}"/><circle cx="{c}" cy="{c}" r="36.5" fill="{body}"/>'
            f'<line x1="{c - 30}" y1="{c}" x2="{c + 30}" y2="{c}" stroke="#a59b82" stroke-width="1.2"/>'
            f'<line x1="{c}" y1="{c - 30}" x2="{c}" y2="{c + 30}" stroke="#a59b82" stroke-width="1.2"/>')


def target_ring():
    """64 x 64 ring; shown at 1.1 x, its band lies just outside the 64 px ball."""
    p, g = linear([BRASS[0], BRASS[1], BRASS[2], BRASS[3]])
    return g + f'<circle cx="32" cy="32" r="30" fill="none" stroke="{p}" stroke-width="3.5"/>'


def item(kind):
    """72 x 72 pocket items, one colour and symbol per kind."""
    face = {"extra": ("#7ee08a", "#2f9a57", "#125c2c"), "remove": BLUE, "hint": ("#fff1b8", "#f0c95a", "#a8781a"),
            "lose": RED}[kind]
    p, g = radial([face[0], face[1], face[2]], cx=0.45, cy=0.35, r=0.7)
    out = [g, '<circle cx="36" cy="38" r="32" fill="#000000" opacity="0.35"/>',
           f'<circle cx="36" cy="35" r="32" fill="{p}" stroke="#ffffff" stroke-width="3"/>']
    if kind == "extra":
        out.append(text(36, 49, 36, "+1", stroke=INK, stroke_width=4))
    elif kind == "lose":
        out.append(text(36, 49, 36, "-2", stroke=INK, stroke_width=4))
    elif kind == "remove":
        out.append(ball(36, 35, 17, 3))
        out.append(icon("close", 50, 22, 22, fill="#ffffff"))
    else:
        out.append(f'<line x1="14" y1="52" x2="54" y2="20" stroke="#ffffff" stroke-width="3.5" stroke-dasharray="5 5"/>'
                   f'<circle cx="54" cy="20" r="8" fill="none" stroke="{INK}" stroke-width="3"/>'
                   + ball(20, 48, 8))
    out.append('<ellipse cx="28" cy="18" rx="14" ry="7" fill="#ffffff" opacity="0.35"/>')
    return "".join(out)


def pocket_mark():
    g, d = radial([("0", "#fff3b0", 0), ("0.6", "#fff3b0", 0), ("0.75", "#ffe27a", 0.9), ("1", "#ffe27a", 0)])
    return d + f'<circle cx="48" cy="48" r="48" fill="{g}"/>'


def tutorial_hand():
    """120 x 140: a pointing hand in a shirt cuff; the index fingertip at
    (40, 6) touches the point. A fist of curled fingers over the palm, the
    thumb folded beside the index, a soft shadow below."""
    skin, g = linear(["#ffeedd", "#fbd3ae", "#eab08a"], 0, 0, 1, 0.4)
    cuff, g2 = linear(["#ffffff", "#e6e1d6"])
    shade, g3 = shadow_filter(blur=3, dx=2, dy=4, opacity=0.45)
    part = f'fill="{skin}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"'
    crease = f'fill="none" stroke="{INK}" stroke-opacity="0.35" stroke-width="2" stroke-linecap="round"'
    return (g + g2 + g3 + f'<g filter="{shade}">'
            f'<rect x="26" y="56" width="74" height="62" rx="18" {part}/>'
            f'<rect x="83" y="59" width="16" height="32" rx="8" {part}/>'
            f'<rect x="67" y="53" width="17" height="36" rx="8.5" {part}/>'
            f'<rect x="51" y="50" width="17" height="37" rx="8.5" {part}/>'
            f'<ellipse cx="30" cy="86" rx="10" ry="20" transform="rotate(-28 30 86)" {part}/>'
            f'<rect x="29" y="6" width="22" height="80" rx="11" {part}/>'
            '<rect x="33.5" y="10" width="13" height="14" rx="6" fill="#fff6ee" stroke="#c98f6c" stroke-width="1.2"/>'
            f'<path d="M33 42 Q40 45 47 42 M33 60 Q40 63 47 60" {crease}/>'
            f'<path d="M56 80 Q60 82 64 80 M72 82 Q76 84 80 82 M88 84 Q91 85.5 95 84" {crease}/>'
            f'<rect x="30" y="112" width="70" height="26" rx="6" fill="{cuff}" stroke="{INK}" stroke-width="3"/>'
            f'<line x1="33" y1="121" x2="97" y2="121" stroke="#3b79c9" stroke-width="3" stroke-opacity="0.7"/>'
            '<circle cx="88" cy="129" r="2.6" fill="#c8962a"/></g>')


def tutorial_arrow():
    """300 x 60 pointing right from its left edge's middle: the aiming arrow,
    scaled by the code. Brass with a lit upper edge and a dark rim."""
    p, g = linear(["#fff4c2", "#f0c95a", "#c8962a", "#8a6216"])
    shade, g2 = shadow_filter(blur=2.5, dx=0, dy=3, opacity=0.5)
    shape = "8,21 224,21 224,6 294,30 224,54 224,39 8,39"
    return (g + g2 + f'<g filter="{shade}"><polygon points="{shape}" fill="{p}" stroke="{INK}" stroke-width="3.5" '
            'stroke-linejoin="round"/>'
            '<polyline points="12,25 228,25 228,13" fill="none" stroke="#ffffff" stroke-opacity="0.65" '
            'stroke-width="2.5" stroke-linejoin="round" stroke-linecap="round"/>'
            '<polyline points="230,14 282,30" stroke="#ffffff" stroke-opacity="0.45" stroke-width="2" '
            'stroke-linecap="round"/></g>')


def tutorial_guide_line():
    """28 x 17 like the aim guide's line (8 px round caps, a stretched middle):
    a white core in a warm gold glow, so the tutorial's goal line stands out
    from the aim guide."""
    return ('<rect x="0.5" y="0.5" width="27" height="16" rx="8" fill="#ffd34d" fill-opacity="0.45"/>'
            '<rect x="3.5" y="4.5" width="21" height="8" rx="4" fill="#fff7d6"/>'
            '<rect x="5.5" y="6.5" width="17" height="3" rx="1.5" fill="#ffffff"/>')


def tutorial_guide_circle():
    """72 x 72 like the aim guide's circle (drawn at ball size): a bold white
    ring in a gold halo, with a dot on the ghost ball's centre."""
    halo, g = radial([("0", "#ffd34d", 0), ("0.78", "#ffd34d", 0), ("0.9", "#ffd34d", 0.55), ("1", "#ffd34d", 0)])
    return (g + f'<circle cx="36" cy="36" r="36" fill="{halo}"/>'
            '<circle cx="36" cy="36" r="29.5" fill="#ffffff" fill-opacity="0.18" stroke="#ffffff" stroke-width="6"/>'
            '<circle cx="36" cy="36" r="4" fill="#ffffff"/>')


def tutorial_ring():
    g, d = radial([("0", "#ffffff", 0), ("0.7", "#ffffff", 0), ("0.82", "#ffffff", 0.95), ("1", "#ffffff", 0)])
    return d + f'<circle cx="60" cy="60" r="60" fill="{g}"/>'


def start_banner():
    w, h = 560, 120
    fill, g = linear([GOLD_TEXT[0], GOLD_TEXT[1], GOLD_TEXT[2]])
    return title_bar(w, h) + g + text(w / 2, 78, 50, "LET'S PLAY!", fill=fill, family="DejaVu Serif", stroke=INK,
                                      stroke_width=6)


def mode_marker():
    p, g = linear([BRASS[0], BRASS[1], BRASS[2]])
    return g + f'<polygon points="8,8 40,8 24,40" fill="{p}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'


EDITOR_BUTTONS = [
    ("undo", "Undo"), ("redo", "Redo"), ("previous_level", "< Level"), ("next_level", "Level >"),
    ("rack_nine", "Rack 9"), ("rack_full", "Rack 15"), ("scatter", "Scatter"), ("clear", "Clear"),
    ("edit_test", "Edit/Test"), ("remove_restore", "Remove"), ("select_all", "Select all"),
    ("flag_extra_shot", "+1 shot"), ("flag_remove_ball", "-1 ball"), ("flag_aim_hint", "Hint"),
    ("flag_lose_shots", "-2 shots"), ("export", "Export"),
    ("guide_clear", "Clear"), ("guide_line", "Line"), ("guide_rect", "Rect"), ("guide_ellipse", "Ellipse"),
    ("guide_layer_1", "Layer 1"), ("guide_layer_2", "Layer 2"), ("guide_layer_4", "Layer 4"),
    ("guide_distribute", "Spread"),
]


def editor_button(label):
    """112 x 48, light grey so the editor's yellow and white tints read."""
    return ('<rect x="1" y="3" width="110" height="44" rx="8" fill="#000000" opacity="0.35"/>'
            '<rect x="1" y="1" width="110" height="44" rx="8" fill="#f4f4f4" stroke="#5a5a5a" stroke-width="2"/>'
            + text(56, 30, 18 if len(label) < 9 else 15, label, fill="#1e1e1e", weight="bold"))


def editor_panel():
    return '<rect x="1" y="1" width="62" height="62" rx="12" fill="#202020" fill-opacity="0.8" stroke="#8a8a8a" stroke-width="2"/>'


def copied_frames(sheet_json):
    """The frames of an existing sheet, cut from its PNG unchanged."""
    with open(sheet_json) as fh:
        d = json.load(fh)
    png = os.path.join(os.path.dirname(sheet_json), d["texture"])
    with open(png, "rb") as fh:
        uri = "data:image/png;base64," + base64.b64encode(fh.read()).decode()
    out = []
    for name, entry in d["frames"].items():
        x, y, w, h = entry["frame"]
        out.append(Sprite(name, w, h, f'<image x="{-x}" y="{-y}" xlink:href="{uri}"/>',
                          note="copied from " + os.path.relpath(sheet_json, RES)))
    return out


def game_sheet():
    s = [
        Sprite("background_game.png", 640, 360, background(), note="cover-scaled behind the table"),
        Sprite("hud_panel.png", 1010, 100, hud_panel(), note="challenge HUD strip"),
        Sprite("hud_panel_small.png", 96, 100, hud_panel(96, 100), insets=[32, 30, 32, 40],
               note="nine-slice strip for other HUD widths (tutorial 1200 x 100)"),
        Sprite("hud_counter.png", 150, 64, counter_plate(), note="plate behind a counter label"),
        Sprite("hud_shots_icon.png", 56, 56, shots_icon()),
        Sprite("hud_balls_icon.png", 56, 56, ball(28, 28, 22, 9)),
        Sprite("hud_score_frame.png", 420, 40, score_frame()),
        Sprite("hud_score_bar.png", 404, 26, score_bar(), note="loading bar image, 8 px inside the frame"),
        Sprite("hud_star_on.png", 44, 44, star(22, 23, 20, True)),
        Sprite("hud_star_off.png", 44, 44, star(22, 23, 20, False)),
        Sprite("power_meter_back.png", 80, 420, power_back()),
        Sprite("power_meter_bar.png", 36, 380, power_bar()),
        Sprite("mirror_gauge_back.png", 300, 40, mirror_back()),
        Sprite("mirror_gauge_bar.png", 284, 24, mirror_bar()),
        Sprite("wheel_frame.png", 80, 420, wheel_frame(), note="window 32 x 410 in the middle"),
        Sprite("spin_popup.png", 481, 482, spin_box(), note="ball centre (240.5, 241), radius 217"),
        Sprite("spin_marker.png", 44, 44, spin_marker()),
        Sprite("spin_button.png", 83, 83, spin_button(), note="ball centre (41.5, 41.5)"),
        Sprite("spin_button_marker.png", 18, 18, spin_marker(18)),
        Sprite("target_ring.png", 64, 64, target_ring()),
        Sprite("item_extra_shot.png", 72, 72, item("extra")),
        Sprite("item_remove_ball.png", 72, 72, item("remove")),
        Sprite("item_aim_hint.png", 72, 72, item("hint")),
        Sprite("item_lose_shots.png", 72, 72, item("lose")),
        Sprite("item_pocket_mark.png", 96, 96, pocket_mark()),
        Sprite("tutorial_hand.png", 120, 140, tutorial_hand(), note="fingertip at (40, 6) from the top left"),
        Sprite("tutorial_arrow.png", 300, 60, tutorial_arrow()),
        Sprite("tutorial_ring.png", 120, 120, tutorial_ring()),
        Sprite("tutorial_guide_line.png", 28, 17, tutorial_guide_line(), insets=[8, 0, 12, 16],
               note="the tutorial's goal line, cut like guide_line.png"),
        Sprite("tutorial_guide_circle.png", 72, 72, tutorial_guide_circle(),
               note="the tutorial's goal circle, sized like guide_circle.png"),
        Sprite("start_banner.png", 560, 120, start_banner()),
        Sprite("mode_marker.png", 48, 48, mode_marker()),
        Sprite("editor_panel.png", 64, 64, editor_panel(), insets=[16, 16, 32, 32]),
    ]
    for state in ("normal", "pressed"):
        suffix = "" if state == "normal" else "_pressed"
        for name, ic, face in (("pause", "pause", "wood"), ("back", "back", "wood"), ("settings", "gear", "wood")):
            s.append(Sprite(f"button_round_{name}{suffix}.png", 84, 84, round_button(84, ic, face, state)))
    for name, label in EDITOR_BUTTONS:
        s.append(Sprite(f"editor_{name}.png", 112, 48, editor_button(label)))
    s += copied_frames(os.path.join(RES, "sheets", "ball_overlays.json"))
    s += copied_frames(os.path.join(RES, "sheets", "table_overlays.json"))
    return s
