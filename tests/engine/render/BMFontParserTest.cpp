/*
 * Checks the parser that turns a text font description into metrics, page names, glyphs and
 * kerning. One test reads a complete description and looks up values from each kind of line. The
 * other feeds in texts that each break one rule, and expects a refusal, a log line and no glyphs.
 * Lines build on each other: a glyph must fit the page size given by the common line and name a
 * page that has a file, so several cases fail only through a combination of lines.
 */
#include "engine/render/BMFontParser.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"

using namespace engine;

namespace {
// Holds what a simple split at spaces would get wrong: a quoted file name with a space in it,
// columns padded with several spaces, and CRLF line ends that must not stick to the last value of
// a line.
const char* const kFont =
    "info face=\"Transformers\" size=28 bold=0 italic=0 charset=\"\" unicode=1\r\n"
    "common lineHeight=32 base=26 scaleW=128 scaleH=64 pages=1 packed=0\r\n"
    "page id=0 file=\"font page.png\"\r\n"
    "chars count=2\r\n"
    "char id=48   x=0     y=0     width=14    height=20    xoffset=1     yoffset=6     xadvance=16    page=0  "
    "chnl=15\r\n"
    "char id=49   x=14    y=0     width=8     height=20    xoffset=-1    yoffset=6     xadvance=10    page=0  "
    "chnl=15\r\n"
    "kernings count=1\r\n"
    "kerning first=48  second=49  amount=-2\r\n";
}  // namespace

TEST(BMFontParser, ReadsMetricsPagesGlyphsAndKerning) {
    BMFontDescription font;
    ASSERT_TRUE(parseBMFont(kFont, font));
    EXPECT_EQ(font.size, 28);
    EXPECT_EQ(font.lineHeight, 32);
    EXPECT_EQ(font.base, 26);
    ASSERT_EQ(font.pages.size(), 1u);
    EXPECT_EQ(font.pages[0], "font page.png");
    ASSERT_EQ(font.glyphs.size(), 2u);
    // Glyphs are keyed by character code, so the line with id=49 is found under '1'.
    const BMFontGlyph& one = font.glyphs.at('1');
    EXPECT_EQ(one.x, 14);
    EXPECT_EQ(one.width, 8);
    EXPECT_EQ(one.xOffset, -1);
    EXPECT_EQ(one.xAdvance, 10);
    EXPECT_EQ(font.kerningBetween('0', '1'), -2);
    // Kerning belongs to an ordered pair: 48 then 49 has an amount, and the reverse, which has no
    // line, gives 0.
    EXPECT_EQ(font.kerningBetween('1', '0'), 0);
}

TEST(BMFontParser, RejectsMalformedDescriptionsWithALogLine) {
    // The three building blocks for the cases: one page of 128 x 64, its file, and a 14 x 20 glyph
    // that fits on it. Most cases leave out or replace one of them, so that the rest gives no
    // other reason to refuse.
    const std::string common = "common lineHeight=32 base=26 scaleW=128 scaleH=64 pages=1\n";
    const std::string page = "page id=0 file=\"p.png\"\n";
    const std::string glyph = "char id=48 x=0 y=0 width=14 height=20 xoffset=0 yoffset=0 xadvance=16 page=0\n";
    // Some limits in numbers: x=120 plus width 14 reaches 134, past the page's 128. With pages=1
    // the only valid page id is 0. 99999999999 does not fit in a 32-bit integer. An 8 x 8 page can
    // no longer hold the 14 x 20 glyph read before it.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"no common line", page + glyph},
        {"no glyphs", common + page},
        {"page never named", common + glyph},
        {"page id past the count", common + "page id=1 file=\"p.png\"\n" + page + glyph},
        {"glyph outside its page", common + page + "char id=48 x=120 y=0 width=14 height=20 page=0\n"},
        {"glyph on a missing page", common + page + "char id=48 x=0 y=0 width=4 height=4 page=3\n"},
        {"negative width", common + page + "char id=48 x=0 y=0 width=-4 height=4\n"},
        {"number with junk", common + page + "char id=48 x=0y y=0 width=4 height=4\n"},
        {"number too large", "common lineHeight=99999999999 base=1 scaleW=8 scaleH=8\n" + page + glyph},
        {"too many pages", "common lineHeight=32 base=26 scaleW=128 scaleH=64 pages=100000\n" + page + glyph},
        {"char without id", common + page + "char x=0 y=0 width=4 height=4\n"},
        // A later common line would leave accepted glyphs off their page.
        {"second common shrinks the page", common + page + glyph + "common lineHeight=32 base=26 scaleW=8 scaleH=8\n"},
        {"second common drops a page", "common lineHeight=32 base=26 scaleW=128 scaleH=64 pages=2\n" + page +
                                           "page id=1 file=\"q.png\"\n" +
                                           "char id=48 x=0 y=0 width=4 height=4 page=1\n" + common + page},
        {"page climbs out", common + "page id=0 file=\"../p.png\"\n" + glyph},
        {"page in another folder", common + "page id=0 file=\"pages/p.png\"\n" + glyph},
        {"page at an absolute path", common + "page id=0 file=\"/tmp/p.png\"\n" + glyph},
        {"page behind a backslash", common + "page id=0 file=\"..\\p.png\"\n" + glyph},
        {"page named ..", common + "page id=0 file=\"..\"\n" + glyph},
    };
    for (const auto& [name, text] : cases) {
        // A new capture for each case, so a line logged by an earlier one cannot satisfy the check
        // below.
        engine_test::LogCapture log;
        BMFontDescription font;
        EXPECT_FALSE(parseBMFont(text, font)) << name;
        // In several cases a good glyph is read before the fault shows, as with the second common
        // line, so a refusal must not hand out what was read up to then.
        EXPECT_TRUE(font.glyphs.empty()) << name;
        EXPECT_FALSE(log.empty()) << name;
    }
}
