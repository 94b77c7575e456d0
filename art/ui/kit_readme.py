"""Writes art/ui/README.md: the hand-written guide below, then a table of
every picture the kit makes (frame or file, size, nine-slice insets, the
texts that name it), generated from the same lists that draw them."""
import json
import os
import re

GUIDE = """# The UI art kit

Everything the screens, popups, HUD, shot controls and editor show, drawn as
SVG by `make_kit.py` (with `kit_draw.py` for the palette and shared shapes,
and one `kit_*.py` per destination) and rendered into `Resources/`:

    python3 art/ui/make_kit.py                    # render everything, rewrite this file
    python3 art/ui/make_kit.py --contact out.png  # also a contact sheet of it all

The look is a billiards hall: green baize, dark wood, brass edges, cream
lettering. Buttons are brass-rimmed; pressed looks sit 2-3 px lower and
darker; disabled looks are grey. The other art scripts (`art/balls`,
`art/table`, `art/cues`, `art/effects`, the widget art in `art/ui/render.py`)
are unchanged; the kit copies some of their frames into its sheets.

## Sheets and when they are loaded

The resource table loads four sheets (texts 549-552, image `format(547, name)`,
frame list `format(548, name)`):

| row | sheet | screens | holds |
|---|---|---|---|
| 1 | `sheets/common` | all | popup frames and title bar, pill and round buttons, corner plaques, close button, toggle switch, row icons, loading bar and frame, rating stars; also the avatar frames of `ui/avatars.json` and the play-button frames of `ui/play_button.json`, so the widgets' frames are loaded with it |
| 2 | `sheets/menu` | all | logo and its animated ball, Play button and glow, settings drop-down and its switches |
| 3 | `sheets/game` | game | background, HUD pieces, power meter, mirror gauge, fine-aim wheel, spin button and popup, target ring, pocket items, tutorial hand, arrow and ring, start banner, round HUD buttons, editor buttons; also every frame of `sheets/ball_overlays.json` and `sheets/table_overlays.json` (ball overlays, aim guide, pockets, cue-ball rings, hand hint) |
| 4 | `sheets/map` | map, game | lock-opening frames, result popup titles, badges, shine, big stars and score panel, level-intro ball icon, mode-info panels |

A frame that is also in one of the older sheets (`ball_overlays`,
`table_overlays`, `avatars`, `play_button`) is the same picture; load one
of the two sheets, not both, since the frame names are the same. The tray
still loads `sheets/ball_tray.json` itself.

Image rows 553-570 preload the single images the screens use most (the
table, backgrounds, level buttons and their digits, lock, star, marker,
pointer, arrows, toast and notice frames, dialog buttons, star particle,
list item, spinner). The level map's segment images are loaded by the strips
themselves when a cell first shows them.

## Choices the texts leave open

- **Screen backgrounds.** The menu, the loading screens and the launch screen
  all use the default background (text 46, `ui/background_hall.png`,
  1280 x 720, cover-scaled). The game screen's (text 478) is a 640 x 360
  frame cover-scaled behind the table. The level map draws its strips. The
  popups' dim is the base's black colour layer; no picture.
- **Top buttons.** The level map's back and options buttons are 108 x 80
  wooden plaques (`button_back.png`, `button_settings.png`, texts 511, 513);
  the main menu's settings (513) and top-left (610, `button_trophy.png`)
  buttons use the same plaques. The game screen's back button shows a pause
  sign (469, `button_round_pause.png`: it opens the quit popup), the
  tutorial's a back arrow (468), the options button a gear (472); these are
  84 x 84 round buttons, to fit at x 45 and 1223.
- **Pocket items (texts 440-444).** 440 extra shot (kind 1, also the bonus
  sprite flown for each unused shot), 441 ball removed (kind 2), 442 aim
  hint (kind 4), 443 two shots lost (kind 8), 444 the glowing ring to lay
  under an item in its pocket (the take-up effect).
- **Tutorial.** The hand, arrow and ring frames are texts 460, 461 and 467
  (numbers no other text uses). The hand's fingertip is at (40, 6) from its
  top left; the arrow is 300 px long pointing right (the code scales it by
  distance / 300); the ring is a white glow that spreads under the fingertip
  when the hand presses. The guide to the goal has its own line and circle
  (texts 453 and 454), cut like the aim guide's so the guide shapes draw
  them the same way; the step texts stand on `hud_panel_small.png` (text
  479) stretched to 1200 x 100.
- **Challenge HUD (layout text 426, `Resources/layouts/challenge_hud.json`).**
  On `hud_panel.png` (1010 x 100): the shots icon (429, `hud_shots_icon.png`)
  and its counter (427) on a `hud_counter.png` plate, the balls icon (430,
  `hud_balls_icon.png`) and its counter (428) on another; the score bar
  (342) as a loading bar of `hud_score_bar.png` (404 x 26) inside its frame
  (436, `hud_score_frame.png`, 420 x 40); the star marks 431-433 over the
  bar at 33.3 %, 66.6 % and 100 %, each a node holding `hud_star_off.png`
  ("off") and `hud_star_on.png` ("on", shown when lit). 434 and 435 are not
  used. The aim hint's lines are the aim guide's own pictures
  (`guide_line.png`, `guide_circle.png`) tinted gold and half transparent,
  so they read as advice beside the player's white guide.
- **Mode info (layout 684).** Panels 687 (level challenge) and 690 (other
  games) can show `mode_info_challenge.png` and `mode_info_practice.png`;
  sprites whose names start with `glow` (text 691) get the sprite effect.
- **Level map.** Back strip `map/map_back.png`; middle strip
  `map/map_middle_N.png` with its unlocked overlay `map/map_middle_lit_N.png`;
  front strip `map/map_front_N.png` with `map/map_front_lit_N.png`; N is
  the decoration variant 1-4. All are 1811 x 720, drawn at the cell origin
  with anchor (0, 0). The map is one long table seen from above: rails with
  sight diamonds at the top and bottom (in the back strip), the chalk-dotted
  aim line that joins the level buttons (in the back strip, drawn half a
  segment off because the button strip stands at x 905.5), things lying on
  the cloth (middle strip, kept clear of the line and the buttons), hanging
  lamps and things on the near rail (front strip, only in the top 90 and
  bottom 110 px, which no button reaches). An unlocked middle overlay pours
  lamp light and sparkles over its segment's main piece; a front overlay
  switches its lamps on. Nothing lies within 40 px of a segment edge and the
  rails and the aim line cross the edges straight, so any variant joins any
  other.
- **Level buttons.** `ui/level_button.png` / `ui/level_button_locked.png`,
  98 x 108: an ivory ball (centre 49, 61 from the bottom, radius 44) on a
  brass ring, a shadow under it. The number label (char map text 333,
  `ui/level_digits.png`, cells 48 x 60 from "0", dark numerals with a cream
  edge) sits at (49, 74); one and two digits fit on the ball, three need a
  scale of about 0.7. The lock (`ui/lock.png`, 52 x 64) sits at (49, 54) on
  the locked look; `lock_open_1.png` .. `lock_open_7.png` (map sheet, same
  size) lift and swing its shackle, then drop and fade it. The star (text
  335, `ui/level_star.png`, 48 x 48) is shown at half size.
- **Current-level marker.** `ui/level_marker.png` (220 x 300, anchor
  (0.5, 0) 30 px under the button's centre): a translucent lamp-light cone
  ending in a gold ring round the ball; `particles/level_marker.json`
  sparkles round it.
- **Pointer hand.** `ui/pointer_hand.png` (120 x 120) points with its
  fingertip at its top-left corner: right for anchor (0, 1) (result and
  intro popups) and, with anchor (0.7, 0), at the button 80 px left and
  105 px above its anchor point on the map.
- **Toasts and dialogs.** The toast frame (text 694) and the blocking
  overlay's emblem (771) are the host bridge's own `host/` pictures.
  `ui/notice_frame.png` (33 x 33, insets 15, 15, 3, 3) is a wooden frame
  with a baize field; it also stretches to the 800 x 350 confirm box, as the
  toast frame does to the message box. The message, confirm and wait buttons (`ui/button_ok.png`,
  `ui/button_cancel.png`, 200 x 80, words baked in; `ui/wait_hourglass.png`,
  120 x 120) need no title.
- **Popup layouts** (texts 635, 641, 648, 658, 680, 684, 700, 707) are not
  part of the kit; those written so far are in `Resources/layouts/` (exit
  confirmation, options, in-game menu, result, level introduction), written
  by hand in the layout format of `engine/ui/LayoutLoader.h`, and the others
  should follow them. They build their boxes from `popup_frame.png`
  (nine-slice), `popup_title.png` with a title label, `popup_panel.png`
  insets, the pill buttons with titles and the round buttons. Suggested
  round buttons: result exit `round_map.png`, restart `round_restart.png`,
  continue `round_next.png`; quit resume `round_resume.png`, restart
  `round_restart.png`, leave `round_exit.png`; level intro play
  `round_play.png`; back-confirm confirm `button_green.png` with a title,
  close `button_close.png`; rating submit `button_green.png`, close
  `button_close.png`; the result's stars `star_big_on.png` over
  `star_big_off.png`, shine `result_shine.png`, score panel
  `result_score_panel.png`. The options popup's rows can show
  `icon_music.png`, `icon_sound.png` and `icon_hand.png`.
- **Editor.** Plain light-grey buttons with their words baked in
  (`editor_<node name>.png`, 112 x 48), so the editor's yellow and white
  colouring reads; `editor_panel.png` (nine-slice 64 x 64, insets 16) behind
  them. The level balls of the editor use `balls/ball_editor.png` (text
  361), a plain white ball, so that the red of a ball in a bad place and the
  markers show clearly. Guide colours are the code's own.
- **Prompt font.** `fonts/prompt.fnt` with `fonts/prompt.png`: printable
  ASCII, DejaVu Sans Bold at 44 px, white to pale gold with a dark edge (a
  red tint still reads). `particles/item_trail.json` is the flying item's
  trail; both particle files use `ui/star_particle.png`, white so the
  particle colours tint it.

## Every picture

Sizes are in pixels. Insets are the nine-slice centre rectangle (x, y,
width, height from the top left), as the engine's cap insets take them.
"Texts" are the numbers whose value names the picture (a format such as
`lock_open_%d.png` counts for every frame it names).
"""


