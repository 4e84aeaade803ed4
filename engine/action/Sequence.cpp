/*
 * Plays a list of actions by turning overall progress into time and finding the child whose span
 * holds it. Children are started lazily, finished with progress 1 and stopped before the next one
 * starts, so each begins from the state the previous one left. m_current and m_currentStarted
 * carry the place in the list between updates, and the children stay retained for the sequence's
 * lifetime.
 */
#include "engine/action/Sequence.h"

namespace engine {
namespace {

// A child ends when the time is this close to its end: float sums of
// durations rarely land on the exact boundary.
constexpr float kBoundaryTolerance = 1e-5f;

}  // namespace

Sequence* Sequence::createWithList(const std::vector<FiniteTimeAction*>& actions) {
    float duration = 0.f;
    for (FiniteTimeAction* action : actions) duration += action->getDuration();
    return autoreleased(new Sequence(actions, duration));
}

Sequence::Sequence(const std::vector<FiniteTimeAction*>& actions, float duration)
    : ActionInterval(duration), m_actions(actions) {
    float end = 0.f;
    for (FiniteTimeAction* action : m_actions) {
        action->retain();
        end += action->getDuration();
        // Durations 1, 0 and 2 give ends 1, 1 and 3.
        m_endTimes.push_back(end);
    }
}

Sequence::~Sequence() {
    for (FiniteTimeAction* action : m_actions) action->release();
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Rewinds the list but starts no child; the first update does that.
    m_current = 0;
    m_currentStarted = false;
}

void Sequence::stop() {
    // Finished children were already stopped in update, so just the open one is left. Clearing the
    // flag keeps a second stop from reaching it again.
    if (m_currentStarted && m_current < m_actions.size()) m_actions[m_current]->stop();
    m_currentStarted = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    const float time = t * m_duration;
    Node* const target = m_target;
    // Loops because one long frame can finish several children, and those of zero length end in
    // the same call.
    while (m_current < m_actions.size()) {
        FiniteTimeAction* action = m_actions[m_current];
        if (!m_currentStarted) {
            action->startWithTarget(target);
            m_currentStarted = true;
        }
        const float end = m_endTimes[m_current];
        // The duration test also guards the division below. At t = 1 every remaining child is run
        // to its end.
        if (t < 1.f && time < end - kBoundaryTolerance && action->getDuration() > 0.f) {
            const float length = action->getDuration();
            // With children of 1 and 2 seconds, t = 0.5 is time 1.5, and the second child gets
            // (1.5 - 1) / 2 = 0.25. A child entered early through the tolerance would get a
            // negative value, hence the clamp.
            const float local = (time - (end - length)) / length;
            action->update(local < 0.f ? 0.f : local);
            return;
        }
        action->update(1.f);
        // The child may have stopped us (a remove-self with clean-up).
        if (!m_target) return;
        action->stop();
        ++m_current;
        m_currentStarted = false;
    }
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(m_actions.size());
    // Children are copied, not shared, because they hold running state of their own.
    for (FiniteTimeAction* action : m_actions) copies.push_back(action->clone());
    return createWithList(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    reversed.reserve(m_actions.size());
    for (auto it = m_actions.rbegin(); it != m_actions.rend(); ++it) reversed.push_back((*it)->reverse());
    return createWithList(reversed);
}

}  // namespace engine
