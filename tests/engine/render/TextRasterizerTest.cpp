/*
 * Checks text rasterizing through its results alone: picture size, line count, missing-glyph count
 * and RGBA bytes. Most tests build a TextStyle with style(), change the fields that matter, call
 * rasterizeText() and read the picture, often through the alpha-summing helpers. Layout is tested
 * by widths and line counts, colour by looking for nearly pure pixels, and decodeUtf8() directly
 * by code points. The last test holds measureText() to the same numbers as rasterizeText(), and
 * uses the global rasterization count to show that measuring draws nothing.
 */
#include "engine/render/TextRasterizer.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"

using namespace engine;

namespace {

// The font paths are absolute, so the expected advances and missing glyphs depend on these very
// fonts being installed there.
const char* const kLatinFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kMonoFont = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";  // 12 px a character at 20
const char* const kJapaneseFont = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";

// Fields not set here keep TextStyle's defaults; each test changes only what it is about.
TextStyle style(int size = 20) {
    TextStyle s;
    s.fontFile = kLatinFont;
    s.fontSize = size;
    return s;
}

// Counts pixels by alpha, the fourth byte of each RGBA group, so the fill colour does not matter.
// The threshold leaves out the faint edges of antialiased glyphs.
int inkedPixels(const RasterizedText& t) {
    int n = 0;
    for (size_t i = 3; i < t.rgba.size(); i += 4) n += t.rgba[i] > 128;
    return n;
}

// Alpha of columns [from, to) summed, to find where ink lies.
int inkInColumns(const RasterizedText& t, int from, int to) {
    // The columns are not clamped: from and to must lie within 0 and t.width, or the index runs
    // into the next row or past the end.
    int sum = 0;
    for (int y = 0; y < t.height; ++y)
        for (int x = from; x < to; ++x) sum += t.rgba[(size_t(y) * size_t(t.width) + size_t(x)) * 4 + 3];
    return sum;
}

}  // namespace

TEST(TextRasterizer, WidthGrowsWithTheText) {
    // Starting at 0 makes the first pass also require that "1" has some width.
    int previous = 0;
    for (const char* text : {"1", "12", "1234", "12345678"}) {
        RasterizedText out;
        ASSERT_TRUE(rasterizeText(text, style(), out));
        EXPECT_GT(out.width, previous) << text;
        EXPECT_EQ(out.lineCount, 1);
        previous = out.width;
    }
}

TEST(TextRasterizer, JapaneseComesFromTheFallbackAsRealGlyphs) {
    const std::string a = "\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0";  // ゲーム
    const std::string b = "\xE7\xB5\x82\xE4\xBA\x86\xE3\x81\x99";  // 終了す
    TextStyle noFallback = style(24);
    RasterizedText boxesA, boxesB;
    ASSERT_TRUE(rasterizeText(a, noFallback, boxesA));
    ASSERT_TRUE(rasterizeText(b, noFallback, boxesB));
    // The string is nine bytes but three characters, so the count is of characters, not bytes.
    EXPECT_EQ(boxesA.missingGlyphs, 3);
    EXPECT_EQ(boxesA.rgba, boxesB.rgba) << "without a fallback every character is the same missing-glyph box";

    TextStyle withFallback = noFallback;
    withFallback.fallbackFontFile = kJapaneseFont;
    RasterizedText glyphsA, glyphsB;
    ASSERT_TRUE(rasterizeText(a, withFallback, glyphsA));
    ASSERT_TRUE(rasterizeText(b, withFallback, glyphsB));
    EXPECT_EQ(glyphsA.missingGlyphs, 0);
    EXPECT_GT(inkedPixels(glyphsA), 20);
    // Unequal pictures are what tell real glyphs from boxes: two strings of three boxes each
    // matched above, so a difference here means that the characters themselves were drawn.
    EXPECT_NE(glyphsA.rgba, glyphsB.rgba);
    EXPECT_NE(glyphsA.rgba, boxesA.rgba);
}

TEST(TextRasterizer, WrapsAtTheBoxWidthBetweenWordsAndCjkCharacters) {
    TextStyle s = style(20);
    s.fontFile = kMonoFont;
    s.fallbackFontFile = kJapaneseFont;
    s.boxWidth = 90.f;  // 7 Latin characters or 4 kana a line
    // At 12 px a character, 90 / 12 = 7.5 leaves room for 7, so "one two" (84 px) fits and "three
    // four" (120 px) must break. At 20 px a kana, 90 / 20 = 4.5 gives lines of 4 and 3. The long
    // word has no break to use and is cut into 7 + 7 + 7 + 4.
    const std::vector<std::pair<std::string, int>> cases = {
        {"one", 1},
        {"one two three four", 3},  // "one two" / "three" / "four"
        {"first\nsecond", 2},
        {"\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86\xE3\x81\x88\xE3\x81\x8A\xE3\x81\x8B\xE3\x81\x8D",
         2},                               // 7 kana, 20px each
        {"unbreakablewordthatiswide", 4},  // 25 characters cut at 7
    };
    for (const auto& [text, lines] : cases) {
        RasterizedText out;
        ASSERT_TRUE(rasterizeText(text, s, out));
        EXPECT_EQ(out.lineCount, lines) << text;
        // With a box width set, the picture is as wide as the box even when the text is shorter,
        // as with "one".
        EXPECT_EQ(out.width, 90) << text;
    }
}

