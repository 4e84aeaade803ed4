// Draws its children only where its stencil node draws (or, inverted, only
// where it does not). With an alpha threshold below 1 the stencil counts
// only where its pictures' alpha is above the threshold, so a sprite's
// transparent corners do not clip. The stencil is drawn in this node's
// space but is not one of its children.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class ClippingNode : public Node {
public:
    static ClippingNode* create(Node* stencil = nullptr);
    ~ClippingNode() override;

    void setStencil(Node* stencil);
    Node* getStencil() const { return m_stencil; }
    void setInverted(bool inverted) { m_inverted = inverted; }
    bool isInverted() const { return m_inverted; }
    // 1 (the default) means the stencil's whole geometry counts.
    void setAlphaThreshold(float threshold) { m_alphaThreshold = threshold; }
    float getAlphaThreshold() const { return m_alphaThreshold; }

    void onEnter() override;
    void onExit() override;

protected:
    Clip beginClip(Renderer& renderer, const Mat4& worldTransform) override;

private:
    ClippingNode() = default;

    Node* m_stencil = nullptr;
    bool m_inverted = false;
    float m_alphaThreshold = 1.f;
};

}  // namespace engine
