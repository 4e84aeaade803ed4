// CKeypadLayer: the permanent layer that hears the device's back and menu
// keys (on release) and routes them: to the topmost pop-up of the current
// scene layer (the exit pop-up, tag 5, before an overlay or widget, tag 6),
// else, in the track scene only, to the scene layer itself.
#pragma once

#include "app/GameLayer.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Layer.h"

class CKeypadLayer : public engine::Layer {
public:
    static constexpr int EXIT_POPUP_TAG = CGameLayer::EXIT_POPUP_TAG;
    static constexpr int OVERLAY_TAG = CGameLayer::OVERLAY_TAG;

    static CKeypadLayer* create();

    void OnKeyReleased(engine::KeyCode eKey);

private:
    CKeypadLayer();
};
