// Places the glyphs of a text in a bitmap font: lines broken at '\n',
// kerning, each line aligned within the widest one. Positions are in points
// of the label's own space (origin bottom-left), sources in page pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Types.h"
#include "engine/render/BMFontParser.h"
#include "engine/render/TextRasterizer.h"

namespace engine {

struct PlacedGlyph {
    Rect local;   // points, y up
    Rect source;  // page pixels, origin top-left
    int page = 0;
};

struct BitmapTextLayout {
    std::vector<PlacedGlyph> glyphs;  // glyphs with no pixels (spaces) are left out
    Size size;                        // points
    int lineCount = 0;
    int missingGlyphs = 0;  // characters the font lacks
};

void layoutBitmapText(const BMFontDescription& font, const std::vector<uint32_t>& text, float contentScale,
                      TextHAlignment alignment, BitmapTextLayout& out);

}  // namespace engine
