// A menu: the parent of menu items that turns touches into presses. It
// claims a touch that goes down on an enabled, visible item (the topmost
// one) and swallows it. While the finger moves, sliding off an item
// unselects it and sliding onto another selects that one. Lifting the
// finger on an item activates it (activate() alone: the item leaves its
// pressed state itself); lifting it elsewhere, or a cancelled touch, only
// unselects.
#pragma once

#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class MenuItem;
class Touch;

class Menu : public Node {
public:
    static Menu* create();
    static Menu* createWithItems(const std::vector<MenuItem*>& items);

    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

    // The touch handlers; public so that tests can press without a dispatcher.
    bool touchBegan(Touch* touch);
    void touchMoved(Touch* touch);
    void touchEnded(Touch* touch);
    void touchCancelled(Touch* touch);

    void onExit() override;

private:
    Menu();
    MenuItem* itemAt(const Vec2& worldPoint) const;
    bool isShownInTree() const;

    MenuItem* m_pressed = nullptr;
    bool m_tracking = false;
    bool m_enabled = true;
};

}  // namespace engine
