// Font files through FreeType as the engine reads them: the bytes land in a
// file, FontFace loads it at two sizes, asks for metrics and kerning and
// renders glyphs filled and outlined, and the text rasteriser lays a line
// out with it. Never a crash; a rendered glyph's bitmap is whole.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/Log.h"
#include "engine/render/FontFace.h"
#include "engine/render/TextRasterizer.h"
#include "support/ScratchDirectory.h"

namespace {

const std::string& scratchFile() {
    static const std::string path = fuzzing::scratchFolder() + "font.ttf";
    return path;
}

void exercise(const engine::FontFace& face) {
    (void)face.getAscender();
    (void)face.getLineHeight();
    for (const uint32_t codepoint : {uint32_t('A'), uint32_t('B'), uint32_t(0x65E5), uint32_t(0)}) {
        (void)face.hasGlyph(codepoint);
        (void)face.getAdvance(codepoint);
        (void)face.getKerning('A', codepoint);
        for (const float outline : {0.f, 1.5f}) {
            engine::GlyphBitmap bitmap;
            if (face.renderGlyph(codepoint, outline, bitmap) &&
                bitmap.coverage.size() != size_t(bitmap.width) * size_t(bitmap.height)) {
                std::abort();
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::setLogSink([](const std::string&) {}), true);
    (void)quiet;
    if (!fuzzing::writeWhole(scratchFile(), data, size)) return 0;
    for (const int pixelSize : {12, 40}) {
        if (const auto face = engine::FontFace::get(scratchFile(), pixelSize)) exercise(*face);
    }
    engine::TextStyle style;
    style.fontFile = scratchFile();
    style.fontSize = 16;
    style.outlineWidth = 1.f;
    style.boxWidth = 40.f;
    engine::RasterizedText text;
    if (engine::rasterizeText("AB BA\nA", style, text) &&
        text.rgba.size() != size_t(text.width) * size_t(text.height) * 4) {
        std::abort();
    }
    // The next input is another file under the same name.
    engine::FontFace::purgeUnused();
    return 0;
}
