/*
 * Turns UTF-8 text into a picture in two stages. The layout stage decodes the text, picks a face
 * for each character, breaks lines and sizes the picture; measureText stops there. rasterizeText
 * goes on to paint the shadow, outline and fill layers onto a float canvas and converts that to
 * straight RGBA bytes. Both use the same layout, so a measured size matches the drawn one.
 */
#include "engine/render/TextRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>  // SIZE_MAX
#include <memory>

#include "engine/base/Log.h"
#include "engine/render/FontFace.h"

namespace engine {

namespace {

// Longest picture side in pixels; layOut refuses anything larger before a canvas is allocated.
constexpr int kMaxSide = 4096;
constexpr uint32_t kReplacement = 0xFFFD;

// The face pointer is not owned. It stays valid while the Layout that holds the faces exists.
struct PlacedChar {
    uint32_t codepoint;
    const FontFace* face;
    float x;  // pen position within the line
};

// The width is the pen position after the last character's advance, which is where the next
// character starts before kerning.
struct Line {
    std::vector<PlacedChar> chars;
    float width = 0.f;
};

// A single broad range test. U+FFFD, which stands in for malformed bytes, lies above it and so
// offers no line break.
bool isCjk(uint32_t c) { return c >= 0x2E80 && c <= 0xFFEF; }
bool isSpace(uint32_t c) { return c == ' ' || c == '\t'; }

// Premultiplied float canvas; layers go on with "over".
struct Canvas {
    int width, height;
    std::vector<float> pixels;  // r, g, b, a premultiplied

    Canvas(int w, int h) : width(w), height(h), pixels(size_t(w) * size_t(h) * 4, 0.f) {}

    // Glyph pixels outside the canvas are skipped, so a glyph may hang over any edge. Coverage
    // times the colour's alpha is the weight of the new paint: black at 0.5 over opaque white
    // leaves 0.5 in each colour channel, and alpha 0.5 + 0.5 = 1.
    void paint(const GlyphBitmap& glyph, int left, int top, const Color4B& color) {
        const float a = color.a / 255.f;
        for (int row = 0; row < glyph.height; ++row) {
            const int y = top + row;
            if (y < 0 || y >= height) continue;
            for (int col = 0; col < glyph.width; ++col) {
                const int x = left + col;
                if (x < 0 || x >= width) continue;
                const float coverage = glyph.coverage[size_t(row) * size_t(glyph.width) + size_t(col)] / 255.f * a;
                if (coverage <= 0.f) continue;
                float* p = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
                const float keep = 1.f - coverage;
                p[0] = color.r / 255.f * coverage + p[0] * keep;
                p[1] = color.g / 255.f * coverage + p[1] * keep;
                p[2] = color.b / 255.f * coverage + p[2] * keep;
                p[3] = coverage + p[3] * keep;
            }
        }
    }

