// The contact sheet: one picture showing every generated picture with its
// name, grouped by atlas, after a few previews that put the pieces together
// the way the game does (tinted beads on a 4 × 4 board with its frame, an
// irregular board, the title screen, the HUD's neon boxes with bitmap-font
// numbers, the game-over panel, the bead palettes), so the whole look can
// be reviewed at a glance.
#pragma once

#include <string>
#include <vector>

#include "AtlasBuilder.h"
#include "BitmapFont.h"

namespace assetgen {

struct PictureGroup {
    std::string title;
    std::vector<NamedPicture> pictures;
};

Image drawContactSheet(const std::vector<PictureGroup>& groups, const BuiltBitmapFont& font);
// Every phase's bead plain and with its colour-blind mark, in colour and in
// luminance alone, on a sheet of its own.
Image drawBeadPalettes(const std::vector<PictureGroup>& groups);

}  // namespace assetgen
