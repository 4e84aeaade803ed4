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
    // A straight colour goes out premultiplied: the same pixels, under the
    // blend the pictures use, so software GL builds no state for it alone.
    const bool straight = getBlendFunc() == BlendFunc::ALPHA_NON_PREMULTIPLIED;
    const Size& size = getContentSize();
    renderer.drawSolidRect(transform, Rect(0.f, 0.f, size.width, size.height),
                           vertexColor(getDisplayedColor(), getDisplayedOpacity(), straight),
                           straight ? BlendFunc::ALPHA_PREMULTIPLIED : getBlendFunc());
}

}  // namespace engine
