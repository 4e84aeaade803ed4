#include "engine/scene/ClippingNode.h"

#include "engine/render/Renderer.h"

namespace engine {

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* node = new ClippingNode();
    node->setStencil(stencil);
    node->autorelease();
    return node;
}

ClippingNode::~ClippingNode() { safeRelease(m_stencil); }

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == m_stencil) return;
    // Retained before the old stencil is released, which might hold the last other reference to
    // the new one.
    if (stencil) stencil->retain();
    if (m_stencil && isRunning()) m_stencil->onExit();
    safeRelease(m_stencil);
    m_stencil = stencil;
    if (m_stencil && isRunning()) m_stencil->onEnter();
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (m_stencil) m_stencil->onEnter();
}

void ClippingNode::onExit() {
    if (m_stencil) m_stencil->onExit();
    Node::onExit();
}

Node::Clip ClippingNode::beginClip(Renderer& renderer, const Mat4& worldTransform) {
    // Nothing to clip against: an inverted clip hides nothing, a plain one everything.
    if (!m_stencil) return m_inverted ? Clip::NONE : Clip::NOTHING_SHOWN;
    // Nothing to show through it (holders whose pictures have left): no mask.
    bool content = false;
    for (const Node* child : getChildren()) content = content || child->showsAnything();
    if (!content) return Clip::NOTHING_SHOWN;
    renderer.beginClipMask(m_inverted, m_alphaThreshold);
    m_stencil->visit(renderer, worldTransform, true);
    renderer.beginClipContent();
    return Clip::MASKED;
}

}  // namespace engine
