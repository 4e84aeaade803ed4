// How much memory a glyph costs for what a font claims: an outline's size
// is the font's word, and a font of a few hundred bytes can measure its
// glyphs against an em of 16 units instead of 1000. Its glyphs then render
// 62 times larger: at 20 pixels the 500 x 900-unit 'B' would be a bitmap
// of 625 x 1125 pixels, and coordinates near 32767 units would make one of
// 40,000 pixels a side. A glyph larger than a few ems is refused instead.
#include <unistd.h>  // unlink

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/render/FontFace.h"
#include "support/ScratchDirectory.h"
#include "support/TinyFont.h"
#include "support/engine/AllocationMeter.h"

namespace {

std::string writeFont(const ScratchDirectory& dir, const char* name, uint16_t unitsPerEm) {
    const std::vector<uint8_t> font = velmo_test::tinyTrueTypeFont(unitsPerEm);
    const std::string path = dir.file(name);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(font.data()), std::streamsize(font.size()));
    return path;
}

}  // namespace

TEST(FontMemory, AGlyphLargerThanAFewEmsIsRefusedBeforeItsBitmap) {
    ScratchDirectory dir;
    struct Case {
        const char* what;
        uint16_t unitsPerEm;
        float outline;
        bool renders;
        int height;  // of 'B' when filled: 900 units at 20 pixels an em of 1000
    };
    const Case cases[] = {
        {"an em of 1000 units", 1000, 0.f, true, 18},
        {"an em of 1000 units, outlined", 1000, 2.f, true, 0},
        {"an em of 16 units", 16, 0.f, false, 0},
        {"an em of 16 units, outlined", 16, 2.f, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A name of its own: faces are shared by file name and size.
        const std::string path = writeFont(dir, c.what, c.unitsPerEm);
        engine::GlyphBitmap glyph;
        {
            const auto face = engine::FontFace::get(path, 20);
            ASSERT_TRUE(face);
            engine_test::AllocationMeter meter;
            EXPECT_EQ(face->renderGlyph('B', c.outline, glyph), c.renders);
            // 'B' at an em of 1000 units is a bitmap of a few hundred bytes.
            EXPECT_LT(meter.peakGrowth(), size_t(64) << 10);
        }
        if (c.height > 0) {
            EXPECT_NEAR(glyph.height, c.height, 2);
        }
        engine::FontFace::purgeUnused();
        ::unlink(path.c_str());
    }
}
