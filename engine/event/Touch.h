// One finger on the screen, from touch-down to lift-off. Locations come in
// two spaces: view space (pixels, origin top-left, y down, as the window
// reports them) and GL space (points, origin bottom-left, y up), which is
// where nodes live.
#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Touch : public Ref {
public:
    static Touch* create(int id, const Vec2& viewPoint, const Vec2& glPoint);

    int getId() const { return m_id; }

    Vec2 getLocation() const { return m_location; }
    Vec2 getPreviousLocation() const { return m_previousLocation; }
    Vec2 getStartLocation() const { return m_startLocation; }
    Vec2 getDelta() const { return m_location - m_previousLocation; }

    Vec2 getLocationInView() const { return m_locationInView; }
    Vec2 getPreviousLocationInView() const { return m_previousLocationInView; }
    Vec2 getStartLocationInView() const { return m_startLocationInView; }

    // The finger moved: the current location becomes the previous one.
    void moveTo(const Vec2& viewPoint, const Vec2& glPoint);

private:
    Touch(int id, const Vec2& viewPoint, const Vec2& glPoint);

    int m_id;
    Vec2 m_location, m_previousLocation, m_startLocation;
    Vec2 m_locationInView, m_previousLocationInView, m_startLocationInView;
};

}  // namespace engine
