// A picture cut into nine patches: the four corners keep their size, the
// edges stretch along one axis and the centre along both, so a frame can
// take any preferred size. Cap insets name the stretchable centre in points
// of the picture, from its top-left corner (y down).
#pragma once

#include <string>

#include "engine/render/FrameGeometry.h"
#include "engine/scene/Node.h"

namespace engine {

class SpriteFrame;

class NineSliceSprite : public Node {
public:
    // Null with a log line when the frame or file cannot be had.
    static NineSliceSprite* createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets);
    static NineSliceSprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);
    static NineSliceSprite* create(const std::string& file, const Rect& capInsets);
    ~NineSliceSprite() override;

    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return m_capInsets; }
    // The size it is drawn at; also its content size.
    void setPreferredSize(const Size& size) { setContentSize(size); }
    const Size& getPreferredSize() const { return getContentSize(); }
    // The picture's own size in points.
    Size getOriginalSize() const;
    void setContentSize(const Size& size) override;
    SpriteFrame* getSpriteFrame() const { return m_frame; }

    void draw(Renderer& renderer, const Mat4& transform) override;
    bool drawsOwnPicture() const override { return true; }
    bool getOpaqueRect(Rect& out) const override;

private:
    NineSliceSprite() = default;
    bool init(SpriteFrame* frame, const Rect& capInsets);
    void updateGeometry();

    SpriteFrame* m_frame = nullptr;
    Rect m_capInsets;
    LocalQuad m_patches[9];
    int m_patchCount = 0;
};

}  // namespace engine
