/*
 * Turns or leans a node by setting the angle recorded at start plus a share of the offset. The
 * values are written outright, so a change made to the same angle by other code during the run is
 * overwritten at the next update.
 */
#include "engine/action/RotateAndSkewActions.h"

#include "engine/scene/Node.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float degrees) { return autoreleased(new RotateBy(duration, degrees)); }

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startRotation = target->getRotation();
}

// From 30 degrees by 90, t = 0.5 sets 75.
void RotateBy::update(float t) { m_target->setRotation(m_startRotation + m_degrees * t); }

RotateBy* RotateBy::clone() const { return create(m_duration, m_degrees); }
// Turns back from wherever the node stands when the reverse starts, not from a remembered angle.
RotateBy* RotateBy::reverse() const { return create(m_duration, -m_degrees); }

SkewBy* SkewBy::create(float duration, float degreesX, float degreesY) {
    return autoreleased(new SkewBy(duration, degreesX, degreesY));
}

void SkewBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startX = target->getSkewX();
    m_startY = target->getSkewY();
}

void SkewBy::update(float t) {
    m_target->setSkewX(m_startX + m_deltaX * t);
    m_target->setSkewY(m_startY + m_deltaY * t);
}

SkewBy* SkewBy::clone() const { return create(m_duration, m_deltaX, m_deltaY); }
SkewBy* SkewBy::reverse() const { return create(m_duration, -m_deltaX, -m_deltaY); }

}  // namespace engine
