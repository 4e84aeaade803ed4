/*
 * Ties a swallowing touch listener to the time a node spends in the scene: onEnter creates,
 * retains and registers it, onExit unregisters and releases it. Each touch going down is put to
 * the virtual IsSwallowed.
 */
#include "ui/TouchNodes.h"

#include "engine/event/EventListener.h"
#include "engine/event/Touch.h"
#include "engine/platform/Director.h"

using namespace engine;

CCTouchSwallowingNode::~CCTouchSwallowingNode() { safeRelease(m_pcListener); }

void CCTouchSwallowingNode::onEnter() {
    Node::onEnter();
    // One listener at a time; onExit resets the pointer, so entering again makes a new one.
    if (m_pcListener) return;
    m_pcListener = EventListenerTouchOneByOne::create();
    m_pcListener->retain();
    m_pcListener->setSwallowTouches(true);
    m_pcListener->onTouchBegan = [this](Touch* touch) { return IsSwallowed(touch->getLocation()); };
    Director::getInstance()->getEventDispatcher()->addEventListener(m_pcListener, this);
}

void CCTouchSwallowingNode::onExit() {
    if (m_pcListener) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(m_pcListener);
        m_pcListener->release();
        m_pcListener = nullptr;
    }
    Node::onExit();
}

CCTouchBlockerNode* CCTouchBlockerNode::create() { return autoreleased(new CCTouchBlockerNode()); }

CCTouchableRectNode* CCTouchableRectNode::create() { return autoreleased(new CCTouchableRectNode()); }

// One rectangle containing the point is enough to let the touch pass; with no rectangles every
// touch is swallowed.
bool CCTouchableRectNode::IsSwallowed(const Vec2& scenePoint) const {
    for (const Rect& rect : m_vecRects) {
        if (rect.containsPoint(scenePoint)) return false;
    }
    return true;
}
