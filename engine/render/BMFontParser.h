// BMFont text descriptions (".fnt"): the glyph rectangles of a bitmap font,
// its line metrics, page pictures and kerning pairs. Parsing only; the
// pictures are loaded by BitmapFont.
//
// Lines understood: info, common, page, chars, char, kerning; others are
// ignored. Values are key=value pairs, strings in double quotes.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

struct BMFontGlyph {
    int x = 0, y = 0, width = 0, height = 0;  // in the page, origin top-left
    int xOffset = 0, yOffset = 0;             // from the pen to the glyph's top-left, y down
    int xAdvance = 0;
    int page = 0;
};

struct BMFontDescription {
    int size = 0;
    int lineHeight = 0;
    int base = 0;  // from the line's top down to the baseline
    int scaleW = 0, scaleH = 0;
    std::vector<std::string> pages;  // page id -> picture file, beside the .fnt
    std::map<uint32_t, BMFontGlyph> glyphs;
    std::map<uint64_t, int> kerning;  // (first << 32 | second) -> amount

    int kerningBetween(uint32_t first, uint32_t second) const;
};

// False with a log line when a required line is missing (common, a page, any
// glyph) or repeated (common), a value is out of range, a glyph lies outside
// its page, or a page picture is not a plain file name (see PlainFileName.h).
bool parseBMFont(const std::string& text, BMFontDescription& out);

}  // namespace engine
