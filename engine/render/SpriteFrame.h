// A sprite frame: a rectangle of a texture that one picture occupies, with
// what trimming and rotation the atlas packer did to it. Sizes are texture
// pixels; Sprite turns them into points.
#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Texture2D;

class SpriteFrame : public Ref {
public:
    // rect: the picture's pixels in the texture, origin at the texture's
    // top-left, y down, size as the picture stands (unrotated). rotated: the
    // pixels are stored turned 90 degrees clockwise, so they cover
    // rect.size.height x rect.size.width there. offset: centre of the trimmed
    // rectangle minus centre of the untrimmed picture, y up. originalSize:
    // the untrimmed picture (zero means rect's size). Autoreleased; null when
    // texture is null.
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated = false, const Vec2& offset = Vec2(),
                               const Size& originalSize = Size());
    ~SpriteFrame() override;

    Texture2D* getTexture() const { return m_texture; }
    const Rect& getRectInPixels() const { return m_rect; }
    bool isRotated() const { return m_rotated; }
    const Vec2& getOffsetInPixels() const { return m_offset; }
    const Size& getOriginalSizeInPixels() const { return m_originalSize; }
    // A clear rectangle of the picture (pixels from rect's top-left, y
    // down) that nothing needs to draw over; empty for none.
    void setClearHoleInPixels(const Rect& hole) { m_hole = hole; }
    const Rect& getClearHoleInPixels() const { return m_hole; }
    // A rectangle of the picture (the same measure) that samples only fully
    // opaque pixels, so it hides what lies under it; empty for none.
    void setOpaqueRectInPixels(const Rect& opaque) { m_opaque = opaque; }
    const Rect& getOpaqueRectInPixels() const { return m_opaque; }

private:
    SpriteFrame() = default;

    Texture2D* m_texture = nullptr;
    Rect m_rect;
    bool m_rotated = false;
    Vec2 m_offset;
    Size m_originalSize;
    Rect m_hole;
    Rect m_opaque;
};

}  // namespace engine
