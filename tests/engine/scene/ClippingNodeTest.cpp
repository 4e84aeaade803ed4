// test-label: render
#include "engine/scene/ClippingNode.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/scene/DrawNode.h"
#include "engine/scene/Sprite.h"
#include "support/RenderTestContext.h"

using namespace engine;
using engine_test::makeTexture;
using engine_test::near;
using engine_test::RenderTestContext;

namespace {

const Color4B kRed(255, 0, 0, 255), kBlack(0, 0, 0, 255);

// Red over the whole window, as the clipped content.
Node* redFill() {
    DrawNode* fill = DrawNode::create();
    fill->drawSolidRect(Vec2(0, 0), Vec2(256, 256), Color4F(1, 0, 0, 1));
    return fill;
}

}  // namespace

// Draws one scene inverted and plain, so the passes differ only in which side of the triangle
// stays red. The stencil's own white must show in neither: a hidden pixel keeps the cleared black,
// a kept one takes the red content.
TEST(ClippingNode, AnInvertedStencilHidesExactlyItsPolygon) {
    ASSERT_RENDER_CONTEXT();
    DrawNode* triangle = DrawNode::create();
    // The slanted edge is the line x + y = 240, so the probe (110, 110), with sum 220, lies inside
    // and (125, 125), with sum 250, outside.
    const Vec2 corners[3] = {Vec2(40, 40), Vec2(200, 40), Vec2(40, 200)};
    triangle->drawSolidPolygon(corners, 3, Color4F(1, 1, 1, 1));
    for (bool inverted : {true, false}) {
        ClippingNode* clip = ClippingNode::create(triangle);
        clip->setInverted(inverted);
        clip->addChild(redFill());
        Node* root = Node::create();
        root->addChild(clip);
        context.beginFrame();
        root->visit(context.renderer(), Mat4::IDENTITY, true);
        context.endFrame();
        const Color4B inside = inverted ? kBlack : kRed, outside = inverted ? kRed : kBlack;
        // Just inside and just outside each edge, and well away from it.
        for (const auto& [x, y] :
             std::vector<std::pair<int, int>>{{42, 42}, {120, 41}, {41, 120}, {110, 110}, {80, 80}}) {
            EXPECT_PRED3(near, RenderTestContext::pixel(x, y), inside, 1) << inverted << " " << x << "," << y;
        }
        for (const auto& [x, y] :
             std::vector<std::pair<int, int>>{{38, 100}, {100, 38}, {125, 125}, {250, 250}, {5, 5}}) {
            EXPECT_PRED3(near, RenderTestContext::pixel(x, y), outside, 1) << inverted << " " << x << "," << y;
        }
    }
}

// With the clip at (128, 128), the 160 x 160 stencil spans 48 to 208 on each axis and its opaque
// centre 88 to 168. So (128, 128) probes the centre, (60, 60) a clear corner and (20, 20) the
// outside. A stencil left at the window's origin would end at 80 and miss the middle probe.
TEST(ClippingNode, AlphaThresholdIgnoresTheStencilsClearPixelsAndTheStencilMovesWithTheNode) {
    ASSERT_RENDER_CONTEXT();
    // A stencil picture: an opaque centre in a transparent square.
    Texture2D* texture = makeTexture(4, 4, [](int x, int y) {
        const bool centre = x >= 1 && x <= 2 && y >= 1 && y <= 2;
        return Color4B(255, 255, 255, centre ? 255 : 0);
    });
    // Colours expected at the three probes. A threshold of 1 keeps the whole square as stencil,
    // clear texels included, so the corner is red too. At 0.05 the corner's alpha of 0 fails and
    // only the centre is left. Inverted at 0.5, the centre is black and the rest red.
    struct Case {
        bool inverted;
        float threshold;
        Color4B centre, clearCorner, outside;
    };
    // The last row is the tutorial's overlay: darkness everywhere but the holes.
    for (const Case& c : {Case{false, 1.f, kRed, kRed, kBlack}, Case{false, 0.05f, kRed, kBlack, kBlack},
                          Case{true, 0.5f, kBlack, kRed, kRed}}) {
        Sprite* hole = Sprite::createWithTexture(texture);
        hole->setScale(40.f);  // 160 x 160 around the clip's origin
        // The sprite hangs below a plain node, so the threshold has to reach the stencil's
        // descendants, not just its root.
        Node* holes = Node::create();
        holes->addChild(hole);
        ClippingNode* clip = ClippingNode::create(holes);
        clip->setInverted(c.inverted);
        clip->setAlphaThreshold(c.threshold);
        clip->setPosition(128, 128);
        DrawNode* fill = DrawNode::create();
        // Covers the window from 0 to 256 once moved by (128, 128), so black at a probe comes from
        // the clip, not from missing content.
        fill->drawSolidRect(Vec2(-128, -128), Vec2(128, 128), Color4F(1, 0, 0, 1));
        clip->addChild(fill);
        Node* root = Node::create();
        root->addChild(clip);
        context.beginFrame();
        root->visit(context.renderer(), Mat4::IDENTITY, true);
        context.endFrame();
        EXPECT_PRED3(near, RenderTestContext::pixel(128, 128), c.centre, 1) << c.inverted << " " << c.threshold;
        EXPECT_PRED3(near, RenderTestContext::pixel(60, 60), c.clearCorner, 1) << c.inverted << " " << c.threshold;
        EXPECT_PRED3(near, RenderTestContext::pixel(20, 20), c.outside, 1) << c.inverted << " " << c.threshold;
    }
}

