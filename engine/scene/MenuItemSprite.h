// A menu item shown by images: the normal image, and while pressed the
// selected one (the normal one when none is given), and while disabled the
// disabled one (the normal one when none is given). Images are children
// placed at the item's origin; the item takes the normal image's size.
#pragma once

#include "engine/scene/MenuItem.h"

namespace engine {

class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Callback callback);
    static MenuItemSprite* create(Node* normal, Node* selected, Callback callback) {
        return create(normal, selected, nullptr, std::move(callback));
    }
    static MenuItemSprite* create(Node* normal, Callback callback) {
        return create(normal, nullptr, nullptr, std::move(callback));
    }

    virtual void setNormalImage(Node* image);
    virtual void setSelectedImage(Node* image);
    virtual void setDisabledImage(Node* image);
    Node* getNormalImage() const { return m_normal; }
    Node* getSelectedImage() const { return m_selectedImage; }
    Node* getDisabledImage() const { return m_disabled; }

    void selected() override;
    void unselected() override;
    void activate() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemSprite() = default;
    // Shows the image for the current state and hides the others.
    void updateImagesVisibility();

private:
    void replaceImage(Node*& slot, Node* image, int z);

    Node* m_normal = nullptr;
    Node* m_selectedImage = nullptr;
    Node* m_disabled = nullptr;
};

}  // namespace engine