TEST(TextRasterizer, AlignsLinesInTheBox) {
    TextStyle s = style(16);
    s.boxWidth = 200.f;
    s.fillColor = Color4B(255, 255, 255, 255);
    for (const auto& [alignment, from, to] : std::vector<std::tuple<TextHAlignment, int, int>>{
             {TextHAlignment::LEFT, 0, 40}, {TextHAlignment::CENTER, 80, 120}, {TextHAlignment::RIGHT, 160, 200}}) {
        s.hAlignment = alignment;
        RasterizedText out;
        ASSERT_TRUE(rasterizeText("ab", s, out));
        const int total = inkInColumns(out, 0, out.width);
        // Equal sums mean that no ink lies outside the expected 40 columns. The centre range 80 to
        // 120 straddles the middle of the 200 px box.
        EXPECT_EQ(inkInColumns(out, from, to), total) << int(alignment);
    }
}

TEST(TextRasterizer, OutlineAndShadowAddTheirColours) {
    TextStyle s = style(32);
    s.fillColor = Color4B(255, 0, 0, 255);
    RasterizedText plain;
    ASSERT_TRUE(rasterizeText("O", s, plain));
    s.outlineWidth = 2.f;
    s.outlineColor = Color4B(0, 0, 255, 255);
    s.shadow = true;
    s.shadowOffset = Vec2(3.f, -3.f);
    s.shadowColor = Color4B(0, 255, 0, 255);
    RasterizedText styled;
    ASSERT_TRUE(rasterizeText("O", s, styled));
    // The outline adds 2 px on both sides, which makes 4, and the shadow adds its offset of 3
    // once. The negative y offset enlarges the height just as a positive one would.
    EXPECT_EQ(styled.width, plain.width + 4 + 3);
    EXPECT_EQ(styled.height, plain.height + 4 + 3);
    bool red = false, green = false, blue = false;
    for (size_t i = 0; i < styled.rgba.size(); i += 4) {
        // Skips see-through edge pixels, whose bytes would be blends and not one of the three pure
        // colours.
        if (styled.rgba[i + 3] < 250) continue;
        red = red || (styled.rgba[i] > 250 && styled.rgba[i + 1] < 5 && styled.rgba[i + 2] < 5);
        green = green || (styled.rgba[i + 1] > 250 && styled.rgba[i] < 5 && styled.rgba[i + 2] < 5);
        blue = blue || (styled.rgba[i + 2] > 250 && styled.rgba[i] < 5 && styled.rgba[i + 1] < 5);
    }
    EXPECT_TRUE(red && green && blue);
}

TEST(TextRasterizer, DecodesUtf8AndReplacesMalformedBytes) {
    const std::vector<std::pair<std::string, std::vector<uint32_t>>> cases = {
        {"A\xC3\xA9", {'A', 0xE9}},
        {"\xE3\x81\x82", {0x3042}},
        {"\xF0\x9F\x98\x80", {0x1F600}},
        {"\xC3", {0xFFFD}},                          // cut short
        {"\xC0\xAF", {0xFFFD, 0xFFFD}},              // overlong
        {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},  // surrogate
        {"\xFF"
         "a",
         {0xFFFD, 'a'}},
    };
    // A malformed sequence gives one U+FFFD for each byte in these cases, so the three surrogate
    // bytes give three. Decoding picks up again at the next byte, which is why the 'a' after 0xFF
    // survives.
    for (const auto& [text, expected] : cases) {
        std::vector<uint32_t> out;
        decodeUtf8(text, out);
        EXPECT_EQ(out, expected) << text;
    }
}

TEST(TextRasterizer, MissingFontFailsWithALogLine) {
    engine_test::LogCapture log;
    TextStyle s = style();
    s.fontFile = "/nonexistent/font.ttf";
    RasterizedText out;
    EXPECT_FALSE(rasterizeText("x", s, out));
    EXPECT_FALSE(log.empty());
}

TEST(TextRasterizer, MeasuringLaysOutAsDrawingDoesWithoutDrawing) {
    struct Case {
        const char* text;
        float boxWidth;
        float outline;
        bool shadow;
    } cases[] = {
        {"1,234,567", 0.f, 0.f, false},
        {"Best\nScore", 0.f, 0.f, false},
        {"a few words to wrap at the box", 80.f, 0.f, false},
        {"Best", 0.f, 2.f, true},  // outline and shadow widen the picture
        {"\xE3\x83\x8F\xE3\x82\xA4\xE3\x82\xB9\xE3\x82\xB3\xE3\x82\xA2\xE3\x82\x92\xE6\x9B\xB4\xE6\x96\xB0", 70.f, 0.f,
         false},  // Japanese, wrapped between any two characters
        {"", 0.f, 0.f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextStyle s = style(24);
        s.fallbackFontFile = kJapaneseFont;
        s.boxWidth = c.boxWidth;
        s.outlineWidth = c.outline;
        s.shadow = c.shadow;
        // The count is global and earlier tests have raised it, so only its change within a case
        // means anything.
        const uint64_t drawn = getTextRasterizationCount();
        TextMetrics metrics;
        ASSERT_TRUE(measureText(c.text, s, metrics));
        EXPECT_EQ(getTextRasterizationCount(), drawn) << "measuring draws nothing";
        RasterizedText picture;
        ASSERT_TRUE(rasterizeText(c.text, s, picture));
        // Each successful rasterizeText() counts once, and that includes the empty string.
        EXPECT_EQ(getTextRasterizationCount(), drawn + 1);
        EXPECT_EQ(metrics.width, picture.width);
        EXPECT_EQ(metrics.height, picture.height);
        EXPECT_EQ(metrics.lineCount, picture.lineCount);
        EXPECT_EQ(metrics.missingGlyphs, picture.missingGlyphs);
    }
    TextMetrics none;
    engine_test::LogCapture log;
    TextStyle missing = style();
    missing.fontFile = "/no/such/font.ttf";
    EXPECT_FALSE(measureText("x", missing, none));
}
