// The scheduler: per-frame updates and keyed timers, each belonging to a
// target (any object; nodes use themselves). A target can be paused and
// resumed as a whole. The director ticks it once a frame with the frame time.
//
// Entries may be added or removed from inside any callback: removals take
// effect at once (the entry never runs again), additions run from the next
// tick on.
//
// Main thread only (debug builds stop a caller on another thread): the HTTP
// worker and Java threads post their work with engine::runOnMainThread,
// which may schedule from there.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned REPEAT_FOREVER = 0xffffffffu;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs updates in the order they were scheduled, then timers in theirs.
    void tick(float dt);

    // Per-frame update of target (one per target; scheduling again replaces it).
    void scheduleUpdate(const void* target, Callback callback);
    void unscheduleUpdate(const void* target);

    // Keyed timer: one entry per (target, key). Scheduling an existing key
    // re-arms it with the new settings instead of adding a second one, so a
    // one-shot posted twice before it runs runs once.
    // The callback gets the time since its last run (or since scheduling).
    // It runs after delay when delay > 0, else after the first interval; then
    // every interval (at most once per tick) for repeat more times.
    void schedule(Callback callback, const void* target, const std::string& key, float interval,
                  unsigned repeat = REPEAT_FOREVER, float delay = 0.f);
    void scheduleOnce(Callback callback, const void* target, const std::string& key, float delay) {
        schedule(std::move(callback), target, key, 0.f, 0, delay);
    }
    void unschedule(const void* target, const std::string& key);
    bool isScheduled(const void* target, const std::string& key) const;
    // Timers and the update of one target; pause state is forgotten too.
    void unscheduleAllForTarget(const void* target);
    // Every entry of every target; which targets are paused is kept.
    void unscheduleAll();

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    size_t getTimerCount() const { return m_timerIndex.size(); }

private:
    struct Timer;
    struct Update {
        const void* target;
        Callback callback;
        bool dead;
    };
    struct TimerKey {
        const void* target;
        std::string key;
        bool operator==(const TimerKey& o) const { return target == o.target && key == o.key; }
    };
    struct TimerKeyHash {
        size_t operator()(const TimerKey& k) const;
    };

    void fire(Timer& timer);
    void forgetOneTimerOf(const void* target);
    void purgeDead();

    std::deque<Update> m_updates;
    std::unordered_map<const void*, size_t> m_updateIndex;
    std::vector<std::unique_ptr<Timer>> m_timers;
    std::unordered_map<TimerKey, Timer*, TimerKeyHash> m_timerIndex;
    std::unordered_map<const void*, unsigned> m_timerCountByTarget;
    std::unordered_set<const void*> m_pausedTargets;
    bool m_ticking = false;
    bool m_hasDead = false;
};

}  // namespace engine
