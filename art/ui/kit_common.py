"""Sprites shared by every screen: popup frames, title bars, buttons, the
toggle switch, stars, the loading bar, toasts and the small dialogs."""
import os

from kit_draw import (BAIZE, BRASS, CREAM, INK, RED, WOOD, baize_rect, brass_rect, f, icon, linear, mix, plaque_button,
                      radial, round_button, star, text, wide_button, wood_rect)


RES = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "Resources"))


class Sprite:
    """One picture: a frame of a sheet or a file of its own."""

    def __init__(self, name, w, h, body, insets=None, note=""):
        self.name, self.w, self.h, self.body = name, w, h, body
        self.insets = insets  # nine-slice centre [x, y, w, h], y down from the top
        self.note = note


def popup_frame(w, h, corner=56):
    """Dark wood rail round a green baize field, brass line inside the wood."""
    out = [f'<rect x="4" y="8" width="{w - 8}" height="{h - 8}" rx="{corner - 8}" fill="#000000" opacity="0.4"/>',
           wood_rect(4, 4, w - 8, h - 10, rx=corner - 8, seed=w),
           brass_rect(14, 14, w - 28, h - 30, rx=corner - 18, width=4),
           baize_rect(20, 20, w - 40, h - 42, rx=corner - 24)]
    sh, g = linear([("0", "#000000", 0.35), ("0.15", "#000000", 0), ("1", "#000000", 0)])
    out.append(g + f'<rect x="20" y="20" width="{w - 40}" height="{h - 42}" rx="{corner - 24}" fill="{sh}"/>')
    return "".join(out)


def list_frame(w=200, h=200, band=62, rail=20, lip=3):
    """The list popup's frame: a wooden title band on top, wooden side rails
    and a thin brass lip at the bottom, round a baize field that the list's
    cards run down to (the list stands 3 px above the bottom edge)."""
    out = [f'<rect x="2" y="4" width="{w - 4}" height="{h - 4}" rx="18" fill="#000000" opacity="0.4"/>',
           wood_rect(2, 2, w - 4, h - 2, rx=18, seed=w + 7),
           baize_rect(rail, band, w - 2 * rail, h - band - lip, rx=4),
           f'<rect x="{rail}" y="{h - lip}" width="{w - 2 * rail}" height="{lip}" fill="{BRASS[2]}"/>',
           brass_rect(rail - 3, band - 3, w - 2 * (rail - 3), h - band + 6, rx=6, width=3)]
    sh, g = linear([("0", "#000000", 0.4), ("0.2", "#000000", 0), ("1", "#000000", 0)])
    out.append(g + f'<rect x="{rail}" y="{band}" width="{w - 2 * rail}" height="{h - band - lip}" fill="{sh}"/>')
    return "".join(out)


def panel(w, h, r=22):
    """A cream score card inset: used inside popups for text and lists."""
    p, g = linear(["#fbf3dc", "#efe0b8"])
    return (g + f'<rect x="2" y="3" width="{w - 4}" height="{h - 4}" rx="{r}" fill="#000000" opacity="0.25"/>'
            f'<rect x="2" y="1" width="{w - 4}" height="{h - 4}" rx="{r}" fill="{p}" stroke="#a47a3a" stroke-width="3"/>')


def title_bar(w, h):
    """A brass-edged wooden ribbon with swallow-tail ends, for popup titles."""
    tail = h * 0.45
    body_pts = f"{tail},8 {w - tail},8 {w - tail},{h - 8} {tail},{h - 8}"
    wing = (f'<polygon points="0,{h * 0.28} {tail + 10},{h * 0.28} {tail + 10},{h - 2} 0,{h - 2} {tail * 0.45},{h * 0.64}" '
            f'fill="{WOOD[2]}" stroke="{BRASS[3]}" stroke-width="2"/>'
            f'<polygon points="{w},{h * 0.28} {w - tail - 10},{h * 0.28} {w - tail - 10},{h - 2} {w},{h - 2} '
            f'{w - tail * 0.45},{h * 0.64}" fill="{WOOD[2]}" stroke="{BRASS[3]}" stroke-width="2"/>')
    face, g = linear([WOOD[0], WOOD[1], WOOD[2]])
    rim, g2 = linear([BRASS[0], BRASS[1], BRASS[2], BRASS[3]])
    return (g + g2 + wing + f'<polygon points="{body_pts}" fill="{face}" stroke="{rim}" stroke-width="5" stroke-linejoin="round"/>'
            f'<line x1="{tail + 8}" y1="16" x2="{w - tail - 8}" y2="16" stroke="#ffffff" stroke-opacity="0.25" stroke-width="3"/>')


def toggle(on):
    """Switch track 120 x 52: green and lit when on, dark when off."""
    w, h = 120, 52
    face = BAIZE if on else ("#6b5a4a", "#4a3b2e", "#2c221a")
    p, g = linear([face[0], face[1], face[2]])
    rim, g2 = linear([BRASS[0], BRASS[2], BRASS[3]])
    label = text(36, 34, 20, "ON") if on else text(84, 34, 20, "OFF", fill="#cbb89a")
    return (g + g2 + f'<rect x="2" y="2" width="{w - 4}" height="{h - 4}" rx="{(h - 4) / 2}" fill="{rim}"/>'
            f'<rect x="6" y="6" width="{w - 12}" height="{h - 12}" rx="{(h - 12) / 2}" fill="{p}"/>'
            f'<rect x="12" y="8" width="{w - 24}" height="10" rx="5" fill="#ffffff" opacity="0.18"/>' + label)


