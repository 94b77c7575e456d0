#pragma once
// The game's sounds by role.
//
// Roles named by the text table are text numbers (look the file up with
// TextTable::getText); the others are fixed paths under Resources/. Every
// request goes through GameUtils::playEffect / startMusic, which drop it while
// the stored switch is off.
//
//     GameUtils::playEffect(TextTable::getText(sfx_click), false, 1, 0, 1);
//     GameUtils::playEffect(sfx_cue_strike, false, 1, 0, 1);

// Named by texts.
constexpr int music_background = 261;
constexpr int sfx_click = 251;
constexpr int sfx_shots_lost = 265;
constexpr int sfx_result_lost = 266;
constexpr int sfx_item_fly = 268;
constexpr int sfx_level_select = 271;
constexpr int sfx_result_won = 272;
constexpr int sfx_star = 274;
// Further effects named by texts (preloaded; played by their owners).
constexpr int sfx_popup_open = 262;
constexpr int sfx_popup_close = 263;
constexpr int sfx_bonus = 264;
constexpr int sfx_denied = 267;
constexpr int sfx_counter_tick = 269;
constexpr int sfx_unlock = 270;
constexpr int sfx_combo = 273;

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
