// The asset name lists, with the numbered families expanded once.
#include "config/AssetNames.h"

#include <cstdio>

// The header declares these names extern, so it has to be included above: without that declaration
// a namespace-scope const is private to this file and other files would fail to link. Each format
// takes exactly one int, padded to two digits, so phase 3 of the main body gives
// "tex_bead_body_main_phase_03.png".
const char* const ASSET_BEAD_BODY_MAIN_PHASE_FORMAT = "tex_bead_body_main_phase_%02d.png";
const char* const ASSET_BEAD_BODY_GLOW_PHASE_FORMAT = "tex_bead_body_glow_phase_%02d.png";
const char* const ASSET_BEAD_MARK_PHASE_FORMAT = "tex_bead_mark_phase_%02d.png";
const char* const ASSET_MUSIC = "sbgm_silent.mp3";
const char* const ASSET_BITMAP_FONT = "font_transformers_28.fnt";

namespace {

// Fills the one number of a picture format. The format must hold a single int conversion and
// nothing else, because snprintf trusts it blindly. A result longer than 95 characters would be
// cut silently to fit the terminator; the longest names built here, such as
// "tex_bead_body_main_phase_17.png", have 31.
std::string Numbered(const char* format, int n) {
    char name[96];
    std::snprintf(name, sizeof name, format, n);
    // The return type copies the text into a string before the local buffer goes away.
    return name;
}

// Lists the bead atlas: 10 fixed names, then 36 number pictures and 16 marks, 62 in all. A picture
// added to the atlas under a new name must be added here too, or GetAssetAtlases won't report it.
std::vector<std::string> BeadPictures() {
    std::vector<std::string> names = {
        "tex_bead_holder.png",
        "tex_bead_surfacer_main.png",
        "tex_bead_frame_main.png",
        "tex_bead_frame_glow.png",
        "tex_bead_body_main_bonus_x2_main.png",
        "tex_bead_body_main_bonus_x2_glow.png",
        "tex_bead_arrow_r_main.png",
        "tex_bead_arrow_r_glow.png",
        "tex_bead_neon_line_h_main.png",
        "tex_bead_neon_line_h_glow.png",
    };
    // Both ends are included, so phases 0 to 17 give 18 rounds of two names, main before glow. The
    // upper bound is written out here and again in the marks' loop; a new phase has to raise both.
    for (int phase = 0; phase <= 17; ++phase) {
        names.push_back(Numbered(ASSET_BEAD_BODY_MAIN_PHASE_FORMAT, phase));
        names.push_back(Numbered(ASSET_BEAD_BODY_GLOW_PHASE_FORMAT, phase));
    }
    // Phases 0 and 1 are skipped because they have no mark picture; starting at 0 would list two
    // names the atlas doesn't hold. From 2 to 17 this adds 16 names.
    for (int phase = ASSET_FIRST_MARKED_PHASE; phase <= 17; ++phase) {
        names.push_back(Numbered(ASSET_BEAD_MARK_PHASE_FORMAT, phase));
    }
    return names;
}

// Lists the board atlas: one plain cell, then for each of three layers 4 sides and 4 corners in 7
// variants. That makes 1 + 3 * (4 + 4 * 7) = 97 names.
std::vector<std::string> BoardGridPictures() {
    std::vector<std::string> names = {"board_grid_normal_01.png"};
    for (const char* layer : {"surfacer", "frame_main", "frame_glow"}) {
        for (const char* side : {"U", "D", "L", "R"}) {
            // The leading std::string makes this a string concatenation; two plain character
            // pointers can't be added. Layer "frame_main" and side "U" give
            // "board_grid_frame_main_U.png", with no variant number.
            names.push_back(std::string("board_grid_") + layer + "_" + side + ".png");
        }
        for (const char* corner : {"UL", "UR", "DL", "DR"}) {
            // Layer and corner are joined first and the number is left for Numbered, so
            // "frame_glow" and "UL" give "board_grid_frame_glow_UL_%02d.png". This works only
            // while neither part holds a percent sign, which would be read as another conversion.
            std::string format = std::string("board_grid_") + layer + "_" + corner + "_%02d.png";
            // Variants count from 1, so the names end in _01 to _07 and there is no _00.
            for (int variant = 1; variant <= 7; ++variant) names.push_back(Numbered(format.c_str(), variant));
        }
    }
    return names;
}

// Four directions with a main and a glow picture each give 8 names. The directions are lower-case
// here, unlike the upper-case sides of the board grid, and the names must match the sheet's
// spelling exactly.
std::vector<std::string> BoardMiscPictures() {
    std::vector<std::string> names;
    for (const char* direction : {"l", "r", "u", "d"}) {
        names.push_back(std::string("tex_board_misc_arrow_") + direction + "_main.png");
        names.push_back(std::string("tex_board_misc_arrow_") + direction + "_glow.png");
    }
    return names;
}

// These names follow no numbering, so they are spelled out one by one. Don't assume pairs: many
// pictures have a _main and a _glow half, but labels, buttons and widgets stand alone.
std::vector<std::string> UiMainPictures() {
    std::vector<std::string> names = {
        // neon frames and panels (nine-slice)
        "ui_main_9parts_neon_roundrect_surfacer.png",
        "ui_main_9parts_neon_roundrect_main.png",
        "ui_main_9parts_neon_roundrect_glow.png",
        "ui_main_9parts_neon_rect_surfacer.png",
        "ui_main_9parts_neon_rect_main.png",
        "ui_main_9parts_neon_rect_glow.png",
        "ui_main_9parts_neon_line_v_main.png",
        "ui_main_9parts_neon_line_v_glow.png",
        "ui_main_9parts_avatar_panel.png",
        "ui_main_bubble_box.png",
        // words of the boxes, banners and prompts
        "ui_main_text_mode_main.png",
        "ui_main_text_mode_glow.png",
        "ui_main_text_score_main.png",
        "ui_main_text_score_glow.png",
        "ui_main_text_best_main.png",
        "ui_main_text_best_glow.png",
        "ui_main_text_move_main.png",
        "ui_main_text_move_glow.png",
        "ui_main_text_link_main.png",
        "ui_main_text_link_glow.png",
        "ui_main_text_bonus_main.png",
        "ui_main_text_bonus_glow.png",
        "ui_main_text_round_main.png",
        "ui_main_text_round_glow.png",
        "ui_main_text_final_main.png",
        "ui_main_text_final_glow.png",
        "ui_main_text_finish_main.png",
        "ui_main_text_finish_glow.png",
        "ui_main_text_timeup_main.png",
        "ui_main_text_timeup_glow.png",
        "ui_main_text_playmode_relay.png",
        "ui_main_text_playmode_relax.png",
        "ui_main_text_playmode_linker.png",
        "ui_main_label_ready.png",
        "ui_main_label_tap.png",
        "ui_main_label_title_gamemode.png",
        "ui_main_label_title_copyright.png",
        "ui_main_gameover_mode.png",
        "ui_main_gameover_new.png",
        "ui_main_logo_title.png",
        "ui_main_logo_mini.png",
        // icons
        "ui_main_icon_time_main.png",
        "ui_main_icon_time_glow.png",
        "ui_main_icon_infinite_main.png",
        "ui_main_icon_infinite_glow.png",
        "ui_main_icon_glove.png",
        "ui_main_loading.png",
        "ui_main_holder.png",
        // buttons
        "ui_main_button_playing_pause.png",
        "ui_main_button_playing_resume.png",
        "ui_main_button_playing_exit.png",
        "ui_main_button_gamemode_relax.png",
        "ui_main_button_gamemode_linker.png",
        "ui_main_button_gamemode_help.png",
        "ui_main_button_gamemode_rules.png",
        "ui_main_button_title_hiscore.png",
        "ui_main_button_title_friendlist.png",
        "ui_main_button_title_bgm_on.png",
        "ui_main_button_title_bgm_off.png",
        "ui_main_button_title_sfx_on.png",
        "ui_main_button_title_sfx_off.png",
        "ui_main_button_title_marks_on.png",
        "ui_main_button_title_marks_off.png",
        "ui_main_button_gameover_retry.png",
        "ui_main_button_gameover_exit.png",
        "ui_main_button_gameover_share.png",
        "ui_main_button_gameover_play.png",
        "ui_main_button_more_close.png",
        // online widgets
        "ui_main_widget_background.png",
        "ui_main_widget_ok.png",
        "ui_main_widget_fail.png",
        "ui_main_widget_facebook.png",
        "ui_main_widget_friends.png",
        "ui_common_widget_save_to_server.png",
        "ui_common_widget_refresh_from_server.png",
        "ui_common_widget_requests.png",
        // toolkit pieces of the friend list and the invite dialog
        "ui_common_9parts_button_frame.png",
        "ui_common_9parts_beveled_down.png",
        "ui_common_9parts_scrollbar_horz_frame.png",
        "ui_common_9parts_scrollbar_horz_content.png",
        "ui_common_9parts_scrollbar_vert_frame.png",
        "ui_common_9parts_scrollbar_vert_content.png",
        "ui_common_editbox.png",
        "ui_common_editbox_selected.png",
        "ui_common_checkbox_frame.png",
        "ui_common_checkbox_tick.png",
        "ui_common_portrait_default.png",
        "ui_common_portrait_border.png",
    };
    return names;
}

}  // namespace

