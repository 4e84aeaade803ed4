/*
 * Turns touch and key input into calls on listeners attached to nodes, topmost node first.
 * handleTouches splits an event into runs, and deliverTouches finds or creates the Touch for each
 * finger, which m_touches keeps from Began to Ended or Cancelled. Each touch is offered to the
 * one-by-one listeners, and those that nobody swallowed go as a batch to the all-at-once ones. The
 * working lists are members shared by all events, so m_delivering bars an event sent from inside a
 * handler.
 */
#include "engine/event/EventDispatcher.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/event/Touch.h"
#include "engine/scene/Node.h"

namespace engine {

EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
    // Fingers still down hold the reference taken when they began.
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
    // A set m_node also marks the listener as registered. The node itself is not retained here, so
    // its listeners must be removed before it is destroyed.
    listener->m_node = node;
    m_listeners.push_back(listener);
    ++m_listenerNodes[node].listeners;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->m_node) return;
    auto at = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (at == m_listeners.end()) return;
    // Looked up while m_node is still set, since the node is the key of the count.
    auto entry = m_listenerNodes.find(listener->m_node);
    if (entry != m_listenerNodes.end() && --entry->second.listeners == 0) m_listenerNodes.erase(entry);
    // A delivery loop that still holds this listener sees the null and skips it.
    listener->m_node = nullptr;
    if (listener->getKind() == EventListener::Kind::TouchOneByOne) {
        // Without this, a listener added again would go on receiving touches it claimed before.
        static_cast<EventListenerTouchOneByOne*>(listener)->m_claimed.clear();
    }
    m_listeners.erase(at);
    // Comes last, because it may free the listener.
    listener->release();
}

void EventDispatcher::removeEventListenersForTarget(const Node* node) {
    if (m_listenerNodes.count(node) == 0) return;
    // Goes backwards because each removal shifts the later entries down. The index is checked
    // again since a release can destroy a listener along with what its handlers captured, and that
    // may remove further listeners.
    for (size_t i = m_listeners.size(); i-- > 0;) {
        if (i < m_listeners.size() && m_listeners[i]->m_node == node) removeEventListener(m_listeners[i]);
    }
}

void EventDispatcher::removeAllEventListeners() {
    while (!m_listeners.empty()) removeEventListener(m_listeners.back());
}

// Numbers the nodes in drawing order, so a higher number lies on top. A node with children at z -1
// and z 0 gives the first child 0, itself 1 and the second child 2. Only nodes with listeners
// store their number.
void EventDispatcher::visitForOrder(Node* node, int& counter) {
    // The same walk as drawing: negative z children, the node, the rest.
    node->sortAllChildren();
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) visitForOrder(children[i], counter);
    auto entry = m_listenerNodes.find(node);
    if (entry != m_listenerNodes.end()) entry->second.drawOrder = counter;
    ++counter;
    for (; i < children.size(); ++i) visitForOrder(children[i], counter);
}

void EventDispatcher::collectListeners() {
    m_ordered.clear();
    if (!m_root || m_listeners.empty()) return;
    // Nodes that the walk from m_root does not reach keep -1, and their listeners are left out
    // below.
    for (auto& entry : m_listenerNodes) entry.second.drawOrder = -1;
    int counter = 0;
    visitForOrder(m_root, counter);
    m_ranked.clear();
    for (size_t i = 0; i < m_listeners.size(); ++i) {
        EventListener* listener = m_listeners[i];
        const int order = m_listenerNodes[listener->m_node].drawOrder;
        if (order >= 0 && listener->m_node->isRunning()) m_ranked.push_back(Ranked{order, i, listener});
    }
    // Topmost first; listeners of one node in the order they were added.
    // (std::sort with a full key: stable_sort would allocate.)
    std::sort(m_ranked.begin(), m_ranked.end(), [](const Ranked& a, const Ranked& b) {
        return a.drawOrder != b.drawOrder ? a.drawOrder > b.drawOrder : a.added < b.added;
    });
    for (const Ranked& ranked : m_ranked) {
        // Keeps the listener alive if a handler removes it during the event; releaseCollected
        // gives this reference back.
        ranked.listener->retain();
        m_ordered.push_back(ranked.listener);
    }
}

void EventDispatcher::releaseCollected() {
    for (EventListener* listener : m_ordered) listener->release();
    m_ordered.clear();
}

void EventDispatcher::handleTouch(TouchPhase phase, int id, const Vec2& viewPoint, const Vec2& glPoint) {
    const TouchPoint point{id, viewPoint, glPoint};
    handleTouches(phase, &point, 1);
}

void EventDispatcher::handleTouches(TouchPhase phase, const TouchPoint* points, size_t count) {
    if (m_delivering) {
        // The scratch buffers are in use by the event being delivered.
        log("EventDispatcher: touches sent from inside a handler are dropped");
        return;
    }
    size_t first = 0;
    while (first < count) {
        // The longest run from first in which no finger is named twice.
        size_t end = first + 1;
        // Ids 1, 2, 1, 3 go out as {1, 2} and then {1, 3}, so one delivery never carries the same
        // finger twice.
        while (end < count) {
            bool repeated = false;
            for (size_t k = first; k < end && !repeated; ++k) repeated = points[k].id == points[end].id;
            if (repeated) break;
            ++end;
        }
        if (phase == TouchPhase::Began) {
            // A lost lift-off: end the old touch before the new one starts.
            for (size_t k = first; k < end; ++k) {
                if (m_touches.count(points[k].id)) deliverTouches(TouchPhase::Cancelled, &points[k], 1);
            }
        }
        deliverTouches(phase, points + first, end - first);
        first = end;
    }
}

