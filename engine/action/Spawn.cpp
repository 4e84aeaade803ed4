/*
 * Drives a set of child actions from one timeline, handing each a progress of its own scaled from
 * the shared one. Starting clears the finished flags, updates run the children in list order, and
 * each child is stopped once per run, either on reaching its end or when the whole is stopped.
 */
#include "engine/action/Spawn.h"

#include <algorithm>

namespace engine {

Spawn* Spawn::createWithList(const std::vector<FiniteTimeAction*>& actions) {
    float duration = 0.f;
    for (FiniteTimeAction* action : actions) duration = std::max(duration, action->getDuration());
    return autoreleased(new Spawn(actions, duration));
}

Spawn::Spawn(const std::vector<FiniteTimeAction*>& actions, float duration)
    : ActionInterval(duration), m_actions(actions), m_finished(actions.size(), 0) {
    // Keeps the children alive until the matching release in the destructor.
    for (FiniteTimeAction* action : m_actions) action->retain();
}

Spawn::~Spawn() {
    for (FiniteTimeAction* action : m_actions) action->release();
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (size_t i = 0; i < m_actions.size(); ++i) {
        // Cleared on each start so that the same action can run again.
        m_finished[i] = 0;
        m_actions[i]->startWithTarget(target);
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < m_actions.size(); ++i) {
        if (!m_finished[i]) m_actions[i]->stop();
        m_finished[i] = 1;
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    const float time = t * m_duration;
    for (size_t i = 0; i < m_actions.size(); ++i) {
        if (m_finished[i]) continue;
        FiniteTimeAction* action = m_actions[i];
        const float length = action->getDuration();
        // With m_duration 2 and a child of length 0.5, t 0.1 gives 0.2 / 0.5 = 0.4, and t 0.5
        // gives 2, capped to 1. Zero-length children finish on the first update without a division
        // by zero.
        const float local = (t >= 1.f || length <= 0.f) ? 1.f : std::min(1.f, time / length);
        action->update(local);
        if (!m_target) return;  // stopped from inside a child
        if (local >= 1.f) {
            action->stop();
            m_finished[i] = 1;
        }
    }
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(m_actions.size());
    for (FiniteTimeAction* action : m_actions) copies.push_back(action->clone());
    return createWithList(copies);
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    reversed.reserve(m_actions.size());
    for (FiniteTimeAction* action : m_actions) reversed.push_back(action->reverse());
    return createWithList(reversed);
}

}  // namespace engine
