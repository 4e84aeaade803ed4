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

void ClippingNode::visit(Renderer& renderer, const Mat4& parentTransform, bool parentDirty) {
    if (!isVisible()) {
        Node::visit(renderer, parentTransform, parentDirty);  // keeps its transform bookkeeping
        return;
    }
    if (!m_stencil) {
        // Nothing to clip against: an inverted clip hides nothing, a plain one everything.
        if (m_inverted) Node::visit(renderer, parentTransform, parentDirty);
        return;
    }
    renderer.beginClipMask(m_inverted, m_alphaThreshold);
    m_stencil->visit(renderer, parentTransform * getNodeToParentTransform(), true);
    renderer.beginClipContent();
    Node::visit(renderer, parentTransform, parentDirty);
    renderer.endClip();
}

}  // namespace engine
