/*
 * Keeps up to three child images and shows one of them according to the enabled and selected flags
 * held by MenuItem. The state overrides call the base method first, so that updateImagesVisibility
 * reads the new flags.
 */
#include "engine/scene/MenuItemSprite.h"

namespace engine {

namespace {
constexpr int kNormalZ = 0, kSelectedZ = 1, kDisabledZ = 2;
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback callback) {
    auto* item = new MenuItemSprite();
    item->setCallback(std::move(callback));
    item->setNormalImage(normal);
    item->setSelectedImage(selected);
    item->setDisabledImage(disabled);
    item->autorelease();
    return item;
}

// The slot is a reference to the member itself, so the old image leaves the tree and the new one
// takes its place; null just empties the slot.
void MenuItemSprite::replaceImage(Node*& slot, Node* image, int z) {
    if (image == slot) return;
    if (slot) removeChild(slot, true);
    slot = image;
    if (image) {
        image->setAnchorPoint(Vec2(0.f, 0.f));
        image->setPosition(0.f, 0.f);
        addChild(image, z);
    }
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(m_normal, image, kNormalZ);
    // A null image leaves the size, and with it the touch area, as it was.
    if (image) setContentSize(image->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) { replaceImage(m_selectedImage, image, kSelectedZ); }
void MenuItemSprite::setDisabledImage(Node* image) { replaceImage(m_disabled, image, kDisabledZ); }

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::activate() {
    MenuItem::activate();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
    Node* shown = m_normal;
    if (!isEnabled() && m_disabled) shown = m_disabled;
    // Needs the enabled flag too: an item disabled while selected shows the disabled image, or the
    // normal one if there is none.
    if (isEnabled() && isSelected() && m_selectedImage) shown = m_selectedImage;
    for (Node* image : {m_normal, m_selectedImage, m_disabled}) {
        if (image) image->setVisible(image == shown);
    }
}

}  // namespace engine
