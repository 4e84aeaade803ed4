/*
 * Keeps a finger's start, previous and current points in both spaces, all equal until the first
 * move.
 */
#include "engine/event/Touch.h"

namespace engine {

Touch* Touch::create(int id, const Vec2& viewPoint, const Vec2& glPoint) {
    return autoreleased(new Touch(id, viewPoint, glPoint));
}

Touch::Touch(int id, const Vec2& viewPoint, const Vec2& glPoint)
    : m_id(id),
      m_location(glPoint),
      m_previousLocation(glPoint),
      m_startLocation(glPoint),
      m_locationInView(viewPoint),
      m_previousLocationInView(viewPoint),
      m_startLocationInView(viewPoint) {}

void Touch::moveTo(const Vec2& viewPoint, const Vec2& glPoint) {
    // Saved before the overwrite: moves from x 10 to 14 to 15 leave 14 as previous, a delta of 1.
    m_previousLocation = m_location;
    m_previousLocationInView = m_locationInView;
    m_location = glPoint;
    m_locationInView = viewPoint;
}

}  // namespace engine
