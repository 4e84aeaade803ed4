// Actions that change a node's colour: to a colour, or by signed offsets.
#pragma once

#include <cstdint>

#include "engine/action/Action.h"
#include "engine/base/Types.h"

namespace engine {

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override;
    TintTo* reverse() const override;

private:
    TintTo(float duration, const Color3B& color) : ActionInterval(duration), m_endColor(color) {}

    Color3B m_endColor;
    Color3B m_startColor;
};

// Offsets are added to the colour found at start (clamped to 0..255).
class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintBy* clone() const override;
    TintBy* reverse() const override;

private:
    TintBy(float duration, int16_t r, int16_t g, int16_t b) : ActionInterval(duration), m_delta{r, g, b} {}

    int16_t m_delta[3];
    Color3B m_startColor;
};

}  // namespace engine
