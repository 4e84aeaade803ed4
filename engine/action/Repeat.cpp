/*
 * Plays an inner action in rounds, stopping and restarting it on the same target between them.
 * Repeat maps its own progress onto a round count and the progress inside the open round;
 * RepeatForever steps the inner action by time and restarts it when it is done. Both retain the
 * inner action and must notice when it stops them from inside.
 */
#include "engine/action/Repeat.h"

namespace engine {
namespace {

// Measured in rounds, not seconds.
constexpr float kRoundTolerance = 1e-5f;

}  // namespace

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) { return autoreleased(new Repeat(action, times)); }

Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : ActionInterval(action->getDuration() * static_cast<float>(times)), m_inner(action), m_times(times) {
    m_inner->retain();
}

Repeat::~Repeat() { m_inner->release(); }

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_completed = 0;
    // With zero times the inner action is not started, and update and stop leave it alone too.
    if (m_times > 0) m_inner->startWithTarget(target);
}

void Repeat::stop() {
    // Fewer completed rounds than m_times means one is still open. Setting the count to m_times
    // below keeps a second stop from reaching the inner action again.
    if (m_completed < m_times) m_inner->stop();
    m_completed = m_times;
    ActionInterval::stop();
}

void Repeat::update(float t) {
    const float rounds = t * static_cast<float>(m_times);
    Node* const target = m_target;
    // A long frame may finish several rounds: with 4 times and t = 0.6, rounds is 2.4, so two
    // rounds end here and the third gets 0.4 below. At t = 1 all remaining rounds finish, whatever
    // the rounding.
    while (m_completed < m_times && (t >= 1.f || rounds >= static_cast<float>(m_completed + 1) - kRoundTolerance)) {
        m_inner->update(1.f);
        if (!m_target) return;  // stopped from inside
        m_inner->stop();
        ++m_completed;
        if (m_completed < m_times) m_inner->startWithTarget(target);
    }
    if (m_completed < m_times) {
        // Slightly negative when the tolerance closed the last round early, hence the clamp.
        const float local = rounds - static_cast<float>(m_completed);
        m_inner->update(local < 0.f ? 0.f : local);
    }
}

Repeat* Repeat::clone() const { return create(m_inner->clone(), m_times); }
Repeat* Repeat::reverse() const { return create(m_inner->reverse(), m_times); }

RepeatForever* RepeatForever::create(ActionInterval* action) { return autoreleased(new RepeatForever(action)); }

RepeatForever::RepeatForever(ActionInterval* action) : m_inner(action) { m_inner->retain(); }

RepeatForever::~RepeatForever() { m_inner->release(); }

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void RepeatForever::stop() {
    if (m_target) m_inner->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    Node* const target = m_target;
    m_inner->step(dt);
    // The step may have stopped this action; restarting then would revive it.
    if (!m_target || !m_inner->isDone()) return;
    // Carry the time past the end into the next round, once per frame.
    const float overshoot = m_inner->getElapsed() - m_inner->getDuration();
    m_inner->stop();
    m_inner->startWithTarget(target);
    // A 1 second round found at 1.25 seconds passes 0.25 on to the next.
    m_inner->step(overshoot > 0.f ? overshoot : 0.f);
}

RepeatForever* RepeatForever::clone() const { return create(m_inner->clone()); }
RepeatForever* RepeatForever::reverse() const { return create(m_inner->reverse()); }

}  // namespace engine
