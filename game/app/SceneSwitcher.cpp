/*
 * Keeps one unowned pointer to the registered switcher; Register overwrites it, and null clears
 * it, so callers of Current must check for null.
 */
#include "app/SceneSwitcher.h"

namespace {

ISceneSwitcher* s_pcCurrent = nullptr;

}  // namespace

ISceneSwitcher* ISceneSwitcher::Current() { return s_pcCurrent; }

engine::Node* ISceneSwitcher::CurrentTrackSceneChild() {
    if (!s_pcCurrent || s_pcCurrent->GetCurrentScene() != SCENE_TRACK) return nullptr;
    return s_pcCurrent->GetCurrentSceneChild();
}

void ISceneSwitcher::Register(ISceneSwitcher* pcSwitcher) { s_pcCurrent = pcSwitcher; }
