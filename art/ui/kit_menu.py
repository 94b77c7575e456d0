"""The main menu's sheet: the logo and its animated ball, the Play button
and its glow, the settings drop-down panel and its two switches."""
from kit_common import Sprite
from kit_draw import (BRASS, CREAM, GOLD_TEXT, INK, WOOD, ball, brass_rect, icon, linear, radial, round_button,
                      text, wide_button, wood_rect)

LOGO_W, LOGO_H = 564, 240
# The animated child stands at (282, 58) of the logo, y up: image centre (282, 182).
LOGO_BALL = 96


def logo():
    """Gold lettering on a wooden sign, two crossed cues behind the ball spot."""
    w, h = LOGO_W, LOGO_H
    cue, g = linear(["#f3ddb0", "#c79a5a", "#6b4420"], 0, 0, 1, 0)
    out = [g]
    for x1, x2 in ((40, 520), (524, 44)):
        out.append(f'<line x1="{x1}" y1="228" x2="{x2}" y2="150" stroke="#000000" stroke-opacity="0.3" '
                   f'stroke-width="16" stroke-linecap="round"/>'
                   f'<line x1="{x1}" y1="222" x2="{x2}" y2="144" stroke="{cue}" stroke-width="12" '
                   f'stroke-linecap="round"/>')
    out.append(f'<rect x="14" y="18" width="{w - 28}" height="128" rx="26" fill="#000000" opacity="0.4"/>')
    out.append(wood_rect(12, 10, w - 24, 126, rx=26, seed=11))
    out.append(brass_rect(22, 20, w - 44, 106, rx=18, width=4))
    fill, g2 = linear([GOLD_TEXT[0], GOLD_TEXT[1], GOLD_TEXT[2]])
    out.append(g2 + text(w / 2, 104, 76, "BILLIARDS", fill=fill, family="DejaVu Serif", stroke=INK,
                         stroke_width=7))
    ribbon, g3 = linear(["#2f9a57", "#1d7040", "#0f4526"])
    out.append(g3 + f'<rect x="70" y="150" width="{w - 140}" height="44" rx="10" fill="{ribbon}" '
               f'stroke="{BRASS[2]}" stroke-width="3"/>')
    # The ball covers the ribbon's middle (x 234-330), so the words sit either side.
    out.append(text(156, 181, 22, "LEVEL", fill=CREAM, anchor="middle"))
    out.append(text(412, 181, 22, "CHALLENGE", fill=CREAM, anchor="middle"))
    return "".join(out)


def logo_ball(frame, x=0, y=0):
    """The 8-ball under the title; frame 1 moves its glint and adds sparkles."""
    r = LOGO_BALL / 2 - 4
    cx, cy = x + LOGO_BALL / 2, y + LOGO_BALL / 2
    out = [f'<circle cx="{cx}" cy="{cy + 3}" r="{r}" fill="#000000" opacity="0.35"/>', ball(cx, cy, r, 8)]
    if frame == 1:
        out.append(f'<ellipse cx="{cx + r * 0.35}" cy="{cy - r * 0.45}" rx="{r * 0.22}" ry="{r * 0.12}" '
                   f'fill="#ffffff" opacity="0.9" transform="rotate(30 {cx + r * 0.35} {cy - r * 0.45})"/>')
        for sx, sy, s in ((cx - r * 0.9, cy - r * 0.8, 10), (cx + r * 0.95, cy - r * 0.1, 7)):
            out.append(f'<path d="M{sx} {sy - s} L{sx + s * 0.25} {sy - s * 0.25} L{sx + s} {sy} '
                       f'L{sx + s * 0.25} {sy + s * 0.25} L{sx} {sy + s} L{sx - s * 0.25} {sy + s * 0.25} '
                       f'L{sx - s} {sy} L{sx - s * 0.25} {sy - s * 0.25} Z" fill="#fff6c8"/>')
    return "".join(out)


# Tall enough that the upper switch (its centre 189 px above the bottom)
# clears the 80 px settings plaque the panel hangs from.
PANEL_W, PANEL_H = 76, 312


def settings_panel():
    """Hangs from the settings button, whose centre is 38 px below its top."""
    w, h = PANEL_W, PANEL_H
    return (f'<rect x="2" y="4" width="{w - 4}" height="{h - 4}" rx="{(w - 4) / 2}" fill="#000000" opacity="0.4"/>'
            + wood_rect(2, 2, w - 4, h - 6, rx=(w - 4) / 2, seed=5, vertical=True)
            + brass_rect(6, 6, w - 12, h - 14, rx=(w - 12) / 2, width=3))


def switch(kind, on):
    ic = "note" if kind == "music" else "speaker"
    overlay = "" if on else icon("slash", 32, 30, 38)
    return round_button(64, ic, "green" if on else "wood", "normal", 0.5, overlay)


def play_glow():
    g, d = radial([("0", "#fff3b0", 0.9), ("0.45", "#f0c95a", 0.55), ("1", "#f0c95a", 0)])
    return d + f'<ellipse cx="170" cy="80" rx="170" ry="80" fill="{g}"/>'


def play_button(state):
    out = wide_button(300, 120, "green", state, label=None)
    dy = 3 if state == "pressed" else 0
    out += icon("play", 78, 58 + dy, 54)
    out += text(176, 78 + dy, 50, "PLAY", fill=CREAM, stroke=INK, stroke_width=4)
    return out


def menu_sheet():
    return [
        Sprite("logo.png", LOGO_W, LOGO_H, logo(), note="the animated ball is its child at (282, 58)"),
        Sprite("logo_ball_0.png", LOGO_BALL, LOGO_BALL, logo_ball(0)),
        Sprite("logo_ball_1.png", LOGO_BALL, LOGO_BALL, logo_ball(1)),
        Sprite("settings_panel.png", PANEL_W, PANEL_H, settings_panel(),
               note="switch homes (38, 189) and (38, 108), y up"),
        Sprite("switch_music_on.png", 64, 64, switch("music", True)),
        Sprite("switch_music_off.png", 64, 64, switch("music", False)),
        Sprite("switch_sound_on.png", 64, 64, switch("sound", True)),
        Sprite("switch_sound_off.png", 64, 64, switch("sound", False)),
        Sprite("button_play.png", 300, 120, play_button("normal")),
        Sprite("button_play_pressed.png", 300, 120, play_button("pressed")),
        Sprite("play_glow.png", 340, 160, play_glow(), note="behind Play, centre 13 px above the button's"),
    ]