// The table is built on the first call and kept until the program ends, so callers may hold the
// reference. The language makes that first initialisation thread-safe. The format constants it
// depends on are set at compile time, so even a call made during static start-up finds them ready.
const std::vector<SAssetAtlas>& GetAssetAtlases() {
    // Each row fills SAssetAtlas by position: sheet, texture, pictures. Swapping the first two
    // would still compile, as both are strings. The order of the rows is the load order.
    static const std::vector<SAssetAtlas> atlases = {
        {"tex_bead.plist", "tex_bead.pvr.ccz", BeadPictures()},
        {"tex_board_grid.plist", "tex_board_grid.pvr.ccz", BoardGridPictures()},
        {"tex_board_misc.plist", "tex_board_misc.pvr.ccz", BoardMiscPictures()},
        {"ui_main.plist", "ui_main.pvr.ccz", UiMainPictures()},
        // Glow sprites for effects drawn with the glow blend.
        {"ui_effect.plist", "ui_effect.pvr.ccz", {"ui_effect_flare.png", "ui_effect_ring.png", "ui_effect_dot.png"}},
    };
    return atlases;
}

// Built once like the atlas table. The extension is part of each name, as packed .pvr.ccz and
// plain .png files are mixed here.
const std::vector<std::string>& GetAssetStandaloneTextures() {
    static const std::vector<std::string> textures = {
        "tex_bg.pvr.ccz",
        "par_firework.pvr.ccz",
        "par_base_activated.pvr.ccz",
        "par_portal_pass.pvr.ccz",
        "par_weather_rain.pvr.ccz",
        "par_weather_snow.pvr.ccz",
        "par_weather_snow_storm.pvr.ccz",
        "par_weather_snow_ice.pvr.ccz",
        "tex_darken.png",
        "tex_stencil_round_rect.png",
        "tex_stencil_rect.png",
    };
    return textures;
}

// Also built once and returned by reference. An effect that is played but not listed here would be
// missing from the names the track scene preloads.
const std::vector<std::string>& GetAssetSoundEffects() {
    static const std::vector<std::string> effects = {
        "se_base_activated.wav", "se_bead_case_appear.wav", "se_bead_drop.wav",         "se_bead_move.wav",
        "se_bead_teleport.wav",  "se_gameover.wav",         "se_objective_refresh.wav", "se_objective_success.wav",
        "se_popup.wav",          "se_score_up.wav",
    };
    return effects;
}

// Keep the order regular, bold, fallback, which the header promises to callers.
const std::vector<std::string>& GetAssetTrueTypeFonts() {
    static const std::vector<std::string> fonts = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf",
                                                   "DroidSansFallbackFull.ttf"};
    return fonts;
}
