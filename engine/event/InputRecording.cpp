#include "engine/event/InputRecording.h"

namespace engine {

// The first four kinds are the touch phases, value for value.
static_assert(static_cast<int>(RecordedTouch::Kind::Began) == static_cast<int>(TouchPhase::Began));
static_assert(static_cast<int>(RecordedTouch::Kind::Moved) == static_cast<int>(TouchPhase::Moved));
static_assert(static_cast<int>(RecordedTouch::Kind::Ended) == static_cast<int>(TouchPhase::Ended));
static_assert(static_cast<int>(RecordedTouch::Kind::Cancelled) == static_cast<int>(TouchPhase::Cancelled));

void InputRecorder::capture(uint32_t frame, const InputQueue& queue) {
    for (const InputEvent& event : queue.pending()) {
        RecordedTouch touch;
        touch.frame = frame;
        if (event.kind == InputEvent::Kind::CancelAllTouches) {
            touch.kind = RecordedTouch::Kind::CancelAll;
        } else if (event.kind == InputEvent::Kind::Touch) {
            touch.kind = static_cast<RecordedTouch::Kind>(event.phase);
            touch.finger = event.touchId;
            touch.viewPoint = event.viewPoint;
        } else {
            continue;
        }
        m_touches.push_back(touch);
    }
}

void InputPlayer::feed(uint32_t frame, InputQueue& queue) {
    queue.dropTouches();
    // Anything older than this frame was for frames that never came round
    // (the recording's frame numbers go up); skip it rather than stall.
    while (m_next < m_touches.size() && m_touches[m_next].frame < frame) ++m_next;
    for (; m_next < m_touches.size() && m_touches[m_next].frame == frame; ++m_next) {
        const RecordedTouch& touch = m_touches[m_next];
        if (touch.kind == RecordedTouch::Kind::CancelAll) {
            queue.pushCancelAllTouches();
        } else {
            queue.pushTouch(static_cast<TouchPhase>(touch.kind), touch.finger, touch.viewPoint);
        }
    }
}

}  // namespace engine