// With no shape to cut out, an inverted clip keeps all its content, whether the stencil is null or
// a node without children. The alpha threshold is set as well, so it must cope with having nothing
// to test.
TEST(ClippingNode, AnInvertedClipWithNoShapesHidesNothing) {
    ASSERT_RENDER_CONTEXT();
    for (Node* stencil : {static_cast<Node*>(nullptr), Node::create()}) {
        ClippingNode* clip = ClippingNode::create(stencil);
        clip->setInverted(true);
        clip->setAlphaThreshold(0.5f);
        clip->addChild(redFill());
        Node* root = Node::create();
        root->addChild(clip);
        context.beginFrame();
        root->visit(context.renderer(), Mat4::IDENTITY, true);
        context.endFrame();
        EXPECT_PRED3(near, RenderTestContext::pixel(128, 128), kRed, 1) << (stencil ? "empty stencil" : "no stencil");
    }
}

TEST(ClippingNode, DrawsNoMaskWhileItsHoldersAreEmpty) {
    ASSERT_RENDER_CONTEXT();
    Texture2D* texture = makeTexture(4, 4, [](int, int) { return Color4B(255, 0, 0, 255); });
    struct Case {
        const char* name;
        std::function<void(Node* holder)> fill;
        // Screens of a 256 x 256 frame: the mask is the left half (0.5), a
        // whole-frame picture inside adds 1.
        double screens;
        // Two when there is something to clip, the mask and the picture; otherwise none, as the
        // mask is skipped too.
        int drawCalls;
        Color4B left, right;
    };
    const std::vector<Case> cases = {
        {"empty holders", [](Node*) {}, 0.0, 0, kBlack, kBlack},
        {"a hidden picture",
         [&](Node* holder) {
             Sprite* sprite = Sprite::createWithTexture(texture);
             // An invisible child draws nothing, so the mask must be left out just as for an empty
             // holder.
             sprite->setVisible(false);
             holder->addChild(sprite);
         },
         0.0, 0, kBlack, kBlack},
        {"a picture over the whole frame",
         [&](Node* holder) {
             Sprite* sprite = Sprite::createWithTexture(texture);
             sprite->setAnchorPoint(Vec2());
             sprite->setScale(64.f);
             holder->addChild(sprite);
         },
         1.5, 2, kBlack, kRed},
    };
    for (const Case& c : cases) {
        DrawNode* half = DrawNode::create();
        half->drawSolidRect(Vec2(0, 0), Vec2(128, 256), Color4F(1, 1, 1, 1));
        ClippingNode* clip = ClippingNode::create(half);
        clip->setInverted(true);
        Node* holder = Node::create();
        holder->addChild(Node::create());  // holders inside holders
        clip->addChild(holder);
        // Fills the inner holder, two levels below the clip, so the search for something to draw
        // must go deeper than the clip's direct children.
        c.fill(holder->getChildren().front());
        Node* root = Node::create();
        root->addChild(clip);
        context.beginFrame();
        root->visit(context.renderer(), Mat4::IDENTITY, true);
        context.endFrame();
        // The picture counts as a full screen though the mask hides its left half, which gives 0.5
        // + 1 = 1.5.
        EXPECT_NEAR(context.renderer().getFilledScreens(), c.screens, 1e-3) << c.name;
        EXPECT_EQ(context.renderer().getDrawCallCount(), c.drawCalls) << c.name;
        EXPECT_PRED3(near, RenderTestContext::pixel(64, 128), c.left, 1) << c.name;
        EXPECT_PRED3(near, RenderTestContext::pixel(192, 128), c.right, 1) << c.name;
    }
}
