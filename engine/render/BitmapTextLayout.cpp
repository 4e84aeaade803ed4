/*
 * Places text in two passes: the first moves a pen over the characters and records glyphs in
 * pixels, the second aligns each line and converts to points. The widest line and the block's
 * height are known only after the last character, so neither step can be done in the first pass.
 */
#include "engine/render/BitmapTextLayout.h"

#include <algorithm>

namespace engine {

void layoutBitmapText(const BMFontDescription& font, const std::vector<uint32_t>& text, float contentScale,
                      TextHAlignment alignment, BitmapTextLayout& out) {
    out.glyphs.clear();
    out.missingGlyphs = 0;
    // First pass in pixels with y down from the block's top; lines remember
    // where their glyphs start so that alignment can shift them.
    std::vector<size_t> lineStarts{0};
    std::vector<float> lineWidths;
    float pen = 0.f;
    float lineWidth = 0.f;
    int line = 0;
    uint32_t previous = 0;
    for (const uint32_t c : text) {
        if (c == '\n') {
            lineWidths.push_back(lineWidth);
            // An empty line starts where the next one does, so the second pass finds nothing to
            // shift.
            lineStarts.push_back(out.glyphs.size());
            pen = lineWidth = 0.f;
            // Stops kerning from reaching across the line break.
            previous = 0;
            ++line;
            continue;
        }
        const auto found = font.glyphs.find(c);
        if (found == font.glyphs.end()) {
            // The pen and previous stay as they were, so the characters on either side are kerned
            // as neighbours.
            ++out.missingGlyphs;
            continue;
        }
        const BMFontGlyph& g = found->second;
        if (previous) pen += float(font.kerningBetween(previous, c));
        if (g.width > 0 && g.height > 0) {
            PlacedGlyph placed;
            placed.local = Rect(pen + float(g.xOffset), float(line * font.lineHeight + g.yOffset), float(g.width),
                                float(g.height));
            placed.source = Rect(float(g.x), float(g.y), float(g.width), float(g.height));
            placed.page = g.page;
            out.glyphs.push_back(placed);
        }
        pen += float(g.xAdvance);
        // Takes the maximum because negative kerning or advances can move the pen back.
        lineWidth = std::max(lineWidth, pen);
        previous = c;
    }
    lineWidths.push_back(lineWidth);
    out.lineCount = line + 1;
    const float widest = *std::max_element(lineWidths.begin(), lineWidths.end());
    const float height = float(out.lineCount * font.lineHeight);
    for (size_t l = 0; l < lineStarts.size(); ++l) {
        const size_t end = l + 1 < lineStarts.size() ? lineStarts[l + 1] : out.glyphs.size();
        float shift = 0.f;
        if (alignment == TextHAlignment::CENTER) shift = (widest - lineWidths[l]) * 0.5f;
        if (alignment == TextHAlignment::RIGHT) shift = widest - lineWidths[l];
        for (size_t i = lineStarts[l]; i < end; ++i) {
            Rect& r = out.glyphs[i].local;
            // To points, y up.
            const float top = height - r.origin.y;
            // In a block 40 high, a glyph 12 high at y = 10 has its bottom at 18, which is 9
            // points at scale 2.
            r = Rect((r.origin.x + shift) / contentScale, (top - r.size.height) / contentScale,
                     r.size.width / contentScale, r.size.height / contentScale);
        }
    }
    out.size = Size(widest / contentScale, height / contentScale);
}

}  // namespace engine
