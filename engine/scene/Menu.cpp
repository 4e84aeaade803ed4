/*
 * Follows one touch from press to release and keeps at most one item selected for it. touchBegan
 * claims the touch, touchMoved changes the item under the finger, and touchEnded or touchCancelled
 * closes the press. m_tracking stays true for the whole claimed touch, while m_pressed is null
 * whenever the finger is off the items; a set m_pressed holds a reference.
 */
#include "engine/scene/Menu.h"

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/event/Touch.h"
#include "engine/platform/Director.h"
#include "engine/scene/MenuItem.h"

namespace engine {

Menu* Menu::create() {
    auto* menu = new Menu();
    menu->autorelease();
    return menu;
}

Menu* Menu::createWithItems(const std::vector<MenuItem*>& items) {
    Menu* menu = create();
    for (MenuItem* item : items) menu->addChild(item);
    return menu;
}

Menu::Menu() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* t) { return touchBegan(t); };
    listener->onTouchMoved = [this](Touch* t) { touchMoved(t); };
    listener->onTouchEnded = [this](Touch* t) { touchEnded(t); };
    listener->onTouchCancelled = [this](Touch* t) { touchCancelled(t); };
    Director::getInstance()->getEventDispatcher()->addEventListener(listener, this);
}

// A hidden ancestor hides the menu without changing the menu's own flag, so the whole parent chain
// is checked.
bool Menu::isShownInTree() const {
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

MenuItem* Menu::itemAt(const Vec2& worldPoint) const {
    // Last in draw order is drawn on top, so it is asked first.
    const std::vector<Node*>& children = getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        // An item failing a test is passed over, so a disabled item on top lets the touch reach an
        // enabled one beneath.
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(worldPoint)) return item;
    }
    return nullptr;
}

bool Menu::touchBegan(Touch* touch) {
    if (m_tracking || !m_enabled || !isShownInTree()) return false;
    // itemAt reads the child list as draw order, which holds only once it is sorted.
    sortAllChildren();
    m_pressed = itemAt(touch->getLocation());
    if (!m_pressed) return false;
    m_pressed->retain();  // the item may leave the menu while pressed
    m_tracking = true;
    m_pressed->selected();
    return true;
}

void Menu::touchMoved(Touch* touch) {
    if (!m_tracking) return;
    MenuItem* under = itemAt(touch->getLocation());
    if (under == m_pressed) return;
    if (m_pressed) {
        m_pressed->unselected();
        m_pressed->release();
    }
    m_pressed = under;
    if (m_pressed) {
        m_pressed->retain();
        m_pressed->selected();
    }
}

void Menu::touchEnded(Touch* touch) {
    if (!m_tracking) return;
    MenuItem* item = m_pressed;
    // State is cleared before activate(), because the callback may remove the menu and so run
    // onExit() and touchCancelled(); these then find nothing tracked and do not release the item a
    // second time.
    m_pressed = nullptr;
    m_tracking = false;
    if (!item) return;
    if (item->containsWorldPoint(touch->getLocation()))
        item->activate();
    else
        item->unselected();
    item->release();
}

void Menu::touchCancelled(Touch* /*touch*/) {
    if (!m_tracking) return;
    m_tracking = false;
    if (m_pressed) {
        m_pressed->unselected();
        m_pressed->release();
        m_pressed = nullptr;
    }
}

void Menu::onExit() {
    // Without this, leaving mid-press would keep the item selected and retained.
    touchCancelled(nullptr);
    Node::onExit();
}

}  // namespace engine
