// test-label: render
// A tree drawn on screen, then into a render texture, then on screen again:
// each drawing puts it where its own space says, whatever the other cached.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/PngCodec.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/storage/FileUtils.h"
#include "support/RenderTestContext.h"
#include "support/ScratchDirectory.h"

using namespace engine;
using engine_test::near;
using engine_test::RenderTestContext;

namespace {

const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlack(0, 0, 0, 255), kClear(0, 0, 0, 0);

DrawNode* rect(float x0, float y0, float x1, float y1, const Color4F& color) {
    DrawNode* node = DrawNode::create();
    node->drawSolidRect(Vec2(x0, y0), Vec2(x1, y1), color);
    return node;
}

// root > layer at (50, 50) > panel at (100, 100), holding a red square at
// (10..30, 10..30) and a green bar (40..70) clipped to 40..50.
struct Tree {
    Node* root = Node::create();
    Node* panel = Node::create();
    Tree() {
        Node* layer = Node::create();
        layer->setPosition(50, 50);
        panel->setPosition(100, 100);
        root->addChild(layer);
        layer->addChild(panel);
        panel->addChild(rect(10, 10, 30, 30, Color4F(1, 0, 0, 1)));
        ClippingNode* clip = ClippingNode::create(rect(40, 10, 50, 30, Color4F(1, 1, 1, 1)));
        clip->addChild(rect(40, 10, 70, 30, Color4F(0, 1, 0, 1)));
        panel->addChild(clip);
    }
};

// (x, y up) of a picture read top row first.
Color4B at(const std::vector<uint8_t>& rgba, int width, int height, int x, int y) {
    const uint8_t* p = &rgba[(size_t(height - 1 - y) * size_t(width) + size_t(x)) * 4];
    return Color4B(p[0], p[1], p[2], p[3]);
}

void drawOnScreen(RenderTestContext& context, Node* root) {
    context.beginFrame();
    root->visit(context.renderer(), Mat4::IDENTITY, false);  // as the director does
    context.endFrame();
}

void expectOnScreenPlace() {
    EXPECT_PRED3(near, RenderTestContext::pixel(170, 170), kRed, 1);
    EXPECT_PRED3(near, RenderTestContext::pixel(195, 170), kGreen, 1);
    EXPECT_PRED3(near, RenderTestContext::pixel(210, 170), kBlack, 1) << "clipped";
    EXPECT_PRED3(near, RenderTestContext::pixel(20, 20), kBlack, 1);
}

}  // namespace

TEST(OffscreenVisit, APanelDrawsInThePicturesSpaceAndTheScreenKeepsItsOwn) {
    ASSERT_RENDER_CONTEXT();
    Tree tree;
    drawOnScreen(context, tree.root);  // every transform cached clean, for the screen
    expectOnScreenPlace();

    // 64 x 40 points at scale 2; the panel's origin at the picture's.
    RenderTexture* picture = RenderTexture::create(Size(64, 40), 2.f);
    ASSERT_NE(picture, nullptr);
    Renderer& r = context.renderer();
    context.beginFrame();
    picture->begin(r, Color4F(0, 0, 0, 0));
    tree.panel->visitOffscreen(r, Mat4::translation(-100, -100));
    picture->end(r);
    context.endFrame();
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(picture->readPixels(rgba));
    const int w = picture->getPixelsWide(), h = picture->getPixelsHigh();
    struct Probe {
        int x, y;  // pixels, y up
        Color4B expected;
    } probes[] = {
        {40, 40, kRed},     // the square, (10..30) points
        {10, 10, kClear},   // below and left of it
        {90, 40, kGreen},   // the bar inside its clip
        {120, 40, kClear},  // the bar outside it
    };
    for (const Probe& p : probes) EXPECT_PRED3(near, at(rgba, w, h, p.x, p.y), p.expected, 1) << p.x << ", " << p.y;

    drawOnScreen(context, tree.root);
    expectOnScreenPlace();
}

TEST(OffscreenVisit, TheWholeSceneSavedAsAPngMatchesTheScreen) {
    ASSERT_RENDER_CONTEXT();
    ScratchDirectory dir;
    Tree tree;
    drawOnScreen(context, tree.root);
    RenderTexture* shot = RenderTexture::create(Size(RenderTestContext::WIDTH, RenderTestContext::HEIGHT), 1.f);
    ASSERT_NE(shot, nullptr);
    Renderer& r = context.renderer();
    shot->begin(r, Color4F(0, 0, 0, 1));
    tree.root->visitOffscreen(r);
    shot->end(r);
    const std::string path = dir.file("score.png");
    ASSERT_TRUE(shot->saveToPng(path, false));

    std::vector<uint8_t> bytes, rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(FileUtils::getInstance()->getDataFromFile(path, bytes));
    ASSERT_TRUE(decodePng(bytes.data(), bytes.size(), rgba, w, h));
    ASSERT_EQ(w, RenderTestContext::WIDTH);
    ASSERT_EQ(h, RenderTestContext::HEIGHT);
    for (const auto& [x, y] : {std::pair{170, 170}, {195, 170}, {210, 170}, {20, 20}}) {
        EXPECT_PRED3(near, at(rgba, w, h, x, y), RenderTestContext::pixel(x, y), 1) << x << ", " << y;
    }
    EXPECT_PRED3(near, at(rgba, w, h, 170, 170), kRed, 1);
}
