// A layer filled with one colour; its opacity is the colour's alpha. Used
// for fades, dimming under pop-ups and plain backgrounds.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {

class LayerColor : public Layer {
public:
    // Full-window, or of the given size.
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    void draw(Renderer& renderer, const Mat4& transform) override;
    bool drawsOwnPicture() const override { return true; }

protected:
    LayerColor(const Color4B& color, const Size& size);
};

}  // namespace engine
