// The input queue's text events: carried in fixed buffers, so long text is
// split between characters, never inside one; a composition is one piece.
#include "engine/event/InputQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

std::vector<InputEvent> taken(InputQueue& queue) {
    std::vector<InputEvent> events;
    queue.takeAll(events);
    return events;
}

TEST(InputQueueText, LongTextIsSplitBetweenCharacters) {
    // Eleven three-byte characters: 33 bytes, more than one event holds.
    std::string text;
    for (int i = 0; i < 11; ++i) text += "\xE6\x97\xA5";
    InputQueue queue;
    queue.pushText(TextEdit::Insert, text.c_str());
    const std::vector<InputEvent> events = taken(queue);
    ASSERT_EQ(events.size(), 2u);
    std::string joined;
    for (const InputEvent& event : events) {
        EXPECT_EQ(event.kind, InputEvent::Kind::Text);
        EXPECT_EQ(std::string(event.text).size() % 3, 0u) << "cut inside a character";
        joined += event.text;
    }
    EXPECT_EQ(joined, text);
}

TEST(InputQueueText, EditsKeepTheirOrderAndACompositionIsOnePiece) {
    std::string longComposition(40, 'k');
    InputQueue queue;
    queue.pushText(TextEdit::Compose, longComposition.c_str());
    queue.pushText(TextEdit::DeleteBackward, "ignored");
    queue.pushText(TextEdit::Insert, "");
    queue.pushText(TextEdit::Return);
    const std::vector<InputEvent> events = taken(queue);
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].textEdit, TextEdit::Compose);
    EXPECT_EQ(std::string(events[0].text), std::string(InputEvent::TEXT_BYTES - 1, 'k'));
    EXPECT_EQ(events[1].textEdit, TextEdit::DeleteBackward);
    EXPECT_STREQ(events[1].text, "");
    EXPECT_EQ(events[2].textEdit, TextEdit::Insert);
    EXPECT_EQ(events[3].textEdit, TextEdit::Return);
}

}  // namespace
