// FreeType text setting: UTF-8 decoding, glyph placement with kerning,
// the ink crop, the fitting search and the bitmap-font glyph run.
#include "Text.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <climits>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>

#include "engine/base/Log.h"

namespace assetgen {

// Absolute paths, also used as keys of the font cache. A font that cannot be read is not fatal: it
// is logged and text set in it comes out empty.
const char* const FontFace::BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const char* const FontFace::CONDENSED_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf";
const char* const FontFace::REGULAR = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const FontFace::JAPANESE = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";

namespace {

// The lead byte tells how many bytes follow and each of those adds six bits: C3 A9 gives 3 << 6 |
// 0x29 = E9. Input is expected to be well-formed; a sequence cut off by the end of the string
// yields the bits read so far.
std::u32string decodeUtf8(const std::string& text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        ++i;
        for (int k = 0; k < extra && i < text.size(); ++k, ++i) {
            cp = (cp << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
        }
        out.push_back(cp);
    }
    return out;
}

// One FreeType library and face for the duration of a call.
class OpenFace {
public:
    // FreeType reads from the given memory without copying it, so the bytes must outlive the face;
    // the cache behind fontFileBytes keeps them. If a step fails, face() stays null, and callers
    // must test it.
    OpenFace(const char* path, float pixelSize) {
        const std::vector<unsigned char>& bytes = fontFileBytes(path);
        if (bytes.empty() || FT_Init_FreeType(&m_library) != 0) return;
        if (FT_New_Memory_Face(m_library, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &m_face) != 0) {
            m_face = nullptr;
            return;
        }
        // Sizes are in 1/64 point, and at 72 dpi a point is a pixel: 20.5 becomes 1312.
        FT_Set_Char_Size(m_face, 0, static_cast<FT_F26Dot6>(std::lround(pixelSize * 64.f)), 72, 72);
    }
    ~OpenFace() {
        // The face goes first: closing the library also destroys its faces, so the other order
        // would release the face twice.
        if (m_face) FT_Done_Face(m_face);
        if (m_library) FT_Done_FreeType(m_library);
    }
    OpenFace(const OpenFace&) = delete;
    OpenFace& operator=(const OpenFace&) = delete;

    FT_Face face() const { return m_face; }

private:
    FT_Library m_library = nullptr;
    FT_Face m_face = nullptr;
};

struct PlacedGlyph {
    Mask ink;
    int left = 0;  // pixel column of the ink's left edge, pen origin 0
    int top = 0;   // rows above the baseline of the ink's top edge
};

// The copy is needed because the next glyph loaded reuses the same slot. Rows are stepped by
// pitch, which may be larger than the width.
Mask copyBitmap(const FT_Bitmap& bitmap) {
    Mask ink(static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows));
    for (int y = 0; y < ink.height(); ++y) {
        const unsigned char* row = bitmap.buffer + static_cast<long>(y) * bitmap.pitch;
        for (int x = 0; x < ink.width(); ++x) ink.at(x, y) = row[x] / 255.f;
    }
    return ink;
}

}  // namespace

// The lock is held while reading, so threads asking for the same font load it once. The returned
// reference stays valid after unlocking, because map entries don't move and none is ever erased. A
// failed read is cached as well, so it is logged once and not retried.
const std::vector<unsigned char>& fontFileBytes(const char* path) {
    static std::mutex lock;
    static std::map<std::string, std::vector<unsigned char>> cache;
    std::lock_guard<std::mutex> guard(lock);
    auto found = cache.find(path);
    if (found != cache.end()) return found->second;
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty()) engine::log("assetgen: cannot read font %s", path);
    return cache.emplace(path, std::move(bytes)).first->second;
}

