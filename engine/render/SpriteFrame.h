// A sprite frame: a rectangle of a texture that one picture occupies, with
// what trimming and rotation the atlas packer did to it. Sizes are texture
// pixels; Sprite turns them into points.
#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Texture2D;

// The legs of the 45-degree triangles cut off a rectangle's corners, making
// it an octagon: top-left, top-right, bottom-right, bottom-left, in pixels.
struct CornerCuts {
    float leg[4] = {0.f, 0.f, 0.f, 0.f};
    bool any() const { return leg[0] > 0.f || leg[1] > 0.f || leg[2] > 0.f || leg[3] > 0.f; }
};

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
    // The picture's visible pixels lie inside rect with these corners cut off.
    void setOutlineCuts(const CornerCuts& cuts) { m_cuts = cuts; }
    const CornerCuts& getOutlineCuts() const { return m_cuts; }
    // A clear octagon of the picture (the rectangle in pixels from rect's
    // top-left, y down, with its corners cut) that nothing needs to draw
    // over; an empty rectangle for none.
    void setClearHoleInPixels(const Rect& hole, const CornerCuts& cuts = CornerCuts()) {
        m_hole = hole;
        m_holeCuts = cuts;
    }
    const Rect& getClearHoleInPixels() const { return m_hole; }
    const CornerCuts& getClearHoleCuts() const { return m_holeCuts; }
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
    CornerCuts m_cuts;
    Rect m_hole;
    CornerCuts m_holeCuts;
    Rect m_opaque;
};

}  // namespace engine
