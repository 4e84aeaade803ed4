#include "DemoScene.h"

#include "engine/action/DelayTime.h"
#include "engine/action/EaseActions.h"
#include "engine/action/FadeActions.h"
#include "engine/action/MoveActions.h"
#include "engine/action/Repeat.h"
#include "engine/action/RotateAndSkewActions.h"
#include "engine/action/ScaleActions.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/action/TintActions.h"
#include "engine/event/EventListener.h"
#include "engine/event/Touch.h"
#include "engine/platform/Director.h"
#include "engine/scene/LayerColor.h"

using namespace engine;

DemoScene* DemoScene::create() { return autoreleased(new DemoScene()); }

DemoScene::DemoScene() {
    const Size size = getContentSize();
    addChild(LayerColor::create(Color4B(16, 20, 32, 255)), -1);

    // A grid of squares, each on its own looping path.
    const int columns = 6, rows = 8;
    const float cell = size.width / (columns + 1);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            auto* square = LayerColor::create(Color4B(80, 200, 255, 255), cell * 0.5f, cell * 0.5f);
            square->setIgnoreAnchorPointForPosition(false);
            square->setAnchorPoint(Vec2(0.5f, 0.5f));
            square->setPosition(cell * (column + 1), size.height * (row + 1) / (rows + 1));
            const float phase = 0.1f * static_cast<float>(row + column);
            auto* wander = Sequence::create(DelayTime::create(phase), EaseSineInOut::create(MoveBy::create(0.6f, Vec2(0, 20))),
                                            EaseSineInOut::create(MoveBy::create(0.6f, Vec2(0, -20))));
            square->runAction(RepeatForever::create(wander));
            auto* pulse = Spawn::create(Sequence::create(FadeTo::create(0.5f, 120), FadeIn::create(0.5f)),
                                        Sequence::create(TintTo::create(0.5f, 255, 120, 200), TintTo::create(0.5f, 80, 200, 255)));
            square->runAction(RepeatForever::create(pulse));
            square->runAction(RepeatForever::create(RotateBy::create(2.f + phase, 360.f)));
            addChild(square);
        }
    }

    auto* finger = LayerColor::create(Color4B(255, 255, 255, 200), cell * 0.6f, cell * 0.6f);
    finger->setIgnoreAnchorPointForPosition(false);
    finger->setAnchorPoint(Vec2(0.5f, 0.5f));
    finger->setPosition(size.width / 2, size.height / 2);
    addChild(finger, 1);

    auto* touches = EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [finger](Touch* touch) {
        finger->stopAllActions();
        finger->runAction(EaseSineOut::create(MoveTo::create(0.2f, touch->getLocation())));
        finger->runAction(Sequence::create(ScaleTo::create(0.08f, 1.3f), ScaleTo::create(0.12f, 1.f)));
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
