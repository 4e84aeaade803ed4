// CGameLayer: the layer every screen, pop-up and overlay of the game derives
// from. It adds the two device keys; the key layer calls them on the
// topmost pop-up or, with none open, on the screen layer. Both do nothing
// unless a layer overrides them, as does going to the background, which the
// application tells the current screen layer.
#pragma once

#include "engine/scene/Layer.h"

class CGameLayer : public engine::Layer {
public:
    // The screen layer's children the key layer hands the back key to,
    // the exit pop-up before an overlay.
    static constexpr int EXIT_POPUP_TAG = 5;
    static constexpr int OVERLAY_TAG = 6;

    virtual void OnKeyBack() {}
    virtual void OnKeyMenu() {}
    virtual void OnEnterBackground() {}

protected:
    CGameLayer() = default;
};
