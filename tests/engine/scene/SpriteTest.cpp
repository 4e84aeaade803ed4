// test-label: render
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/SpriteBatchNode.h"
#include "support/RenderTestContext.h"

using namespace engine;
using engine_test::makeTexture;
using engine_test::near;
using engine_test::RenderTestContext;

namespace {

const Color4B kBlack(0, 0, 0, 255);

// White, so that the colour on screen is the sprite's tint alone.
Texture2D* whiteTexture() {
    return makeTexture(8, 8, [](int, int) { return Color4B(255, 255, 255, 255); });
}

// A root at the origin that is drawn in one frame.
void drawFrame(RenderTestContext& context, Node* root) {
    context.beginFrame();
    root->visit(context.renderer(), Mat4::IDENTITY, true);
    context.endFrame();
}

// Places a square of the given side centred on (x, y). The scale divides by 8 because
// whiteTexture() is 8 pixels wide, so 64 gives a scale of 8. It holds only for textures of that
// size and a content scale factor of 1.
Sprite* squareAt(Texture2D* texture, float x, float y, float size) {
    Sprite* s = Sprite::createWithTexture(texture);
    s->setPosition(x, y);
    s->setScale(size / 8.f);
    return s;
}

}  // namespace

TEST(Sprite, DrawsItsTintAndOpacity) {
    ASSERT_RENDER_CONTEXT();
    Node* root = Node::create();
    // Covers 32 to 96 on both axes, so (64, 64) is its centre and (100, 100) lies just outside.
    Sprite* sprite = squareAt(whiteTexture(), 64, 64, 64);
    root->addChild(sprite);
    struct Case {
        Color3B tint;
        uint8_t opacity;
        Color4B expected;
    };
    // One sprite goes through all the cases, so a change made after a frame was drawn must reach
    // the next frame. Over black, opacity 128 turns 255 into 128, and opacity 0 leaves the
    // background.
    for (const Case& c :
         {Case{Color3B(255, 128, 0), 255, Color4B(255, 128, 0, 255)},
          Case{Color3B(0, 255, 255), 128, Color4B(0, 128, 128, 255)}, Case{Color3B(255, 255, 255), 0, kBlack}}) {
        sprite->setColor(c.tint);
        sprite->setOpacity(c.opacity);
        drawFrame(context, root);
        EXPECT_PRED3(near, RenderTestContext::pixel(64, 64), c.expected, 2);
        EXPECT_PRED3(near, RenderTestContext::pixel(100, 100), kBlack, 0) << "outside the sprite";
    }
}

TEST(Sprite, HigherZDrawsOverAndEqualZKeepsTheOrderOfAdding) {
    ASSERT_RENDER_CONTEXT();
    Texture2D* white = whiteTexture();
    Node* root = Node::create();
    // Red spans x 44 to 84 and blue 60 to 100, so the probe at x 72 lies in both.
    Sprite* red = squareAt(white, 64, 64, 40);
    Sprite* blue = squareAt(white, 80, 64, 40);
    red->setColor(Color3B(255, 0, 0));
    blue->setColor(Color3B(0, 0, 255));
    // Red is added first but has the higher z: by order of adding alone, blue would cover it.
    root->addChild(red, 1);
    root->addChild(blue, 0);
    drawFrame(context, root);
    EXPECT_PRED3(near, RenderTestContext::pixel(72, 64), Color4B(255, 0, 0, 255), 1) << "z 1 over z 0";

    Sprite* green = squareAt(white, 72, 64, 10);
    green->setColor(Color3B(0, 255, 0));
    root->addChild(green, 1);  // same z as red, added later: drawn after it
    drawFrame(context, root);
    EXPECT_PRED3(near, RenderTestContext::pixel(72, 64), Color4B(0, 255, 0, 255), 1);
    // Moves green below both squares, so red is on top again. This also checks that a new z takes
    // effect after the children have already been drawn in another order.
    root->reorderChild(green, -1);
    drawFrame(context, root);
    EXPECT_PRED3(near, RenderTestContext::pixel(72, 64), Color4B(255, 0, 0, 255), 1);
}

