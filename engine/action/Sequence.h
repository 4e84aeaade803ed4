// Runs actions one after another; its duration is the sum of theirs.
// Instant actions inside fire once, when the time reaches them.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/action/Action.h"

namespace engine {

class Sequence : public ActionInterval {
public:
    // Sequence::create(MoveBy::create(...), Hide::create())
    template <class... A>
    static Sequence* create(A*... actions) {
        return createWithList({static_cast<FiniteTimeAction*>(actions)...});
    }
    static Sequence* createWithList(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Sequence* clone() const override;
    // The reversed actions in the opposite order.
    Sequence* reverse() const override;

private:
    Sequence(const std::vector<FiniteTimeAction*>& actions, float duration);

    std::vector<FiniteTimeAction*> m_actions;
    std::vector<float> m_endTimes;  // running sums of the durations
    size_t m_current = 0;
    bool m_currentStarted = false;
};

}  // namespace engine
