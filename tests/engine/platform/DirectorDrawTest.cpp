// test-label: render
// The director draws the running scene through the view's renderer: colour
// layers land where their nodes say, in z order, every frame.
#include <gtest/gtest.h>

#include "engine/action/MoveActions.h"
#include "engine/platform/Director.h"
#include "engine/platform/sdl/SdlGLView.h"
#include "engine/render/Renderer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "support/FixedStepDirector.h"
#include "support/RenderTestContext.h"

using namespace engine;

namespace {

// Checks what the director puts on screen by stepping whole frames and reading single pixels back.
// The fixture lends the shared offscreen context's renderer to the director for one test at a
// time; its tests add layers to scene(), call step() and compare pixels with colours worked out by
// hand. DirectorView stands apart: it opens two views of its own, draws through the renderer the
// director hands out after the swap, and makes the shared context current again at its end.
class DirectorDrawTest : public engine_test::FixedStepDirector {
protected:
    void SetUp() override {
        engine_test::RenderTestContext& context = engine_test::RenderTestContext::get();
        ASSERT_TRUE(context.isReady()) << "needs the offscreen GLES2 view";
        FixedStepDirector::SetUp();
        Director::getInstance()->setRenderer(&context.renderer());
    }
    void TearDown() override {
        FixedStepDirector::TearDown();
        // The pointer was lent by the shared context; clearing it keeps the director from drawing
        // through it after this test.
        Director::getInstance()->setRenderer(nullptr);
    }
    static Color4B pixel(int x, int y) { return engine_test::RenderTestContext::pixel(x, y); }
};

}  // namespace

TEST_F(DirectorDrawTest, LayersDrawInZOrderAndFollowTheirActions) {
    scene()->addChild(LayerColor::create(Color4B(0, 0, 255, 255)), -1);
    LayerColor* square = LayerColor::create(Color4B(255, 0, 0, 255), 100, 100);
    square->setPosition(10, 10);
    scene()->addChild(square, 1);
    // Added last but with the middle z, so drawing in the order of adding would leave green at
    // (50, 50), where both squares lie.
    LayerColor* under = LayerColor::create(Color4B(0, 255, 0, 255), 50, 50);
    under->setPosition(20, 20);
    scene()->addChild(under, 0);  // beneath the red square: hidden where they overlap
    step();
    EXPECT_EQ(Color4B(255, 0, 0, 255), pixel(50, 50));
    EXPECT_EQ(Color4B(0, 0, 255, 255), pixel(300, 300));
    EXPECT_GT(Director::getInstance()->getRenderer()->getDrawCallCount(), 0);

    square->runAction(MoveBy::create(0.1f, Vec2(200, 0)));
    // The red square ends up over x 210 to 310, so (50, 50) is left to the green one (20 to 70)
    // and (250, 50) turns red.
    step(7);
    EXPECT_EQ(Color4B(0, 255, 0, 255), pixel(50, 50)) << "the green layer shows once the red one left";
    EXPECT_EQ(Color4B(255, 0, 0, 255), pixel(250, 50));
}

TEST(DirectorView, DrawsIntoAViewThatReplacedAnother) {
    auto& shared = engine_test::RenderTestContext::get();
    ASSERT_TRUE(shared.isReady());
    Director* director = Director::getInstance();
    director->setOpenGLView(SdlGLView::open("first", 64, 64, true));
    director->setOpenGLView(SdlGLView::open("second", 64, 64, true));
    Renderer* renderer = director->getRenderer();
    ASSERT_NE(renderer, nullptr);
    renderer->setClearColor(Color4F(1.f, 0.f, 0.f, 1.f));
    renderer->beginFrame(Mat4::orthographic(0, 64, 0, 64, -1, 1), 64, 64);
    renderer->endFrame();
    EXPECT_EQ(Color4B(255, 0, 0, 255), engine_test::RenderTestContext::pixel(10, 10));
    director->setOpenGLView(nullptr);
    // Opening a view makes its own GL context current, so the shared one has to be put back for
    // the tests that follow.
    shared.makeCurrent();
}

TEST_F(DirectorDrawTest, TranslucentLayersBlendTheirStraightColourOverWhatIsUnder) {
    // Over blue (0, 0, 255): out = colour * a + under * (1 - a), a = opacity / 255.
    scene()->addChild(LayerColor::create(Color4B(0, 0, 255, 255)), -1);
    LayerColor* red = LayerColor::create(Color4B(255, 0, 0, 51), 100, 100);  // a = 0.2
    scene()->addChild(red, 1);
    LayerColor* grey = LayerColor::create(Color4B(200, 100, 50, 153), 100, 100);  // a = 0.6
    // Moved clear of the red layer (x 0 to 100), so that each layer blends over the blue alone.
    grey->setPosition(200, 0);
    scene()->addChild(grey, 1);
    step();
    struct Case {
        int x, y;
        Color4B expected;
    } cases[] = {
        {50, 50, Color4B(51, 0, 204, 255)},     // 255 * 0.2; 255 * 0.8
        {250, 50, Color4B(120, 60, 132, 255)},  // 200 * 0.6, 100 * 0.6, 50 * 0.6 + 255 * 0.4
    };
    for (const Case& c : cases) {
        const Color4B got = pixel(c.x, c.y);
        EXPECT_NEAR(got.r, c.expected.r, 1) << c.x;
        EXPECT_NEAR(got.g, c.expected.g, 1) << c.x;
        EXPECT_NEAR(got.b, c.expected.b, 1) << c.x;
    }
}
