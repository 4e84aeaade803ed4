// The scheduler on its own: timers with interval, repeat and delay, keyed
// entries, per-target pause, and changes made from inside callbacks.
#include "engine/base/Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/base/MainThread.h"

using engine::Scheduler;

namespace {

constexpr float kStep = 1.f / 60.f;

// Frames (1-based) on which a timer ran during `frames` ticks.
std::vector<int> firingFrames(float interval, unsigned repeat, float delay, int frames) {
    Scheduler scheduler;
    int target = 0;
    std::vector<int> fired;
    int frame = 0;
    scheduler.schedule([&](float) { fired.push_back(frame); }, &target, "t", interval, repeat, delay);
    for (frame = 1; frame <= frames; ++frame) scheduler.tick(kStep);
    return fired;
}

}  // namespace

// The last cases: k steps of 1/60 s add up to a hair under k/60 s from about
// k = 44 on, and a timer must still run on the frame its time is up, not the
// frame after.
TEST(Scheduler, TimersRunByIntervalRepeatAndDelay) {
    struct Case {
        const char* name;
        float interval;
        unsigned repeat;
        float delay;
        std::vector<int> frames;
        int ticks = 6;
    };
    const Case cases[] = {
        {"every frame", 0.f, Scheduler::REPEAT_FOREVER, 0.f, {1, 2, 3, 4, 5, 6}},
        {"every 0.05 s", 0.05f, Scheduler::REPEAT_FOREVER, 0.f, {3, 6}},
        {"one-shot after 0.05 s", 0.f, 0, 0.05f, {3}},
        {"one-shot next frame", 0.f, 0, 0.f, {1}},
        {"delay then twice more", 0.05f, 2, 0.0333f, {2, 5}},
        {"repeat 1 runs twice", 0.f, 1, 0.f, {1, 2}},
        {"every 0.8 s", 0.8f, Scheduler::REPEAT_FOREVER, 0.f, {48, 96, 144}, 180},
        {"every second", 1.f, Scheduler::REPEAT_FOREVER, 0.f, {60, 120, 180}, 180},
        {"one-shot after 1.5 s", 0.f, 0, 1.5f, {90}, 180},
        {"after a second, every 0.9 s", 0.9f, 1, 1.f, {60, 114}, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.frames, firingFrames(c.interval, c.repeat, c.delay, c.ticks));
    }
}

TEST(Scheduler, AKeyedOneShotPostedTwiceBeforeItRunsRunsOnce) {
    Scheduler scheduler;
    int target = 0;
    std::vector<int> values;
    scheduler.scheduleOnce([&](float) { values.push_back(1); }, &target, "done", 0.f);
    scheduler.scheduleOnce([&](float) { values.push_back(2); }, &target, "done", 0.f);
    EXPECT_EQ(1u, scheduler.getTimerCount());
    scheduler.tick(kStep);
    scheduler.tick(kStep);
    EXPECT_EQ(std::vector<int>{2}, values) << "the second post re-arms the one entry";
    // The same key on another target is another entry.
    int other = 0;
    scheduler.scheduleOnce([&](float) { values.push_back(3); }, &target, "done", 0.f);
    scheduler.scheduleOnce([&](float) { values.push_back(4); }, &other, "done", 0.f);
    scheduler.tick(kStep);
    EXPECT_EQ((std::vector<int>{2, 3, 4}), values);
}

TEST(Scheduler, PausingATargetHoldsOnlyItsEntries) {
    Scheduler scheduler;
    int a = 0, b = 0;
    int ranA = 0, ranB = 0, updatesA = 0;
    scheduler.schedule([&](float) { ++ranA; }, &a, "t", 0.f);
    scheduler.schedule([&](float) { ++ranB; }, &b, "t", 0.f);
    scheduler.scheduleUpdate(&a, [&](float) { ++updatesA; });
    scheduler.pauseTarget(&a);
    scheduler.tick(kStep);
    scheduler.tick(kStep);
    EXPECT_EQ(0, ranA);
    EXPECT_EQ(0, updatesA);
    EXPECT_EQ(2, ranB);
    scheduler.resumeTarget(&a);
    scheduler.tick(kStep);
    EXPECT_EQ(1, ranA);
    EXPECT_EQ(1, updatesA);
}

TEST(Scheduler, ElapsedTimeReachesTheCallback) {
    Scheduler scheduler;
    int target = 0;
    float seen = 0.f;
    scheduler.scheduleOnce([&](float elapsed) { seen = elapsed; }, &target, "t", 0.1f);
    for (int i = 0; i < 6; ++i) scheduler.tick(kStep);
    EXPECT_NEAR(0.1f, seen, 1e-4f);
}

TEST(Scheduler, CallbacksMayChangeTheScheduleSafely) {
    Scheduler scheduler;
    int target = 0;
    std::vector<std::string> log;
    // Unschedules itself: runs once although it repeats forever.
    scheduler.schedule(
        [&](float) {
            log.push_back("self");
            scheduler.unschedule(&target, "self");
        },
        &target, "self", 0.f);
    // Re-arms itself as a one-shot: runs every frame.
    std::function<void(float)> again = [&](float) {
        log.push_back("again");
        scheduler.scheduleOnce(again, &target, "again", 0.f);
    };
    scheduler.scheduleOnce(again, &target, "again", 0.f);
    // Adds a new entry: it first runs on the next tick.
    scheduler.scheduleOnce(
        [&](float) {
            log.push_back("adder");
            scheduler.scheduleOnce([&](float) { log.push_back("added"); }, &target, "added", 0.f);
            scheduler.scheduleUpdate(&target, [&](float) { log.push_back("update"); });
        },
        &target, "adder", 0.f);
    scheduler.tick(kStep);
    EXPECT_EQ((std::vector<std::string>{"self", "again", "adder"}), log);
    log.clear();
    scheduler.tick(kStep);
    EXPECT_EQ((std::vector<std::string>{"update", "again", "added"}), log);
    // Wiping the target from its own update is safe too.
    scheduler.scheduleUpdate(&target, [&](float) { scheduler.unscheduleAllForTarget(&target); });
    scheduler.tick(kStep);
    log.clear();
    scheduler.tick(kStep);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(0u, scheduler.getTimerCount());
}

// Other threads reach the scheduler through the main-thread queue; a direct
// call from one is stopped in debug builds with a message saying so.
TEST(Scheduler, OtherThreadsPostTheirSchedulingThroughTheMainThread) {
    Scheduler scheduler;
    int target = 0, runs = 0;
    scheduler.tick(kStep);  // this thread is the main thread
    std::thread([&] {
        engine::runOnMainThread([&] { scheduler.scheduleOnce([&](float) { ++runs; }, &target, "late", 0.f); });
    }).join();
    engine::drainMainThreadQueue();
    scheduler.tick(kStep);
    EXPECT_EQ(runs, 1);
#ifndef NDEBUG
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(std::thread([&] { scheduler.scheduleOnce([](float) {}, &target, "t", 1.f); }).join(),
                 "Scheduler::schedule called off the main thread: post the call with engine::runOnMainThread");
    EXPECT_DEATH(std::thread([&] { scheduler.tick(kStep); }).join(), "Scheduler::tick called off the main thread");
#endif
}
