/*
 * Builds autoreleased frames that hold one reference on their texture until the destructor gives
 * it back.
 */
#include "engine/render/SpriteFrame.h"

#include "engine/render/Texture2D.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize) {
    if (!texture) return nullptr;
    auto* frame = new SpriteFrame();
    texture->retain();
    frame->m_texture = texture;
    frame->m_rect = rect;
    frame->m_rotated = rotated;
    frame->m_offset = offset;
    // If either side is zero or negative, the picture counts as untrimmed and takes rect's size.
    frame->m_originalSize = (originalSize.width > 0.f && originalSize.height > 0.f) ? originalSize : rect.size;
    frame->autorelease();
    return frame;
}

SpriteFrame::~SpriteFrame() { safeRelease(m_texture); }

}  // namespace engine
