// test-label: render
#include "engine/render/RenderTexture.h"

#include <gtest/gtest.h>

#include "engine/render/PngCodec.h"
#include "engine/storage/FileUtils.h"
#include "support/LogCapture.h"
#include "support/RenderTestContext.h"
#include "support/ScratchDirectory.h"

using namespace engine;
using engine_test::near;

TEST(RenderTexture, SavesWhatWasDrawnAsAPngWithoutAlpha) {
    ASSERT_RENDER_CONTEXT();
    ScratchDirectory dir;
    // 40 x 20 points at scale 2: 80 x 40 pixels.
    RenderTexture* target = RenderTexture::create(Size(40, 20), 2.f);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->getPixelsWide(), 80);
    // One renderer serves both the window and the target: what is drawn between begin() and end()
    // goes to the target, the rest to the window.
    Renderer& r = context.renderer();
    context.beginFrame();
    target->begin(r, Color4F(0.f, 0.f, 1.f, 0.5f));
    // The top half red, drawn half transparent: no alpha in the file must not mean no colour.
    r.drawSolidRect(Mat4::IDENTITY, Rect(0, 10, 40, 10), Color4B(255, 0, 0, 255), BlendFunc::ALPHA_NON_PREMULTIPLIED);
    target->end(r);
    // The window is untouched and drawn to again after end().
    r.drawSolidRect(Mat4::IDENTITY, Rect(0, 0, 8, 8), Color4B(0, 255, 0, 255), BlendFunc::ALPHA_NON_PREMULTIPLIED);
    context.endFrame();
    EXPECT_PRED3(near, engine_test::RenderTestContext::pixel(4, 4), Color4B(0, 255, 0, 255), 1);
    // This pixel lies outside the green square and must keep the frame's black; a clear meant for
    // the target that reached the window could turn it blue.
    EXPECT_PRED3(near, engine_test::RenderTestContext::pixel(100, 100), Color4B(0, 0, 0, 255), 1);

    const std::string path = dir.file("panel_score.png");
    ASSERT_TRUE(target->saveToPng(path, false));
    std::vector<uint8_t> bytes, rgba;
    ASSERT_TRUE(FileUtils::getInstance()->getDataFromFile(path, bytes));
    EXPECT_EQ(bytes[25], 2) << "RGB, no alpha channel";
    int w = 0, h = 0;
    ASSERT_TRUE(decodePng(bytes.data(), bytes.size(), rgba, w, h));
    ASSERT_EQ(w, 80);
    ASSERT_EQ(h, 40);
    // Decoded pixels take four bytes each even though the file stores three, and rows run from the
    // top down.
    auto at = [&](int x, int y) {
        const uint8_t* p = &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
        return Color4B(p[0], p[1], p[2], p[3]);
    };
    EXPECT_PRED3(near, at(40, 5), Color4B(255, 0, 0, 255), 1) << "the first row of the file is the top";
    // The blue was cleared with alpha 0.5 but must be saved as 255: dropping the alpha may not
    // darken the colour.
    EXPECT_PRED3(near, at(40, 35), Color4B(0, 0, 255, 255), 1);

    engine_test::LogCapture log;
    // The parent folder does not exist, so saving has to fail with a log line and a false result
    // rather than create the path.
    EXPECT_FALSE(target->saveToPng(dir.file("no/such/dir/x.png"), false));
    EXPECT_FALSE(log.empty());
    // A size with one side of zero gives no target at all, so callers have to check for null.
    EXPECT_EQ(RenderTexture::create(Size(0, 10), 1.f), nullptr);
}
