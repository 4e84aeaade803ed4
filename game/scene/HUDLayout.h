// Shared by the HUD's files: design pixels to points, the HUD's colours and
// the picture names more than one of its panels uses.
#pragma once

#include "app/ScreenGeometry.h"  // Px
#include "engine/base/Types.h"
#include "engine/scene/Node.h"

// Every neon frame is drawn at this scale, which is also the box layout's step.
constexpr float NEON_SCALE = 128.f / 99.f;

namespace hud {
const engine::Color3B BLACK(0, 0, 0);
const engine::Color3B WHITE(255, 255, 255);
const engine::Color3B CYAN(0, 255, 255);
const engine::Color3B ORANGE(255, 128, 0);
const engine::Color3B NUMBER_TINT(223, 255, 255);
const engine::Color3B MODE_TEXT_TINT(255, 192, 128);
const engine::Color3B TIME_TINT(255, 160, 64);
const engine::Color3B ADD_TIME_TINT(255, 158, 60);
const engine::Color3B SURFACER_FLASH(0, 96, 96);

constexpr const char* FONT_NUMBERS = "font_transformers_28.fnt";
constexpr const char* PLAYMODE_RELAY = "ui_main_text_playmode_relay.png";
constexpr const char* PLAYMODE_RELAX = "ui_main_text_playmode_relax.png";
constexpr const char* PLAYMODE_LINKER = "ui_main_text_playmode_linker.png";
constexpr const char* ARROW_MAIN = "tex_bead_arrow_r_main.png";
constexpr const char* ARROW_GLOW = "tex_bead_arrow_r_glow.png";
constexpr const char* SFX_POPUP = "se_popup.wav";
constexpr const char* SFX_TELEPORT = "se_bead_teleport.wav";

// The playmode picture of a mode (Linker's for any other).
const char* PlaymodePicture(int mode);
// Bead pictures are drawn for a 90-pixel box: scales a bead holder so that
// box fits side, then leaves it of size 0 with the bead centred on it.
void FitBeadHolder(engine::Node* holder, float side);
// A text no wider than width: scaled down when it is wider, else at scale 1.
void FitWidth(engine::Node* node, float width);
// Half the height a tall screen has left beyond both banners and the HUD
// (0 on a short one): the title and the playing layer spread by it alike.
float SpareMargin();
}  // namespace hud
