/*
 * Creates each kind of listener autoreleased, so one that is neither registered with a dispatcher
 * nor retained goes when the pool drains.
 */
#include "engine/event/EventListener.h"

#include <algorithm>

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return autoreleased(new EventListenerTouchOneByOne());
}

// Matches the Touch object itself, not its finger id.
bool EventListenerTouchOneByOne::hasClaimed(const Touch* touch) const {
    return std::find(m_claimed.begin(), m_claimed.end(), touch) != m_claimed.end();
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
    return autoreleased(new EventListenerTouchAllAtOnce());
}

EventListenerKeyboard* EventListenerKeyboard::create() { return autoreleased(new EventListenerKeyboard()); }

}  // namespace engine
