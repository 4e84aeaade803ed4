/*
 * Draws its subtree under a blend override pushed on the renderer around the base visit. The
 * texture is retained at creation and released by the destructor; its premultiplied-alpha flag
 * goes into the blend pushed on each visit. Until a blend is chosen, by setBlendFunc or by
 * addParticleSystem, no override is pushed.
 */
#include "engine/scene/ParticleBatchNode.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleSystem.h"

namespace engine {

ParticleBatchNode* ParticleBatchNode::create(const std::string& file, int capacity) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) {
        log("Particle batch not made: texture %s", file.c_str());
        return nullptr;
    }
    return createWithTexture(texture, capacity);
}

ParticleBatchNode* ParticleBatchNode::createWithTexture(Texture2D* texture, int /*capacity*/) {
    if (!texture) return nullptr;
    auto* batch = new ParticleBatchNode();
    texture->retain();
    batch->m_texture = texture;
    batch->autorelease();
    return batch;
}

ParticleBatchNode::~ParticleBatchNode() { safeRelease(m_texture); }

void ParticleBatchNode::setBlendFunc(const BlendFunc& blend) {
    Node::setBlendFunc(blend);
    m_blendChosen = true;
}

void ParticleBatchNode::addParticleSystem(ParticleSystem* system, int localZOrder, int tag) {
    if (!system) return;
    if (system->getTexture() != m_texture) {
        log("Particle batch: a system with another texture joins and breaks the batch");
    }
    // The flag lets only the first choice through: a blend set by hand or taken from an earlier
    // system stays. Children added with plain addChild leave it alone.
    if (!m_blendChosen) {
        Node::setBlendFunc(system->getBlendFunc());
        m_blendChosen = true;
    }
    addChild(system, localZOrder, tag);
}

void ParticleBatchNode::visit(Renderer& renderer, const Mat4& parentTransform, bool parentDirty) {
    if (!isVisible()) {
        Node::visit(renderer, parentTransform, parentDirty);  // keeps its transform bookkeeping
        return;
    }
    if (!m_blendChosen) {
        Node::visit(renderer, parentTransform, parentDirty);
        return;
    }
    // Push and pop must stay paired around the base visit, or the override would reach nodes drawn
    // after this one.
    renderer.pushBlendOverride(blendForTexture(getBlendFunc(), m_texture->hasPremultipliedAlpha()));
    Node::visit(renderer, parentTransform, parentDirty);
    renderer.popBlendOverride();
}

}  // namespace engine
