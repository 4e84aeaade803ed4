// An action that does nothing for a while: the pause inside sequences.
#pragma once

#include "engine/action/Action.h"

namespace engine {

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration) { return autoreleased(new DelayTime(duration)); }

    void update(float) override {}
    DelayTime* clone() const override { return create(m_duration); }
    DelayTime* reverse() const override { return create(m_duration); }

private:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
};

}  // namespace engine
