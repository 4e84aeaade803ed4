/*
 * Draws one sprite frame as at most nine quads fitted to the node's content size. The factories
 * end in init(), which retains the frame and gives the node the picture's own size. A new size or
 * new cap insets lay the patches out again in node space, while draw() only transforms and colours
 * the stored ones.
 */
#include "engine/scene/NineSliceSprite.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/DrawingScale.h"

namespace engine {

NineSliceSprite* NineSliceSprite::createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets) {
    // A null frame needs no test here, since createWithSpriteFrame() answers it with null.
    return createWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName), capInsets);
}

NineSliceSprite* NineSliceSprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!frame) return nullptr;
    auto* sprite = new NineSliceSprite();
    sprite->init(frame, capInsets);
    sprite->autorelease();
    return sprite;
}

NineSliceSprite* NineSliceSprite::create(const std::string& file, const Rect& capInsets) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) {
        log("Nine-slice sprite not made: picture %s", file.c_str());
        return nullptr;
    }
    // The whole texture serves as one frame, measured in pixels; getOriginalSize() later turns
    // that into points.
    const Rect whole(0.f, 0.f, float(texture->getPixelsWide()), float(texture->getPixelsHigh()));
    return createWithSpriteFrame(SpriteFrame::create(texture, whole), capInsets);
}

bool NineSliceSprite::init(SpriteFrame* frame, const Rect& capInsets) {
    frame->retain();
    m_frame = frame;
    m_capInsets = capInsets;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // The frame and the insets must be stored before this call, because the overridden
    // setContentSize() lays out the patches from them.
    setContentSize(getOriginalSize());
    return true;
}

NineSliceSprite::~NineSliceSprite() { safeRelease(m_frame); }

Size NineSliceSprite::getOriginalSize() const {
    if (!m_frame) return Size();
    // Pixels over the drawing scale give points: 200 pixels at a scale of 2 are 100 points.
    const float scale = drawingContentScale();
    return Size(m_frame->getRectInPixels().size.width / scale, m_frame->getRectInPixels().size.height / scale);
}

void NineSliceSprite::setCapInsets(const Rect& capInsets) {
    m_capInsets = capInsets;
    updateGeometry();
}

void NineSliceSprite::setContentSize(const Size& size) {
    // The base stores the size first, because updateGeometry() reads it back through
    // getContentSize().
    Node::setContentSize(size);
    updateGeometry();
}

void NineSliceSprite::updateGeometry() {
    m_patchCount =
        m_frame ? nineSliceQuads(*m_frame, drawingContentScale(), m_capInsets, getContentSize(), m_patches) : 0;
}

void NineSliceSprite::draw(Renderer& renderer, const Mat4& transform) {
    if (!m_frame || m_patchCount == 0) return;
    const Texture2D* texture = m_frame->getTexture();
    const bool premultiplied = texture->hasPremultipliedAlpha();
    // Worked out on each draw, so a change of opacity or colour needs no new layout.
    const Color4B color = vertexColor(getDisplayedColor(), getDisplayedOpacity(), premultiplied);
    Quad quads[9];
    for (int i = 0; i < m_patchCount; ++i) quads[i] = Renderer::makeQuad(transform, m_patches[i], color);
    renderer.drawQuads(texture, quads, m_patchCount, blendForTexture(getBlendFunc(), premultiplied));
}

bool NineSliceSprite::getOpaqueRect(Rect& out) const {
    if (!m_frame) return false;
    const bool premultiplied = m_frame->getTexture()->hasPremultipliedAlpha();
    if (!blendHidesWhatIsUnder(blendForTexture(getBlendFunc(), premultiplied))) return false;
    return nineSliceOpaqueRect(*m_frame, drawingContentScale(), m_capInsets, getContentSize(), out);
}

}  // namespace engine
