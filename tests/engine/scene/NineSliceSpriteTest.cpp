// test-label: render
#include "engine/scene/NineSliceSprite.h"

#include <gtest/gtest.h>

#include "engine/render/SpriteFrame.h"
#include "support/RenderTestContext.h"

using namespace engine;
using engine_test::makeTexture;
using engine_test::near;
using engine_test::RenderTestContext;

// Stretches one nine-slice sprite to several sizes and reads pixels near its corners to see that
// the caps keep their 10 pixels. The test picture has a colour step inside each corner, so a
// scaled cap would move the step and show the wrong colour. The expected points are worked out
// from the sprite's lower-left corner and its current size.
TEST(NineSliceSprite, CornersStayUnscaledAtAnySize) {
    ASSERT_RENDER_CONTEXT();
    // 30 x 30 picture, caps of 10: each corner is red on its outer half and
    // green on its inner half (across x); edges and centre are blue.
    const Color4B red(255, 0, 0, 255), green(0, 255, 0, 255), blue(0, 0, 255, 255);
    Texture2D* texture = makeTexture(30, 30, [&](int x, int y) {
        const bool cornerX = x < 10 || x >= 20, cornerY = y < 10 || y >= 20;
        // A pixel is in a corner when it is in an outer band on both axes; being in one band alone
        // makes it an edge, which is blue.
        if (!cornerX || !cornerY) return blue;
        const bool outer = x < 5 || x >= 25;
        return outer ? red : green;
    });
    NineSliceSprite* frame =
        NineSliceSprite::createWithSpriteFrame(SpriteFrame::create(texture, Rect(0, 0, 30, 30)), Rect(10, 10, 10, 10));
    ASSERT_NE(frame, nullptr);
    // Anchored by its corner, the sprite grows up and to the right from (20, 20), so left and
    // bottom stay fixed between sizes.
    frame->setAnchorPoint(Vec2(0, 0));
    frame->setPosition(20, 20);
    Node* root = Node::create();
    root->addChild(frame);
    // From the picture's own size, where nothing stretches, to a width of 31, which leaves a
    // single column between the two caps.
    for (const Size size : {Size(30, 30), Size(100, 40), Size(200, 200), Size(31, 150)}) {
        frame->setPreferredSize(size);
        EXPECT_EQ(frame->getContentSize(), size);
        context.beginFrame();
        root->visit(context.renderer(), Mat4::IDENTITY, true);
        context.endFrame();
        // At 100 x 40 the right edge is 120: 117 falls in the outer red half of the cap (115 to
        // 120) and 112 in its green half (110 to 115).
        const int left = 20, bottom = 20, right = 20 + int(size.width), top = 20 + int(size.height);
        // Every corner: outer 5 px red, inner 5 px green, whatever the size.
        for (const auto& [x, y, expected] :
             std::vector<std::tuple<int, int, Color4B>>{{left + 2, top - 2, red},
                                                        {left + 7, top - 2, green},
                                                        {right - 3, top - 2, red},
                                                        {right - 8, top - 2, green},
                                                        {left + 2, bottom + 2, red},
                                                        {right - 8, bottom + 2, green},
                                                        {left + 12, top - 2, size.width > 30 ? blue : red}}) {
            if (size.width <= 30 && x == left + 12) continue;
            EXPECT_PRED3(near, RenderTestContext::pixel(x, y), expected, 1)
                << size.width << "x" << size.height << " at " << x << "," << y;
        }
        // Of these sizes only 200 x 200 passes, and its centre is sampled at (120, 120).
        if (size.width > 40 && size.height > 40) {
            EXPECT_PRED3(near, RenderTestContext::pixel((left + right) / 2, (top + bottom) / 2), blue, 1);
        }
    }
}
