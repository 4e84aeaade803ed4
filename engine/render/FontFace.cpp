/*
 * Loads fonts through FreeType and keeps two caches: faces by file and pixel size, held strongly
 * until purged, and font files by name, held weakly so that the faces own them. All sizes of a
 * file share one FT_Face, which has a single active size and a single glyph slot. Methods that
 * depend on the size therefore go through currentFace, and a result must be taken from the slot
 * before the next load replaces it.
 */
#include "engine/render/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_SIZES_H
#include FT_STROKER_H

#include <cmath>
#include <iterator>
#include <map>
#include <utility>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace engine {

namespace {

constexpr int kMaxPixelSize = 512;

FT_Library library() {
    static FT_Library shared = nullptr;
    if (!shared && FT_Init_FreeType(&shared) != 0) {
        log("FreeType does not start");
        // Null after a failure makes the next call try again.
        shared = nullptr;
    }
    return shared;
}

std::map<std::pair<std::string, int>, std::shared_ptr<FontFace>>& sharedFaces() {
    static std::map<std::pair<std::string, int>, std::shared_ptr<FontFace>> faces;
    return faces;
}

}  // namespace

// One font file and the one FreeType face every size of it shares: each
// size is an FT_Size of that face, made current before use. FreeType maps
// the file and reads what it needs of it, so only the pages of the glyphs
// drawn come into memory (the Japanese fallback is 4 MB).
struct FontFace::File {
    FT_Face face = nullptr;
    ~File() {
        if (face) FT_Done_Face(face);
    }
};

namespace {

// Font files by name, held while a face of theirs lives.
std::map<std::string, std::weak_ptr<FontFace::File>>& sharedFiles() {
    static std::map<std::string, std::weak_ptr<FontFace::File>> files;
    return files;
}

std::shared_ptr<FontFace::File> loadFile(const std::string& file) {
    auto& files = sharedFiles();
    // Indexing adds an empty entry for a name not seen before; if loading then fails, the entry
    // stays expired until purgeUnused removes it.
    if (auto loaded = files[file].lock()) return loaded;
    auto opened = std::make_shared<FontFace::File>();
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(file);
    if (fullPath.empty()) {
        log("Font file missing: %s", file.c_str());
        return nullptr;
    }
    if (FT_New_Face(library(), fullPath.c_str(), 0, &opened->face) != 0) {
        // Keeps the File destructor from releasing a face that was never opened.
        opened->face = nullptr;
        log("Font file unreadable: %s", file.c_str());
        return nullptr;
    }
    // With the Unicode map selected, the character lookups below can take code points directly.
    FT_Select_Charmap(opened->face, FT_ENCODING_UNICODE);
    files[file] = opened;
    return opened;
}

void copyBitmap(const FT_Bitmap& bitmap, GlyphBitmap& out) {
    out.width = int(bitmap.width);
    out.height = int(bitmap.rows);
    out.coverage.assign(size_t(out.width) * size_t(out.height), 0);
    for (int row = 0; row < out.height; ++row) {
        // Rows may be padded, so the step is the bitmap's pitch, not its width.
        const uint8_t* source = bitmap.buffer + std::ptrdiff_t(row) * bitmap.pitch;
        for (int col = 0; col < out.width; ++col) {
            // One-bit bitmaps pack eight pixels to a byte, highest bit first: column 10 is bit 5
            // of byte 1. Each bit becomes 0 or 255 to match the 8-bit case.
            out.coverage[size_t(row) * size_t(out.width) + size_t(col)] =
                bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? ((source[col / 8] >> (7 - col % 8)) & 1) * 255 : source[col];
        }
    }
}

}  // namespace

std::shared_ptr<FontFace> FontFace::get(const std::string& file, int pixelSize) {
    if (pixelSize <= 0 || pixelSize > kMaxPixelSize) {
        log("Font %s: size %d out of range", file.c_str(), pixelSize);
        return nullptr;
    }
    auto& faces = sharedFaces();
    const auto key = std::make_pair(file, pixelSize);
    const auto found = faces.find(key);
    if (found != faces.end()) return found->second;
    if (!library()) return nullptr;
    std::shared_ptr<FontFace> face(new FontFace());
    face->m_file = loadFile(file);
    if (!face->m_file) return nullptr;
    FT_Face ftFace = face->m_file->face;
    FT_Size size = nullptr;
    if (FT_New_Size(ftFace, &size) != 0) {
        log("Font %s has no size %d", file.c_str(), pixelSize);
        return nullptr;
    }
    // Stored before the calls that can still fail, so an early return releases the size through
    // the destructor.
    face->m_size = size;
    // FT_Set_Pixel_Sizes changes whichever size is active, so the new one must be activated first
    // or another FontFace's size would be altered. Width 0 means the same as the height.
    if (FT_Activate_Size(size) != 0 || FT_Set_Pixel_Sizes(ftFace, 0, FT_UInt(pixelSize)) != 0) {
        log("Font %s has no size %d", file.c_str(), pixelSize);
        return nullptr;
    }
    // FreeType gives these in 64ths of a pixel: 1216 is 19 pixels.
    face->m_ascender = float(ftFace->size->metrics.ascender) / 64.f;
    face->m_descender = float(ftFace->size->metrics.descender) / 64.f;
    face->m_lineHeight = float(ftFace->size->metrics.height) / 64.f;
    // Cached only when complete, so a failed load is tried again on the next request.
    faces[key] = face;
    return face;
}

