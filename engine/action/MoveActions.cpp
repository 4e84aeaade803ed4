/*
 * Moves nodes by adding progress onto a start point that shifts along with outside movement. Start
 * records the position, and each update first measures how far the node has strayed from the last
 * position set here, then places it anew. MoveTo reuses this by working out its offset at start.
 */
#include "engine/action/MoveActions.h"

#include <cmath>  // fmodf, for the hop phase

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& delta) { return autoreleased(new MoveBy(duration, delta)); }

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Both are set alike so that the first update sees no outside movement.
    m_startPosition = m_previousPosition = target->getPosition();
}

void MoveBy::update(float t) {
    // Whatever moved the node since our last step is kept.
    m_startPosition += m_target->getPosition() - m_previousPosition;
    // With a start of 0 and a delta of 100, t = 0.5 sets 50. If something else pushes the node to
    // 60, the start becomes 10 and the move ends at 110.
    m_previousPosition = m_startPosition + m_delta * t;
    m_target->setPosition(m_previousPosition);
}

MoveBy* MoveBy::clone() const { return create(m_duration, m_delta); }
MoveBy* MoveBy::reverse() const { return create(m_duration, -m_delta); }

MoveTo* MoveTo::create(float duration, const Vec2& position) { return autoreleased(new MoveTo(duration, position)); }

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Worked out here because the distance depends on where the node stands when the action
    // begins.
    m_delta = m_endPosition - target->getPosition();
}

MoveTo* MoveTo::clone() const { return create(m_duration, m_endPosition); }

MoveTo* MoveTo::reverse() const {
    log("MoveTo has no reverse; running it forwards");
    return clone();
}

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    // Zero or negative counts become one hop.
    return autoreleased(new JumpBy(duration, delta, height, jumps < 1 ? 1 : jumps));
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startPosition = m_previousPosition = target->getPosition();
}

void JumpBy::update(float t) {
    // Position within the current hop, 0 to 1. With 2 jumps, t = 0.25 gives 0.5, the top of the
    // first arc; at t = 1 it wraps to 0, so the node lands.
    const float phase = std::fmod(t * static_cast<float>(m_jumps), 1.f);
    // The product peaks at 0.25 in mid-hop, so the factor 4 makes the peak equal m_height.
    const float lift = m_height * 4.f * phase * (1.f - phase);
    m_startPosition += m_target->getPosition() - m_previousPosition;
    m_previousPosition = m_startPosition + Vec2(m_delta.x * t, m_delta.y * t + lift);
    m_target->setPosition(m_previousPosition);
}

JumpBy* JumpBy::clone() const { return create(m_duration, m_delta, m_height, m_jumps); }
// The height keeps its sign, so the way back still hops upwards.
JumpBy* JumpBy::reverse() const { return create(m_duration, -m_delta, m_height, m_jumps); }

}  // namespace engine
