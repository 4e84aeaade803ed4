/*
 * Builds a small animated board of bead sprites and one more bead that goes where the finger is.
 * The constructor sets everything up: it loads the atlas first, because makeBead takes its
 * pictures from the sprite frame cache and returns null when one is missing. Without pictures the
 * board stays empty and a plain rectangle stands in for the finger's bead. From then on actions
 * and event callbacks drive the scene.
 */
#include "DemoScene.h"

#include <cstdio>  // snprintf, for the phase picture names

#include "config/AssetNames.h"
#include "engine/action/DelayTime.h"
#include "engine/action/EaseActions.h"
#include "engine/action/FadeActions.h"
#include "engine/action/MoveActions.h"
#include "engine/action/Repeat.h"
#include "engine/action/ScaleActions.h"
#include "engine/action/Sequence.h"
#include "engine/base/Log.h"
#include "engine/event/EventListener.h"
#include "engine/event/Touch.h"
#include "engine/platform/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// One colour a phase, warm to cool, as the neon look wants.
const Color3B kPhaseColours[] = {
    {255, 90, 90},  {255, 150, 60},  {255, 220, 70}, {160, 240, 80}, {70, 230, 150},  {60, 220, 230},
    {70, 160, 255}, {130, 110, 255}, {200, 90, 255}, {255, 90, 200}, {255, 120, 140}, {240, 240, 240},
};

// A bead as the board draws it: tinted surfacer and glow, white frame line
// and number. Null when the bead atlas is missing.
Node* makeBead(int phase) {
    char number[64];
    std::snprintf(number, sizeof number, ASSET_BEAD_BODY_MAIN_PHASE_FORMAT, phase);
    Sprite* surfacer = Sprite::createWithSpriteFrameName("tex_bead_surfacer_main.png");
    Sprite* glow = Sprite::createWithSpriteFrameName("tex_bead_frame_glow.png");
    Sprite* frame = Sprite::createWithSpriteFrameName("tex_bead_frame_main.png");
    Sprite* digits = Sprite::createWithSpriteFrameName(number);
    // Tested before any is attached, so a bead has all four layers or is not made.
    if (!surfacer || !glow || !frame || !digits) return nullptr;

    // Phases count from 1 and the table has 12 colours: phase 12 takes the last, 13 starts over
    // with the first, and 17 takes the fifth.
    const Color3B colour = kPhaseColours[(phase - 1) % (sizeof kPhaseColours / sizeof kPhaseColours[0])];
    Node* bead = Node::create();
    for (Sprite* layer : {surfacer, glow, frame, digits}) bead->addChild(layer);
    surfacer->setColor(colour);
    glow->setColor(colour);
    // The second fade ends at 255, where the next round begins, so the pulse repeats every 1.6 s
    // without a jump.
    glow->runAction(RepeatForever::create(Sequence::create(FadeTo::create(0.8f, 110), FadeTo::create(0.8f, 255))));
    return bead;
}

}  // namespace

DemoScene* DemoScene::create() { return autoreleased(new DemoScene()); }

DemoScene::DemoScene() {
    const Size size = getContentSize();
    // The order of -1 keeps the background below the beads, which are added without one.
    addChild(LayerColor::create(Color4B(10, 14, 28, 255)), -1);
    if (!SpriteFrameCache::getInstance()->addSpriteFramesWithFile("tex_bead.plist")) {
        log("demo: no bead pictures; run the build that generates the assets");
    }

    // A fifth of the width puts the four columns at one to four cells, with equal margins: at a
    // width of 640 the centres are 128, 256, 384 and 512. The rows lie 1.5 cells either side of
    // the middle.
    const float cell = size.width / 5.f;
    const Vec2 origin(cell, size.height / 2 - 1.5f * cell);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            // The sixteen places get phases 1 to 16; the finger's bead takes 17.
            Node* bead = makeBead(1 + (row * 4 + column) % 17);
            if (!bead) continue;
            bead->setPosition(origin + Vec2(column * cell, row * cell));
            bead->setScale(cell / 128.f);
            // Beads further along the diagonal wait longer, from 0 to 0.72 s. The wait is inside
            // the repeated sequence, so it also lengthens each cycle: 1.4 s at the first corner,
            // 2.12 s at the opposite one.
            const float phase = 0.12f * static_cast<float>(row + column);
            bead->runAction(RepeatForever::create(
                Sequence::create(DelayTime::create(phase), EaseSineInOut::create(MoveBy::create(0.7f, Vec2(0, 8))),
                                 EaseSineInOut::create(MoveBy::create(0.7f, Vec2(0, -8))))));
            addChild(bead);
        }
    }

    Node* finger = makeBead(17);
    if (!finger) finger = LayerColor::create(Color4B(255, 255, 255, 200), cell * 0.6f, cell * 0.6f);
    finger->setPosition(size.width / 2, size.height - cell);
    finger->setScale(cell / 128.f);
    addChild(finger, 1);

    auto* touches = EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [finger, cell](Touch* touch) {
        // Ends an earlier glide or bounce that would pull against the new one. The bounce finishes
        // at an absolute scale, so one cut short does no lasting harm to the size.
        finger->stopAllActions();
        finger->runAction(EaseSineOut::create(MoveTo::create(0.2f, touch->getLocation())));
        finger->runAction(
            Sequence::create(ScaleTo::create(0.08f, 1.3f * cell / 128.f), ScaleTo::create(0.12f, cell / 128.f)));
        // Claims the touch; without it the moves that follow would not be delivered.
        return true;
    };
    touches->onTouchMoved = [finger](Touch* touch) { finger->setPosition(touch->getLocation()); };
    Director::getInstance()->getEventDispatcher()->addEventListener(touches, finger);

    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [](KeyCode key) {
        if (key == KeyCode::Back) Director::getInstance()->end();
    };
    Director::getInstance()->getEventDispatcher()->addEventListener(keys, this);
}
