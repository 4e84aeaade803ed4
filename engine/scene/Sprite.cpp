/*
 * Holds one retained sprite frame and turns it into quads in the node's own space. The creators
 * that are given a picture start from an empty sprite and pass through setSpriteFrame. A change of
 * frame or flip runs updateGeometry, which caches the quads and sets the content size, so draw
 * only has to transform and colour them.
 */
#include "engine/scene/Sprite.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/DrawingScale.h"

namespace engine {

Sprite* Sprite::create() {
    auto* sprite = new Sprite();
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::create(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) {
        log("Sprite not made: picture %s", file.c_str());
        return nullptr;
    }
    return createWithTexture(texture);
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    return frame ? createWithSpriteFrame(frame) : nullptr;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return nullptr;
    Sprite* sprite = create();
    sprite->setSpriteFrame(frame);
    return sprite;
}

// Only the size of rect decides: a zero size takes the whole texture whatever the origin, so
// Rect(10, 10, 0, 0) does too.
Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!texture) return nullptr;
    const Rect whole(0.f, 0.f, float(texture->getPixelsWide()), float(texture->getPixelsHigh()));
    return createWithSpriteFrame(SpriteFrame::create(texture, rect.size == Size() ? whole : rect, rotated));
}

Sprite::Sprite() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

Sprite::~Sprite() { safeRelease(m_frame); }

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (frame == m_frame) return;
    // Retained before the old frame is released, so the new one is held throughout the swap.
    if (frame) frame->retain();
    safeRelease(m_frame);
    m_frame = frame;
    updateGeometry();
}

// An unknown name leaves the current picture in place.
void Sprite::setSpriteFrame(const std::string& frameName) {
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName)) setSpriteFrame(frame);
}

Texture2D* Sprite::getTexture() const { return m_frame ? m_frame->getTexture() : nullptr; }

void Sprite::setTextureRect(const Rect& rect, bool rotated) {
    if (!m_frame) return;
    // Makes a new frame instead of editing the current one, which the frame cache or other sprites
    // may share.
    setSpriteFrame(SpriteFrame::create(m_frame->getTexture(), rect, rotated));
}

Rect Sprite::getTextureRect() const { return m_frame ? m_frame->getRectInPixels() : Rect(); }

void Sprite::setFlippedX(bool flipped) {
    m_flipX = flipped;
    updateGeometry();
}

void Sprite::setFlippedY(bool flipped) {
    m_flipY = flipped;
    updateGeometry();
}

void Sprite::updateGeometry() {
    if (!m_frame) {
        // m_quadCount keeps its old value here; draw checks m_frame first, so the old quads are
        // not shown.
        setContentSize(Size());
        return;
    }
    const float scale = drawingContentScale();
    m_quadCount = spriteQuads(*m_frame, scale, m_flipX, m_flipY, m_quads);
    const Size& original = m_frame->getOriginalSizeInPixels();
    // Pixels to points: an original of 200 x 100 pixels at a scale of 2 becomes 100 x 50.
    setContentSize(Size(original.width / scale, original.height / scale));
}

void Sprite::draw(Renderer& renderer, const Mat4& transform) {
    if (!m_frame) return;
    const Texture2D* texture = m_frame->getTexture();
    const bool premultiplied = texture->hasPremultipliedAlpha();
    const Color4B color = vertexColor(getDisplayedColor(), getDisplayedOpacity(), premultiplied);
    // As long as m_quads, so m_quadCount fits both; the cached quads stay untransformed for the
    // next draw.
    Quad quads[8];
    for (int i = 0; i < m_quadCount; ++i) quads[i] = Renderer::makeQuad(transform, m_quads[i], color);
    renderer.drawQuads(texture, quads, m_quadCount, blendForTexture(getBlendFunc(), premultiplied));
}

bool Sprite::getOpaqueRect(Rect& out) const {
    if (!m_frame) return false;
    const bool premultiplied = m_frame->getTexture()->hasPremultipliedAlpha();
    // Resolves the blend exactly as draw does, so the answer fits what is drawn.
    if (!blendHidesWhatIsUnder(blendForTexture(getBlendFunc(), premultiplied))) return false;
    return spriteOpaqueRect(*m_frame, drawingContentScale(), m_flipX, m_flipY, out);
}

}  // namespace engine
