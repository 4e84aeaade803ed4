// Actions that happen at one moment: show, hide, remove the node from its
// parent, and call a function (plain, with the node, or with the node and a
// data pointer the caller keeps alive).
#pragma once

#include <functional>

#include "engine/action/Action.h"

namespace engine {

class Show : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;
    Show* clone() const override { return create(); }
    ActionInstant* reverse() const override;

private:
    Show() = default;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;
    Hide* clone() const override { return create(); }
    ActionInstant* reverse() const override;

private:
    Hide() = default;
};

class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    void update(float t) override;
    RemoveSelf* clone() const override { return create(m_cleanup); }
    RemoveSelf* reverse() const override { return clone(); }

private:
    explicit RemoveSelf(bool cleanup) : m_cleanup(cleanup) {}

    bool m_cleanup;
};

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn);
    void update(float t) override;
    CallFunc* clone() const override { return create(m_fn); }
    CallFunc* reverse() const override { return clone(); }

private:
    explicit CallFunc(std::function<void()> fn) : m_fn(std::move(fn)) {}

    std::function<void()> m_fn;
};

// Calls fn with the node the action runs on.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> fn);
    void update(float t) override;
    CallFuncN* clone() const override { return create(m_fn); }
    CallFuncN* reverse() const override { return clone(); }

private:
    explicit CallFuncN(std::function<void(Node*)> fn) : m_fn(std::move(fn)) {}

    std::function<void(Node*)> m_fn;
};

// Calls fn with the node and the data pointer given at creation.
class CallFuncND : public ActionInstant {
public:
    static CallFuncND* create(std::function<void(Node*, void*)> fn, void* data);
    void update(float t) override;
    CallFuncND* clone() const override { return create(m_fn, m_data); }
    CallFuncND* reverse() const override { return clone(); }

private:
    CallFuncND(std::function<void(Node*, void*)> fn, void* data) : m_fn(std::move(fn)), m_data(data) {}

    std::function<void(Node*, void*)> m_fn;
    void* m_data;
};

}  // namespace engine
