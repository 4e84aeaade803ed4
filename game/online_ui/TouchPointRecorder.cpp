/*
 * Remembers where a touch went down and later turns that point into a button press, by searching a
 * node tree depth first.
 */
#include "online_ui/TouchPointRecorder.h"

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/event/Touch.h"
#include "engine/platform/Director.h"
#include "engine/scene/MenuItem.h"

using namespace engine;

CCTouchPointRecorder* CCTouchPointRecorder::create() {
    auto* recorder = new CCTouchPointRecorder();
    recorder->init();
    return autoreleased(recorder);
}

bool CCTouchPointRecorder::init() {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](Touch* touch) {
        m_cLastPoint = touch->getLocation();
        // False leaves the touch unclaimed, so the recorder gets no move or end events and other
        // listeners still receive it.
        return false;
    };
    Director::getInstance()->getEventDispatcher()->addEventListener(listener, this);
    return true;
}

bool PressItemAt(Node* pcRoot, const Vec2& worldPoint) {
    if (!pcRoot || !pcRoot->isVisible()) return false;
    if (auto* item = dynamic_cast<MenuItem*>(pcRoot)) {
        if (item->isEnabled() && item->containsWorldPoint(worldPoint)) {
            // The callback may rebuild the cell and take the item with it.
            item->retain();
            item->selected();
            item->activate();
            item->release();
            return true;
        }
    }
    for (Node* child : pcRoot->getChildren()) {
        // Stops at the first hit. That also matters because the callback may have changed this
        // child list, which must not be walked any further.
        if (PressItemAt(child, worldPoint)) return true;
    }
    return false;
}
