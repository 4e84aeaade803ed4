// Actions that turn a node (rotate by degrees) or lean it (skew by degrees).
#pragma once

#include "engine/action/Action.h"

namespace engine {

// Keeps the offset given at creation apart from the rotation found at start, so a clone takes the
// offset alone and a restart measures from the node's current angle.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

private:
    RotateBy(float duration, float degrees) : ActionInterval(duration), m_degrees(degrees) {}

    float m_degrees;
    float m_startRotation = 0.f;
};

// Drives both skew axes from one progress value; an offset of 0 holds that axis at its starting
// skew.
class SkewBy : public ActionInterval {
public:
    static SkewBy* create(float duration, float degreesX, float degreesY);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    SkewBy* clone() const override;
    SkewBy* reverse() const override;

private:
    SkewBy(float duration, float x, float y) : ActionInterval(duration), m_deltaX(x), m_deltaY(y) {}

    float m_deltaX, m_deltaY;
    // Refreshed by startWithTarget, which has to come before update.
    float m_startX = 0.f, m_startY = 0.f;
};

}  // namespace engine
