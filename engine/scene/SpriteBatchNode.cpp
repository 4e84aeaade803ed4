/*
 * Visits its children under one blend override, derived from the node's own blend function and
 * from whether its texture is premultiplied. The texture is retained at creation and released in
 * the destructor, and the factories return null without one, so visit can use it unchecked.
 */
#include "engine/scene/SpriteBatchNode.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

namespace engine {

SpriteBatchNode* SpriteBatchNode::create(const std::string& file, int capacity) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) {
        log("Sprite batch not made: picture %s", file.c_str());
        return nullptr;
    }
    return createWithTexture(texture, capacity);
}

// The capacity is accepted but has no effect.
SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, int /*capacity*/) {
    if (!texture) return nullptr;
    auto* batch = new SpriteBatchNode();
    texture->retain();
    batch->m_texture = texture;
    batch->autorelease();
    return batch;
}

SpriteBatchNode::~SpriteBatchNode() { safeRelease(m_texture); }

void SpriteBatchNode::visit(Renderer& renderer, const Mat4& parentTransform, bool parentDirty) {
    if (!isVisible()) {
        Node::visit(renderer, parentTransform, parentDirty);  // keeps its transform bookkeeping
        return;
    }
    // The override must surround the whole visit and be popped afterwards, or it would leak into
    // nodes drawn later.
    renderer.pushBlendOverride(blendForTexture(getBlendFunc(), m_texture->hasPremultipliedAlpha()));
    Node::visit(renderer, parentTransform, parentDirty);
    renderer.popBlendOverride();
}

}  // namespace engine
