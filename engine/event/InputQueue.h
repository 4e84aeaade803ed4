// Raw input waiting for the next frame: the platform view pushes what the
// window reports (fingers in view space, device keys) and the director
// delivers it to the scene at the start of the frame. Tests push here to
// drive the same path a person's input takes. Main thread only.
#pragma once

#include <vector>

#include "engine/base/Types.h"
#include "engine/event/EventDispatcher.h"

namespace engine {

struct InputEvent {
    enum class Kind { Touch, KeyPressed, KeyReleased, CancelAllTouches };
    Kind kind = Kind::Touch;
    TouchPhase phase = TouchPhase::Began;
    int touchId = 0;
    Vec2 viewPoint;
    KeyCode key = KeyCode::Back;
};

class InputQueue {
public:
    void pushTouch(TouchPhase phase, int id, const Vec2& viewPoint);
    void pushKey(KeyCode key, bool pressed);
    void pushCancelAllTouches();

    // Swaps the pending events into out (cleared first; capacity is kept).
    void takeAll(std::vector<InputEvent>& out);
    bool empty() const { return m_pending.empty(); }

private:
    std::vector<InputEvent> m_pending;
};

}  // namespace engine
