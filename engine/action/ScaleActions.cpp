/*
 * Blends each scale axis from its value at start to an end scale. Scaling by a factor shares the
 * update and differs in when the end is known: it is computed at start.
 */
#include "engine/action/ScaleActions.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return autoreleased(new ScaleTo(duration, scaleX, scaleY));
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
}

void ScaleTo::update(float t) {
    // At t = 1 land exactly on the end, free of interpolation rounding.
    if (t >= 1.f) {
        m_target->setScale(m_endX, m_endY);
        return;
    }
    m_target->setScale(m_startX + (m_endX - m_startX) * t, m_startY + (m_endY - m_startY) * t);
}

ScaleTo* ScaleTo::clone() const { return create(m_duration, m_endX, m_endY); }

ScaleTo* ScaleTo::reverse() const {
    // The end is absolute and the scale before it is not known yet, so there is nothing to invert.
    log("ScaleTo has no reverse; running it forwards");
    return clone();
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    return autoreleased(new ScaleBy(duration, factorX, factorY));
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Needs the start scale the base call has just read: a factor of 2 on a scale of 1.5 ends at
    // 3.
    m_endX = m_startX * m_factorX;
    m_endY = m_startY * m_factorY;
}

ScaleBy* ScaleBy::clone() const { return create(m_duration, m_factorX, m_factorY); }

ScaleBy* ScaleBy::reverse() const {
    // A factor of 4 reverses to 0.25. Zero has no inverse and stays 0, which avoids an infinite
    // scale.
    const float x = m_factorX != 0.f ? 1.f / m_factorX : 0.f;
    const float y = m_factorY != 0.f ? 1.f / m_factorY : 0.f;
    return create(m_duration, x, y);
}

}  // namespace engine
