/*
 * Collects input as plain records in arrival order until takeAll hands over the whole batch.
 * Touches and keys become one event each, while long inserted text is cut into pieces that fit the
 * event's buffer.
 */
#include "engine/event/InputQueue.h"

#include <algorithm>  // remove_if
#include <cstring>

namespace engine {

namespace {

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// How many bytes of text fit in limit without cutting a character.
size_t fittingBytes(const char* text, size_t length, size_t limit) {
    if (length <= limit) return length;
    // With limit 31 and a three-byte character at bytes 30 to 32, byte 31 is a continuation byte,
    // so the cut steps back to 30 and the character moves whole to the next piece.
    size_t cut = limit;
    while (cut > 0 && isContinuationByte(text[cut])) --cut;
    return cut;
}

}  // namespace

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

void InputQueue::dropTouches() {
    m_pending.erase(std::remove_if(m_pending.begin(), m_pending.end(),
                                   [](const InputEvent& event) {
                                       return event.kind == InputEvent::Kind::Touch ||
                                              event.kind == InputEvent::Kind::CancelAllTouches;
                                   }),
                    m_pending.end());
}

void InputQueue::pushCancelAllTouches() {
    InputEvent event;
    event.kind = InputEvent::Kind::CancelAllTouches;
    m_pending.push_back(event);
}

void InputQueue::pushText(TextEdit edit, const char* utf8) {
    InputEvent event;
    event.kind = InputEvent::Kind::Text;
    event.textEdit = edit;
    const bool carriesText = edit == TextEdit::Insert || edit == TextEdit::Compose;
    size_t length = carriesText && utf8 ? std::strlen(utf8) : 0;
    // Runs at least once, so an edit without text still queues its event.
    do {
        // A composition is one piece: what does not fit is cut.
        const size_t bytes = fittingBytes(utf8, length, InputEvent::TEXT_BYTES - 1);
        if (bytes > 0) std::memcpy(event.text, utf8, bytes);
        // The event is reused for each piece, so the zero also hides what a longer piece left
        // behind.
        event.text[bytes] = '\0';
        m_pending.push_back(event);
        // Zero bytes means no progress, and going on would never end.
        if (edit == TextEdit::Compose || bytes == 0) break;
        utf8 += bytes;
        length -= bytes;
    } while (length > 0);
}

void InputQueue::takeAll(std::vector<InputEvent>& out) {
    out.clear();
    // The queue takes over the emptied buffer of out, so two buffers alternate between frames
    // without allocating.
    out.swap(m_pending);
}

}  // namespace engine
