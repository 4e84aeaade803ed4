#include "engine/action/EaseActions.h"

#include <cmath>  // sinf, cosf, powf: the easing curves

namespace engine {
namespace {

constexpr float kHalfPi = 1.57079632679f;

}  // namespace

ActionEase::ActionEase(ActionInterval* inner) : ActionInterval(inner->getDuration()), m_inner(inner) {
    m_inner->retain();
}

ActionEase::~ActionEase() { m_inner->release(); }

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void ActionEase::stop() {
    if (m_target) m_inner->stop();
    ActionInterval::stop();
}

// The curves all meet 0 and 1 exactly at the ends, so eased actions end
// where the plain ones do.
void ActionEase::update(float t) { m_inner->update(t >= 1.f ? 1.f : ease(t)); }

float EaseSineIn::ease(float t) const { return 1.f - std::cos(t * kHalfPi); }
ActionEase* EaseSineIn::reverse() const { return EaseSineOut::create(m_inner->reverse()); }

float EaseSineOut::ease(float t) const { return std::sin(t * kHalfPi); }
ActionEase* EaseSineOut::reverse() const { return EaseSineIn::create(m_inner->reverse()); }

float EaseSineInOut::ease(float t) const { return -0.5f * (std::cos(t * 2.f * kHalfPi) - 1.f); }

float EaseIn::ease(float t) const { return std::pow(t, m_rate); }

}  // namespace engine
