#include "engine/event/InputQueue.h"

namespace engine {

void InputQueue::pushTouch(TouchPhase phase, int id, const Vec2& viewPoint) {
    InputEvent event;
    event.kind = InputEvent::Kind::Touch;
    event.phase = phase;
    event.touchId = id;
    event.viewPoint = viewPoint;
    m_pending.push_back(event);
}

void InputQueue::pushKey(KeyCode key, bool pressed) {
    InputEvent event;
    event.kind = pressed ? InputEvent::Kind::KeyPressed : InputEvent::Kind::KeyReleased;
    event.key = key;
    m_pending.push_back(event);
}

void InputQueue::pushCancelAllTouches() {
    InputEvent event;
    event.kind = InputEvent::Kind::CancelAllTouches;
    m_pending.push_back(event);
}

void InputQueue::takeAll(std::vector<InputEvent>& out) {
    out.clear();
    out.swap(m_pending);
}

}  // namespace engine
