// test-label: render
// The game's button pressed through the real touch path (menu, dispatcher,
// fixed-step frames): press squash and tint, release spring, slide-off
// without the callback, the darkened state, companions, the text and frame
// layout, stamps, and the text button of the style sheet.
#include "ui/MenuItemSpriteBounce.h"

#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "support/RenderTestContext.h"
#include "support/RenderedAssets.h"
#include "ui/CustomAction.h"
#include "ui/CustomUI.h"

using namespace engine;

namespace {

const Vec2 CENTRE(320.f, 480.f);
// 300 units left of the button's position, far beyond its width of 100, so a finger here is off
// the button.
const Vec2 FAR_AWAY(20.f, 20.f);

// Labels and frames are textures.
class MenuItemSpriteBounceTest : public engine_test::RenderedAssets {
protected:
    // Builds one live button, 100 x 50, in a menu in the scene, so that touches reach it by the
    // dispatcher. m_calls counts its callbacks.
    void SetUp() override {
        RenderedAssets::SetUp();
        // A fatal failure in the base set-up returns only from that function; without this check
        // the button would be built on a broken context.
        if (HasFatalFailure()) return;
        Application::getInstance()->setContentScaleFactor(1.f);
        m_image = Box(100.f, 50.f);
        m_button = CCMenuItemSpriteBounce::create(
            m_image, [this](Ref*) { ++m_calls; }, 0.75f, 1.f);
        m_button->setPosition(CENTRE);
        Menu* menu = Menu::createWithItems({m_button});
        // With the menu at the origin, the button's position is also its place in the scene, so
        // CENTRE serves as a touch point.
        menu->setPosition(0.f, 0.f);
        scene()->addChild(menu);
    }

    // A bare node with a known size, which lets the layout tests expect exact numbers without
    // loading a texture.
    static Node* Box(float w, float h) {
        Node* node = Node::create();
        node->setContentSize(Size(w, h));
        return node;
    }

