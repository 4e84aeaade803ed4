// Delivers touches and device keys to the listeners of the running scene.
// Order is the scene graph's draw order reversed: what is drawn on top hears
// first. One-by-one listeners come before all-at-once ones; a swallowing
// one-by-one listener that claims a touch hides it from everyone after it.
//
// The fingers of one input event travel together: all-at-once listeners
// hear them in one call (the board's two-finger rules count them), one-by-one
// listeners hear each finger on its own.
//
// Listeners may be added or removed from inside a handler; a removed one
// hears nothing more, an added one hears from the next event on.
//
// Steady input (moves, keys) allocates nothing: the draw order is found by a
// walk of the scene each event into buffers kept between events. Only a new
// finger (a Touch) or a new listener allocates.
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

// One finger of an input event. Points: view space and GL space.
struct TouchPoint {
    int id = 0;
    Vec2 viewPoint;
    Vec2 glPoint;
};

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

    // The fingers of one input event, all in one phase. Began creates the
    // touch for each id; Ended and Cancelled end them. A finger named twice
    // splits the event there: each part is delivered on its own, in order.
    void handleTouches(TouchPhase phase, const TouchPoint* points, size_t count);
    // One finger's phase.
    void handleTouch(TouchPhase phase, int id, const Vec2& viewPoint, const Vec2& glPoint);
    // Lifts every finger still down (the window lost focus, the app paused),
    // as one event.
    void cancelAllTouches();
    void handleKey(KeyCode key, bool pressed);

    size_t getListenerCount() const { return m_listeners.size(); }

private:
    struct ListenerNode {
        int listeners = 0;   // registered on the node
        int drawOrder = -1;  // of the last walk; -1: not in the running scene
    };
    struct Ranked {
        int drawOrder;
        size_t added;  // index in m_listeners: ties keep the order of adding
        EventListener* listener;
    };

    void deliverTouches(TouchPhase phase, const TouchPoint* points, size_t count);
    void collectListeners();
    void releaseCollected();
    void visitForOrder(Node* node, int& counter);
    bool dispatchOneByOne(TouchPhase phase, Touch* touch);  // true: swallowed
    void dispatchAllAtOnce(TouchPhase phase);
    void unclaim(Touch* touch);

    std::vector<EventListener*> m_listeners;                        // retained, in order of adding
    std::unordered_map<const Node*, ListenerNode> m_listenerNodes;  // nodes with listeners
    std::unordered_map<int, Touch*> m_touches;                      // retained, by finger id
    Node* m_root = nullptr;
    bool m_delivering = false;  // an event is on its way to the handlers

    // Scratch kept between events (cleared, capacity kept).
    std::vector<Ranked> m_ranked;
    std::vector<EventListener*> m_ordered;  // retained while an event is delivered
    std::vector<Touch*> m_eventTouches;     // retained while an event is delivered
    std::vector<Touch*> m_unswallowed;      // what all-at-once listeners hear
};

}  // namespace engine
