// The HUD's neon boxes: a rounded three-layer frame (dark surfacer, white
// line, coloured glow) with a title picture in its upper half and a number
// or a picture in its lower half. Every box, the goal panel's frame, the
// pop-ups' panels and the title's logo frame are put together from these.
#include "scene/HUDNeonBox.h"

#include <algorithm>

#include "board_layer/EntityHelper.h"
#include "board_model/GameMode.h"
#include "engine/action/TintActions.h"
#include "engine/scene/BitmapLabel.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Sprite.h"
#include "scene/HUDLayout.h"
#include "ui/CustomAction.h"
#include "util/RescaleNode.h"

using namespace engine;

namespace {

// The box's size in design pixels, and its frame's centre from the holder.
constexpr float BOX_WIDTH = 111.f;
constexpr float BOX_HEIGHT = 68.f;
// Marks the jump so that Boink can find one still running on a node.
constexpr int BOINK_TAG = 400;
constexpr float FLASH_TIME = 0.33f;

// Half the scaled width: 111 * 128 / 99 / 2 is about 71.8 design pixels. The details use the same
// offset, which keeps them centred on the frame.
float FrameOffsetX() { return Px(BOX_WIDTH) * NEON_SCALE * 0.5f; }

}  // namespace

const char* hud::PlaymodePicture(int mode) {
    if (mode == GAME_MODE_01) return PLAYMODE_RELAY;
    if (mode == GAME_MODE_02) return PLAYMODE_RELAX;
    return PLAYMODE_LINKER;
}

// The 90-pixel size is set only so that RescaleNode has a box to fit; the scale stays when the
// size goes back to 0.
void hud::FitBeadHolder(Node* holder, float side) {
    holder->setContentSize(Size(Px(90.f), Px(90.f)));
    RescaleNode(holder, side, side);
    holder->setContentSize(Size(0.f, 0.f));
}

// The scale is reset first so that a shorter text does not keep an earlier one's shrinking. A text
// 200 wide in a room of 150 gets 0.75.
void hud::FitWidth(Node* node, float width) {
    node->setScale(1.f);
    const float natural = node->getContentSize().width;
    if (natural > width) node->setScale(width / natural);
}

// With a screen 1000 high, banners of 50 and a HUD of 800, this gives (1000 - 100 - 800) / 2 = 50.
float hud::SpareMargin() {
    return std::max(
        0.f, (g_sScreen.fScreenHeight - 2.f * g_sScreen.fAdMobBannerHeight - g_sScreen.fHudMainMenuHeight) * 0.5f);
}

Node* hud::AddNeonFrame(Node* parent, const Size& size, const Vec2& position, float scale, const Color3B& glow) {
    NineSliceSprite* surfacer = nullptr;
    NineSliceSprite* glowPart = nullptr;
    NineSliceSprite* main = nullptr;
    CEntityHelper::getInstance()->CreateNeonRoundRectForHolder(size, position, surfacer, glowPart, main);
    // Checked before anything is added, so a failure leaves the parent as it was.
    if (!surfacer || !glowPart || !main) return nullptr;
    surfacer->setColor(hud::BLACK);
    main->setColor(hud::WHITE);
    glowPart->setColor(glow);
    for (Node* part : {static_cast<Node*>(surfacer), static_cast<Node*>(main), static_cast<Node*>(glowPart)}) {
        part->setScale(scale);
    }
    // The layers stay at 0 and below because the box's details are added to the same holder at 1
    // to 3.
    parent->addChild(surfacer, -2);
    parent->addChild(main, -1);
    parent->addChild(glowPart, 0);
    return surfacer;
}

// Cascading lets a tint or fade of the holder reach the frame and details. The holder is returned
// even when the frame failed; surfacer is then null, which FlashSurfacer accepts.
Node* hud::CreateNeonBoxHolder(Node* parent, Node*& surfacer, const Color3B& colour) {
    Node* holder = Node::create();
    holder->setCascadeColorEnabled(true);
    holder->setCascadeOpacityEnabled(true);
    parent->addChild(holder);
    surfacer = AddNeonFrame(holder, Size(Px(BOX_WIDTH), Px(BOX_HEIGHT)), Vec2(FrameOffsetX(), 0.f), NEON_SCALE, colour);
    return holder;
}

void hud::CreateNeonBoxDetailInfo(Node* holder, const char* mainPicture, const char* glowPicture, const Color3B& colour,
                                  Sprite** mainOut, Sprite** glowOut) {
    Sprite* main = Sprite::createWithSpriteFrameName(mainPicture);
    Sprite* glow = Sprite::createWithSpriteFrameName(glowPicture);
    // The out pointers are left unwritten here, so a caller should set them to null beforehand.
    if (!main || !glow) return;
    const Vec2 at(FrameOffsetX(), Px(19.f));
    main->setPosition(at);
    glow->setPosition(at);
    glow->setColor(colour);
    holder->addChild(main, 1);
    holder->addChild(glow, 2);
    if (mainOut) *mainOut = main;
    if (glowOut) *glowOut = glow;
}

// The number sits as far below the frame's middle as the title picture sits above it, 19 design
// pixels.
BitmapLabel* hud::CreateNeonBoxDetailBMFont(Node* holder, const Color3B& colour) {
    BitmapLabel* label = BitmapLabel::create("0", hud::FONT_NUMBERS, TextHAlignment::CENTER);
    if (!label) return nullptr;
    label->setPosition(FrameOffsetX(), -Px(19.f));
    label->setColor(colour);
    holder->addChild(label, 3);
    return label;
}

// Linker's picture is only the starting one; PlaymodePicture names the one for a given mode.
Sprite* hud::CreateNeonBoxDetailSprite(Node* holder) {
    Sprite* sprite = Sprite::createWithSpriteFrameName(hud::PLAYMODE_LINKER);
    if (!sprite) return nullptr;
    sprite->setPosition(FrameOffsetX(), -Px(16.f));
    holder->addChild(sprite, 3);
    return sprite;
}

void hud::Boink(Node* node) {
    if (node->getActionByTag(BOINK_TAG)) return;
    Action* boink = CCustomAction::CreateBoink(Px(4.f), 0.2f);
    boink->setTag(BOINK_TAG);
    node->runAction(boink);
}

// An earlier flash is stopped first, or its tint would go on changing the colour alongside the new
// one. This ends any other action on the surfacer too. The tint finishes at black, the colour
// AddNeonFrame gave it.
void hud::FlashSurfacer(Node* surfacer) {
    if (!surfacer) return;
    surfacer->stopAllActions();
    surfacer->setColor(hud::SURFACER_FLASH);
    surfacer->runAction(TintTo::create(FLASH_TIME, 0, 0, 0));
}
