// Raw input waiting for the next frame: the platform view pushes what the
// window reports (fingers in view space, device keys, text for the field
// being edited) and the director delivers it at the start of the frame.
// Tests push here to drive the same path a person's input takes. Events
// are plain records (text in a fixed buffer), so steady input allocates
// nothing once the queue has grown. Main thread only.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/Types.h"
#include "engine/event/EventDispatcher.h"

namespace engine {

// What a keyboard or an input method does to the text being edited.
enum class TextEdit {
    Insert,          // committed text, added at the end
    Compose,         // the input method's text in progress (replaces the last one; "" ends it)
    DeleteBackward,  // Backspace: the last character goes
    Return           // Return / Done
};

struct InputEvent {
    // Bytes of UTF-8 one event carries (with its terminating zero); longer
    // inserted text is split over several events at character boundaries.
    static constexpr size_t TEXT_BYTES = 32;

    enum class Kind { Touch, KeyPressed, KeyReleased, CancelAllTouches, Text };
    Kind kind = Kind::Touch;
    TouchPhase phase = TouchPhase::Began;
    int touchId = 0;
    Vec2 viewPoint;
    KeyCode key = KeyCode::Back;
    TextEdit textEdit = TextEdit::Insert;
    char text[TEXT_BYTES] = {};
};

class InputQueue {
public:
    void pushTouch(TouchPhase phase, int id, const Vec2& viewPoint);
    void pushKey(KeyCode key, bool pressed);
    void pushCancelAllTouches();
    // utf8 is the text of Insert and Compose; the other edits ignore it.
    void pushText(TextEdit edit, const char* utf8 = "");

    // Swaps the pending events into out (cleared first; capacity is kept).
    void takeAll(std::vector<InputEvent>& out);
    bool empty() const { return m_pending.empty(); }
    // What waits for the next frame, oldest first (the input recorder reads it).
    const std::vector<InputEvent>& pending() const { return m_pending; }
    // Drops the waiting fingers and keeps the rest (a replay ignores live touches).
    void dropTouches();

private:
    std::vector<InputEvent> m_pending;
};

}  // namespace engine