    // Dividing by alpha undoes the premultiplication: red 0.5 at alpha 0.5 becomes 255 with alpha
    // 128. Fully clear pixels become black rather than dividing by zero, and the clamp keeps float
    // error from passing 255 and wrapping in a byte.
    void toStraightRgba(std::vector<uint8_t>& out) const {
        out.resize(pixels.size());
        for (size_t i = 0; i < pixels.size(); i += 4) {
            const float a = pixels[i + 3];
            for (size_t c = 0; c < 3; ++c) {
                const float straight = a > 0.f ? pixels[i + c] / a : 0.f;
                out[i + c] = uint8_t(std::lround(std::min(1.f, straight) * 255.f));
            }
            out[i + 3] = uint8_t(std::lround(std::min(1.f, a) * 255.f));
        }
    }
};

// Fills lines greedily, one character at a time, and wraps only when maxWidth is positive. There
// is always at least one line, and a newline at the end of the text adds an empty one.
void breakLines(const std::vector<uint32_t>& text, const FontFace& main, const FontFace* fallback, float maxWidth,
                std::vector<Line>& lines, int& missing) {
    lines.assign(1, Line());
    size_t lastBreak = SIZE_MAX;  // index into the current line's chars after which it may break
    for (size_t i = 0; i < text.size(); ++i) {
        const uint32_t c = text[i];
        if (c == '\n') {
            lines.emplace_back();
            lastBreak = SIZE_MAX;
            continue;
        }
        // A character that neither face has is counted, but keeps the main face and still takes up
        // that face's advance.
        const FontFace* face = &main;
        if (!main.hasGlyph(c)) {
            if (fallback && fallback->hasGlyph(c))
                face = fallback;
            else
                ++missing;
        }
        Line& line = lines.back();
        float x = line.width;
        // Kerning applies only between neighbours from the same face.
        if (!line.chars.empty() && line.chars.back().face == face)
            x += face->getKerning(line.chars.back().codepoint, c);
        const float advance = face->getAdvance(c);
        // A space never starts a wrap and may hang past the edge. A character wider than maxWidth
        // stays alone on its line, because an empty line is never wrapped.
        if (maxWidth > 0.f && x + advance > maxWidth && !line.chars.empty() && !isSpace(c)) {
            // Move the tail after the last break point to a new line.
            Line next;
            size_t keep = line.chars.size();
            // With no usable break point the whole line stays and only the new character moves
            // down, which splits a long word. Example without kerning: advances of 10, maxWidth 45
            // and "ab cd". At "d" the pen would reach 50, the break is at index 2, so keep is 3
            // and "c" moves down; "d" then follows it at 10.
            if (lastBreak != SIZE_MAX && lastBreak + 1 < line.chars.size()) keep = lastBreak + 1;
            std::vector<PlacedChar> tail(line.chars.begin() + long(keep), line.chars.end());
            line.chars.resize(keep);
            while (!line.chars.empty() && isSpace(line.chars.back().codepoint)) line.chars.pop_back();
            // Measured again without the trailing spaces, so that centring and right alignment go
            // by the visible text.
            line.width = line.chars.empty()
                             ? 0.f
                             : line.chars.back().x + line.chars.back().face->getAdvance(line.chars.back().codepoint);
            float pen = 0.f;
            for (PlacedChar& moved : tail) {
                moved.x = pen;
                pen += moved.face->getAdvance(moved.codepoint);
            }
            next.chars = std::move(tail);
            next.width = pen;
            lines.push_back(std::move(next));
            // The old index counted characters of the previous line and means nothing in the new
            // one.
            lastBreak = SIZE_MAX;
            Line& fresh = lines.back();
            x = fresh.width;
            if (!fresh.chars.empty() && fresh.chars.back().face == face) {
                x += face->getKerning(fresh.chars.back().codepoint, c);
            }
        }
        // Fetched again because the push_back above may have moved the vector's storage, leaving
        // the earlier reference dangling.
        Line& target = lines.back();
        if (target.chars.empty() && isSpace(c) && lines.size() > 1 && maxWidth > 0.f)
            continue;  // no leading space after a wrap
        target.chars.push_back(PlacedChar{c, face, x});
        target.width = x + advance;
        if (isSpace(c) || isCjk(c)) lastBreak = target.chars.size() - 1;
        // A break is also allowed before a CJK character.
        if (i + 1 < text.size() && isCjk(text[i + 1])) lastBreak = target.chars.size() - 1;
    }
}

uint64_t g_rasterizations = 0;

// The text broken into lines and the picture's size: what both measuring and
// drawing need.
struct Layout {
    // These shared pointers keep alive the faces that the placed characters point to.
    std::shared_ptr<FontFace> main, fallback;
    std::vector<Line> lines;
    int width = 0, height = 0;  // of the picture
    int missingGlyphs = 0;
    float boxWidth = 0.f, boxHeight = 0.f, textHeight = 0.f, lineHeight = 0.f;
    float outline = 0.f, shadowX = 0.f, shadowY = 0.f, margin = 0.f;
};

// Fails when the main font cannot be had or the picture would be too large. A fallback that cannot
// be opened is no failure; its characters just count as missing.
bool layOut(const std::string& utf8, const TextStyle& style, Layout& out) {
    out.main = FontFace::get(style.fontFile, style.fontSize);
    if (!out.main) return false;
    std::vector<uint32_t> text;
    decodeUtf8(utf8, text);
    // The fallback (4 MB of Japanese) is opened only for text that needs it.
    const bool needsFallback =
        std::any_of(text.begin(), text.end(), [&out](uint32_t c) { return c != '\n' && !out.main->hasGlyph(c); });
    if (needsFallback && !style.fallbackFontFile.empty()) {
        out.fallback = FontFace::get(style.fallbackFontFile, style.fontSize);
    }
    breakLines(text, *out.main, out.fallback.get(), style.boxWidth, out.lines, out.missingGlyphs);

    out.outline = std::max(0.f, style.outlineWidth);
    out.shadowX = style.shadow ? style.shadowOffset.x : 0.f;
    out.shadowY = style.shadow ? style.shadowOffset.y : 0.f;
    out.lineHeight = std::ceil(out.main->getLineHeight());
    float textWidth = 0.f;
    for (const Line& line : out.lines) textWidth = std::max(textWidth, line.width);
    out.textHeight = out.lineHeight * float(out.lines.size());
    out.boxWidth = style.boxWidth > 0.f ? style.boxWidth : textWidth;
    out.boxHeight = style.boxHeight > 0.f ? style.boxHeight : out.textHeight;
    out.margin = std::ceil(out.outline);
    // The margin is needed on both sides, but the shadow falls to one side only. A box of 100 with
    // outline 1.5 and shadow -3 has margin 2 and gives 100 + 4 + 3 = 107.
    const int width = int(std::ceil(out.boxWidth + 2 * out.margin + std::fabs(out.shadowX)));
    const int height = int(std::ceil(out.boxHeight + 2 * out.margin + std::fabs(out.shadowY)));
    if (width > kMaxSide || height > kMaxSide) {
        log("Text not drawn: %dx%d pixels is too large", width, height);
        return false;
    }
    // An empty text has no width, yet the picture still needs one pixel.
    out.width = std::max(1, width);
    out.height = std::max(1, height);
    return true;
}

}  // namespace

void releaseUnusedFonts() { FontFace::purgeUnused(); }

void decodeUtf8(const std::string& utf8, std::vector<uint32_t>& out) {
    out.clear();
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
    const size_t n = utf8.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char lead = s[i];
        // The high bits of the lead byte give the sequence length. Zero marks a stray continuation
        // byte or a byte that can start nothing.
        int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + size_t(length) > n) {
            out.push_back(kReplacement);
            // Only one byte is skipped after an error, so a valid character right behind it is
            // still found.
            ++i;
            continue;
        }
        // The shift leaves just the payload bits of the lead byte, for example 0x1F for two bytes.
        // C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
        uint32_t c = length == 1 ? lead : lead & (0x7F >> length);
        bool ok = true;
        for (int k = 1; k < length; ++k) {
            if ((s[i + size_t(k)] & 0xC0) != 0x80) ok = false;
            c = (c << 6) | (s[i + size_t(k)] & 0x3F);
        }
        // Smallest code point for each length, indexed by length. Anything below it is an overlong
        // form: C0 80 would decode to 0, under the 0x80 that two bytes require.
        static const uint32_t kMinimum[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (!ok || c < kMinimum[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        out.push_back(c);
        i += size_t(length);
    }
}

bool measureText(const std::string& utf8, const TextStyle& style, TextMetrics& out) {
    out = TextMetrics();
    Layout layout;
    if (!layOut(utf8, style, layout)) return false;
    out.width = layout.width;
    out.height = layout.height;
    out.lineCount = int(layout.lines.size());
    out.missingGlyphs = layout.missingGlyphs;
    return true;
}

uint64_t getTextRasterizationCount() { return g_rasterizations; }

bool rasterizeText(const std::string& utf8, const TextStyle& style, RasterizedText& out) {
    out = RasterizedText();
    Layout layout;
    if (!layOut(utf8, style, layout)) return false;
    // Counted only after the layout succeeds; measuring does not count.
    ++g_rasterizations;
    const std::vector<Line>& lines = layout.lines;
    const FontFace* main = layout.main.get();
    const float outline = layout.outline, shadowX = layout.shadowX, shadowY = layout.shadowY;
    const float margin = layout.margin, lineHeight = layout.lineHeight, textHeight = layout.textHeight;
    const float boxWidth = layout.boxWidth, boxHeight = layout.boxHeight;
    out.width = layout.width;
    out.height = layout.height;
    out.lineCount = int(lines.size());
    out.missingGlyphs = layout.missingGlyphs;
    Canvas canvas(out.width, out.height);
    // The text block's origin inside the picture, leaving room for outline and shadow.
    const float originX = margin + (shadowX < 0.f ? -shadowX : 0.f);
    // The shadow offset is y up, so a positive one lies above the text and needs its room at the
    // top. With margin 2, an offset of 3 starts the block at 5, and -3 starts it at 2.
    const float originY = margin + (shadowY > 0.f ? shadowY : 0.f);  // y down here
    float blockTop = originY;
    // Text taller than its box gives a negative shift, and whatever leaves the canvas is clipped
    // in paint.
    if (style.vAlignment == TextVAlignment::CENTER) blockTop += (boxHeight - textHeight) * 0.5f;
    if (style.vAlignment == TextVAlignment::BOTTOM) blockTop += boxHeight - textHeight;

    GlyphBitmap glyph;
    struct Layer {
        float outlineWidth;
        float dx, dy;
        Color4B color;
    };
    std::vector<Layer> layers;
    // The shadow uses the outline's width too, so it has the shape of the outlined text. Its y is
    // negated to go from y up to y down.
    if (style.shadow) layers.push_back({outline, shadowX, -shadowY, style.shadowColor});
    if (outline > 0.f) layers.push_back({outline, 0.f, 0.f, style.outlineColor});
    layers.push_back({0.f, 0.f, 0.f, style.fillColor});
    // Each layer covers the whole text before the next begins. Otherwise one character's outline
    // could cover the fill of its neighbour.
    for (const Layer& layer : layers) {
        for (size_t l = 0; l < lines.size(); ++l) {
            const Line& line = lines[l];
            float lineX = originX;
            if (style.hAlignment == TextHAlignment::CENTER) lineX += (boxWidth - line.width) * 0.5f;
            if (style.hAlignment == TextHAlignment::RIGHT) lineX += boxWidth - line.width;
            // Fallback characters sit on the main face's baseline as well, so mixed text lines up.
            const float baseline = blockTop + lineHeight * float(l) + main->getAscender();
            for (const PlacedChar& c : line.chars) {
                if (isSpace(c.codepoint) || !c.face->renderGlyph(c.codepoint, layer.outlineWidth, glyph)) continue;
                // The pen is rounded to whole pixels before the glyph's own offset is added, since
                // paint places bitmaps only at whole pixels.
                const int left = int(std::lround(lineX + c.x + layer.dx)) + glyph.left;
                const int top = int(std::lround(baseline + layer.dy)) - glyph.top;
                canvas.paint(glyph, left, top, layer.color);
            }
        }
    }
    canvas.toStraightRgba(out.rgba);
    return true;
}

}  // namespace engine
