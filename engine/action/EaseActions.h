// Easing wrappers: they run an inner interval action with its progress
// bent by a curve. Sine in, out and in-out, and the polynomial ease-in
// t^rate (its reverse is ease-in with 1/rate, which eases out).
#pragma once

#include "engine/action/Action.h"

namespace engine {

// Runs the inner action in its own place: start, stop and progress are passed on to it, with the
// progress bent by ease() on the way. A subclass supplies the curve, plus clone and reverse, which
// wrap a copy or a reversal of the inner action and leave this one untouched. The duration is read
// from the inner action once, in the constructor.
class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    // From t = 1 on the inner action gets exactly 1 and the curve is skipped, so rounding in it
    // cannot shift the end.
    void update(float t) override;
    ActionInterval* getInnerAction() const { return m_inner; }

protected:
    explicit ActionEase(ActionInterval* inner);
    virtual float ease(float t) const = 0;

    // Retained in the constructor and released in the destructor.
    ActionInterval* m_inner;
};

class EaseSineIn : public ActionEase {
public:
    static EaseSineIn* create(ActionInterval* inner) { return autoreleased(new EaseSineIn(inner)); }
    EaseSineIn* clone() const override { return create(m_inner->clone()); }
    // Played backwards, 1 - cos turns into the sine curve, hence ease-out around the reversed
    // inner action.
    ActionEase* reverse() const override;

private:
    explicit EaseSineIn(ActionInterval* inner) : ActionEase(inner) {}
    float ease(float t) const override;
};

class EaseSineOut : public ActionEase {
public:
    static EaseSineOut* create(ActionInterval* inner) { return autoreleased(new EaseSineOut(inner)); }
    EaseSineOut* clone() const override { return create(m_inner->clone()); }
    ActionEase* reverse() const override;

private:
    explicit EaseSineOut(ActionInterval* inner) : ActionEase(inner) {}
    float ease(float t) const override;
};

class EaseSineInOut : public ActionEase {
public:
    static EaseSineInOut* create(ActionInterval* inner) { return autoreleased(new EaseSineInOut(inner)); }
    EaseSineInOut* clone() const override { return create(m_inner->clone()); }
    // The curve is symmetric about its middle, so the reversed inner action keeps the same easing.
    EaseSineInOut* reverse() const override { return create(m_inner->reverse()); }

private:
    explicit EaseSineInOut(ActionInterval* inner) : ActionEase(inner) {}
    float ease(float t) const override;
};

class EaseIn : public ActionEase {
public:
    static EaseIn* create(ActionInterval* inner, float rate) { return autoreleased(new EaseIn(inner, rate)); }
    EaseIn* clone() const override { return create(m_inner->clone(), m_rate); }
    // With rate 2, t = 0.5 gives 0.25; the reverse has rate 0.5, which takes 0.25 back to 0.5.
    EaseIn* reverse() const override { return create(m_inner->reverse(), 1.f / m_rate); }

private:
    EaseIn(ActionInterval* inner, float rate) : ActionEase(inner), m_rate(rate) {}
    float ease(float t) const override;

    float m_rate;
};

}  // namespace engine
