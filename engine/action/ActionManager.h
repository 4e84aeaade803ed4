// The action manager: holds the running actions of every node, steps them
// once a frame (the director calls update), and drops each when it is done.
// Actions and targets may be added and removed from inside an action's own
// step (a call-function, a remove-self): the manager keeps both alive until
// that step returns.
//
// Main thread only (debug builds stop a caller on another thread): the HTTP
// worker and Java threads post their work with engine::runOnMainThread.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts action on target; paused: held until resumeTarget.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();

    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);

private:
    struct Element {
        Node* target = nullptr;        // null once emptied; the slot is purged later
        std::vector<Action*> actions;  // null slots were removed mid-step
        bool paused = false;
    };

    Element* find(const Node* target);
    const Element* find(const Node* target) const;
    void removeAt(Element& element, size_t index);
    void forget(Element& element);
    void purge();

    std::vector<Element> m_elements;
    std::unordered_map<const Node*, size_t> m_index;
    bool m_needsPurge = false;
};

}  // namespace engine
