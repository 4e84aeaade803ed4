#include "scene/HUDScene.h"

#include "app/TransitionHelper.h"
#include "scene/TrackScene.h"

CTrackScene* hud::CurrentTrackScene() {
    CTransitionHelper* transition = CTransitionHelper::peekInstance();
    if (!transition || transition->GetCurrentScene() != SCENE_TRACK) return nullptr;
    return dynamic_cast<CTrackScene*>(transition->GetCurrentSceneChild());
}

void hud::PlaySfx(const char* szName) { CTransitionHelper::getInstance()->AudioSFXPlay(szName); }
