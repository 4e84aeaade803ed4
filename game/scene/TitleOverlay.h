// CTitleOverlay: a panel the title opens over the screen layer (the rules
// page, the stats view). It dims the screen and takes every touch beneath
// it, takes the back key through the key layer's overlay tag, and leaves a
// moment after its close, never inside its own button's callback.
#pragma once

#include "app/GameLayer.h"

namespace engine {
class Node;
class Ref;
}  // namespace engine

class CTitleOverlay : public CGameLayer {
public:
    static constexpr float REMOVE_DELAY = 0.01f;

    void MCB_Close(engine::Ref* pcSender);
    void OnKeyBack() override { MCB_Close(nullptr); }
    bool IsClosing() const { return m_bClosing; }

protected:
    CTitleOverlay() = default;

    // The overlay open on the screen and staying, or null. One on its way
    // out goes at once: its delayed removal would take the back key from
    // the next one.
    static CTitleOverlay* FindOpen(engine::Node* pcScreen);
    // The touch blocker and the dimming over the whole screen, and a panel
    // node in its middle framed in cyan neon of that size in design pixels;
    // null when the frame's pictures are missing.
    engine::Node* AddDimmedPanel(float fDesignWidth, float fDesignHeight);

private:
    bool m_bClosing = false;
};
