// One TrueType face at one pixel size, through FreeType: glyph lookup,
// advances, kerning and glyph bitmaps (filled, or stroked outward for
// outlines). Faces are shared: get() hands out the same face for the same
// file and size, and every size of a file is a size of one FreeType face
// read from one copy of the file, loaded once (the Japanese fallback is 4 MB).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A glyph's coverage, 8 bits a pixel, top row first.
struct GlyphBitmap {
    int width = 0, height = 0;
    int left = 0;  // from the pen to the bitmap's left edge
    int top = 0;   // from the baseline up to the bitmap's top edge
    std::vector<uint8_t> coverage;
};

class FontFace {
public:
    // Null, with a log line, when the file is missing or no font FreeType reads.
    static std::shared_ptr<FontFace> get(const std::string& file, int pixelSize);
    // Frees the faces no one holds (a memory warning, a change of language).
    static void purgeUnused();

    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    bool hasGlyph(uint32_t codepoint) const;
    float getAdvance(uint32_t codepoint) const;
    float getKerning(uint32_t left, uint32_t right) const;
    float getAscender() const { return m_ascender; }
    float getDescender() const { return m_descender; }  // negative: below the baseline
    float getLineHeight() const { return m_lineHeight; }
    // outlineWidth 0 gives the filled glyph, above 0 the glyph grown by that
    // many pixels (the outline's shape). False for glyphs FreeType fails on.
    bool renderGlyph(uint32_t codepoint, float outlineWidth, GlyphBitmap& out) const;

    struct File;  // the file and its FreeType face, shared by its sizes

private:
    FontFace() = default;
    // The file's FT_Face with this size made current.
    void* currentFace() const;

    std::shared_ptr<File> m_file;
    void* m_size = nullptr;  // FT_Size
    float m_ascender = 0.f, m_descender = 0.f, m_lineHeight = 0.f;
};

}  // namespace engine
