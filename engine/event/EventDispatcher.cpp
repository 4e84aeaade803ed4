#include "engine/event/EventDispatcher.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/event/Touch.h"
#include "engine/scene/Node.h"

namespace engine {

EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
    for (auto& entry : m_touches) entry.second->release();
}

void EventDispatcher::addEventListener(EventListener* listener, Node* node) {
    if (!listener || !node) {
        log("EventDispatcher: a listener needs a node");
        return;
    }
    if (listener->m_node) {
        log("EventDispatcher: listener already registered");
        return;
    }
    listener->retain();
    listener->m_node = node;
    m_listeners.push_back(listener);
    ++m_listenerNodes[node];
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->m_node) return;
    auto at = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (at == m_listeners.end()) return;
    auto count = m_listenerNodes.find(listener->m_node);
    if (count != m_listenerNodes.end() && --count->second == 0) m_listenerNodes.erase(count);
    listener->m_node = nullptr;
    if (listener->getKind() == EventListener::Kind::TouchOneByOne) {
        static_cast<EventListenerTouchOneByOne*>(listener)->m_claimed.clear();
    }
    m_listeners.erase(at);
    listener->release();
}

void EventDispatcher::removeEventListenersForTarget(const Node* node) {
    if (m_listenerNodes.count(node) == 0) return;
    for (size_t i = m_listeners.size(); i-- > 0;) {
        if (i < m_listeners.size() && m_listeners[i]->m_node == node) removeEventListener(m_listeners[i]);
    }
}

void EventDispatcher::removeAllEventListeners() {
    while (!m_listeners.empty()) removeEventListener(m_listeners.back());
}

void EventDispatcher::visitForOrder(Node* node, int& counter) {
    // The same walk as drawing: negative z children, the node, the rest.
    node->sortAllChildren();
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) visitForOrder(children[i], counter);
    if (m_listenerNodes.count(node)) m_drawOrder[node] = counter;
    ++counter;
    for (; i < children.size(); ++i) visitForOrder(children[i], counter);
}

void EventDispatcher::collectListeners() {
    m_drawOrder.clear();
    m_ordered.clear();
    if (!m_root || m_listeners.empty()) return;
    int counter = 0;
    visitForOrder(m_root, counter);
    for (EventListener* listener : m_listeners) {
        if (m_drawOrder.count(listener->m_node) && listener->m_node->isRunning()) m_ordered.push_back(listener);
    }
    // Topmost first; listeners of one node in the order they were added.
    std::stable_sort(m_ordered.begin(), m_ordered.end(), [this](const EventListener* a, const EventListener* b) {
        return m_drawOrder[a->m_node] > m_drawOrder[b->m_node];
    });
    for (EventListener* listener : m_ordered) listener->retain();
}

void EventDispatcher::handleTouch(TouchPhase phase, int id, const Vec2& viewPoint, const Vec2& glPoint) {
    Touch* touch = nullptr;
    auto found = m_touches.find(id);
    if (phase == TouchPhase::Began) {
        if (found != m_touches.end()) {
            // A lost lift-off: end the old touch before the new one starts.
            handleTouch(TouchPhase::Cancelled, id, viewPoint, glPoint);
        }
        touch = Touch::create(id, viewPoint, glPoint);
        touch->retain();
        m_touches[id] = touch;
    } else {
        if (found == m_touches.end()) return;  // never began: nothing to tell
        touch = found->second;
        if (phase == TouchPhase::Moved || touch->getLocationInView() != viewPoint) touch->moveTo(viewPoint, glPoint);
    }

    touch->retain();
    collectListeners();
    bool swallowed = false;
    dispatchOneByOne(phase, touch, swallowed);
    if (!swallowed) dispatchAllAtOnce(phase, touch);
    for (EventListener* listener : m_ordered) listener->release();
    m_ordered.clear();

    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        unclaim(touch);
        auto at = m_touches.find(id);
        if (at != m_touches.end() && at->second == touch) {
            m_touches.erase(at);
            touch->release();
        }
    }
    touch->release();
}

void EventDispatcher::dispatchOneByOne(TouchPhase phase, Touch* touch, bool& swallowed) {
    for (EventListener* base : m_ordered) {
        if (base->getKind() != EventListener::Kind::TouchOneByOne || !base->m_node || !base->isEnabled()) continue;
        auto* listener = static_cast<EventListenerTouchOneByOne*>(base);
        bool claimed = false;
        if (phase == TouchPhase::Began) {
            if (listener->onTouchBegan && listener->onTouchBegan(touch)) {
                claimed = true;
                // Registered still: the handler may have removed it.
                if (listener->m_node) listener->m_claimed.push_back(touch);
            }
        } else if (listener->hasClaimed(touch)) {
            claimed = true;
            if (phase == TouchPhase::Moved && listener->onTouchMoved) listener->onTouchMoved(touch);
            if (phase == TouchPhase::Ended && listener->onTouchEnded) listener->onTouchEnded(touch);
            if (phase == TouchPhase::Cancelled && listener->onTouchCancelled) listener->onTouchCancelled(touch);
        }
        if (claimed && listener->isSwallowTouches()) {
            swallowed = true;
            return;
        }
    }
}

void EventDispatcher::dispatchAllAtOnce(TouchPhase phase, Touch* touch) {
    m_single.clear();
    m_single.push_back(touch);
    for (EventListener* base : m_ordered) {
        if (base->getKind() != EventListener::Kind::TouchAllAtOnce || !base->m_node || !base->isEnabled()) continue;
        auto* listener = static_cast<EventListenerTouchAllAtOnce*>(base);
        const EventListenerTouchAllAtOnce::Handler* handler = nullptr;
        switch (phase) {
            case TouchPhase::Began:
                handler = &listener->onTouchesBegan;
                break;
            case TouchPhase::Moved:
                handler = &listener->onTouchesMoved;
                break;
            case TouchPhase::Ended:
                handler = &listener->onTouchesEnded;
                break;
            case TouchPhase::Cancelled:
                handler = &listener->onTouchesCancelled;
                break;
        }
        if (*handler) (*handler)(m_single);
    }
}

void EventDispatcher::unclaim(Touch* touch) {
    for (EventListener* base : m_listeners) {
        if (base->getKind() != EventListener::Kind::TouchOneByOne) continue;
        auto& claimed = static_cast<EventListenerTouchOneByOne*>(base)->m_claimed;
        claimed.erase(std::remove(claimed.begin(), claimed.end(), touch), claimed.end());
    }
}

void EventDispatcher::cancelAllTouches() {
    std::vector<int> ids;
    for (const auto& entry : m_touches) ids.push_back(entry.first);
    std::sort(ids.begin(), ids.end());
    for (int id : ids) {
        auto found = m_touches.find(id);
        if (found == m_touches.end()) continue;
        const Touch* touch = found->second;
        handleTouch(TouchPhase::Cancelled, id, touch->getLocationInView(), touch->getLocation());
    }
}

void EventDispatcher::handleKey(KeyCode key, bool pressed) {
    collectListeners();
    for (EventListener* base : m_ordered) {
        if (base->getKind() != EventListener::Kind::Keyboard || !base->m_node || !base->isEnabled()) continue;
        auto* listener = static_cast<EventListenerKeyboard*>(base);
        const auto& handler = pressed ? listener->onKeyPressed : listener->onKeyReleased;
        if (handler) handler(key);
    }
    for (EventListener* listener : m_ordered) listener->release();
    m_ordered.clear();
}

}  // namespace engine
