/*
 * Finds the current track scene by a checked cast and passes effect names to the audio front.
 */
#include "scene/HUDScene.h"

#include "app/AudioFront.h"
#include "app/SceneSwitcher.h"
#include "scene/TrackScene.h"

CTrackScene* hud::CurrentTrackScene() { return dynamic_cast<CTrackScene*>(ISceneSwitcher::CurrentTrackSceneChild()); }

void hud::PlaySfx(const char* szName) { CAudioFront::getInstance()->AudioSFXPlay(szName); }
