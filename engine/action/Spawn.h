// Runs actions at the same time; its duration is the longest of theirs.
#pragma once

#include <vector>

#include "engine/action/Action.h"

namespace engine {

class Spawn : public ActionInterval {
public:
    template <class... A>
    static Spawn* create(A*... actions) {
        return createWithList({static_cast<FiniteTimeAction*>(actions)...});
    }
    static Spawn* createWithList(const std::vector<FiniteTimeAction*>& actions);
    ~Spawn() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Spawn* clone() const override;
    Spawn* reverse() const override;

private:
    Spawn(const std::vector<FiniteTimeAction*>& actions, float duration);

    std::vector<FiniteTimeAction*> m_actions;
    std::vector<char> m_finished;
};

}  // namespace engine
