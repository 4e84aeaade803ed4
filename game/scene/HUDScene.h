// What every HUD screen reaches outside itself: the track scene its
// buttons call back into, and the effects channel.
#pragma once

class CTrackScene;

namespace hud {

// The track scene when it is the current scene, else null.
CTrackScene* CurrentTrackScene();
void PlaySfx(const char* szName);

}  // namespace hud
