#include "engine/action/Action.h"

namespace engine {
namespace {

// Frame times are floats: twelve steps of 1/60 s must finish a 0.2 s action
// even when their sum rounds a hair below it.
constexpr float kTimeTolerance = 1e-4f;

}  // namespace

void Action::startWithTarget(Node* target) { m_target = target; }

void Action::stop() { m_target = nullptr; }

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_elapsed = 0.f;
}

void ActionInterval::step(float dt) {
    m_elapsed += dt;
    float t = 1.f;
    if (m_duration > 0.f && m_elapsed < m_duration - kTimeTolerance) t = m_elapsed / m_duration;
    update(t < 0.f ? 0.f : t);
}

bool ActionInterval::isDone() const { return m_elapsed >= m_duration - kTimeTolerance; }

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_done = false;
}

void ActionInstant::step(float) {
    update(1.f);
    m_done = true;
}

}  // namespace engine
