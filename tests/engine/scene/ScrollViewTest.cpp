// test-label: render
// The scroll view draws its content only inside its view rectangle, and a
// one-axis view follows the finger on that axis alone.
#include "engine/scene/ScrollView.h"

#include <gtest/gtest.h>

#include "engine/scene/DrawNode.h"
#include "engine/scene/Scene.h"
#include "support/FixedStepDirector.h"
#include "support/RenderTestContext.h"

using namespace engine;
using engine_test::near;
using engine_test::RenderTestContext;

namespace {

const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlack(0, 0, 0, 255);

// Red content with a green square at (150, 150) to (200, 200).
Node* markedContent() {
    DrawNode* fill = DrawNode::create();
    fill->drawSolidRect(Vec2(0, 0), Vec2(300, 300), Color4F(1, 0, 0, 1));
    fill->drawSolidRect(Vec2(150, 150), Vec2(200, 200), Color4F(0, 1, 0, 1));
    return fill;
}

TEST(ScrollViewDrawing, ContentShowsOnlyInsideTheView) {
    ASSERT_RENDER_CONTEXT();
    ScrollView* view = ScrollView::create(Size(100.f, 80.f));
    view->setPosition(Vec2(50.f, 60.f));
    view->setScrollableSize(Size(300.f, 300.f));
    view->getContainer()->addChild(markedContent());
    Node* root = Node::create();
    root->addChild(view);

    const struct {
        Vec2 offset;
        Vec2 green;  // a window pixel that shows the green square
    } cases[] = {
        {Vec2(0.f, 0.f), Vec2(-1.f, -1.f)},                  // green is out of view
        {Vec2(-120.f, -110.f), Vec2(50 + 40.f, 60 + 50.f)},  // square now at view (30..80, 40..90)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.offset.x << ", " << c.offset.y);
        view->setContentOffset(c.offset, false);
        context.beginFrame();
        root->visit(context.renderer(), Mat4::IDENTITY, true);
        context.endFrame();
        // Inside, near each edge of the 100 x 80 view at (50, 60).
        for (const auto& [x, y] : std::vector<std::pair<int, int>>{{51, 61}, {148, 61}, {51, 138}, {148, 138}}) {
            const bool green = c.green.x >= 0 && std::abs(x - c.green.x) < 20 && std::abs(y - c.green.y) < 20;
            EXPECT_PRED3(near, RenderTestContext::pixel(x, y), green ? kGreen : kRed, 1) << x << "," << y;
        }
        // Just outside each edge, though the content reaches there.
        for (const auto& [x, y] :
             std::vector<std::pair<int, int>>{{48, 100}, {152, 100}, {100, 58}, {100, 142}, {250, 250}}) {
            EXPECT_PRED3(near, RenderTestContext::pixel(x, y), kBlack, 1) << x << "," << y;
        }
        if (c.green.x >= 0) {
            EXPECT_PRED3(near, RenderTestContext::pixel(int(c.green.x), int(c.green.y)), kGreen, 1);
        }
    }
    AutoreleasePool::current().clear();
}

class ScrollViewDrag : public engine_test::FixedStepDirector {};

TEST_F(ScrollViewDrag, EachDirectionFollowsItsOwnAxes) {
    // The finger goes 60 left and 40 up.
    const struct {
        ScrollView::Direction direction;
        Vec2 moved;
    } cases[] = {
        {ScrollView::Direction::Horizontal, Vec2(-60.f, 0.f)},
        {ScrollView::Direction::Vertical, Vec2(0.f, 40.f)},
        {ScrollView::Direction::Both, Vec2(-60.f, 40.f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        ScrollView* view = ScrollView::create(Size(300.f, 300.f));
        view->setDirection(c.direction);
        view->setScrollableSize(Size(1000.f, 1000.f));
        scene()->addChild(view);
        view->setContentOffset(Vec2(0.f, -400.f), false);
        const Vec2 start = view->getContentOffset();

        touchBegan(0, Vec2(150.f, 150.f));
        step();
        for (int i = 1; i <= 4; ++i) {
            touchMoved(0, Vec2(150.f - 15.f * i, 150.f + 10.f * i));
            step();
        }
        EXPECT_EQ(view->getContentOffset() - start, c.moved);
        // A cancelled drag is no tap and leaves the content where it is.
        touchCancelled(0, Vec2(90.f, 190.f));
        step();
        EXPECT_FALSE(view->isDragging());
        view->removeFromParent();
    }
}

}  // namespace
