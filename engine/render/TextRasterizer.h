// Lays out and rasterises a UTF-8 text with TrueType faces into one RGBA
// picture (straight alpha): line breaks, wrapping at a line width (between
// words, and between any two CJK characters), horizontal and vertical
// alignment in a box, an outline and a hard drop shadow. Characters the
// main face lacks come from the fallback face when it has them.
// All lengths are pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace engine {

enum class TextHAlignment : uint8_t { LEFT, CENTER, RIGHT };
enum class TextVAlignment : uint8_t { TOP, CENTER, BOTTOM };

struct TextStyle {
    std::string fontFile;
    std::string fallbackFontFile;  // may be empty
    int fontSize = 12;
    Color4B fillColor{255, 255, 255, 255};
    bool shadow = false;
    Vec2 shadowOffset{2.f, -2.f};  // y up
    Color4B shadowColor{0, 0, 0, 255};
    float outlineWidth = 0.f;  // 0: no outline
    Color4B outlineColor{0, 0, 0, 255};
    // Box: width 0 means as wide as the longest line (no wrapping); height 0
    // means as high as the lines.
    float boxWidth = 0.f;
    float boxHeight = 0.f;
    TextHAlignment hAlignment = TextHAlignment::LEFT;
    TextVAlignment vAlignment = TextVAlignment::TOP;
};

struct RasterizedText {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    int lineCount = 0;
    int missingGlyphs = 0;  // characters neither face has
};

// What rasterizeText would make, without drawing it (shrink-to-fit loops
// try sizes with this): the picture's size in pixels, lines and characters
// neither face has.
struct TextMetrics {
    int width = 0, height = 0;
    int lineCount = 0;
    int missingGlyphs = 0;
};

// False with a log line when the font cannot be had; an empty text gives a
// transparent picture one pixel wide and a line high.
bool rasterizeText(const std::string& utf8, const TextStyle& style, RasterizedText& out);
// The same layout, no drawing; false as rasterizeText.
bool measureText(const std::string& utf8, const TextStyle& style, TextMetrics& out);
// How many pictures rasterizeText has drawn so far: what a test reads to see
// that something does not draw text again.
uint64_t getTextRasterizationCount();

// Frees the font faces and files no label holds (a memory warning).
void releaseUnusedFonts();

// UTF-8 to code points; malformed bytes become U+FFFD.
void decodeUtf8(const std::string& utf8, std::vector<uint32_t>& out);

}  // namespace engine
