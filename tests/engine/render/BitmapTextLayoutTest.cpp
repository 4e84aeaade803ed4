/*
 * Lays out short strings with a small hand-made font and checks glyph positions, total size, line
 * count and missing-glyph count. Each test call passes the same result object, so the second
 * layout must replace what the first one left in it. Positions have y pointing up from the bottom
 * of the text block.
 */
#include "engine/render/BitmapTextLayout.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
BMFontDescription font() {
    BMFontDescription f;
    f.lineHeight = 30;
    f.base = 24;
    f.scaleW = f.scaleH = 128;
    f.pages = {"page.png"};
    f.glyphs['1'] = BMFontGlyph{0, 0, 10, 20, 1, 4, 12, 0};
    f.glyphs['2'] = BMFontGlyph{10, 0, 14, 20, 0, 4, 16, 0};
    f.glyphs[' '] = BMFontGlyph{0, 0, 0, 0, 0, 0, 8, 0};
    // The key holds the left character in the upper 32 bits and the right one in the lower, so
    // only '1' followed by '2' is pulled together.
    f.kerning[uint64_t('1') << 32 | '2'] = -2;
    return f;
}
}  // namespace

TEST(BitmapTextLayout, AdvancesKernsAndStacksLines) {
    BitmapTextLayout out;
    layoutBitmapText(font(), {'1', '2', ' ', '1'}, 1.f, TextHAlignment::LEFT, out);
    ASSERT_EQ(out.glyphs.size(), 3u) << "the space has no pixels";
    EXPECT_EQ(out.size, Size(12 - 2 + 16 + 8 + 12, 30));
    EXPECT_EQ(out.glyphs[0].local, Rect(1, 30 - 4 - 20, 10, 20));
    EXPECT_EQ(out.glyphs[1].local.origin.x, 10.f) << "12 advance, -2 kerning";
    EXPECT_EQ(out.glyphs[1].source, Rect(10, 0, 14, 20));

    layoutBitmapText(font(), {'1', '\n', '2', '2', 'x'}, 2.f, TextHAlignment::CENTER, out);
    EXPECT_EQ(out.lineCount, 2);
    EXPECT_EQ(out.missingGlyphs, 1);
    EXPECT_EQ(out.size, Size(16.f, 30.f)) << "32 x 60 pixels at scale 2";
    // The short first line is centred over the 32-pixel second line, and sits above it.
    EXPECT_FLOAT_EQ(out.glyphs[0].local.origin.x, (10.f + 1.f) / 2.f);
    // Two lines of 30 make 60 pixels; the first glyph's bottom is at 60 - 4 - 20 = 36, or 18 after
    // scaling.
    EXPECT_FLOAT_EQ(out.glyphs[0].local.origin.y, (60.f - 4.f - 20.f) / 2.f);
    EXPECT_FLOAT_EQ(out.glyphs[1].local.origin.y, (30.f - 4.f - 20.f) / 2.f);
}