void FontFace::purgeUnused() {
    auto& faces = sharedFaces();
    for (auto it = faces.begin(); it != faces.end();) {
        // A count of 1 means only the cache holds the face. Faces go before files because erasing
        // the last face of a file is what makes its weak entry expire.
        it = it->second.use_count() == 1 ? faces.erase(it) : std::next(it);
    }
    auto& files = sharedFiles();
    for (auto it = files.begin(); it != files.end();) it = it->second.expired() ? files.erase(it) : std::next(it);
}

FontFace::~FontFace() {
    // The destructor's body runs before m_file is released, so the FT_Face still exists when its
    // size is freed.
    if (m_size) FT_Done_Size(static_cast<FT_Size>(m_size));
}

void* FontFace::currentFace() const {
    // Another FontFace of the same file may have made its own size current since the last call.
    FT_Activate_Size(static_cast<FT_Size>(m_size));
    return m_file->face;
}

bool FontFace::hasGlyph(uint32_t codepoint) const {
    // The character map does not depend on the size, so none is activated; index 0 is the font's
    // missing glyph.
    return FT_Get_Char_Index(static_cast<FT_Face>(m_file->face), codepoint) != 0;
}

float FontFace::getAdvance(uint32_t codepoint) const {
    FT_Face face = static_cast<FT_Face>(currentFace());
    if (FT_Load_Char(face, codepoint, FT_LOAD_DEFAULT) != 0) return 0.f;
    return float(face->glyph->advance.x) / 64.f;
}

float FontFace::getKerning(uint32_t left, uint32_t right) const {
    FT_Face face = static_cast<FT_Face>(currentFace());
    if (!FT_HAS_KERNING(face)) return 0.f;
    FT_Vector delta{0, 0};
    if (FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right), FT_KERNING_DEFAULT,
                       &delta) != 0) {
        return 0.f;
    }
    return float(delta.x) / 64.f;
}

bool FontFace::renderGlyph(uint32_t codepoint, float outlineWidth, GlyphBitmap& out) const {
    // Reset first, so every failure leaves an empty bitmap.
    out = GlyphBitmap();
    FT_Face face = static_cast<FT_Face>(currentFace());
    if (FT_Load_Char(face, codepoint, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) return false;
    FT_Glyph glyph = nullptr;
    // Takes a copy out of the shared slot. The copy belongs to this method, so each later way out
    // must free it.
    if (FT_Get_Glyph(face->glyph, &glyph) != 0) return false;
    if (outlineWidth > 0.f && glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
        FT_Stroker stroker = nullptr;
        if (FT_Stroker_New(library(), &stroker) == 0) {
            // The radius is in 64ths of a pixel: an outline of 1.5 becomes 96.
            FT_Stroker_Set(stroker, FT_Fixed(std::lround(outlineWidth * 64.f)), FT_STROKER_LINECAP_ROUND,
                           FT_STROKER_LINEJOIN_ROUND, 0);
            // The 0 picks the outer border, and the 1 frees the filled glyph as the stroked one
            // takes its place.
            FT_Glyph_StrokeBorder(&glyph, stroker, 0, 1);
            FT_Stroker_Done(stroker);
        }
    }
    // An outline may claim any size (a font of a few hundred bytes, a
    // glyph of 40,000 pixels a side); no glyph of a real font is more than a
    // few ems across, so a larger one is refused before its bitmap is made.
    FT_BBox box{};
    FT_Glyph_Get_CBox(glyph, FT_GLYPH_BBOX_PIXELS, &box);
    // Four ems, plus the outline on both sides, plus 2 pixels for rounding: at 20 pixels with an
    // outline of 1.5 the limit is 80 + 4 + 2 = 86 a side.
    const long limit = 4L * face->size->metrics.y_ppem + 2L * std::lround(std::ceil(outlineWidth)) + 2;
    if (box.xMax - box.xMin > limit || box.yMax - box.yMin > limit) {
        log("Glyph %u of %ld x %ld pixels is larger than a glyph can be at %u pixels", unsigned(codepoint),
            long(box.xMax - box.xMin), long(box.yMax - box.yMin), unsigned(face->size->metrics.y_ppem));
        FT_Done_Glyph(glyph);
        return false;
    }
    // On success the outline is freed and glyph points to the bitmap; on failure glyph is still
    // the outline and must be freed here.
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) {
        FT_Done_Glyph(glyph);
        return false;
    }
    const auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(glyph);
    // Copied before FT_Done_Glyph, which frees the pixels along with the glyph.
    copyBitmap(bitmapGlyph->bitmap, out);
    out.left = bitmapGlyph->left;
    out.top = bitmapGlyph->top;
    FT_Done_Glyph(glyph);
    return true;
}

}  // namespace engine
