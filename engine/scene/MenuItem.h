// A menu item: a node that a Menu presses, releases and activates. The three
// hooks are virtual so that an application's button can animate them:
//   selected()   the finger went down on the item, or slid back onto it;
//   unselected() the finger slid off it, or the touch was cancelled;
//   activate()   the finger was lifted on it: the callback runs.
// A disabled item is never pressed.
#pragma once

#include <functional>

#include "engine/scene/Node.h"

namespace engine {

class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    static MenuItem* create(Callback callback = nullptr);

    virtual void selected() { m_selected = true; }
    virtual void unselected() { m_selected = false; }
    // Leaves the selected state, then calls the callback (when enabled).
    virtual void activate();
    virtual void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    bool isSelected() const { return m_selected; }
    void setCallback(Callback callback) { m_callback = std::move(callback); }

    // Whether a point in world space falls on the item's content.
    bool containsWorldPoint(const Vec2& worldPoint) const;

protected:
    MenuItem();

private:
    Callback m_callback;
    bool m_enabled = true;
    bool m_selected = false;
};

}  // namespace engine
