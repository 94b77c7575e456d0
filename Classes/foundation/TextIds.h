#pragma once
// Every text number the game uses, by name.
//
// A text is named by a TextId, never by a plain int: TextTable::getText takes
// nothing else, so a number cannot be passed where a text is meant by mistake.
// The only other way to make one is an explicit TextId{n}, for numbers that
// come from data files (the cue catalogue) or that a test picks on purpose.
//
// One constant per number, one line each, sorted by number. A text with
// several roles has one name, and its comment says what else it serves as.
// To add a text: add its line in number order, and its string to
// Resources/texts.json.

enum class TextId : int {};

constexpr int textNumber(TextId id) { return static_cast<int>(id); }
// The text `offset` places on, for families stored in a row (see *_first,
// *_last).
constexpr TextId operator+(TextId id, int offset) { return TextId{textNumber(id) + offset}; }

constexpr TextId text_first{0};      // the first request, which loads the whole table
constexpr TextId text_view_name{1};  // of the window the launch makes
constexpr TextId text_rating_enabled_member{2};  // the rating prompt's JSON switches it on
constexpr TextId text_event_background{3};
constexpr TextId text_event_foreground{4};
constexpr TextId text_event_avatar_source{5};     // avatars watching a source record re-check it
constexpr TextId text_frame_avatar_loading{6};    // shown while a picture loads
constexpr TextId text_format_avatar_frame{7};     // frame name of built-in picture %d
constexpr TextId text_frame_avatar_fallback{8};   // when the numbered frame does not exist
constexpr TextId text_image_cache_folder{9};      // under the writable path
constexpr TextId text_extension_separator{10};    // "."
constexpr TextId text_image_extension_first{11};  // accepted image extensions, 11 to 15,
constexpr TextId text_image_extension_last{15};   // lower case, without the separator
constexpr TextId text_avatar_suffix{16};          // appended to an avatar cache name without one
constexpr TextId text_zero{17};                   // "0": the number 0, a badge's first text
constexpr TextId asset_ttf_font{18};
constexpr TextId text_format_badge_capped{19};   // a badge over its maximum, %d
constexpr TextId text_int_format{20};            // "%d"
constexpr TextId text_event_effect_reapply{21};  // after the effect programs are rebuilt
constexpr TextId text_uniform_rotation{22};
constexpr TextId text_ball_program{23};
constexpr TextId text_shine{24};  // animated-overlay program, the ball's light uniform
constexpr TextId text_uniform_brightness{25};
constexpr TextId text_uniform_radius{26};
constexpr TextId text_frame_shadow{27};     // a ball's shadow
constexpr TextId text_frame_highlight{28};  // a ball's highlight
constexpr TextId text_frame_marker{29};     // a ball's marker ring, also the tap marker
constexpr TextId text_key_pocket_hide{30};
constexpr TextId text_key_pocket_sink{31};
constexpr TextId text_key_marker_pulse{32};
constexpr TextId text_frame_aim_line{33};
constexpr TextId text_frame_placement_ring{34};
constexpr TextId text_frame_blocked_ring{35};
constexpr TextId text_anim_hand_hint{36};
constexpr TextId text_format_hand_hint{37};  // frame %d of the hand hint
constexpr TextId text_image_target_placeholder{38};  // the target preview before a ball is aimed at
constexpr TextId text_frame_target_ring{39};
constexpr TextId text_default_string{40};    // the empty text: none, the system font
constexpr TextId text_sprite_effect_program{41};
constexpr TextId text_exit_popup_name{42};
constexpr TextId text_event_popup_removed{44};
constexpr TextId text_event_exit_request{45};
constexpr TextId asset_default_background{46};
constexpr TextId text_options_popup_name{47};
constexpr TextId text_title_member{48};  // "title": a JSON member and a node name
constexpr TextId text_rating_default_title{49};
constexpr TextId text_message_member{50};  // "message"
constexpr TextId text_rating_default_message{51};
constexpr TextId text_rating_popup_name{52};
constexpr TextId text_frame_tray{53};
constexpr TextId text_spare_effect_program_a{245};
constexpr TextId text_spare_effect_program_b{246};
constexpr TextId text_width_effect_program{247};
constexpr TextId text_overlay_effect_program_a{248};
constexpr TextId text_overlay_effect_program_b{249};
constexpr TextId text_scalar_effect_program{250};
constexpr TextId sfx_click{251};
constexpr TextId text_fade_overlay_node{252};
constexpr TextId text_debug_bounds_node{253};    // also the table area's debug drawing
constexpr TextId text_capture_folder{256};       // under the writable path
constexpr TextId text_format_capture_name{257};  // capture %d
constexpr TextId text_key_capture{258};
constexpr TextId text_key_tween_prefix{259};
constexpr TextId text_format_tween_key{260};  // caller key %s, node %p
constexpr TextId music_background{261};
constexpr TextId sfx_popup_open{262};
constexpr TextId sfx_popup_close{263};
constexpr TextId sfx_bonus{264};
constexpr TextId sfx_shots_lost{265};
constexpr TextId sfx_result_lost{266};
constexpr TextId sfx_denied{267};
constexpr TextId sfx_item_fly{268};
constexpr TextId sfx_counter_tick{269};
constexpr TextId sfx_unlock{270};
constexpr TextId sfx_level_select{271};
constexpr TextId sfx_result_won{272};
constexpr TextId sfx_combo{273};
constexpr TextId sfx_star{274};
constexpr TextId text_ball_texture_format{275};   // ball %d
constexpr TextId text_image_suffix{276};          // appended to a cached URL without an image extension
constexpr TextId text_format_load_time_log{277};  // %f seconds
constexpr TextId text_uniform_overlay_texture{278};
constexpr TextId text_uniform_overlay_params{279};
constexpr TextId text_uniform_rotated{280};
constexpr TextId text_uniform_offset{281};
constexpr TextId text_key_overlay_scroll{282};
constexpr TextId text_uniform_amount{283};
constexpr TextId text_cue_digest_file{284};
constexpr TextId text_cue_asset_folder{285};     // cue %d, through the search paths
constexpr TextId text_cue_download_folder{286};  // cue %d, under the writable path
constexpr TextId text_cue_layout_file{287};
constexpr TextId text_cue_default_image{288};
constexpr TextId text_cue_sprite_node{292};
constexpr TextId text_cue_shadow_node{293};
constexpr TextId text_cue_particles_node{295};
constexpr TextId text_cue_changed_event{296};
constexpr TextId text_cue_download_event{298};
constexpr TextId text_cue_download_failed{299};  // toast, cue %d
constexpr TextId text_cue_ready{300};            // toast
constexpr TextId text_cue_layout_failed{301};    // toast
constexpr TextId text_level_marker_image{325};
constexpr TextId text_level_marker_particles{326};
constexpr TextId text_level_lock_node{327};
constexpr TextId text_anim_lock_opening{328};
constexpr TextId text_format_lock_opening_frame{329};  // frame %d of the lock opening
constexpr TextId text_number_node{330};  // a level button's number, a debug cell's label, the exit confirmation's message
constexpr TextId text_level_button_image{331};
constexpr TextId text_level_button_locked_image{332};
constexpr TextId text_level_digits_image{333};  // character map of the level numbers
constexpr TextId text_level_lock_image{334};
constexpr TextId text_level_star_image{335};
constexpr TextId text_level_star_node{336};
constexpr TextId text_level_star_count_start{337};  // a level's star count before it is set
constexpr TextId text_level_star_count_node{338};
constexpr TextId text_format_level_star_count{339};  // %d
constexpr TextId text_debug_draw_node{340};  // a cell strip's debug drawing
constexpr TextId text_format_debug_cell{341};  // pool index %d, segment %d
constexpr TextId text_progress_bar_name{342};  // a bar child: the loading screen's, the mirror gauge's
constexpr TextId text_frame_mirror_gauge{343};
constexpr TextId text_frame_mirror_gauge_bar{344};
constexpr TextId text_frame_power_meter{345};
constexpr TextId text_frame_power_meter_bar{346};
constexpr TextId text_frame_start_banner{348};
constexpr TextId hud_default_panel{349};  // layout file
constexpr TextId text_toast_first_turn{356};
constexpr TextId text_toast_back_to_you{357};  // after a computer player
constexpr TextId text_toast_your_shot{358};
constexpr TextId text_toast_opponent_first{359};
constexpr TextId text_toast_opponent_after_you{360};
constexpr TextId text_editor_ball_image{361};  // the editor's level balls
constexpr TextId text_format_editor_pair{362};  // "%d / %d": level, history and guide counter labels
constexpr TextId text_event_editor_selection{363};
constexpr TextId text_event_editor_cue_lines{364};  // rebuild the lines through the cue ball
constexpr TextId text_layout_editor_hud{365};
constexpr TextId text_editor_history_label{366};  // also the guide panel's counter
constexpr TextId text_editor_level_label{367};
constexpr TextId text_editor_undo{368};  // on the HUD and the guide panel
constexpr TextId text_editor_redo{369};  // on the HUD and the guide panel
constexpr TextId text_editor_previous_level{370};
constexpr TextId text_editor_next_level{371};
constexpr TextId text_editor_rack_nine{372};
constexpr TextId text_editor_rack_full{373};
constexpr TextId text_editor_scatter{374};
constexpr TextId text_editor_clear{375};
constexpr TextId text_editor_edit_test{376};
constexpr TextId text_editor_remove_restore{377};
constexpr TextId text_editor_select_all{378};
constexpr TextId text_editor_flag_first{379};  // four toggles in a row, flag bits 1, 2, 4, 8
constexpr TextId text_editor_export{383};
constexpr TextId text_toast_editor_undo{384};
constexpr TextId text_toast_editor_redo{385};
constexpr TextId text_format_editor_level_toast{386};
constexpr TextId text_toast_editor_rack_full{387};
constexpr TextId text_toast_editor_rack_nine{388};
constexpr TextId text_toast_editor_scatter{389};
constexpr TextId text_toast_editor_clear{390};
constexpr TextId text_toast_editor_test_play{391};
constexpr TextId text_toast_editor_editing{392};
constexpr TextId text_export_flag_first{397};  // four names in a row, flag bits 1, 2, 4, 8
constexpr TextId text_export_flags_format{401};
constexpr TextId text_export_separator{402};
constexpr TextId text_export_cue_format{403};  // x and y of the cue ball
constexpr TextId text_json_object_open{404};
constexpr TextId text_export_ball_format{405};  // x and y of an object ball
constexpr TextId text_export_flag_gap{406};  // before each flag name
constexpr TextId text_json_object_close{407};
constexpr TextId text_export_line_end{408};
constexpr TextId text_event_editor_shift{412};
constexpr TextId text_key_editor_nudge{413};
constexpr TextId text_guide_panel_name{414};
constexpr TextId text_layout_guide_panel{415};
constexpr TextId text_guide_clear{416};
constexpr TextId text_guide_line{417};  // then rectangle 418 and ellipse 419
constexpr TextId text_guide_rect{418};
constexpr TextId text_guide_ellipse{419};
constexpr TextId text_guide_layer_first{420};  // three toggles in a row, layer bits 1, 2, 4
constexpr TextId text_guide_distribute{423};
constexpr TextId text_guide_template_canvas{424};
constexpr TextId text_guide_canvas{425};
constexpr TextId layout_challenge_hud{426};
constexpr TextId text_hud_shots_counter{427};
constexpr TextId text_hud_balls_counter{428};
constexpr TextId text_hud_shots_icon{429};  // where the bonus for an unused shot starts
constexpr TextId text_hud_star_mark_first{431};  // star marks 431 to 433: a third, two thirds, the end of the bar
constexpr TextId text_key_challenge_queue{437};  // the action queue's tick
constexpr TextId text_toast_foul{438};           // two shots lost
constexpr TextId text_toast_nothing_potted{439};  // one shot lost
// The unused shot's bonus, and the first of the item pictures by kind (440 to 443).
constexpr TextId text_frame_bonus_shot{440};
constexpr TextId text_frame_item_pocket_mark{444};  // the glow laid under an item in its pocket
constexpr TextId event_ball_pocketed{445};
constexpr TextId text_format_streak_prompt{446};  // %d: pots in a row
constexpr TextId text_prompt_cushion_first{447};
constexpr TextId text_prompt_not_first_ball{448};
constexpr TextId text_prompt_two_balls{449};
constexpr TextId event_shot_started{450};
constexpr TextId event_cue_ball_placed{451};
constexpr TextId text_toast_penalty_item{452};  // two shots lost
constexpr TextId text_frame_tutorial_guide_line{453};
constexpr TextId text_frame_tutorial_guide_circle{454};
constexpr TextId event_relayout{457};
constexpr TextId text_key_tutorial_refresh{458};
constexpr TextId text_pointer_image{459};  // the pointing hand of the map and the popups
constexpr TextId text_frame_tutorial_hand{460};
constexpr TextId text_frame_tutorial_arrow{461};
constexpr TextId text_tutorial_aim{462};
constexpr TextId text_tutorial_shoot{463};
constexpr TextId text_tutorial_fine_aim{464};
constexpr TextId text_key_tutorial_fine_aim{465};
constexpr TextId text_tutorial_aim_at_ball{466};
constexpr TextId text_frame_tutorial_ring{467};
constexpr TextId text_frame_back_tutorial{468};
constexpr TextId text_frame_back{469};
constexpr TextId text_back_button_name{470};
constexpr TextId text_settings_button_node{471};  // the main menu's settings button, the game screen's options button
constexpr TextId text_frame_options{472};
constexpr TextId text_hud_panel_name{473};
constexpr TextId text_quit_popup_name{474};
constexpr TextId text_result_popup_name{475};
constexpr TextId text_mode_popup_name{476};
constexpr TextId text_spin_popup_name{477};
constexpr TextId text_frame_game_background{478};
constexpr TextId text_frame_tutorial_panel{479};  // stretched behind the tutorial's step texts
constexpr TextId text_key_power_tween{481};
constexpr TextId text_key_aim_tween{482};
constexpr TextId text_json_true{490};
constexpr TextId text_json_false{491};
constexpr TextId text_json_name_separator{492};
constexpr TextId text_json_member_separator{493};
constexpr TextId text_json_array_open{494};
constexpr TextId text_json_array_close{495};
constexpr TextId text_json_escaped_quote{496};
constexpr TextId text_json_escaped_backslash{497};
constexpr TextId text_json_escaped_slash{498};
constexpr TextId text_json_escaped_backspace{499};
constexpr TextId text_json_escaped_form_feed{500};
constexpr TextId text_json_escaped_newline{501};
constexpr TextId text_json_escaped_return{502};
constexpr TextId text_json_escaped_tab{503};
constexpr TextId text_json_double_format{504};
constexpr TextId text_json_read_null{506};  // what a string read gives for each other kind
constexpr TextId text_json_read_false{507};
constexpr TextId text_json_read_true{508};
constexpr TextId text_json_read_object{509};
constexpr TextId text_json_read_array{510};
constexpr TextId text_map_back_image{511};
constexpr TextId text_options_button_node{512};
constexpr TextId text_settings_button_image{513};
constexpr TextId text_key_map_focus{514};
constexpr TextId text_key_map_fling{515};
constexpr TextId text_map_back_strip_image{516};
constexpr TextId text_format_map_middle_image{517};  // decoration %d
constexpr TextId text_format_map_middle_lit_image{518};  // decoration %d lit
constexpr TextId text_format_map_front_image{519};  // decoration %d
constexpr TextId text_format_map_front_lit_image{520};  // decoration %d lit
constexpr TextId text_map_arrow_left_image{521};
constexpr TextId text_map_arrow_right_image{522};
constexpr TextId text_frame_guide_line{523};
constexpr TextId text_frame_guide_circle{524};
constexpr TextId text_status_loading{525};
constexpr TextId text_frame_loading_bar{526};
constexpr TextId text_frame_loading_frame{527};
constexpr TextId text_overlay_glow{528};     // the animated overlay's texture
constexpr TextId text_key_bar_overlay{529};
constexpr TextId text_format_percent{530};  // %d
constexpr TextId text_key_percent{531};
constexpr TextId text_frame_logo{532};
constexpr TextId text_frame_logo_ball{533};
constexpr TextId text_anim_logo_ball{534};
constexpr TextId text_format_logo_ball{535};  // frame %d of the logo's ball
constexpr TextId text_status_label_name{536};
constexpr TextId text_event_resource_done{537};
constexpr TextId text_format_failed_row{538};  // row name %s, file suffix %s
constexpr TextId text_frame_list_suffix{539};
constexpr TextId text_key_minimum_time{541};
constexpr TextId text_status_asset_check{542};
constexpr TextId text_status_sounds{543};
constexpr TextId text_status_startup_wait{544};  // the advertisement wait and the minimum time
constexpr TextId text_key_music_start{545};
constexpr TextId text_key_ad_wait{546};
constexpr TextId text_format_image_path{547};        // row name %s
constexpr TextId text_format_frame_list_path{548};   // row name %s
constexpr TextId text_resource_row_first{549};       // the resource table's rows, 549 to 570,
constexpr TextId text_resource_row_last{570};        // in table order
constexpr TextId text_logo_node{576};
constexpr TextId text_top_left_button_node{582};
constexpr TextId text_score_node{608};
constexpr TextId text_top_left_button_image{610};
constexpr TextId text_settings_menu_node{619};  // the drop-down while it is open
constexpr TextId text_frame_settings_panel{620};
constexpr TextId text_music_on_image{621};
constexpr TextId text_music_off_image{622};
constexpr TextId text_sound_on_image{623};
constexpr TextId text_sound_off_image{624};
constexpr TextId text_play_button_node{627};
constexpr TextId text_play_button_image{628};
constexpr TextId text_frame_play_glow{629};
constexpr TextId text_key_play_pulse{630};
constexpr TextId text_hex_byte_format{631};  // one byte as two lower-case hex digits
constexpr TextId asset_popup_spinner{632};
constexpr TextId text_spinner_name{633};
constexpr TextId text_event_popup_closed{634};
constexpr TextId text_back_confirm_layout{635};
constexpr TextId text_confirm_node{636};
constexpr TextId text_close_node{637};
constexpr TextId text_leave_game_message{638};
constexpr TextId text_quit_game_message{639};
constexpr TextId text_leave_screen_message{640};
constexpr TextId text_options_layout{641};
constexpr TextId text_music_holder_node{642};
constexpr TextId text_sound_holder_node{643};
constexpr TextId text_handedness_holder_node{644};
constexpr TextId text_frame_toggle_on{645};
constexpr TextId text_frame_toggle_off{646};
constexpr TextId text_frame_toggle_thumb{647};
constexpr TextId text_list_layout{648};
constexpr TextId text_list_view_node{649};
constexpr TextId text_list_background_node{651};
constexpr TextId text_list_item_image{652};
constexpr TextId text_list_highlight_node{653};
constexpr TextId text_list_content_node{654};
constexpr TextId text_video_button_node{655};
constexpr TextId text_result_layout{658};
constexpr TextId text_exit_node{659};
constexpr TextId text_restart_node{660};
constexpr TextId text_continue_node{661};
constexpr TextId text_pointer_node{662};
constexpr TextId text_star_panel_node{663};
constexpr TextId text_score_panel_node{664};
constexpr TextId text_badge_node{665};
constexpr TextId text_frame_title_won{666};
constexpr TextId text_frame_badge_won{667};
constexpr TextId text_frame_title_lost{668};
constexpr TextId text_frame_badge_lost{669};
constexpr TextId text_star_node_first{670};  // the result's stars, 670 to 672
constexpr TextId text_star_node_last{672};
constexpr TextId text_star_place_node_first{673};  // their empty places, 673 to 675
constexpr TextId text_star_place_node_last{675};
constexpr TextId text_key_pointer_hint{676};
constexpr TextId text_video_button_image{677};
constexpr TextId text_video_failed_message{678};
constexpr TextId text_spark_image{679};  // the result's and the rating's star bursts
constexpr TextId text_quit_layout{680};
constexpr TextId text_resume_node{681};
constexpr TextId text_quit_restart_node{682};
constexpr TextId text_leave_node{683};
constexpr TextId text_mode_info_layout{684};
constexpr TextId text_mode_panel_first{685};      // the mode-info panels, 685 to 690:
constexpr TextId text_mode_panel_challenge{687};  // the level challenge's
constexpr TextId text_mode_panel_last{690};       // every other game type's
constexpr TextId text_mode_effect_prefix{691};    // its first four characters begin the names of shaded sprites
constexpr TextId text_key_mode_auto_close{692};
constexpr TextId text_format_counter{693};  // %d
constexpr TextId asset_toast_frame{694};
constexpr TextId text_message_button_image{695};
constexpr TextId asset_notice_frame{696};
constexpr TextId text_confirm_ok_image{697};
constexpr TextId text_confirm_cancel_image{698};
constexpr TextId text_wait_image{699};
constexpr TextId text_level_intro_layout{700};
constexpr TextId text_play_node{701};
constexpr TextId text_format_level_title{702};  // level %d
constexpr TextId text_goal_node{703};
constexpr TextId text_format_goal{704};  // %d balls
constexpr TextId text_count_node{705};
constexpr TextId text_format_ball_count{706};  // %d balls
constexpr TextId text_rating_layout{707};
constexpr TextId text_caption_node{708};
constexpr TextId text_submit_node{709};
constexpr TextId text_rating_close_node{710};
constexpr TextId text_format_rating_star_node{711};  // star %d, 1 to 5
constexpr TextId text_frame_rating_star_on{712};
constexpr TextId text_frame_rating_star_off{713};
constexpr TextId text_rating_caption_first{714};  // the captions of 1 to 5 stars, 714 to 718
constexpr TextId text_rating_caption_last{718};
constexpr TextId text_key_timer_tick{719};
constexpr TextId text_format_timer_day{720};      // %d day
constexpr TextId text_format_timer_days{721};     // %d days
constexpr TextId text_format_timer_hours{722};    // h, m, s
constexpr TextId text_format_timer_minutes{723};  // m, s
constexpr TextId text_format_timer_seconds{724};  // s
constexpr TextId text_button_shine_node{725};
constexpr TextId text_button_shine_image{726};
constexpr TextId text_button_glow_node{727};
constexpr TextId text_button_second_glow_node{728};
constexpr TextId text_button_second_glow_overlay{729};
constexpr TextId text_button_overlay_node{730};
constexpr TextId text_button_corner_overlay_node{731};
constexpr TextId text_button_overlay_image{732};
constexpr TextId text_button_overlay_texture{733};
constexpr TextId event_cue_selection_changed{735};
constexpr TextId text_format_turn_ticker_key{736};  // ticker %d of a computer turn
constexpr TextId text_format_turn_step_key{737};    // step %d of a computer turn
constexpr TextId text_settings_music_on{738};  // members of the stored settings
constexpr TextId text_settings_sound_on{739};
constexpr TextId text_settings_controls_swapped{740};
constexpr TextId text_settings_first_run{741};
constexpr TextId text_settings_music_volume{742};
constexpr TextId text_settings_sound_volume{743};
constexpr TextId text_settings_string_value{744};
constexpr TextId text_results_highest_unlocked{745};  // members of the stored level results
constexpr TextId text_results_level_stars{746};
constexpr TextId text_results_second_level_map{747};
constexpr TextId text_frame_spin_box{748};
constexpr TextId text_frame_spin_marker{749};
constexpr TextId text_frame_spin_button{750};
constexpr TextId text_frame_spin_button_marker{751};
constexpr TextId text_default_style_name{752};
constexpr TextId text_default_style_image{753};
constexpr TextId text_parts_style_name{754};
constexpr TextId text_frame_pocket{755};
constexpr TextId text_path_separator{757};  // "/"
constexpr TextId text_ustar_magic{758};
constexpr TextId asset_prompt_font{759};
constexpr TextId asset_particle_trail{760};
constexpr TextId text_toast_name_format{761};  // slot %d
constexpr TextId text_notice_label_variant{762};
constexpr TextId text_notice_icon_variant{763};
constexpr TextId text_notice_label{764};
constexpr TextId text_notice_icon{765};
constexpr TextId text_overlay_image{771};      // the blocking overlay: image,
constexpr TextId text_overlay_spinner{772};    // spinner sheet,
constexpr TextId text_overlay_message{773};    // message
constexpr TextId text_configured_method{775};  // the host method the configuration asks for
constexpr TextId text_configured_signature{776};
constexpr TextId text_launch_notify_key{780};
constexpr TextId text_centre_toast_name_format{783};  // centre toast slot %d
constexpr TextId text_flagged_event{831};
constexpr TextId text_rated_flag_key{832};
constexpr TextId text_rating_language{833};
constexpr TextId text_rating_json_other{834};
constexpr TextId text_rating_json_fallback{835};
constexpr TextId text_frame_wheel{890};
constexpr TextId text_image_wheel_roller{891};
constexpr TextId text_rating_json_language{892};