void EventDispatcher::deliverTouches(TouchPhase phase, const TouchPoint* points, size_t count) {
    m_eventTouches.clear();
    for (size_t k = 0; k < count; ++k) {
        const TouchPoint& point = points[k];
        Touch* touch = nullptr;
        if (phase == TouchPhase::Began) {
            touch = Touch::create(point.id, point.viewPoint, point.glPoint);
            // This reference belongs to m_touches and lasts until the finger ends or is cancelled.
            touch->retain();
            m_touches[point.id] = touch;
        } else {
            auto found = m_touches.find(point.id);
            if (found == m_touches.end()) continue;  // never began: nothing to tell
            touch = found->second;
            // A move is always recorded. Other phases update the touch only if the finger is
            // somewhere new, so lifting it at its last known point leaves the touch unchanged.
            if (phase == TouchPhase::Moved || touch->getLocationInView() != point.viewPoint) {
                touch->moveTo(point.viewPoint, point.glPoint);
            }
        }
        // A second reference, for this event's list, dropped at the end of the delivery.
        touch->retain();
        m_eventTouches.push_back(touch);
    }
    // With no known finger left there is nothing to deliver, and the walk over the scene is saved.
    if (m_eventTouches.empty()) return;

    m_delivering = true;
    collectListeners();
    m_unswallowed.clear();
    for (Touch* touch : m_eventTouches) {
        // All touches pass the one-by-one listeners before any all-at-once listener runs, so the
        // batch is complete when it is sent.
        if (!dispatchOneByOne(phase, touch)) m_unswallowed.push_back(touch);
    }
    if (!m_unswallowed.empty()) dispatchAllAtOnce(phase);
    releaseCollected();
    m_delivering = false;

    for (Touch* touch : m_eventTouches) {
        if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
            // Claims are matched by pointer, so they go before the touch can be freed; a new touch
            // at the same address would otherwise look claimed.
            unclaim(touch);
            auto at = m_touches.find(touch->getId());
            // Erases the entry only if it still holds this very touch, and drops the map's
            // reference with it.
            if (at != m_touches.end() && at->second == touch) {
                m_touches.erase(at);
                touch->release();
            }
        }
        touch->release();
    }
    m_eventTouches.clear();
    m_unswallowed.clear();
}

bool EventDispatcher::dispatchOneByOne(TouchPhase phase, Touch* touch) {
    for (EventListener* base : m_ordered) {
        // Checked at the moment of the call, so a listener that an earlier handler removed or
        // disabled is passed over in the same event.
        if (base->getKind() != EventListener::Kind::TouchOneByOne || !base->m_node || !base->isEnabled()) continue;
        auto* listener = static_cast<EventListenerTouchOneByOne*>(base);
        bool claimed = false;
        if (phase == TouchPhase::Began) {
            // Returning true claims the touch. A listener without onTouchBegan never claims one
            // and so gets no later phase either.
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
        // A swallowed touch goes no further down and stays out of the all-at-once batch. At Began
        // this also means that the listeners below cannot claim it, so they miss its later phases
        // too. A claim without swallowing lets the walk go on.
        if (claimed && listener->isSwallowTouches()) return true;
    }
    return false;
}

void EventDispatcher::dispatchAllAtOnce(TouchPhase phase) {
    for (EventListener* base : m_ordered) {
        if (base->getKind() != EventListener::Kind::TouchAllAtOnce || !base->m_node || !base->isEnabled()) continue;
        auto* listener = static_cast<EventListenerTouchAllAtOnce*>(base);
        // A pointer, so choosing the handler copies no std::function.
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
        // Each listener gets the same batch; nothing is swallowed at this stage.
        if (*handler) (*handler)(m_unswallowed);
    }
}

// Walks m_listeners rather than m_ordered: a listener that claimed the touch may since have left
// the running scene and be missing from the ordered list.
void EventDispatcher::unclaim(Touch* touch) {
    for (EventListener* base : m_listeners) {
        if (base->getKind() != EventListener::Kind::TouchOneByOne) continue;
        auto& claimed = static_cast<EventListenerTouchOneByOne*>(base)->m_claimed;
        claimed.erase(std::remove(claimed.begin(), claimed.end(), touch), claimed.end());
    }
}

void EventDispatcher::cancelAllTouches() {
    // One event for every finger, lowest id first.
    std::vector<TouchPoint> points;
    // Copied out first, because delivering the cancel erases entries from m_touches.
    for (const auto& entry : m_touches) {
        points.push_back(TouchPoint{entry.first, entry.second->getLocationInView(), entry.second->getLocation()});
    }
    std::sort(points.begin(), points.end(), [](const TouchPoint& a, const TouchPoint& b) { return a.id < b.id; });
    // The ids are unique, so they form a single run. With no finger down the count is 0 and
    // nothing is sent.
    handleTouches(TouchPhase::Cancelled, points.data(), points.size());
}

// Uses the same topmost-first order as touches, but a key cannot be swallowed: each enabled
// keyboard listener with a matching handler gets it. The flag is shared with touches, so neither
// kind of event can start inside the other.
void EventDispatcher::handleKey(KeyCode key, bool pressed) {
    if (m_delivering) {
        log("EventDispatcher: keys sent from inside a handler are dropped");
        return;
    }
    m_delivering = true;
    collectListeners();
    for (EventListener* base : m_ordered) {
        if (base->getKind() != EventListener::Kind::Keyboard || !base->m_node || !base->isEnabled()) continue;
        auto* listener = static_cast<EventListenerKeyboard*>(base);
        const auto& handler = pressed ? listener->onKeyPressed : listener->onKeyReleased;
        if (handler) handler(key);
    }
    releaseCollected();
    m_delivering = false;
}

}  // namespace engine