TEST(Sprite, OpacityAndColourCascadeToChildrenOnlyWhenEnabled) {
    ASSERT_RENDER_CONTEXT();
    Texture2D* white = whiteTexture();
    Node* root = Node::create();
    // A plain node draws nothing itself, so its colour and opacity can show only through the
    // sprite inside it.
    Node* holder = Node::create();
    holder->addChild(squareAt(white, 128, 128, 200));
    root->addChild(holder);
    struct Case {
        bool cascade;
        uint8_t opacity;
        Color3B color;
        Color4B expected;
    };
    // The third case turns the cascade off, and the child must ignore both values and stay white.
    // The last one turns it on with neutral values, so nothing of the earlier cases may remain.
    for (const Case& c : {Case{true, 64, Color3B(255, 255, 255), Color4B(64, 64, 64, 255)},
                          Case{true, 255, Color3B(255, 0, 0), Color4B(255, 0, 0, 255)},
                          Case{false, 64, Color3B(255, 0, 0), Color4B(255, 255, 255, 255)},
                          Case{true, 255, Color3B(255, 255, 255), Color4B(255, 255, 255, 255)}}) {
        holder->setCascadeOpacityEnabled(c.cascade);
        holder->setCascadeColorEnabled(c.cascade);
        holder->setOpacity(c.opacity);
        holder->setColor(c.color);
        drawFrame(context, root);
        EXPECT_PRED3(near, RenderTestContext::pixel(128, 128), c.expected, 2) << c.cascade;
    }
}

TEST(Sprite, AThousandSpritesOfOneAtlasDrawInOneCall) {
    ASSERT_RENDER_CONTEXT();
    Texture2D* atlas =
        makeTexture(64, 64, [](int x, int y) { return Color4B(uint8_t(x * 4), uint8_t(y * 4), 0, 255); });
    Texture2D* other = whiteTexture();
    // Four parts of one texture, the third stored turned, so the single draw call must also hold
    // for turned frames.
    SpriteFrame* frames[4] = {
        SpriteFrame::create(atlas, Rect(0, 0, 32, 32)), SpriteFrame::create(atlas, Rect(32, 0, 32, 32)),
        SpriteFrame::create(atlas, Rect(0, 32, 32, 32), true), SpriteFrame::create(atlas, Rect(32, 32, 32, 32))};
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(atlas, 1000);
    for (int i = 0; i < 1000; ++i) {
        Sprite* s = Sprite::createWithSpriteFrame(frames[i % 4]);
        // A grid of 40 columns, the row coming from integer division: sprite 999 is in column 39,
        // row 24, at (234, 216).
        s->setPosition(float(i % 40) * 6.f, float(i / 40) * 9.f);
        s->setRotation(float(i));
        // The cast wraps above 255, so 300 becomes 44. Only a varying tint is wanted, to show that
        // colour doesn't split the batch.
        s->setColor(Color3B(uint8_t(i), 200, 100));
        batch->addChild(s, i % 3);
    }
    Node* root = Node::create();
    root->addChild(batch);
    drawFrame(context, root);
    EXPECT_EQ(context.renderer().getDrawCallCount(), 1);

    // A sprite of another texture in the middle of the order splits the run.
    Sprite* intruder = Sprite::createWithTexture(other);
    // Added last with z 1, it is drawn after the 667 sprites of z 0 and 1 and before the 333 of z
    // 2. That makes three runs: atlas, other texture, atlas.
    batch->addChild(intruder, 1);
    drawFrame(context, root);
    // The count covers the latest frame alone: with the first frame's call added it would be 4.
    EXPECT_EQ(context.renderer().getDrawCallCount(), 3);
}

