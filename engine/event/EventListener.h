// Listeners for touches and device keys. A listener belongs to a node: it
// hears events while that node is in the running scene, and nodes drawn on
// top hear them first. Set the handlers you need; unset ones are skipped.
//
//   auto* listener = EventListenerTouchOneByOne::create();
//   listener->setSwallowTouches(true);
//   listener->onTouchBegan = [this](Touch* t) { return hits(t); };
//   Director::getInstance()->getEventDispatcher()->addEventListener(listener, this);
#pragma once

#include <functional>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Node;
class Touch;

// The keys the application hears. Back and Menu are the device's keys
// (Escape and F1 on the desktop); F12 is a desktop key that hosts use for
// their own tools; Pause is the desktop's Space or P, which the game takes
// for its pause button; A to Z are the other letters, which a host may map
// to its game's actions through the director's key observer.
enum class KeyCode : int {
    Back,
    Menu,
    F12,
    Pause,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z
};

class EventListener : public Ref {
public:
    enum class Kind { TouchOneByOne, TouchAllAtOnce, Keyboard };

    Kind getKind() const { return m_kind; }
    Node* getNode() const { return m_node; }
    bool isRegistered() const { return m_node != nullptr; }
    // A disabled listener hears nothing until enabled again.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

protected:
    explicit EventListener(Kind kind) : m_kind(kind) {}

private:
    friend class EventDispatcher;

    Kind m_kind;
    Node* m_node = nullptr;  // set while registered
    bool m_enabled = true;
};

// Hears each touch on its own. Returning true from onTouchBegan claims the
// touch: its moves, end or cancel then come here. A swallowing listener
// keeps the touches it claims from every listener below it.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();

    std::function<bool(Touch*)> onTouchBegan;
    std::function<void(Touch*)> onTouchMoved;
    std::function<void(Touch*)> onTouchEnded;
    std::function<void(Touch*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { m_swallowTouches = swallow; }
    bool isSwallowTouches() const { return m_swallowTouches; }
    bool hasClaimed(const Touch* touch) const;

private:
    friend class EventDispatcher;
    EventListenerTouchOneByOne() : EventListener(Kind::TouchOneByOne) {}

    bool m_swallowTouches = false;
    std::vector<Touch*> m_claimed;  // not retained: the dispatcher owns touches
};

// Hears every touch no one-by-one listener swallowed, all at once.
class EventListenerTouchAllAtOnce : public EventListener {
public:
    static EventListenerTouchAllAtOnce* create();

    using Handler = std::function<void(const std::vector<Touch*>&)>;
    Handler onTouchesBegan;
    Handler onTouchesMoved;
    Handler onTouchesEnded;
    Handler onTouchesCancelled;

private:
    EventListenerTouchAllAtOnce() : EventListener(Kind::TouchAllAtOnce) {}
};

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();

    std::function<void(KeyCode)> onKeyPressed;
    std::function<void(KeyCode)> onKeyReleased;

private:
    EventListenerKeyboard() : EventListener(Kind::Keyboard) {}
};

}  // namespace engine
