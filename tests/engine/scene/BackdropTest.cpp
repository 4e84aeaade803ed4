// test-label: render
#include "engine/scene/Backdrop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/SpriteBatchNode.h"
#include "support/RenderTestContext.h"

using namespace engine;
using engine_test::makeTexture;
using engine_test::near;
using engine_test::RenderTestContext;

namespace {

// Whether the unit cell with lower-left corner (x, y) lies in r.
bool covers(const Rect& r, int x, int y) {
    return r.getMinX() <= float(x) && float(x) + 1.f <= r.getMaxX() && r.getMinY() <= float(y) &&
           float(y) + 1.f <= r.getMaxY();
}

}  // namespace

// Counted cell by cell on a unit grid: the pieces cover exactly the cells of
// the whole that no hidden rectangle covers, each once.
TEST(RectCutter, PiecesCoverWhatNothingHidesOnce) {
    struct Case {
        const char* name;
        std::vector<Rect> hidden;
        size_t mostPieces;
    };
    const Rect whole(0, 0, 20, 12);
    const std::vector<Case> cases = {
        {"nothing hidden", {}, 1},
        {"one in the middle", {Rect(5, 4, 6, 3)}, 4},
        {"two apart", {Rect(1, 1, 3, 3), Rect(10, 6, 4, 4)}, 8},
        {"overlapping", {Rect(2, 2, 8, 6), Rect(6, 4, 8, 6)}, 8},
        {"past the edges", {Rect(-5, -5, 10, 30), Rect(18, 3, 10, 2)}, 4},
        {"outside", {Rect(30, 30, 5, 5)}, 1},
        // A stack of strips that touch end to end is one strip.
        {"strips end to end", {Rect(2, 0, 2, 4), Rect(2, 4, 2, 4), Rect(2, 8, 2, 4)}, 2},
        {"everything", {Rect(0, 0, 20, 12)}, 0},
    };
    RectCutter cutter;
    for (const Case& c : cases) {
        std::vector<Rect> hidden = c.hidden, pieces;
        cutter.cut(whole, hidden, pieces);
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 20; ++x) {
                bool isHidden = false;
                for (const Rect& h : c.hidden) isHidden = isHidden || covers(h, x, y);
                int times = 0;
                for (const Rect& p : pieces) times += covers(p, x, y) ? 1 : 0;
                EXPECT_EQ(times, isHidden ? 0 : 1) << c.name << " at " << x << ", " << y;
            }
        }
        double area = 0.0;
        for (const Rect& p : pieces) area += double(p.size.width) * p.size.height;
        int open = 0;
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 20; ++x) {
                bool isHidden = false;
                for (const Rect& h : c.hidden) isHidden = isHidden || covers(h, x, y);
                open += isHidden ? 0 : 1;
            }
        }
        EXPECT_DOUBLE_EQ(area, double(open)) << c.name << ": a piece reaches past the whole or a cell";
        EXPECT_LE(pieces.size(), c.mostPieces) << c.name;
    }
}

// A blue backdrop over the frame and a red square in front of it whose
// middle texels are opaque: the backdrop leaves out what the square hides
// only while the square hides it, and the pixels stay the same.
TEST(Backdrop, LeavesOutOnlyWhatAnOpaquePictureInFrontHides) {
    ASSERT_RENDER_CONTEXT();
    Texture2D* blue = makeTexture(4, 4, [](int, int) { return Color4B(0, 0, 255, 255); });
    Texture2D* red = makeTexture(64, 64, [](int, int) { return Color4B(255, 0, 0, 255); });
    SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::create(blue, Rect(0, 0, 4, 4)), "test_blue.png");
    struct Case {
        const char* name;
        void (*change)(Sprite* square, Node* holder);
        bool hides;
        Color4B middle;
    };
    const Color4B kRed(255, 0, 0, 255), kBlue(0, 0, 255, 255);
    const Case cases[] = {
        {"shown", [](Sprite*, Node*) {}, true, kRed},
        {"translucent", [](Sprite* s, Node*) { s->setOpacity(254); }, false, kRed},
        {"turned", [](Sprite* s, Node*) { s->setRotation(30.f); }, false, kRed},
        {"its parent hidden", [](Sprite*, Node* holder) { holder->setVisible(false); }, false, kBlue},
        {"glowing", [](Sprite* s, Node*) { s->setBlendFunc(BlendFunc::ADDITIVE); }, false, Color4B(255, 0, 255, 255)},
    };
    const double screen = double(RenderTestContext::WIDTH) * RenderTestContext::HEIGHT;
    for (const Case& c : cases) {
        Node* root = Node::create();
        Backdrop* backdrop = Backdrop::createWithSpriteFrameName("test_blue.png");
        ASSERT_NE(backdrop, nullptr);
        backdrop->setScale(64.f);  // 256 x 256, the whole frame
        backdrop->setPosition(128.f, 128.f);
        root->addChild(backdrop);
        SpriteFrame* frame = SpriteFrame::create(red, Rect(0, 0, 64, 64));
        frame->setOpaqueRectInPixels(Rect(16, 16, 32, 32));
        Node* holder = Node::create();
        Sprite* square = Sprite::createWithSpriteFrame(frame);
        square->setPosition(128.f, 128.f);
        square->setScale(2.f);  // 128 x 128, its opaque middle 64 x 64
        holder->addChild(square);
        root->addChild(holder);
        c.change(square, holder);
        backdrop->setOccluders([square](std::vector<const Node*>& out) { out.push_back(square); });

        context.beginFrame(Color4F(0.f, 1.f, 0.f, 1.f));
        root->visit(context.renderer(), Mat4::IDENTITY, true);
        context.endFrame();
        // The square covers 128 x 128 pixels where it shows (turned, its
        // own area still), and the backdrop all but what it leaves out.
        const double squarePixels = holder->isVisible() ? 128.0 * 128.0 : 0.0;
        const double left = c.hides ? 64.0 * 64.0 : 0.0;
        EXPECT_NEAR(context.renderer().getFilledScreens(), (screen - left + squarePixels) / screen, 1e-3) << c.name;
        EXPECT_PRED3(near, RenderTestContext::pixel(128, 128), c.middle, 1) << c.name;
        EXPECT_PRED3(near, RenderTestContext::pixel(10, 10), kBlue, 0) << c.name << ": the backdrop outside the square";
        EXPECT_PRED3(near, RenderTestContext::pixel(70, 128), holder->isVisible() ? c.middle : kBlue, 1)
            << c.name << ": the square outside its opaque middle";
    }
}
