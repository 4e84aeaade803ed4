/*
 * Gives three desktop keys a job: H asks for a drag hint, while M and N call the title screen's
 * BGM and SFX switch handlers. The switches are looked up afresh on each press, so no pointer to
 * them is kept across a scene change.
 */
#include "DesktopKeys.h"

#include "Autoplay.h"
#include "FindTrackScene.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "scene/TitleSoundSwitches.h"
#include "scene/TrackHUDMainMenu.h"
#include "scene/TrackHUDTitleScreen.h"
#include "scene/TrackScene.h"
#include "ui/MenuItemSpriteBounce.h"

using namespace engine;

namespace {

// The title screen's switches while they are in the running scene.
CTitleSoundSwitches* RunningSoundSwitches() {
    CTrackScene* pScene = FindTrackScene(Director::getInstance()->getRunningScene());
    CTrackHUDMainMenu* pHUD = pScene != nullptr ? pScene->GetTrackHUDMainMenu() : nullptr;
    CTrackHUDTitleScreen* pTitle = pHUD != nullptr ? pHUD->GetTitleRoot() : nullptr;
    CTitleSoundSwitches* pSwitches = pTitle != nullptr ? pTitle->GetSoundSwitches() : nullptr;
    // Switches that exist but aren't running count as absent, which makes M and N do nothing.
    return pSwitches != nullptr && pSwitches->isRunning() ? pSwitches : nullptr;
}

}  // namespace

void MapDesktopKey(KeyCode key, bool pressed) {
    // Releases are dropped so that one key stroke acts once. While something receives text input,
    // letters belong to it.
    if (!pressed || Director::getInstance()->getTextInputReceiver() != nullptr) {
        return;
    }
    if (key == KeyCode::H) {
        ShowDragHint();
        return;
    }
    if (key != KeyCode::M && key != KeyCode::N) {
        return;
    }
    if (CTitleSoundSwitches* pSwitches = RunningSoundSwitches()) {
        if (key == KeyCode::M) {
            pSwitches->MCB_SwitchBGM(pSwitches->GetBGMButton());
        } else {
            pSwitches->MCB_SwitchSFX(pSwitches->GetSFXButton());
        }
    }
}
