// Actions that scale a node, to a scale or by a factor (each axis apart).
#pragma once

#include "engine/action/Action.h"

namespace engine {

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;
    ScaleTo* reverse() const override;

protected:
    ScaleTo(float duration, float scaleX, float scaleY) : ActionInterval(duration), m_endX(scaleX), m_endY(scaleY) {}

    float m_endX, m_endY;
    float m_startX = 1.f, m_startY = 1.f;
};

// Multiplies the scale it finds at start by the factors.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor) { return create(duration, factor, factor); }
    static ScaleBy* create(float duration, float factorX, float factorY);

    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;

private:
    ScaleBy(float duration, float factorX, float factorY)
        : ScaleTo(duration, 0.f, 0.f), m_factorX(factorX), m_factorY(factorY) {}

    float m_factorX, m_factorY;
};

}  // namespace engine
