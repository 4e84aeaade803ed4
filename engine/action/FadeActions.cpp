/*
 * Blends the node's opacity in a straight line from the value found at start to a fixed end.
 * Fading in and out differ from the general fade just in that end, 255 or 0, and in having each
 * other as reverse.
 */
#include "engine/action/FadeActions.h"

#include <cmath>  // lroundf, to the nearest opacity step

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, uint8_t opacity) { return autoreleased(new FadeTo(duration, opacity)); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startOpacity = target->getOpacity();
}

void FadeTo::update(float t) {
    // From 255 to 0 at t = 0.5 this is 127.5, which rounds to 128; a bare cast would cut it to
    // 127.
    const float value = m_startOpacity + (static_cast<float>(m_endOpacity) - m_startOpacity) * t;
    m_target->setOpacity(static_cast<uint8_t>(std::lround(value)));
}

FadeTo* FadeTo::clone() const { return create(m_duration, m_endOpacity); }

FadeTo* FadeTo::reverse() const {
    // The start opacity is known only once the action runs, so there is no value to go back to.
    log("FadeTo has no reverse; running it forwards");
    return clone();
}

FadeIn* FadeIn::create(float duration) { return autoreleased(new FadeIn(duration)); }
FadeIn* FadeIn::clone() const { return create(m_duration); }
FadeTo* FadeIn::reverse() const { return FadeOut::create(m_duration); }

FadeOut* FadeOut::create(float duration) { return autoreleased(new FadeOut(duration)); }
FadeOut* FadeOut::clone() const { return create(m_duration); }
FadeTo* FadeOut::reverse() const { return FadeIn::create(m_duration); }

}  // namespace engine
