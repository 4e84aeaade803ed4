/*
 * Blends a node's colour channel by channel from the value captured at start. One action heads for
 * a fixed colour, the other for the start colour plus signed offsets; both go through the same
 * rounding and clamping helper. Starting must come before updating, since it records the colour
 * the blend begins from.
 */
#include "engine/action/TintActions.h"

#include <algorithm>
#include <cmath>  // lroundf, to the nearest colour step

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// The end value is a float because start plus offset may leave 0 to 255, and clamping comes last:
// from 200 to 300, t 0.5 gives 250 and t 0.8 gives 280, stored as 255.
uint8_t mix(uint8_t from, float to, float t) {
    const float value = from + (to - from) * t;
    return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

}  // namespace

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    return autoreleased(new TintTo(duration, Color3B(red, green, blue)));
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startColor = target->getColor();
}

void TintTo::update(float t) {
    m_target->setColor(Color3B(mix(m_startColor.r, m_endColor.r, t), mix(m_startColor.g, m_endColor.g, t),
                               mix(m_startColor.b, m_endColor.b, t)));
}

TintTo* TintTo::clone() const { return create(m_duration, m_endColor.r, m_endColor.g, m_endColor.b); }

// The start colour is unknown until the action runs, so a forward copy is returned.
TintTo* TintTo::reverse() const {
    log("TintTo has no reverse; running it forwards");
    return clone();
}

TintBy* TintBy::create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue) {
    return autoreleased(new TintBy(duration, deltaRed, deltaGreen, deltaBlue));
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startColor = target->getColor();
}

void TintBy::update(float t) {
    const Color3B& s = m_startColor;
    m_target->setColor(Color3B(mix(s.r, s.r + static_cast<float>(m_delta[0]), t),
                               mix(s.g, s.g + static_cast<float>(m_delta[1]), t),
                               mix(s.b, s.b + static_cast<float>(m_delta[2]), t)));
}

TintBy* TintBy::clone() const { return create(m_duration, m_delta[0], m_delta[1], m_delta[2]); }

TintBy* TintBy::reverse() const {
    return create(m_duration, static_cast<int16_t>(-m_delta[0]), static_cast<int16_t>(-m_delta[1]),
                  static_cast<int16_t>(-m_delta[2]));
}

}  // namespace engine
