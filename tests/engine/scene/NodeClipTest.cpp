// test-label: render
// The clipping kinds share one hook in Node's visit. A clipped node that
// was not drawn (hidden, or a clipping node with nothing to clip against)
// while an ancestor moved must draw its content at the new place when it
// shows again, inside a mask at that same place.
#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/EditBox.h"
#include "engine/scene/ScrollView.h"
#include "support/RenderTestContext.h"

using namespace engine;
using engine_test::near;
using engine_test::RenderTestContext;

namespace {

// Runs one sequence of frames over a table of clipped nodes, each holding a green square. A case
// supplies a function that builds the node and two that stop and restart its drawing. The node is
// drawn, hidden, moved through its parent and shown again, and then pixels are read at the new and
// the old place. Content left behind, or a mask left behind, turns the new place black.
const Color4B kGreen(0, 255, 0, 255), kBlack(0, 0, 0, 255);
// The parent moves from (20, 20) to (140, 140), so the square covers 20 to 80 before and 140 to
// 200 after, with no overlap.
constexpr float kSide = 60.f;

DrawNode* greenSquare() {
    DrawNode* fill = DrawNode::create();
    fill->drawSolidRect(Vec2(0, 0), Vec2(kSide, kSide), Color4F(0, 1, 0, 1));
    return fill;
}

struct ClippedCase {
    const char* name;
    std::function<Node*()> make;  // a clipped node showing a green kSide square
    std::function<void(Node*)> hide, show;
};

void setVisible(Node* node, bool visible) { node->setVisible(visible); }

}  // namespace

TEST(NodeClip, ContentFollowsAnAncestorThatMovedWhileItWasNotDrawn) {
    ASSERT_RENDER_CONTEXT();
    const auto hide = [](Node* n) { setVisible(n, false); };
    const auto show = [](Node* n) { setVisible(n, true); };
    const ClippedCase cases[] = {
        {"scroll view",
         [] {
             ScrollView* view = ScrollView::create(Size(kSide, kSide));
             // As large as the view itself, so there is nothing to scroll and the square stays at
             // the view's origin.
             view->setScrollableSize(Size(kSide, kSide));
             view->getContainer()->addChild(greenSquare());
             return static_cast<Node*>(view);
         },
         hide, show},
        {"edit box",
         [] {
             EditBox* box = EditBox::create(Size(kSide, kSide), "", "");
             // Puts the box's corner on the parent's origin, so the same sample points fit this
             // case too.
             box->setAnchorPoint(Vec2(0.f, 0.f));
             box->addChild(greenSquare());
             return static_cast<Node*>(box);
         },
         hide, show},
        {"clipping node",
         [] {
             DrawNode* stencil = DrawNode::create();
             stencil->drawSolidRect(Vec2(0, 0), Vec2(kSide, kSide), Color4F(1, 1, 1, 1));
             ClippingNode* clip = ClippingNode::create(stencil);
             clip->addChild(greenSquare());
             return static_cast<Node*>(clip);
         },
         hide, show},
        {"clipping node without a stencil yet",
         [] {
             // With no stencil the content is not drawn from the start, so hide has nothing to do
             // and show supplies the stencil.
             ClippingNode* clip = ClippingNode::create();
             clip->addChild(greenSquare());
             return static_cast<Node*>(clip);
         },
         [](Node*) {},
         [](Node* n) {
             DrawNode* stencil = DrawNode::create();
             stencil->drawSolidRect(Vec2(0, 0), Vec2(kSide, kSide), Color4F(1, 1, 1, 1));
             static_cast<ClippingNode*>(n)->setStencil(stencil);
         }},
    };
    for (const ClippedCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* root = Node::create();
        Node* mover = Node::create();
        mover->setPosition(Vec2(20.f, 20.f));
        root->addChild(mover);
        Node* clipped = c.make();
        mover->addChild(clipped);
        const auto frame = [&] {
            context.beginFrame();
            // The flag is false in each frame, so the test never forces the transforms to be
            // worked out again; the node has to notice its parent's move itself.
            root->visit(context.renderer(), Mat4::IDENTITY, false);
            context.endFrame();
        };
        // Draws once at the old place, so there is an earlier transform that could wrongly be
        // kept.
        frame();
        c.hide(clipped);
        frame();
        mover->setPosition(Vec2(140.f, 140.f));
        // The key frame: the parent's move is visited while the clipped node is skipped. By the
        // next frame the parent has stopped moving, so the node must have remembered the change.
        frame();
        c.show(clipped);
        frame();
        // Points 2 pixels inside two opposite corners and one in the middle: a mask or content
        // only partly moved would miss one of them.
        for (const auto& [x, y] : std::vector<std::pair<int, int>>{{142, 142}, {170, 170}, {198, 198}}) {
            EXPECT_PRED3(near, RenderTestContext::pixel(x, y), kGreen, 1) << x << "," << y;
        }
        // Inside the square's old place, where nothing may remain.
        EXPECT_PRED3(near, RenderTestContext::pixel(50, 50), kBlack, 1);
        AutoreleasePool::current().clear();
    }
}
