#pragma once
// The game's sounds by role.
//
// A role is either a text (a TextId in TextIds.h: sfx_click, music_background,
// sfx_popup_open to sfx_star; look the file up with TextTable::getText) or a
// fixed path under Resources/ (below). The types keep the two apart: a path
// cannot reach getText, nor a text number the audio. Every request goes
// through GameUtils::playEffect / startMusic, which drop it while the stored
// switch is off.
//
//     GameUtils::playEffect(TextTable::getText(sfx_click), false, 1, 0, 1);
//     GameUtils::playEffect(sfx_cue_strike, false, 1, 0, 1);

#include "foundation/TextIds.h"

// Fixed paths.
constexpr const char* sfx_ball_click = "sounds/ball_click.ogg";  // ball against ball, also the tray
constexpr const char* sfx_cue_strike = "sounds/cue_strike.ogg";
constexpr const char* sfx_pocket_soft = "sounds/pocket_soft.ogg";      // pocketed at speed up to 25
constexpr const char* sfx_pocket_medium = "sounds/pocket_medium.ogg";  // over 25 up to 50
constexpr const char* sfx_pocket_fast = "sounds/pocket_fast.ogg";      // over 50 up to 70
constexpr const char* sfx_pocket_hard = "sounds/pocket_hard.ogg";      // over 70
constexpr const char* sfx_wheel_tick = "sounds/wheel_tick.ogg";
// Played by their owners but not preloaded.
constexpr const char* sfx_prompt_minor = "sounds/prompt_minor.ogg";
constexpr const char* sfx_prompt_major = "sounds/prompt_major.ogg";
constexpr const char* sfx_turn = "sounds/turn.ogg";
