/*
 * Steps the running actions of each node once per update. m_elements has a slot per target and
 * m_index finds it. A step may add or remove actions, so removal only empties entries and raises
 * m_needsPurge; purge closes the gaps once the pass is over. An action is retained from addAction
 * until removeAt, whereas a target is retained only while its own actions are being stepped.
 */
#include "engine/action/ActionManager.h"

#include <algorithm>

#include "engine/action/Action.h"
#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::~ActionManager() { removeAllActions(); }

// Emptied slots are purged at the end of the next update, so removing many
// targets in a row stays linear.

ActionManager::Element* ActionManager::find(const Node* target) {
    // The pointer leads into m_elements, so adding a new target can leave it dangling.
    auto found = m_index.find(target);
    return found == m_index.end() ? nullptr : &m_elements[found->second];
}

const ActionManager::Element* ActionManager::find(const Node* target) const {
    auto found = m_index.find(target);
    return found == m_index.end() ? nullptr : &m_elements[found->second];
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    assertMainThread("ActionManager::addAction");
    if (!action || !target) {
        log("ActionManager: addAction needs an action and a target");
        return;
    }
    // startWithTarget sets the target and stop clears it, so this also catches adding a running
    // action twice.
    if (action->getTarget()) {
        log("ActionManager: an action runs on one node at a time; run a clone instead");
        return;
    }
    Element* element = find(target);
    if (!element) {
        // Taken before the slot is appended, when the size is the new slot's position: with three
        // slots it becomes 3. The paused argument counts only here; a target that already has a
        // slot keeps its own state.
        m_index[target] = m_elements.size();
        m_elements.emplace_back();
        element = &m_elements.back();
        element->target = target;
        element->paused = paused;
    }
    action->retain();
    element->actions.push_back(action);
    // Comes last because a start that adds targets could move the vector, and element is not used
    // after this.
    action->startWithTarget(target);
}

// The entry is emptied before stop and release, so code they call no longer finds the action. It
// is nulled rather than erased to keep the indices of a running update right. The release may
// delete the action.
void ActionManager::removeAt(Element& element, size_t index) {
    Action* action = element.actions[index];
    if (!action) return;
    element.actions[index] = nullptr;
    m_needsPurge = true;
    action->stop();
    action->release();
}

void ActionManager::forget(Element& element) {
    // The slot stays (indices of others must not move mid-update).
    m_index.erase(element.target);
    element.target = nullptr;
    m_needsPurge = true;
}

void ActionManager::removeAction(Action* action) {
    assertMainThread("ActionManager::removeAction");
    if (!action || !action->getTarget()) return;
    Element* element = find(action->getTarget());
    if (!element) return;
    for (size_t i = 0; i < element->actions.size(); ++i) {
        if (element->actions[i] == action) {
            removeAt(*element, i);
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    assertMainThread("ActionManager::removeActionByTag");
    Element* element = find(target);
    if (!element) return;
    // Removes the first match only: of two actions with the same tag, the later one keeps running.
    for (size_t i = 0; i < element->actions.size(); ++i) {
        if (element->actions[i] && element->actions[i]->getTag() == tag) {
            removeAt(*element, i);
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    assertMainThread("ActionManager::removeAllActionsFromTarget");
    Element* element = find(target);
    if (!element) return;
    for (size_t i = 0; i < element->actions.size(); ++i) removeAt(*element, i);
    // The paused state goes with the slot; the next addAction for this node sets it anew.
    forget(*element);
}

void ActionManager::removeAllActions() {
    assertMainThread("ActionManager::removeAllActions");
    for (Element& element : m_elements) {
        if (!element.target) continue;
        for (size_t i = 0; i < element.actions.size(); ++i) removeAt(element, i);
        forget(element);
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    assertMainThread("ActionManager::getActionByTag");
    const Element* element = find(target);
    if (!element) return nullptr;
    for (Action* action : element->actions) {
        if (action && action->getTag() == tag) return action;
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    assertMainThread("ActionManager::getNumberOfRunningActionsInTarget");
    const Element* element = find(target);
    if (!element) return 0;
    return static_cast<size_t>(
        std::count_if(element->actions.begin(), element->actions.end(), [](const Action* a) { return a != nullptr; }));
}

void ActionManager::pauseTarget(Node* target) {
    assertMainThread("ActionManager::pauseTarget");
    // A target without a slot is not remembered as paused; its first addAction has to say so.
    if (Element* element = find(target)) element->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    assertMainThread("ActionManager::resumeTarget");
    if (Element* element = find(target)) element->paused = false;
}

void ActionManager::update(float dt) {
    assertMainThread("ActionManager::update");
    // Targets and actions added during the pass start stepping next frame.
    const size_t elementCount = m_elements.size();
    for (size_t e = 0; e < elementCount; ++e) {
        if (!m_elements[e].target || m_elements[e].paused) continue;
        Node* target = m_elements[e].target;
        // A step may drop the last other reference to the node, which must not die in the middle
        // of its own actions.
        target->retain();
        const size_t actionCount = m_elements[e].actions.size();
        for (size_t a = 0; a < actionCount; ++a) {
            // Re-read each time: a step may add targets and move the vector.
            Element& element = m_elements[e];
            Action* action = element.actions[a];
            if (!action || element.paused) continue;
            // If the step removes this very action, removeAt gives up the manager's reference;
            // this one keeps the object alive until step returns.
            action->retain();
            action->step(dt);
            Element& after = m_elements[e];
            // The step may have removed the action or the whole target, so the entry is compared
            // again; otherwise the action could be released twice.
            if (after.target && a < after.actions.size() && after.actions[a] == action && action->isDone()) {
                removeAt(after, a);
            }
            action->release();
            // A node removed and added again during the step has a new slot past elementCount, so
            // this one is finished.
            if (!m_elements[e].target) break;
        }
        Element& element = m_elements[e];
        // An action added during the pass keeps the slot alive, even when the older ones are all
        // done.
        if (element.target &&
            std::all_of(element.actions.begin(), element.actions.end(), [](const Action* a) { return !a; })) {
            forget(element);
        }
        target->release();
    }
    // Only now, with no slot index in use, may the slots move.
    if (m_needsPurge) purge();
}

void ActionManager::purge() {
    for (Element& element : m_elements) {
        element.actions.erase(std::remove(element.actions.begin(), element.actions.end(), nullptr),
                              element.actions.end());
    }
    m_elements.erase(std::remove_if(m_elements.begin(), m_elements.end(),
                                    [](const Element& element) { return element.target == nullptr; }),
                     m_elements.end());
    // Erasing shifts the slots, so old positions are worthless: if the first of three goes, 1 and
    // 2 become 0 and 1. The order of the rest is kept, and with it the stepping order.
    m_index.clear();
    for (size_t i = 0; i < m_elements.size(); ++i) m_index[m_elements[i].target] = i;
    m_needsPurge = false;
}

}  // namespace engine
