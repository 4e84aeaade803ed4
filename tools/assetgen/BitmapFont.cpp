// Glyph rasterising, rim drawing, page packing and the .fnt lines.
#include "BitmapFont.h"

#include <cstdarg>
#include <cstdio>

#include "RectPacker.h"
#include "Shapes.h"
#include "Text.h"

namespace assetgen {

// Renders a fixed set of characters onto one page picture and writes the text that says where each
// glyph lies and how to place it. buildBitmapFont makes a rimmed picture of each glyph, packs the
// pictures, then draws them and writes one char line per glyph. Glyphs, pictures, sizes and places
// share one index, which is why a glyph without ink still gets an entry in each list.
const char* const BITMAP_FONT_GLYPHS = " 0123456789-+,.:/%xABCDEFGHIJKLMNOPQRSTUVWXYZ!?";

namespace {

constexpr int PIXEL_SIZE = 28;
constexpr int RIM = 2;  // pixels of dark rim around every glyph

// The attribute makes the compiler check arguments against the format; GCC accepts it in this
// position only on a declaration, not on a definition.
std::string line(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string line(const char* format, ...) {
    // Text beyond 255 characters is cut off before the newline is added.
    char buffer[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return std::string(buffer) + "\n";
}

}  // namespace

bool buildBitmapFont(const std::string& pageFileName, BuiltBitmapFont& out) {
    std::u32string codepoints;
    // Taking one codepoint per byte works only while the glyph list is plain ASCII.
    for (const char* c = BITMAP_FONT_GLYPHS; *c; ++c) codepoints.push_back(static_cast<unsigned char>(*c));
    FontMetrics metrics;
    std::vector<Glyph> glyphs = renderGlyphs(codepoints, FontFace::BOLD, PIXEL_SIZE, metrics);
    if (glyphs.size() != codepoints.size()) return false;

    std::vector<Image> pictures;
    std::vector<PackSize> sizes;
    for (const Glyph& g : glyphs) {
        if (g.ink.width() == 0) {
            pictures.emplace_back();
            sizes.push_back({0, 0});
            continue;
        }
        Mask placed(g.ink.width() + 2 * RIM, g.ink.height() + 2 * RIM);
        placed.unite(g.ink, RIM, RIM);
        Image picture(placed.width(), placed.height());
        // The blurred dark shape goes down first, so the white face covers its middle and only the
        // rim shows.
        picture.paint(blur(placed, 0.9f, 3.f), rgb(16, 20, 28, 0.85f));
        picture.paint(placed, WHITE);
        sizes.push_back({picture.width(), picture.height()});
        pictures.push_back(std::move(picture));
    }
    PackResult pack = packRectangles(sizes, 2, 1024);
    if (pack.width == 0) return false;
    out.page = Image(pack.width, pack.height);
    std::string chars;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& g = glyphs[i];
        bool blank = pictures[i].empty();
        if (!blank) out.page.draw(pictures[i], pack.places[i].x, pack.places[i].y);
        // The offsets step back by RIM so that the ink, not the rim, lands on the glyph's
        // position: an offsetX of 3 is written as 1. The advance stays as it is, so the rim does
        // not widen the spacing.
        chars += line("char id=%u x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d page=0 chnl=15",
                      g.codepoint, blank ? 0 : pack.places[i].x, blank ? 0 : pack.places[i].y, sizes[i].width,
                      sizes[i].height, blank ? 0 : g.offsetX - RIM, blank ? 0 : g.offsetY - RIM, g.advance);
    }
    out.description =
        line(
            "info face=\"Velmo Transformers\" size=%d bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 "
            "aa=1 padding=0,0,0,0 spacing=2,2",
            PIXEL_SIZE) +
        line("common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0", metrics.lineHeight, metrics.base,
             pack.width, pack.height) +
        line("page id=0 file=\"%s\"", pageFileName.c_str()) + line("chars count=%zu", glyphs.size()) + chars;
    return true;
}

}  // namespace assetgen
