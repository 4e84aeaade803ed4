// The base kinds of timed actions. An action runs on one target node: the
// action manager starts it, steps it once a frame with the frame time, and
// drops it when it is done. Interval actions map elapsed time to progress
// 0..1 through update(); instant actions do their work at update(1).
//
// Every kind offers clone() (a fresh copy to run elsewhere) and reverse()
// (the opposite motion; absolute "to" actions have none and give a copy).
#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    virtual Action* clone() const = 0;
    virtual Action* reverse() const = 0;

    virtual void startWithTarget(Node* target);
    // Called when the action ends or is removed; it lets go of the target.
    virtual void stop();
    // Advances by dt seconds of frame time.
    virtual void step(float dt) = 0;
    // Applies progress t in [0, 1].
    virtual void update(float t) = 0;
    virtual bool isDone() const = 0;

    Node* getTarget() const { return m_target; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    Action() = default;

    Node* m_target = nullptr;

private:
    int m_tag = INVALID_TAG;
};

// An action with a known duration: the only kind sequences and spawns take.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return m_duration; }
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override = 0;

protected:
    explicit FiniteTimeAction(float duration) : m_duration(duration) {}

    float m_duration;
};

class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    float getElapsed() const { return m_elapsed; }

    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override = 0;

protected:
    explicit ActionInterval(float duration) : FiniteTimeAction(duration < 0.f ? 0.f : duration) {}

    float m_elapsed = 0.f;
};

class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return m_done; }

    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override = 0;

protected:
    ActionInstant() : FiniteTimeAction(0.f) {}

private:
    bool m_done = false;
};

}  // namespace engine
