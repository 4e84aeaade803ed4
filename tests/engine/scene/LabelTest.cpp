// test-label: render
#include "engine/scene/Label.h"

#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "support/LogCapture.h"
#include "support/RenderTestContext.h"

using namespace engine;
using engine_test::near;
using engine_test::RenderTestContext;

namespace {

// Checks text labels in three ways: by the size they report, by the pixels they put in the window,
// and by a global count of how often text was rasterised. The count shows that measuring draws
// nothing and that setting an unchanged property costs nothing. Most tests need a render context;
// the missing-font test does without one. The fallback font is shared by all labels, so the
// fixture resets it after each test.
const char* const kLatinFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kJapaneseFont = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";

// Lit pixels of the window after drawing root.
int litPixels(RenderTestContext& context, Node* root) {
    context.beginFrame();
    root->visit(context.renderer(), Mat4::IDENTITY, true);
    context.endFrame();
    // Four bytes per pixel, read after endFrame so that the finished frame is what gets counted.
    std::vector<uint8_t> rgba(RenderTestContext::WIDTH * RenderTestContext::HEIGHT * 4);
    glReadPixels(0, 0, RenderTestContext::WIDTH, RenderTestContext::HEIGHT, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    int lit = 0;
    // Adds one per pixel however many of its colour channels exceed 128. Alpha is not looked at,
    // so an opaque black background does not count as lit.
    for (size_t i = 0; i < rgba.size(); i += 4) lit += rgba[i] > 128 || rgba[i + 1] > 128 || rgba[i + 2] > 128;
    return lit;
}

class LabelTest : public ::testing::Test {
protected:
    // Set through a static call, the fallback would outlast its test. Left in place, it could
    // supply the glyphs that the Japanese test first expects to be missing.
    void TearDown() override { Label::setFallbackFontFile(""); }
};

}  // namespace

TEST_F(LabelTest, WidthGrowsWithItsText) {
    ASSERT_RENDER_CONTEXT();
    Label* label = Label::createWithTTF("1", kLatinFont, 24);
    ASSERT_NE(label, nullptr);
    float previous = label->getContentSize().width;
    for (const char* text : {"12", "1,234", "1,234,567"}) {
        label->setString(text);
        EXPECT_GT(label->getContentSize().width, previous) << text;
        previous = label->getContentSize().width;
    }
    // From here the box no longer follows the text, which was free to widen it above.
    label->setWidth(60.f);
    EXPECT_EQ(label->getContentSize().width, 60.f) << "a line width fixes the box";
}

TEST_F(LabelTest, DrawsItsTextColourTintedByTheNode) {
    ASSERT_RENDER_CONTEXT();
    Label* label = Label::createWithTTF("\xE2\x96\x88\xE2\x96\x88", kLatinFont, 40);  // two full blocks
    ASSERT_NE(label, nullptr);
    label->setPosition(128, 128);
    label->setTextColor(Color4B(255, 255, 0, 255));
    label->setColor(Color3B(255, 0, 255));  // multiplies: yellow x magenta = red
    Node* root = Node::create();
    root->addChild(label);
    // Asserted first, so that the colour sample below is not taken from a window with nothing
    // drawn.
    ASSERT_GT(litPixels(context, root), 400);
    EXPECT_PRED3(near, RenderTestContext::pixel(128, 128), Color4B(255, 0, 0, 255), 2);
}

TEST_F(LabelTest, AJapaneseMessageDrawsGlyphsFromTheFallbackFont) {
    ASSERT_RENDER_CONTEXT();
    const std::string message = "\xE3\x83\x8F\xE3\x82\xA4\xE3\x82\xB9\xE3\x82\xB3\xE3\x82\xA2";  // ハイスコア
    engine_test::LogCapture quiet;
    Label* boxes = Label::createWithTTF(message, kLatinFont, 32);
    ASSERT_NE(boxes, nullptr);
    // Counted per character: the message is fifteen bytes but five kana, none of them in the Latin
    // font.
    EXPECT_EQ(boxes->getMissingGlyphCount(), 5);

    // Has to be set before the second label is made, since that label is expected to find its
    // glyphs at creation.
    Label::setFallbackFontFile(kJapaneseFont);
    Label* glyphs = Label::createWithTTF(message, kLatinFont, 32);
    ASSERT_NE(glyphs, nullptr);
    EXPECT_EQ(glyphs->getMissingGlyphCount(), 0);
    glyphs->setPosition(128, 128);
    Node* root = Node::create();
    root->addChild(glyphs);
    const int lit = litPixels(context, root);
    EXPECT_GT(lit, 150) << "strokes of five kana";
    // Five solid 32 x 32 squares would light 5120 pixels, so staying below that tells strokes from
    // filled placeholders.
    EXPECT_LT(lit, 32 * 32 * 5) << "not five filled boxes";
}

TEST_F(LabelTest, OutlineAndShadowWidenThePictureButNotTheBox) {
    ASSERT_RENDER_CONTEXT();
    Label* plain = Label::createWithTTF("Best", kLatinFont, 30);
    Label* styled = Label::createWithTTF("Best", kLatinFont, 30);
    ASSERT_TRUE(plain && styled);
    styled->enableOutline(Color4B(32, 32, 32, 196), 2.f);
    styled->enableShadow(Color4B(0, 0, 0, 196), Size(1, -1));
    // Layout reads the content size, so turning on an outline or shadow must not shift a label's
    // neighbours. The extra room shows up in the texture instead.
    EXPECT_EQ(styled->getContentSize(), plain->getContentSize());
    EXPECT_GT(styled->getTexture()->getPixelsWide(), plain->getTexture()->getPixelsWide());
}

TEST_F(LabelTest, RasterisesAtTheContentScaleButMeasuresInPoints) {
    ASSERT_RENDER_CONTEXT();
    Label* one = Label::createWithTTF("Score", kLatinFont, 24);
    Application::getInstance()->setContentScaleFactor(2.f);
    Label* two = Label::createWithTTF("Score", kLatinFont, 24);
    // Put back before the assertion: ASSERT_TRUE returns on failure and would leave the scale at 2
    // for later tests.
    Application::getInstance()->setContentScaleFactor(1.f);
    ASSERT_TRUE(one && two);
    // Glyphs rasterised at twice the size need not round to exactly twice the width, hence a
    // tolerance in points here and in pixels below.
    EXPECT_NEAR(two->getContentSize().width, one->getContentSize().width, 2.f);
    EXPECT_NEAR(two->getTexture()->getPixelsWide(), 2 * one->getTexture()->getPixelsWide(), 4);
}

TEST_F(LabelTest, AMissingFontGivesNoLabelAndALogLine) {
    engine_test::LogCapture log;
    EXPECT_EQ(Label::createWithTTF("x", "/no/such/font.ttf", 20), nullptr);
    EXPECT_FALSE(log.empty());
}

// Shrink-to-fit loops try sizes with measure(): it must agree with the label
// that size makes, and draw nothing.
TEST_F(LabelTest, MeasureGivesTheContentSizeOfTheLabelWithoutDrawing) {
    ASSERT_RENDER_CONTEXT();
    Label::setFallbackFontFile(kJapaneseFont);
    // Size() lets the text set the box, Size(90, 0) fixes the line width and leaves the height
    // open, and Size(100, 40) fixes both.
    struct Case {
        const char* text;
        float size;
        Size dimensions;
    } cases[] = {
        {"1,234,567", 24, Size()},
        {"Best\nScore", 30, Size()},
        {"a few words to wrap at the line width", 20, Size(90, 0)},
        {"\xE3\x83\x8F\xE3\x82\xA4\xE3\x82\xB9\xE3\x82\xB3\xE3\x82\xA2", 36, Size()},  // from the fallback
        {"OK", 18, Size(100, 40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Read before measuring and compared before the label is made, because making the label
        // does rasterise.
        const uint64_t drawn = getTextRasterizationCount();
        const Size measured = Label::measure(c.text, kLatinFont, c.size, c.dimensions);
        EXPECT_EQ(getTextRasterizationCount(), drawn);
        Label* label = Label::createWithTTF(c.text, kLatinFont, c.size, c.dimensions);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(measured, label->getContentSize());
    }
    // The loop itself: the largest size under 100 points wide.
    float size = 40;
    while (size > 8 && Label::measure("1,234,567,890", kLatinFont, size).width > 100.f) size -= 1;
    // Shows the loop took at least one step, so the width check below is not met by the starting
    // size.
    EXPECT_LT(size, 40);
    EXPECT_LE(Label::createWithTTF("1,234,567,890", kLatinFont, size)->getContentSize().width, 100.f);

    engine_test::LogCapture log;
    // With no label to return as null, a font that cannot be loaded is reported as a zero size and
    // a log line.
    EXPECT_EQ(Label::measure("x", "/no/such/font.ttf", 20), Size());
    EXPECT_FALSE(log.empty());
}

TEST_F(LabelTest, AnUnchangedLabelCostsOneQuadAFrameAndNoRasterising) {
    ASSERT_RENDER_CONTEXT();
    Label* label = Label::createWithTTF("Score 1,234", kLatinFont, 24, Size(200, 0), TextHAlignment::CENTER);
    ASSERT_NE(label, nullptr);
    label->setPosition(128, 128);
    label->enableOutline(Color4B(0, 0, 0, 255), 1.f);
    label->enableShadow(Color4B(0, 0, 0, 128), Size(1, -1));
    Node* root = Node::create();
    root->addChild(label);
    // Taken after the outline and shadow are set, so the work of the set-up is not charged to the
    // frames.
    const uint64_t drawn = getTextRasterizationCount();
    for (int frame = 0; frame < 30; ++frame) {
        // What a HUD's per-frame update does: set what is already there.
        label->setString("Score 1,234");
        // The label was never given a colour, so this relies on opaque white being what it starts
        // with; any other default would move the count.
        label->setTextColor(Color4B(255, 255, 255, 255));
        label->setFontSize(24);
        label->setDimensions(200, 0);
        label->setAlignment(TextHAlignment::CENTER, TextVAlignment::TOP);
        label->enableOutline(Color4B(0, 0, 0, 255), 1.f);
        label->enableShadow(Color4B(0, 0, 0, 128), Size(1, -1));
        context.beginFrame();
        // Passes true for the first frame alone, so later frames are drawn as a still scene would
        // be.
        root->visit(context.renderer(), Mat4::IDENTITY, frame == 0);
        context.endFrame();
        // Text, outline and shadow share one quad; a separate quad for each could cost more calls.
        EXPECT_EQ(context.renderer().getDrawCallCount(), 1);
    }
    EXPECT_EQ(getTextRasterizationCount(), drawn);
    label->setString("Score 1,235");
    EXPECT_EQ(getTextRasterizationCount(), drawn + 1);
    label->disableShadow();
    // The second call finds no shadow to remove. The total is therefore two: one for the new
    // string and one for the first disable.
    label->disableShadow();
    EXPECT_EQ(getTextRasterizationCount(), drawn + 2);
}
