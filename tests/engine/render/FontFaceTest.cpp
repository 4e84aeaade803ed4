// Every size of a font file is a size of one shared FreeType face: each
// size must measure and draw at its own size whatever size was used last.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/render/FontFace.h"
#include "support/ScratchDirectory.h"
#include "support/TinyFont.h"

namespace {

TEST(FontFace, SizesOfOneFileKeepTheirOwnMetricsWhicheverWasUsedLast) {
    ScratchDirectory dir;
    const std::vector<uint8_t> font = velmo_test::tinyTrueTypeFont(1000);
    const std::string path = dir.file("tiny.ttf");
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(font.data()), std::streamsize(font.size()));
    {
        const auto small = engine::FontFace::get(path, 20);
        const auto large = engine::FontFace::get(path, 40);
        ASSERT_TRUE(small && large);
        EXPECT_NE(small, large);
        EXPECT_EQ(engine::FontFace::get(path, 20), small);
        // 'B' is 900 units high on an em of 1000: 18 pixels at 20, 36 at 40.
        const struct {
            const engine::FontFace* face;
            int height;
        } uses[] = {{large.get(), 36}, {small.get(), 18}, {large.get(), 36}, {small.get(), 18}};
        for (const auto& use : uses) {
            engine::GlyphBitmap glyph;
            ASSERT_TRUE(use.face->renderGlyph('B', 0.f, glyph));
            EXPECT_NEAR(glyph.height, use.height, 2);
        }
        EXPECT_NEAR(large->getAdvance('B'), 2.f * small->getAdvance('B'), 1.f);
        EXPECT_NEAR(small->getAdvance('B'), large->getAdvance('B') / 2.f, 1.f);
        EXPECT_NEAR(large->getLineHeight(), 2.f * small->getLineHeight(), 1.f);
    }
    engine::FontFace::purgeUnused();
}

}  // namespace
