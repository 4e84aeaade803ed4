/*
 * Does the whole effect in a single update call and ignores the progress passed in. Show and Hide
 * reverse into each other, while the others reverse to a plain copy.
 */
#include "engine/action/InstantActions.h"

#include "engine/scene/Node.h"

namespace engine {

Show* Show::create() { return autoreleased(new Show()); }
void Show::update(float) { m_target->setVisible(true); }
ActionInstant* Show::reverse() const { return Hide::create(); }

Hide* Hide::create() { return autoreleased(new Hide()); }
void Hide::update(float) { m_target->setVisible(false); }
ActionInstant* Hide::reverse() const { return Show::create(); }

RemoveSelf* RemoveSelf::create(bool cleanup) { return autoreleased(new RemoveSelf(cleanup)); }
// Removal with clean-up can stop this very action, so nothing here may use m_target after the
// call.
void RemoveSelf::update(float) { m_target->removeFromParentAndCleanup(m_cleanup); }

CallFunc* CallFunc::create(std::function<void()> fn) { return autoreleased(new CallFunc(std::move(fn))); }
void CallFunc::update(float) {
    // Calling an empty std::function throws; the test turns it into a no-op.
    if (m_fn) m_fn();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) { return autoreleased(new CallFuncN(std::move(fn))); }
void CallFuncN::update(float) {
    if (m_fn) m_fn(m_target);
}

CallFuncND* CallFuncND::create(std::function<void(Node*, void*)> fn, void* data) {
    return autoreleased(new CallFuncND(std::move(fn), data));
}
void CallFuncND::update(float) {
    // The pointer is handed on as given, and clones share it.
    if (m_fn) m_fn(m_target, m_data);
}

}  // namespace engine
