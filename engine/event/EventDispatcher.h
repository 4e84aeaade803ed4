// Delivers touches and device keys to the listeners of the running scene.
// Order is the scene graph's draw order reversed: what is drawn on top hears
// first. One-by-one listeners come before all-at-once ones; a swallowing
// one-by-one listener that claims a touch hides it from everyone after it.
//
// Listeners may be added or removed from inside a handler; a removed one
// hears nothing more, an added one hears from the next event on.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/base/Types.h"
#include "engine/event/EventListener.h"

namespace engine {

class Node;
class Touch;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class EventDispatcher {
public:
    EventDispatcher() = default;
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // The listener hears events while node is in the running scene.
    void addEventListener(EventListener* listener, Node* node);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(const Node* node);
    void removeAllEventListeners();

    // The scene whose nodes hear events; the director sets it.
    void setRoot(Node* root) { m_root = root; }

    // One finger's phase. Began creates the touch for id; Ended and
    // Cancelled end it. Points: view space and GL space.
    void handleTouch(TouchPhase phase, int id, const Vec2& viewPoint, const Vec2& glPoint);
    // Lifts every finger still down (the window lost focus, the app paused).
    void cancelAllTouches();
    void handleKey(KeyCode key, bool pressed);

    size_t getListenerCount() const { return m_listeners.size(); }

private:
    void collectListeners();
    void visitForOrder(Node* node, int& counter);
    void dispatchOneByOne(TouchPhase phase, Touch* touch, bool& swallowed);
    void dispatchAllAtOnce(TouchPhase phase, Touch* touch);
    void unclaim(Touch* touch);

    std::vector<EventListener*> m_listeners;               // retained, in order of adding
    std::unordered_map<const Node*, int> m_listenerNodes;  // node -> listeners on it
    std::unordered_map<int, Touch*> m_touches;             // retained, by finger id
    Node* m_root = nullptr;

    // Scratch kept between events so that steady input allocates nothing.
    std::unordered_map<const Node*, int> m_drawOrder;
    std::vector<EventListener*> m_ordered;
    std::vector<Touch*> m_single;
};

}  // namespace engine
