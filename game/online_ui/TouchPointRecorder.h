// CCTouchPointRecorder: an invisible node that notes where the last touch
// went down (world point) and lets every touch pass. The online lists keep
// their buttons in menus that take no touches, so a drag that starts on a
// button still scrolls the table; when the table reports a tap on a cell,
// this point tells which button of the cell was under the finger.
#pragma once

#include "engine/scene/Node.h"

class CCTouchPointRecorder : public engine::Node {
public:
    static CCTouchPointRecorder* create();
    const engine::Vec2& GetLastPoint() const { return m_cLastPoint; }

private:
    CCTouchPointRecorder() = default;
    bool init();

    engine::Vec2 m_cLastPoint;
};

// Presses the first visible menu item under the world point inside pcRoot:
// its press and release springs and its callback. False when none is there.
bool PressItemAt(engine::Node* pcRoot, const engine::Vec2& worldPoint);
