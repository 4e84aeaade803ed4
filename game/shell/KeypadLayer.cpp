/*
 * Sends each released key to one receiver, searched for from the top down: an open widget panel,
 * then a pop-up on the scene layer, then the track scene. The first one found ends the search even
 * if it has no use for the key, so a menu press over a pop-up goes nowhere.
 */
#include "shell/KeypadLayer.h"

#include "app/GameLayer.h"
#include "engine/platform/Director.h"
#include "online_ui/Widget.h"
#include "online_ui/WidgetManager.h"
#include "shell/TransitionHelper.h"

using namespace engine;

CKeypadLayer* CKeypadLayer::create() { return autoreleased(new CKeypadLayer()); }

CKeypadLayer::CKeypadLayer() {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    EventListenerKeyboard* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [this](KeyCode key) { OnKeyReleased(key); };
    dispatcher->addEventListener(keys, this);
    // Hears every touch that nothing above took, and lets it go.
    EventListenerTouchAllAtOnce* touches = EventListenerTouchAllAtOnce::create();
    touches->onTouchesBegan = [](const std::vector<Touch*>&) {};
    dispatcher->addEventListener(touches, this);
}

void CKeypadLayer::OnKeyReleased(KeyCode eKey) {
    // A panel lies over every screen and pop-up: the keys are its.
    if (CWidget* panel = CWidgetManager::getInstance()->GetTopPanel()) {
        if (eKey == KeyCode::Back) panel->OnKeyBack();
        return;
    }
    CTransitionHelper* transition = CTransitionHelper::getInstance();
    Node* sceneLayer = transition->GetCurrentSceneChild();
    // Null between a switch removing the old layer and adding the next; keys released then are
    // dropped.
    if (!sceneLayer) return;
    Node* popUp = sceneLayer->getChildByTag(EXIT_POPUP_TAG);
    if (!popUp) popUp = sceneLayer->getChildByTag(OVERLAY_TAG);
    if (popUp) {
        if (eKey == KeyCode::Back) {
            // A pop-up that is not a CGameLayer gets no call, yet it still keeps the key from the
            // scene below.
            if (auto* layer = dynamic_cast<CGameLayer*>(popUp)) layer->OnKeyBack();
        }
        return;
    }
    if (transition->GetCurrentScene() != SCENE_TRACK) return;
    auto* layer = dynamic_cast<CGameLayer*>(sceneLayer);
    if (!layer) return;
    if (eKey == KeyCode::Back) layer->OnKeyBack();
    if (eKey == KeyCode::Menu) layer->OnKeyMenu();
}
