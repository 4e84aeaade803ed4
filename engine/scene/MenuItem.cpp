#include "engine/scene/MenuItem.h"

namespace engine {

MenuItem* MenuItem::create(Callback callback) {
    auto* item = new MenuItem();
    item->m_callback = std::move(callback);
    item->autorelease();
    return item;
}

MenuItem::MenuItem() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

void MenuItem::activate() {
    m_selected = false;
    if (!m_enabled || !m_callback) return;
    // The callback may drop the last other reference (a screen that removes its menu).
    retain();
    m_callback(this);
    release();
}

bool MenuItem::containsWorldPoint(const Vec2& worldPoint) const {
    const Vec2 local = convertToNodeSpace(worldPoint);
    const Size& size = getContentSize();
    return Rect(0.f, 0.f, size.width, size.height).containsPoint(local);
}

}  // namespace engine
