// The bitmap font "font_transformers_28.fnt": glyphs rasterised from a
// Debian TTF, white with a thin dark rim so that the game's tint colours the
// face and the rim keeps it legible, packed on one page picture and
// described in BMFont's text format.
#pragma once

#include <string>

#include "Image.h"

namespace assetgen {

struct BuiltBitmapFont {
    std::string description;  // the .fnt text
    Image page;
};

// Every glyph the game prints with the font: digits, the "---" of an empty
// best, separators, and capitals for any label that grows words.
extern const char* const BITMAP_FONT_GLYPHS;

bool buildBitmapFont(const std::string& pageFileName, BuiltBitmapFont& out);

}  // namespace assetgen