TEST(Sprite, RotatedAtlasFramesAndFlipsDrawUpright) {
    ASSERT_RENDER_CONTEXT();
    // The picture is 2 x 1 texels: red left, green right. Stored turned
    // clockwise it is 1 x 2 in the texture: red on top, green below.
    Texture2D* atlas =
        makeTexture(1, 2, [](int, int y) { return y == 0 ? Color4B(255, 0, 0, 255) : Color4B(0, 255, 0, 255); });
    // The rectangle gives the upright size, 2 x 1, although the turned picture takes up 1 x 2
    // texels in the texture.
    Sprite* sprite = Sprite::createWithSpriteFrame(SpriteFrame::create(atlas, Rect(0, 0, 2, 1), true));
    ASSERT_EQ(sprite->getContentSize(), Size(2, 1));
    sprite->setPosition(128, 128);
    // The sprite is now 100 x 50 and spans x 78 to 178, with the texel centres at 103 and 153. The
    // probes at 100 and 156 lie outward of these, where linear filtering wouldn't mix red and
    // green.
    sprite->setScale(50.f);
    Node* root = Node::create();
    root->addChild(sprite);
    drawFrame(context, root);
    EXPECT_PRED3(near, RenderTestContext::pixel(100, 128), Color4B(255, 0, 0, 255), 1);
    EXPECT_PRED3(near, RenderTestContext::pixel(156, 128), Color4B(0, 255, 0, 255), 1);
    // The flip applies to the upright picture: left and right change places even though the texels
    // are stored one above the other.
    sprite->setFlippedX(true);
    drawFrame(context, root);
    EXPECT_PRED3(near, RenderTestContext::pixel(100, 128), Color4B(0, 255, 0, 255), 1);
    EXPECT_PRED3(near, RenderTestContext::pixel(156, 128), Color4B(255, 0, 0, 255), 1);
}

TEST(Sprite, ABatchDrawsItsSpritesWithItsBlendFunction) {
    ASSERT_RENDER_CONTEXT();
    Texture2D* white = whiteTexture();
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(white);
    Sprite* sprite = squareAt(white, 128, 128, 64);
    sprite->setColor(Color3B(0, 0, 255));
    sprite->setOpacity(128);
    batch->addChild(sprite);
    Node* root = Node::create();
    root->addChild(batch);
    // The red background tells the blend functions apart: ordinary alpha blending at opacity 128
    // would halve it to about 64, while adding leaves it at 128.
    context.beginFrame(Color4F(0.5f, 0.f, 0.f, 1.f));
    // Set on the batch and not on the sprite, since the batch's function is the one that must
    // count.
    batch->setBlendFunc(BlendFunc::ADDITIVE);
    root->visit(context.renderer(), Mat4::IDENTITY, true);
    context.endFrame();
    // Additive keeps the red beneath: 128 red + half blue.
    EXPECT_PRED3(near, RenderTestContext::pixel(128, 128), Color4B(128, 0, 128, 255), 2);
}

TEST(Sprite, ContentSizeIsThePicturesPixelsOverTheContentScale) {
    ASSERT_RENDER_CONTEXT();
    Texture2D* texture = makeTexture(64, 32, [](int, int) { return Color4B(255, 255, 255, 255); });
    // At 2 the 64 x 32 picture measures 32 x 16 points; at 640 / 720 it measures 72 x 36, larger
    // than its pixels.
    for (const float scale : {1.f, 2.f, 640.f / 720.f}) {
        // Must come before the sprite is created, as each sprite is measured under the factor of
        // its own turn.
        Application::getInstance()->setContentScaleFactor(scale);
        Sprite* sprite = Sprite::createWithTexture(texture);
        EXPECT_FLOAT_EQ(sprite->getContentSize().width, 64.f / scale);
        EXPECT_FLOAT_EQ(sprite->getContentSize().height, 32.f / scale);
    }
    // The factor belongs to the shared application; left changed, it would alter the size of
    // sprites in later tests, such as those from squareAt().
    Application::getInstance()->setContentScaleFactor(1.f);
}
