/*
 * Makes the glove sprite and anchors it at (0.5, 1), the fingertip.
 */
#include "ui/Glove.h"

#include "engine/scene/Sprite.h"

engine::Sprite* CreateGlove() {
    engine::Sprite* glove = engine::Sprite::createWithSpriteFrameName(GLOVE_FRAME);
    if (glove) glove->setAnchorPoint(engine::Vec2(0.5f, 1.f));
    return glove;
}
