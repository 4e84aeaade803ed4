// Touches of a run kept by frame, and played back into the input queue at
// the same frames: with fixed-step frames and the same seed a replayed run
// takes exactly the path the recorded one took. Only fingers are kept (keys
// and text are a person's business at the desk, not the game's). The file
// format lives with the host; this is the frame-by-frame part.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/event/InputQueue.h"

namespace engine {

struct RecordedTouch {
    enum class Kind : uint8_t { Began, Moved, Ended, Cancelled, CancelAll };
    uint32_t frame = 0;  // the frame that delivered it, from 0
    int32_t finger = 0;
    Kind kind = Kind::Began;
    Vec2 viewPoint;  // view space, as the window reported it

    bool operator==(const RecordedTouch& other) const {
        return frame == other.frame && finger == other.finger && kind == other.kind &&
               viewPoint.x == other.viewPoint.x && viewPoint.y == other.viewPoint.y;
    }
};

// Call capture once before each frame with that frame's number.
class InputRecorder {
public:
    void capture(uint32_t frame, const InputQueue& queue);
    const std::vector<RecordedTouch>& touches() const { return m_touches; }

private:
    std::vector<RecordedTouch> m_touches;
};

// Call feed once before each frame with that frame's number: the live
// fingers waiting in the queue go, and the recorded ones of that frame take
// their place, in their order.
class InputPlayer {
public:
    // touches in frame order (as a recorder leaves them).
    explicit InputPlayer(std::vector<RecordedTouch> touches) : m_touches(std::move(touches)) {}
    void feed(uint32_t frame, InputQueue& queue);
    bool finished() const { return m_next == m_touches.size(); }

private:
    std::vector<RecordedTouch> m_touches;
    size_t m_next = 0;
};

}  // namespace engine