def toggle_thumb():
    return round_button(48, None, face="gold", icon_scale=0) + \
        f'<circle cx="24" cy="22" r="7" fill="{CREAM}" opacity="0.6"/>'


def loading_frame(w, h):
    return (wood_rect(0, 0, w, h, rx=h / 2, seed=3) + brass_rect(4, 4, w - 8, h - 8, rx=h / 2 - 4, width=3) +
            f'<rect x="10" y="10" width="{w - 20}" height="{h - 20}" rx="{(h - 20) / 2}" fill="#120a05"/>')


def loading_bar(w, h):
    p, g = linear(["#9df0a0", "#3fbf5a", "#1d7a35"])
    return (g + f'<rect x="0" y="0" width="{w}" height="{h}" rx="{h / 2}" fill="{p}"/>'
            f'<rect x="6" y="3" width="{w - 12}" height="{h * 0.3}" rx="{h * 0.15}" fill="#ffffff" opacity="0.45"/>')


def notice_frame():
    """33 x 33, caps 15 (centre 15, 15, 3, 3): a wooden frame with a baize field."""
    return (wood_rect(0, 0, 33, 33, rx=12, grain=False) + brass_rect(3, 3, 27, 27, rx=9, width=2) +
            f'<rect x="6" y="6" width="21" height="21" rx="6" fill="{BAIZE[1]}"/>')


def list_item():
    """210 x 50, centre 100, 20, 10, 10: a cream card with a brass line."""
    return panel(210, 50, r=16) + '<line x1="18" y1="40" x2="192" y2="40" stroke="#c9a663" stroke-width="2"/>'


def star_particle():
    """White so the particle colour tints it; soft glow behind a small star."""
    glow, g = radial([("0", "#ffffff", 0.9), ("0.4", "#ffffff", 0.35), ("1", "#ffffff", 0)])
    from kit_draw import star_points
    return (g + f'<circle cx="16" cy="16" r="16" fill="{glow}"/>'
            f'<polygon points="{star_points(16, 16, 13, 0.4)}" fill="#ffffff"/>')


def common_sheet():
    s = []
    s.append(Sprite("popup_frame.png", 200, 200, popup_frame(200, 200), insets=[64, 64, 72, 72],
                    note="wood rail and baize; scale to any popup box"))
    s.append(Sprite("popup_panel.png", 96, 96, panel(96, 96), insets=[30, 30, 36, 36],
                    note="cream inset for text, scores and lists"))
    s.append(Sprite("popup_title.png", 440, 92, title_bar(440, 92), note="title ribbon; the title label sits on it"))
    for face in ("green", "red", "wood"):
        for state in ("normal", "pressed", "disabled"):
            suffix = "" if state == "normal" else "_" + state
            s.append(Sprite(f"button_{face}{suffix}.png", 240, 88, wide_button(240, 88, face, state),
                            insets=[44, 20, 152, 40], note="pill button; the layout gives the title"))
    for state in ("normal", "pressed"):
        suffix = "" if state == "normal" else "_pressed"
        s.append(Sprite(f"button_close{suffix}.png", 72, 72, round_button(72, "close", "red", state, 0.48)))
        for name, ic in (("back", "back"), ("settings", "gear"), ("trophy", "trophy")):
            s.append(Sprite(f"button_{name}{suffix}.png", 108, 80, plaque_button(108, 80, ic, state),
                            note="108 x 80 corner plaque"))
        for name, ic, face in (("map", "map", "wood"), ("home", "home", "wood"), ("restart", "restart", "blue"),
                               ("next", "forward", "green"), ("play", "play", "green"),
                               ("exit", "exit", "red"), ("resume", "play", "green")):
            s.append(Sprite(f"round_{name}{suffix}.png", 120, 120, round_button(120, ic, face, state),
                            note="big round popup button"))
    s.append(Sprite("round_disabled.png", 120, 120, round_button(120, None, "grey", "disabled")))
    s.append(Sprite("toggle_on.png", 120, 52, toggle(True)))
    s.append(Sprite("toggle_off.png", 120, 52, toggle(False)))
    s.append(Sprite("toggle_thumb.png", 48, 48, toggle_thumb()))
    for name, ic in (("music", "note"), ("sound", "speaker"), ("hand", "hand"), ("info", "info")):
        s.append(Sprite(f"icon_{name}.png", 64, 64, icon(ic, 32, 32, 56), note="row icon for the options popup"))
    s.append(Sprite("loading_frame.png", 640, 60, loading_frame(640, 60)))
    s.append(Sprite("loading_bar.png", 616, 36, loading_bar(616, 36), note="drawn 12 px inside the frame"))
    s.append(Sprite("rating_star_on.png", 96, 96, star(48, 50, 44, True)))
    s.append(Sprite("rating_star_off.png", 96, 96, star(48, 50, 44, False)))
    # The widgets' own sheets ride along, so the screens' rows load them too.
    from kit_game import copied_frames
    s += copied_frames(os.path.join(RES, "ui", "avatars.json"))
    s += copied_frames(os.path.join(RES, "ui", "play_button.json"))
    return s
