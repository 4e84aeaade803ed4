// Every asset name the game can ask for, in one place: the five compulsory
// atlases with each picture they hold, the textures of their own files, the
// sound effects, the music and the fonts. The game takes its names from
// here; a test checks that the generated assets hold every one of them.
// The families are written out in full: phases 00 to 17 of both number
// pictures, the phase marks 02 to 17, the corner variants 01 to 07, the
// four arrow directions.
#pragma once

#include <string>
#include <vector>

// One sprite sheet: its frame description, its packed texture and the
// names of its pictures.
struct SAssetAtlas {
    std::string strSheet;    // "tex_bead.plist"
    std::string strTexture;  // "tex_bead.pvr.ccz"
    std::vector<std::string> vecPictures;
};

// The picture families, with the phase or the corner variant as %02d.
extern const char* const ASSET_BEAD_BODY_MAIN_PHASE_FORMAT;  // "tex_bead_body_main_phase_%02d.png"
extern const char* const ASSET_BEAD_BODY_GLOW_PHASE_FORMAT;  // "tex_bead_body_glow_phase_%02d.png"
// The colour-blind players' mark under the number, phases 02 to 17 (the
// black bead of phase 1 and the empty phase 0 have none).
extern const char* const ASSET_BEAD_MARK_PHASE_FORMAT;  // "tex_bead_mark_phase_%02d.png"
constexpr int ASSET_FIRST_MARKED_PHASE = 2;

// The compulsory atlases in the order they are loaded.
const std::vector<SAssetAtlas>& GetAssetAtlases();

// Textures loaded from files of their own: the tiled background, the
// particle textures, the tutorial's darkening picture and its stencils.
const std::vector<std::string>& GetAssetStandaloneTextures();

// The ten effects the track scene preloads.
const std::vector<std::string>& GetAssetSoundEffects();

extern const char* const ASSET_MUSIC;        // "sbgm_silent.mp3"
extern const char* const ASSET_BITMAP_FONT;  // "font_transformers_28.fnt"

// The TrueType files of the system-font labels: regular, bold, and the
// fallback that covers Japanese.
const std::vector<std::string>& GetAssetTrueTypeFonts();
