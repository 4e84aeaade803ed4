// Repeat runs an action a number of times; RepeatForever never ends (it is
// stopped from outside). Each round starts afresh from the node's state,
// so relative actions keep adding up.
#pragma once

#include "engine/action/Action.h"

namespace engine {

class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Repeat* clone() const override;
    Repeat* reverse() const override;

private:
    Repeat(FiniteTimeAction* action, unsigned times);

    FiniteTimeAction* m_inner;
    unsigned m_times;
    unsigned m_completed = 0;
};

class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float) override {}
    bool isDone() const override { return false; }
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;

private:
    explicit RepeatForever(ActionInterval* action);

    ActionInterval* m_inner;
};

}  // namespace engine
