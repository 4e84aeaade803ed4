// test-label: render
#include "engine/scene/BitmapLabel.h"

#include <gtest/gtest.h>

#include "engine/render/BitmapFont.h"
#include "engine/render/PngCodec.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/AtomicFile.h"
#include "support/LogCapture.h"
#include "support/RenderTestContext.h"
#include "support/ScratchDirectory.h"

using namespace engine;
using engine_test::near;
using engine_test::RenderTestContext;

namespace {

// A font of two glyphs on a 32 x 16 page: '1' a white 8 x 12 block, '2' a grey one.
void writeFont(const ScratchDirectory& dir) {
    // All zero is transparent, so the page shows nothing outside the two blocks.
    std::vector<uint8_t> page(32 * 16 * 4, 0);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 8; ++x) {
            for (int c = 0; c < 4; ++c) page[(size_t(y) * 32 + size_t(x)) * 4 + size_t(c)] = 255;
            // The block for '2' starts 16 pixels to the right, matching x=16 in the font text. Its
            // colour is 128 but its alpha 255, so it is an opaque grey and not a half-transparent
            // white.
            for (int c = 0; c < 3; ++c) page[(size_t(y) * 32 + size_t(x) + 16) * 4 + size_t(c)] = 128;
            page[(size_t(y) * 32 + size_t(x) + 16) * 4 + 3] = 255;
        }
    }
    std::vector<uint8_t> png;
    ASSERT_TRUE(encodePng(page.data(), 32, 16, true, png));
    ASSERT_TRUE(writeFileAtomically(dir.file("digits.png"), png.data(), png.size()));
    const std::string fnt =
        "info face=\"Digits\" size=16\n"
        "common lineHeight=16 base=13 scaleW=32 scaleH=16 pages=1\n"
        "page id=0 file=\"digits.png\"\n"
        "chars count=2\n"
        "char id=49 x=0 y=0 width=8 height=12 xoffset=0 yoffset=2 xadvance=10 page=0\n"
        "char id=50 x=16 y=0 width=8 height=12 xoffset=0 yoffset=2 xadvance=10 page=0\n";
    ASSERT_TRUE(writeFileAtomically(dir.file("digits.fnt"), fnt.data(), fnt.size()));
}

class BitmapLabelTest : public ::testing::Test {
protected:
    // Fonts and textures are shared between labels, so both caches are emptied to keep one test's
    // font out of the next.
    void TearDown() override {
        BitmapFont::clearShared();
        TextureCache::destroyInstance();
    }
    ScratchDirectory dir;
};

}  // namespace

TEST_F(BitmapLabelTest, DrawsItsGlyphsInOneCallAndGrowsWithTheText) {
    ASSERT_RENDER_CONTEXT();
    writeFont(dir);
    BitmapLabel* label = BitmapLabel::create("12", dir.file("digits.fnt"));
    ASSERT_NE(label, nullptr);
    // The width is the sum of the advances, 2 * 10, not of the 8-pixel glyphs; the height is the
    // line height of 16.
    EXPECT_EQ(label->getContentSize(), Size(20, 16));
    label->setString("1212");
    EXPECT_EQ(label->getContentSize(), Size(40, 16));
    // With the anchor at the lower left corner, the position is where the text starts, which the
    // pixel sums below rely on.
    label->setAnchorPoint(Vec2(0, 0));
    label->setPosition(100, 100);
    label->setScale(2.f);
    label->setColor(Color3B(255, 158, 60));
    Node* root = Node::create();
    root->addChild(label);
    context.beginFrame();
    root->visit(context.renderer(), Mat4::IDENTITY, true);
    context.endFrame();
    // Four glyphs go out in a single draw call, which they can because they share one page
    // texture.
    EXPECT_EQ(context.renderer().getDrawCallCount(), 1);
    // First glyph: x 100..116, y from 100 + 2*(16-2-12) = 104 to 128.
    EXPECT_PRED3(near, RenderTestContext::pixel(108, 116), Color4B(255, 158, 60, 255), 2);
    // The second glyph starts at 100 + 2 * 10 = 120 and ends at 136. The tint multiplies the grey:
    // 255, 158 and 60 times 128 / 255 give 128, 79 and 30.
    EXPECT_PRED3(near, RenderTestContext::pixel(128, 116), Color4B(128, 79, 30, 255), 2) << "the grey '2', tinted";
    // A glyph is 8 wide but advances 10, so at scale 2 columns 116 to 120 stay empty.
    EXPECT_PRED3(near, RenderTestContext::pixel(118, 116), Color4B(0, 0, 0, 255), 1) << "the gap between glyphs";
}

TEST_F(BitmapLabelTest, MissingOrBrokenFontsGiveNoLabelAndALogLine) {
    writeFont(dir);
    // The description is there but its page picture is never written, so the label has to fail on
    // the missing texture. For absent.fnt the description itself is missing.
    const std::string broken =
        "common lineHeight=16 base=13 scaleW=32 scaleH=16 pages=1\npage id=0 file=\"nope.png\"\n"
        "char id=49 x=0 y=0 width=8 height=12\n";
    ASSERT_TRUE(writeFileAtomically(dir.file("broken.fnt"), broken.data(), broken.size()));
    for (const char* name : {"absent.fnt", "broken.fnt"}) {
        engine_test::LogCapture log;
        EXPECT_EQ(BitmapLabel::create("1", dir.file(name)), nullptr) << name;
        EXPECT_FALSE(log.empty()) << name;
    }
}