def texts_naming(values):
    """Picture name -> the text numbers naming it, from the shipped table."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "Resources", "texts.json")
    with open(path) as fh:
        table = json.load(fh)
    out = {}
    for key, value in table.items():
        v = value[25:]
        if not v or v.startswith("%"):
            continue
        pattern = re.compile("^" + re.escape(v).replace("%d", "[0-9]+").replace("%s", ".+") + "$")
        for name in values:
            base = os.path.splitext(name)[0]
            if pattern.match(name) or pattern.match(base):
                out.setdefault(name, []).append(int(key))
    return {k: sorted(v) for k, v in out.items()}


def write_readme(path, sheets, files):
    """sheets: {sheet: [sprites]}; files: [(path, sprite)]."""
    names = [s.name for ss in sheets.values() for s in ss] + [p for p, _ in files]
    naming = texts_naming(names)
    lines = [GUIDE]
    for sheet, sprites in sheets.items():
        lines.append(f"\n### Frames of `sheets/{sheet}`\n")
        lines.append("| frame | size | insets | texts | notes |\n|---|---|---|---|---|")
        for s in sorted(sprites, key=lambda s: s.name):
            ins = ", ".join(str(v) for v in s.insets) if s.insets else ""
            lines.append(f"| `{s.name}` | {s.w} x {s.h} | {ins} | {', '.join(map(str, naming.get(s.name, [])))} | {s.note} |")
    lines.append("\n### Single images\n")
    lines.append("| file under Resources/ | size | texts |\n|---|---|---|")
    for p, s in sorted(files):
        lines.append(f"| `{p}` | {s.w} x {s.h} | {', '.join(map(str, naming.get(p, [])))} |")
    with open(path, "w") as fh:
        fh.write("\n".join(lines) + "\n")
