// The input recorder and player: the fingers a recorder saw come back on
// their frames and in their order; a replay drops live fingers but keeps
// keys and text; stale frames are skipped, not replayed late.
#include "engine/event/InputRecording.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

// Hands back what the queue holds and leaves it empty for the next frame. Some calls ignore the
// result and are made for the emptying alone.
std::vector<InputEvent> taken(InputQueue& queue) {
    std::vector<InputEvent> events;
    queue.takeAll(events);
    return events;
}

// capture() reads the queue without draining it, so the test empties it by hand between frames;
// otherwise the touches of frame 5 would be recorded again under frame 6.
TEST(InputRecording, FingersComeBackOnTheirFramesInTheirOrder) {
    InputRecorder recorder;
    InputQueue live;
    live.pushTouch(TouchPhase::Began, 0, {1.f, 2.f});
    live.pushKey(KeyCode::Back, true);
    live.pushTouch(TouchPhase::Began, 1, {3.f, 4.f});
    recorder.capture(5, live);
    taken(live);
    live.pushCancelAllTouches();
    live.pushText(TextEdit::Insert, "a");
    recorder.capture(6, live);
    taken(live);
    live.pushTouch(TouchPhase::Ended, 1, {7.f, 8.f});
    recorder.capture(9, live);
    // Two touches from frame 5, one cancel from frame 6 and one end from frame 9 make four; the
    // Back key and the "a" are left out.
    ASSERT_EQ(recorder.touches().size(), 4u) << "keys and text are not recorded";

    InputPlayer player(recorder.touches());
    InputQueue replayed;
    struct FrameCase {
        uint32_t frame;
        std::vector<InputEvent::Kind> kinds;
        std::vector<int> fingers;
    };
    // Frames 4 and 7 have nothing recorded and must add nothing. Frame 8 is never fed, which must
    // not disturb frame 9. A cancel carries finger 0, since it belongs to no single finger.
    const FrameCase frames[] = {
        {4, {}, {}},
        {5, {InputEvent::Kind::Touch, InputEvent::Kind::Touch}, {0, 1}},
        {6, {InputEvent::Kind::CancelAllTouches}, {0}},
        {7, {}, {}},
        {9, {InputEvent::Kind::Touch}, {1}},
    };
    for (const FrameCase& f : frames) {
        player.feed(f.frame, replayed);
        const std::vector<InputEvent> events = taken(replayed);
        // Stops here on a mismatch, because the loop indexes kinds and fingers by the event's
        // position; both lists must be equally long in each case.
        ASSERT_EQ(events.size(), f.kinds.size()) << "frame " << f.frame;
        for (size_t i = 0; i < events.size(); ++i) {
            EXPECT_EQ(events[i].kind, f.kinds[i]) << "frame " << f.frame;
            EXPECT_EQ(events[i].touchId, f.fingers[i]) << "frame " << f.frame;
        }
    }
    EXPECT_TRUE(player.finished());
}

// Four live events go in, the touch and the cancel are taken out and one recorded touch is added,
// which leaves three. The recorded touch comes after the surviving live events.
TEST(InputRecording, AReplayDropsLiveFingersButKeepsKeysAndText) {
    const std::vector<RecordedTouch> recorded = {{2, 3, RecordedTouch::Kind::Moved, {5.f, 6.f}}};
    InputPlayer player(recorded);
    InputQueue queue;
    queue.pushTouch(TouchPhase::Began, 0, {100.f, 100.f});
    queue.pushKey(KeyCode::F12, true);
    queue.pushCancelAllTouches();
    queue.pushText(TextEdit::Insert, "z");
    player.feed(2, queue);
    const std::vector<InputEvent> events = taken(queue);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, InputEvent::Kind::KeyPressed);
    EXPECT_EQ(events[1].kind, InputEvent::Kind::Text);
    EXPECT_EQ(events[2].kind, InputEvent::Kind::Touch);
    EXPECT_EQ(events[2].phase, TouchPhase::Moved);
    EXPECT_EQ(events[2].touchId, 3);
    EXPECT_EQ(events[2].viewPoint.x, 5.f);
    EXPECT_EQ(events[2].viewPoint.y, 6.f);
}

// The first frame fed is 3, so the Began of frame 1 is passed over and the Ended of frame 3
// arrives alone. Skipped touches count as played, or finished() would stay false.
TEST(InputRecording, FramesThatNeverCameAreSkippedNotPlayedLate) {
    const std::vector<RecordedTouch> recorded = {{1, 0, RecordedTouch::Kind::Began, {}},
                                                 {3, 0, RecordedTouch::Kind::Ended, {}}};
    InputPlayer player(recorded);
    InputQueue queue;
    player.feed(3, queue);
    const std::vector<InputEvent> events = taken(queue);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(player.finished());
}

}  // namespace
