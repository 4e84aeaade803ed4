// Text drawn with FreeType from Debian's TTF files into coverage masks:
// whole strings for the word pictures, single glyphs for the bitmap font.
// Each call opens its own FreeType library, so pictures can be drawn on
// several threads at once; the font files are read once and shared.
#pragma once

#include <string>
#include <vector>

#include "Image.h"

namespace assetgen {

// The faces the pictures use (paths under /usr/share/fonts).
struct FontFace {
    static const char* const BOLD;            // DejaVu Sans Bold
    static const char* const CONDENSED_BOLD;  // DejaVu Sans Condensed Bold
    static const char* const REGULAR;         // DejaVu Sans
    static const char* const JAPANESE;        // Droid Sans Fallback
};

// A string set in one face: its coverage cropped to the ink, and where the
// pen's baseline sits inside that crop.
struct SetText {
    Mask ink;
    int baselineY = 0;  // rows from the top of ink to the baseline
    float advance = 0.f;
};

// pixelSize is the em size; tracking adds that many pixels between letters.
SetText setText(const std::string& utf8, const char* face, float pixelSize, float tracking = 0.f);

// The largest em size (at most maxPixelSize) at which the string's ink fits
// inside maxWidth × maxHeight.
float fitTextSize(const std::string& utf8, const char* face, float maxPixelSize, float maxWidth, float maxHeight,
                  float tracking = 0.f);

// One glyph of a bitmap font, with the metrics BMFont wants.
struct Glyph {
    unsigned codepoint = 0;
    Mask ink;         // may be empty (space)
    int offsetX = 0;  // from the pen to the ink's left edge
    int offsetY = 0;  // from the line top to the ink's top edge
    int advance = 0;
};
struct FontMetrics {
    int lineHeight = 0;
    int base = 0;  // line top to baseline
};
std::vector<Glyph> renderGlyphs(const std::u32string& codepoints, const char* face, int pixelSize,
                                FontMetrics& metrics);

// Bytes of a font file (cached); empty when it cannot be read.
const std::vector<unsigned char>& fontFileBytes(const char* path);

}  // namespace assetgen
