/*
 * Wraps a named sprite frame in a bouncing button and later swaps the frame on that same sprite,
 * so a changed setting needs no new button; a missing frame gives null.
 */
#include "scene/TitleSwitchButton.h"

#include "engine/scene/Sprite.h"
#include "ui/MenuItemSpriteBounce.h"

using namespace engine;

namespace title_switch {

CCMenuItemSpriteBounce* Create(const char* szOnPicture, MenuItem::Callback callback) {
    Sprite* image = Sprite::createWithSpriteFrameName(szOnPicture);
    return image ? CCMenuItemSpriteBounce::create(image, std::move(callback), 1.f, 1.f) : nullptr;
}

void Show(CCMenuItemSpriteBounce* pcButton, bool bOn, const char* szOnPicture, const char* szOffPicture) {
    if (auto* image = dynamic_cast<Sprite*>(pcButton->getNormalImage())) {
        image->setSpriteFrame(bOn ? szOnPicture : szOffPicture);
    }
}

}  // namespace title_switch
