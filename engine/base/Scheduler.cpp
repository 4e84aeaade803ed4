/*
 * Runs per-frame updates and then keyed timers from tick. Removal takes an entry out of its index
 * and marks it dead, but its storage stays until purgeDead, so a callback can remove itself while
 * it runs. m_updates and m_timers own the entries, while the two index maps find the live ones by
 * target or by target and key. m_hasDead tells tick whether a purge is due.
 */
#include "engine/base/Scheduler.h"

#include <algorithm>

#include "engine/base/MainThread.h"

namespace engine {
namespace {

// Float frame times: three steps of 1/60 s must reach a 0.05 s interval.
constexpr float kTimeTolerance = 1e-4f;

}  // namespace

// Held through a unique_ptr so that its address survives growth of m_timers; m_timerIndex and a
// running fire both keep that address.
struct Scheduler::Timer {
    const void* target;
    std::string key;
    Callback callback;
    float interval;
    float delay;
    unsigned repeat;  // runs left after the next one
    // Seconds since the last run or since scheduling, plus any overshoot carried over from the
    // last run.
    float elapsed = 0.f;
    bool waitingForDelay;
    bool dead = false;
};

size_t Scheduler::TimerKeyHash::operator()(const TimerKey& k) const {
    return std::hash<const void*>()(k.target) ^ (std::hash<std::string>()(k.key) * 31u);
}

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void Scheduler::scheduleUpdate(const void* target, Callback callback) {
    assertMainThread("Scheduler::scheduleUpdate");
    auto found = m_updateIndex.find(target);
    if (found != m_updateIndex.end()) {
        // Replacing in place while ticking would destroy a running callback.
        m_updates[found->second].dead = true;
        m_hasDead = true;
    }
    // Read the size before the push: it is the position the new entry is about to take.
    m_updateIndex[target] = m_updates.size();
    m_updates.push_back(Update{target, std::move(callback), false});
}

void Scheduler::unscheduleUpdate(const void* target) {
    assertMainThread("Scheduler::unscheduleUpdate");
    auto found = m_updateIndex.find(target);
    if (found == m_updateIndex.end()) return;
    m_updates[found->second].dead = true;
    m_updateIndex.erase(found);
    m_hasDead = true;
}

void Scheduler::schedule(Callback callback, const void* target, const std::string& key, float interval, unsigned repeat,
                         float delay) {
    assertMainThread("Scheduler::schedule");
    auto found = m_timerIndex.find(TimerKey{target, key});
    Timer* timer;
    if (found != m_timerIndex.end()) {
        // Outside a tick the entry is reused in place and keeps its turn in the running order. The
        // count per target stays as it is, because the key still has one live entry.
        timer = found->second;
        if (m_ticking) {
            // The old callback may be the one running now: keep it alive
            // until the purge and give the re-armed entry a fresh slot.
            timer->dead = true;
            m_hasDead = true;
            m_timers.push_back(std::make_unique<Timer>());
            timer = m_timers.back().get();
            found->second = timer;
        }
    } else {
        m_timers.push_back(std::make_unique<Timer>());
        timer = m_timers.back().get();
        m_timerIndex.emplace(TimerKey{target, key}, timer);
        // Lets unscheduleAllForTarget skip the walk over all timers for a target that has none.
        ++m_timerCountByTarget[target];
    }
    timer->target = target;
    timer->key = key;
    timer->callback = std::move(callback);
    timer->interval = std::max(0.f, interval);
    timer->delay = std::max(0.f, delay);
    timer->repeat = repeat;
    timer->elapsed = 0.f;
    // A negative delay counts as none, so the first run then waits for the interval.
    timer->waitingForDelay = delay > 0.f;
    timer->dead = false;
}

void Scheduler::unschedule(const void* target, const std::string& key) {
    assertMainThread("Scheduler::unschedule");
    auto found = m_timerIndex.find(TimerKey{target, key});
    if (found == m_timerIndex.end()) return;
    found->second->dead = true;
    m_timerIndex.erase(found);
    forgetOneTimerOf(target);
    m_hasDead = true;
}

// Erases a count that reaches zero, so a target found in the map has at least one live timer.
void Scheduler::forgetOneTimerOf(const void* target) {
    auto count = m_timerCountByTarget.find(target);
    if (count != m_timerCountByTarget.end() && --count->second == 0) m_timerCountByTarget.erase(count);
}

bool Scheduler::isScheduled(const void* target, const std::string& key) const {
    assertMainThread("Scheduler::isScheduled");
    return m_timerIndex.count(TimerKey{target, key}) != 0;
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    assertMainThread("Scheduler::unscheduleAllForTarget");
    // The update and the pause mark go before the early return, since a target without timers may
    // still have either.
    unscheduleUpdate(target);
    m_pausedTargets.erase(target);
    if (m_timerCountByTarget.count(target) == 0) return;
    for (auto& timer : m_timers) {
        if (timer->target != target || timer->dead) continue;
        timer->dead = true;
        m_timerIndex.erase(TimerKey{target, timer->key});
        m_hasDead = true;
    }
    m_timerCountByTarget.erase(target);
}

void Scheduler::unscheduleAll() {
    assertMainThread("Scheduler::unscheduleAll");
    for (auto& update : m_updates) update.dead = true;
    for (auto& timer : m_timers) timer->dead = true;
    m_updateIndex.clear();
    m_timerIndex.clear();
    m_timerCountByTarget.clear();
    // Pause marks stay: they belong to live targets (nodes offstage).
    m_hasDead = true;
    // During a tick a purge would destroy the running callback and shift entries under the loop;
    // tick does the purge itself once both passes are done.
    if (!m_ticking) purgeDead();
}

void Scheduler::pauseTarget(const void* target) {
    assertMainThread("Scheduler::pauseTarget");
    m_pausedTargets.insert(target);
}
void Scheduler::resumeTarget(const void* target) {
    assertMainThread("Scheduler::resumeTarget");
    m_pausedTargets.erase(target);
}
bool Scheduler::isTargetPaused(const void* target) const {
    assertMainThread("Scheduler::isTargetPaused");
    return m_pausedTargets.count(target) != 0;
}

void Scheduler::tick(float dt) {
    assertMainThread("Scheduler::tick");
    m_ticking = true;
    // Entries added during the pass wait for the next tick.
    const size_t updateCount = m_updates.size();
    for (size_t i = 0; i < updateCount; ++i) {
        Update& update = m_updates[i];
        if (update.dead || isTargetPaused(update.target)) continue;
        // A deque keeps this callback in place while it schedules others.
        update.callback(dt);
    }
    const size_t timerCount = m_timers.size();
    for (size_t i = 0; i < timerCount; ++i) {
        // Refers to the timer, not to its slot in the vector: a callback that schedules another
        // timer may make the vector reallocate.
        Timer& timer = *m_timers[i];
        // A paused timer gathers no elapsed time, so after resuming it still has the rest of its
        // wait ahead.
        if (timer.dead || isTargetPaused(timer.target)) continue;
        timer.elapsed += dt;
        const float due = timer.waitingForDelay ? timer.delay : timer.interval;
        if (timer.elapsed >= due - kTimeTolerance) fire(timer);
    }
    m_ticking = false;
    if (m_hasDead) purgeDead();
}

void Scheduler::fire(Timer& timer) {
    const float since = timer.elapsed;
    const float due = timer.waitingForDelay ? timer.delay : timer.interval;
    // Carries the overshoot into the next wait: with interval 0.05 and elapsed 0.06, 0.01 is kept,
    // so late frames do not slow the average rate. The clamp covers a run that the tolerance let
    // through slightly early. With nothing to wait for, the timer runs on each tick.
    timer.elapsed = due > 0.f ? std::max(0.f, timer.elapsed - due) : 0.f;
    timer.waitingForDelay = false;
    timer.callback(since);
    // Unscheduled or re-armed by its own callback: nothing more to do here.
    if (timer.dead) return;
    // Tested before counting down, so repeat 2 gives three runs: the first leaves 1, the second
    // leaves 0 and the third unschedules.
    if (timer.repeat == 0) {
        unschedule(timer.target, timer.key);
    } else if (timer.repeat != REPEAT_FOREVER) {
        --timer.repeat;
    }
}

void Scheduler::purgeDead() {
    // remove_if keeps the survivors in order, so updates still run in the order they were
    // scheduled.
    m_updates.erase(std::remove_if(m_updates.begin(), m_updates.end(), [](const Update& u) { return u.dead; }),
                    m_updates.end());
    // Erasing shifts positions in m_updates, so the index is rebuilt from the survivors.
    // m_timerIndex needs no such step: it holds addresses, and dead timers left it when they were
    // marked.
    m_updateIndex.clear();
    for (size_t i = 0; i < m_updates.size(); ++i) m_updateIndex[m_updates[i].target] = i;
    m_timers.erase(
        std::remove_if(m_timers.begin(), m_timers.end(), [](const std::unique_ptr<Timer>& t) { return t->dead; }),
        m_timers.end());
    m_hasDead = false;
}

}  // namespace engine
