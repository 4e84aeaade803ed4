/*
 * Splits a straight RGBA colour into node state, RGB as the node colour and alpha as the node
 * opacity, and draws the content rectangle from the displayed values, so later fades and inherited
 * tints take effect.
 */
#include "engine/scene/LayerColor.h"

#include "engine/platform/Director.h"
#include "engine/render/Renderer.h"

namespace engine {

LayerColor* LayerColor::create(const Color4B& color) {
    return autoreleased(new LayerColor(color, Director::getInstance()->getWinSize()));
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return autoreleased(new LayerColor(color, Size(width, height)));
}

LayerColor::LayerColor(const Color4B& color, const Size& size) {
    setContentSize(size);
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    // A straight (not premultiplied) colour.
    setBlendFunc(BlendFunc::ALPHA_NON_PREMULTIPLIED);
}

void LayerColor::draw(Renderer& renderer, const Mat4& transform) {
    const Size& size = getContentSize();
    // The rectangle starts at the local origin; position, scale and rotation come only from the
    // transform.
    renderer.drawSolidRect(transform, Rect(0.f, 0.f, size.width, size.height),
                           Color4B(getDisplayedColor(), getDisplayedOpacity()), getBlendFunc());
}

}  // namespace engine
