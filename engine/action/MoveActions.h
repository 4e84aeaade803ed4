// Actions that move a node: by an offset, to a point, or in hops.
// Relative moves add onto whatever else moves the node at the same time.
#pragma once

#include "engine/action/Action.h"
#include "engine/base/Types.h"

namespace engine {

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;
    MoveBy* reverse() const override;

protected:
    MoveBy(float duration, const Vec2& delta) : ActionInterval(duration), m_delta(delta) {}

    Vec2 m_delta;
    Vec2 m_startPosition;
    Vec2 m_previousPosition;
};

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);

    void startWithTarget(Node* target) override;
    MoveTo* clone() const override;
    MoveTo* reverse() const override;

private:
    MoveTo(float duration, const Vec2& position) : MoveBy(duration, Vec2()), m_endPosition(position) {}

    Vec2 m_endPosition;
};

// Hops along a parabola: jumps arcs of the given height while travelling delta.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpBy* clone() const override;
    JumpBy* reverse() const override;

private:
    JumpBy(float duration, const Vec2& delta, float height, int jumps)
        : ActionInterval(duration), m_delta(delta), m_height(height), m_jumps(jumps) {}

    Vec2 m_delta;
    float m_height;
    int m_jumps;
    Vec2 m_startPosition;
    Vec2 m_previousPosition;
};

}  // namespace engine