// Works in two passes: first each glyph is rendered and placed along the pen, then the common
// bounds are found and all ink is merged into one mask of that size.
SetText setText(const std::string& utf8, const char* face, float pixelSize, float tracking) {
    SetText result;
    OpenFace open(face, pixelSize);
    if (!open.face()) return result;
    FT_Face ft = open.face();

    std::vector<PlacedGlyph> glyphs;
    float pen = 0.f;
    FT_UInt previous = 0;
    for (char32_t cp : decodeUtf8(utf8)) {
        FT_UInt index = FT_Get_Char_Index(ft, cp);
        // Index 0 means the font lacks the character, so kerning applies only between two glyphs
        // that exist.
        if (previous && index && FT_HAS_KERNING(ft)) {
            FT_Vector kern;
            FT_Get_Kerning(ft, previous, index, FT_KERNING_DEFAULT, &kern);
            pen += kern.x / 64.f;
        }
        if (FT_Load_Glyph(ft, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) continue;
        FT_GlyphSlot slot = ft->glyph;
        PlacedGlyph g;
        g.ink = copyBitmap(slot->bitmap);
        // The pen stays fractional and only the placement is rounded, so errors don't add up:
        // steps of 10.4 land on 0, 10, 21, 31.
        g.left = static_cast<int>(std::lround(pen)) + slot->bitmap_left;
        g.top = slot->bitmap_top;
        // Blank glyphs such as spaces leave no ink but still move the pen below.
        if (g.ink.width() > 0 && g.ink.height() > 0) glyphs.push_back(std::move(g));
        pen += slot->advance.x / 64.f + tracking;
        previous = index;
    }
    // Takes back the tracking added after the last glyph, as it belongs only between letters.
    result.advance = pen - tracking;
    if (glyphs.empty()) return result;

    // Tops count upwards from the baseline, mask rows downwards. With one glyph of top 15 and no
    // descent and another of top 10 and height 14, the mask is 15 + 4 = 19 rows high and the
    // second glyph starts at row 5.
    int minX = INT_MAX, maxX = INT_MIN, maxTop = INT_MIN, minBottom = INT_MAX;
    for (const PlacedGlyph& g : glyphs) {
        minX = std::min(minX, g.left);
        maxX = std::max(maxX, g.left + g.ink.width());
        maxTop = std::max(maxTop, g.top);
        minBottom = std::min(minBottom, g.top - g.ink.height());
    }
    result.ink = Mask(maxX - minX, maxTop - minBottom);
    result.baselineY = maxTop;
    for (const PlacedGlyph& g : glyphs) result.ink.unite(g.ink, g.left - minX, maxTop - g.top);
    return result;
}

float fitTextSize(const std::string& utf8, const char* face, float maxPixelSize, float maxWidth, float maxHeight,
                  float tracking) {
    auto fits = [&](float size) {
        // Tracking shrinks with the size, so the proportions tried match those of the full size. A
        // caller must scale it the same way when drawing at the result.
        SetText t = setText(utf8, face, size, tracking * size / maxPixelSize);
        return t.ink.width() <= maxWidth && t.ink.height() <= maxHeight;
    };
    if (fits(maxPixelSize)) return maxPixelSize;
    // Bisection: lo moves only to sizes that fit, so it is the one returned. Fourteen halvings
    // narrow the range to under 1/16000 of its width. Size 1 is taken to fit without being tried.
    float lo = 1.f, hi = maxPixelSize;
    for (int i = 0; i < 14; ++i) {
        float mid = 0.5f * (lo + hi);
        (fits(mid) ? lo : hi) = mid;
    }
    return lo;
}

std::vector<Glyph> renderGlyphs(const std::u32string& codepoints, const char* face, int pixelSize,
                                FontMetrics& metrics) {
    std::vector<Glyph> out;
    OpenFace open(face, static_cast<float>(pixelSize));
    if (!open.face()) return out;
    FT_Face ft = open.face();
    // Metrics are written only once the face is open; on failure the caller's values stay as they
    // were.
    metrics.base = static_cast<int>(std::lround(ft->size->metrics.ascender / 64.f));
    metrics.lineHeight = static_cast<int>(std::lround(ft->size->metrics.height / 64.f));
    for (char32_t cp : codepoints) {
        // Unlike setText, blank glyphs are kept, because a space still needs its advance. A glyph
        // that fails to load is left out, so the result can be shorter than the input.
        if (FT_Load_Char(ft, cp, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) continue;
        FT_GlyphSlot slot = ft->glyph;
        Glyph g;
        g.codepoint = cp;
        g.ink = copyBitmap(slot->bitmap);
        g.offsetX = slot->bitmap_left;
        // Turns a height above the baseline into a distance below the line top: base 30 and top 22
        // give 8.
        g.offsetY = metrics.base - slot->bitmap_top;
        g.advance = static_cast<int>(std::lround(slot->advance.x / 64.f));
        out.push_back(std::move(g));
    }
    return out;
}

}  // namespace assetgen