    Node* m_image = nullptr;
    CCMenuItemSpriteBounce* m_button = nullptr;
    int m_calls = 0;
};

// The image's centre lies at half the button's size: 100 / 2 = 50 and 50 / 2 = 25.
TEST_F(MenuItemSpriteBounceTest, ImagesSitCentredAndTakeTheirScale) {
    EXPECT_TRUE(m_button->getContentSize() == Size(100.f, 50.f));
    EXPECT_TRUE(m_image->getPosition() == Vec2(50.f, 25.f));
    EXPECT_TRUE(m_image->getAnchorPoint() == Vec2(0.5f, 0.5f));

    Node* big = Box(200.f, 100.f);
    big->setScale(2.f);
    m_button->setNormalImage(big);
    EXPECT_FLOAT_EQ(m_button->GetImageScale(), 1.f) << "capped at 1";
    // Below the cap the node's own scale is kept and counts in the layout: 200 x 100 at 0.5 gives
    // a button of 100 x 50.
    Node* small = Box(200.f, 100.f);
    small->setScale(0.5f);
    m_button->setNormalImage(small);
    EXPECT_FLOAT_EQ(m_button->GetImageScale(), 0.5f);
    EXPECT_TRUE(m_button->getContentSize() == Size(100.f, 50.f));
}

TEST_F(MenuItemSpriteBounceTest, PressAndSlideOffSpringsBackWithoutTheCallback) {
    touchBegan(0, CENTRE);
    step(40);
    EXPECT_LT(m_image->getScaleX(), 0.95f) << "squashed while held";
    EXPECT_TRUE(m_image->getColor() == DARKEN_COLOR);
    touchMoved(0, FAR_AWAY);
    // The finger is still down during these frames, so the spring back must come from leaving the
    // button, not from lifting the finger.
    step(40);
    EXPECT_FLOAT_EQ(m_image->getScaleX(), 1.f);
    EXPECT_FLOAT_EQ(m_image->getScaleY(), 1.f);
    EXPECT_TRUE(m_image->getColor() == NORMAL_COLOR);
    touchEnded(0, FAR_AWAY);
    step();
    EXPECT_EQ(m_calls, 0);
}

TEST_F(MenuItemSpriteBounceTest, ReleaseOnTheButtonCallsBackOnceAndSpringsBack) {
    tap(CENTRE);
    // Read before the spring frames below, so the callback may not wait for the bounce to finish.
    EXPECT_EQ(m_calls, 1);
    step(40);
    EXPECT_FLOAT_EQ(m_image->getScaleX(), 1.f);
    EXPECT_TRUE(m_image->getColor() == NORMAL_COLOR);
}

// The second argument picks the deeper tint. Once SetDarken has been called, even with false, the
// tint belongs to it alone, while the squash still follows the finger.
TEST_F(MenuItemSpriteBounceTest, ADarkenedButtonKeepsItsTint) {
    m_button->SetDarken(true, false);
    EXPECT_TRUE(m_image->getColor() == DARKEN_COLOR);
    m_button->SetDarken(true, true);
    EXPECT_TRUE(m_image->getColor() == DARKEN_COLOR_MORE);
    m_button->SetDarken(false, false);
    EXPECT_TRUE(m_image->getColor() == NORMAL_COLOR);
    // Presses and releases no longer tint.
    touchBegan(0, CENTRE);
    step(40);
    EXPECT_TRUE(m_image->getColor() == NORMAL_COLOR);
    EXPECT_LT(m_image->getScaleX(), 0.95f);
    // Darkened in the middle of a press: the release must restore the scale but leave this tint,
    // and the callback still fires.
    m_button->SetDarken(true, false);
    touchEnded(0, CENTRE);
    step(40);
    EXPECT_TRUE(m_image->getColor() == DARKEN_COLOR);
    EXPECT_EQ(m_calls, 1);
}

TEST_F(MenuItemSpriteBounceTest, CompanionsBounceOnTheirAxes) {
    Node* xOnly = Node::create();
    Node* yOnly = Node::create();
    Node* both = Node::create();
    // Children of the scene, not of the button, so they inherit no scale from it; any change seen
    // below was applied to them by the button itself.
    for (Node* n : {xOnly, yOnly, both}) scene()->addChild(n);
    m_button->SetCompanionXOnly(xOnly);
    m_button->SetCompanionYOnly(yOnly);
    m_button->SetCompanionXY(both);
    touchBegan(0, CENTRE);
    step(40);
    EXPECT_LT(xOnly->getScaleX(), 1.f);
    // The axis a companion was not registered for must stay at exactly 1, even while the button is
    // held.
    EXPECT_FLOAT_EQ(xOnly->getScaleY(), 1.f);
    EXPECT_FLOAT_EQ(yOnly->getScaleX(), 1.f);
    EXPECT_LT(yOnly->getScaleY(), 1.f);
    EXPECT_LT(both->getScaleX(), 1.f);
    EXPECT_LT(both->getScaleY(), 1.f);
    touchEnded(0, CENTRE);
    step(40);
    for (Node* n : {xOnly, yOnly, both}) {
        EXPECT_FLOAT_EQ(n->getScaleX(), 1.f);
        EXPECT_FLOAT_EQ(n->getScaleY(), 1.f);
    }
    EXPECT_EQ(m_calls, 1);
}

// Covers three layouts: image with frame and text, frame and text without an image, and text laid
// straight on an image.
TEST_F(MenuItemSpriteBounceTest, InfoBesideAnImageOrCentredWithout) {
    Label* label = Label::createWithTTF("Play", CCustomUI::DEFAULT_FONT, 20.f);
    ASSERT_NE(label, nullptr);
    Node* frame = Box(80.f, 60.f);
    m_button->AttachInfo(label, frame);
    // Half the image and the whole frame; the frame grows from the image's centre.
    EXPECT_TRUE(m_button->getContentSize() == Size(130.f, 60.f));
    EXPECT_TRUE(frame->getAnchorPoint() == Vec2(0.f, 0.5f));
    EXPECT_TRUE(frame->getPosition() == Vec2(50.f, 30.f));
    // The frame starts at x = 50 and is 80 wide, so its middle is 50 + 80 / 2 = 90. The height is
    // the larger of 50 and 60, which puts the centre line at 30.
    EXPECT_TRUE(label->getPosition() == Vec2(90.f, 30.f));
    EXPECT_LT(frame->getLocalZOrder(), m_image->getLocalZOrder());
    EXPECT_LT(label->getLocalZOrder(), m_image->getLocalZOrder());

    m_button->MakeBounceFocusOnFrame();
    // 65 is half the button's width of 130, and 25 is half of what the frame leaves free, (130 -
    // 80) / 2. The sum, 90, is the middle of the frame's span from 50 to 130, where the label
    // already sat.
    EXPECT_TRUE(frame->getPosition() == Vec2(65.f + 25.f, 30.f));
    EXPECT_TRUE(label->getPosition() == frame->getPosition());

    // Without an image nothing is added to the frame, so the button takes the frame's size and
    // both parts sit at its middle.
    CCMenuItemSpriteBounce* bare = CCMenuItemSpriteBounce::create(nullptr, nullptr, 0.75f, 1.f);
    Node* bareFrame = Box(80.f, 60.f);
    Label* bareLabel = Label::createWithTTF("OK", CCustomUI::DEFAULT_FONT, 20.f);
    bare->AttachInfo(bareLabel, bareFrame);
    EXPECT_TRUE(bare->getContentSize() == Size(80.f, 60.f));
    EXPECT_TRUE(bareFrame->getPosition() == Vec2(40.f, 30.f));
    EXPECT_TRUE(bareLabel->getPosition() == Vec2(40.f, 30.f));

    Label* onImage = Label::createWithTTF("x2", CCustomUI::DEFAULT_FONT, 20.f);
    CCMenuItemSpriteBounce* withImage = CCMenuItemSpriteBounce::create(Box(40.f, 40.f), nullptr, 0.75f, 1.f);
    withImage->AttachInfoText(onImage);
    EXPECT_TRUE(onImage->getPosition() == Vec2(20.f, 20.f));
    // Text on the image must draw in front of it, the reverse of the order with a frame, where
    // text and frame go behind the image.
    EXPECT_GT(onImage->getLocalZOrder(), withImage->getNormalImage()->getLocalZOrder());
}

// A stamp becomes a child of the image, and each index holds one stamp: attaching to a used index
// takes the earlier sprite out of the tree.
TEST_F(MenuItemSpriteBounceTest, StampsReplaceTheirIndex) {
    Sprite* first = Sprite::create();
    Sprite* second = Sprite::create();
    m_button->AttachStampSprite(first, Vec2(1.f, 1.f), 0);
    EXPECT_EQ(first->getParent(), m_image);
    // The position is a fraction of the image's size, so (1, 1) on 100 x 50 lands at (100, 50).
    EXPECT_TRUE(first->getPosition() == Vec2(100.f, 50.f));
    m_button->AttachStampSprite(second, Vec2(0.5f, 0.f), 0);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(second->getParent(), m_image);
    m_button->SetDarkenForStamp(true, 0);
    EXPECT_TRUE(second->getColor() == Color3B(64, 64, 64));
    m_button->RemoveStampSprite(0);
    EXPECT_EQ(second->getParent(), nullptr);
    m_button->RemoveStampSprite(0);  // nothing left there
}

// A size of -1 x -1 lets the frame grow from the text, by 28 in width and 18 in height: a text of
// 70 x 30 would get a frame of 98 x 48.
TEST_F(MenuItemSpriteBounceTest, TextButtonFrameFitsItsText) {
    CCustomUI::getInstance()->init();
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui_main.plist"));
    CCMenuItemSpriteBounce* grown = CCustomUI::CreateButtonText(nullptr, "Invite", 24.f, Size(-1.f, -1.f));
    ASSERT_NE(grown, nullptr);
    const Size text = grown->GetInfoText()->getContentSize();
    const Size frame = grown->GetInfoFrame()->getContentSize();
    EXPECT_FLOAT_EQ(frame.width, text.width + 28.f);
    EXPECT_FLOAT_EQ(frame.height, text.height + 18.f);
    // No image was passed, so the button is exactly as large as its frame.
    EXPECT_TRUE(grown->getContentSize() == frame);

    // An explicit size is taken as it is, with no margins added and whatever the text measures.
    CCMenuItemSpriteBounce* sized = CCustomUI::CreateButtonText(nullptr, "OK", 24.f, Size(200.f, 60.f));
    ASSERT_NE(sized, nullptr);
    EXPECT_TRUE(sized->GetInfoFrame()->getContentSize() == Size(200.f, 60.f));
}

}  // namespace
