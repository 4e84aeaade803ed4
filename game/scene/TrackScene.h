// CTrackScene: the game's only play screen, the scene layer the scene
// switcher creates for SCENE_TRACK. For now it holds the tiled background
// and opens the exit pop-up for the back and menu keys; the board, the HUD
// and the screen flow of title, play and game over grow on it.
#pragma once

#include "app/GameLayer.h"

namespace engine {
class Sprite;
}
class CCommonUserData;
class CTrackUserData;

class CTrackScene : public CGameLayer {
public:
    static constexpr int BACKGROUND_Z = 0;
    static constexpr int BACKGROUND_TAG = 0;
    static constexpr int EXIT_POPUP_Z = 5;
    static constexpr int EXIT_POPUP_TAG = 5;
    static constexpr const char* BACKGROUND_TEXTURE = "tex_bg.pvr.ccz";

    // Null when the layer cannot be initialised.
    static CTrackScene* create();
    // Music 0 and the scene's ten effects.
    static void loadResources();
    static void releaseResources();

    // Every build step does nothing when its object exists already.
    void BuildLayers();
    void BuildBackground();

    // Both open the exit pop-up on the current screen layer.
    void OnKeyBack() override;
    void OnKeyMenu() override;

private:
    CTrackScene() = default;
    bool init();
    void OpenExitPopUp(bool bFromBackKey);

    CCommonUserData* m_pcCommonUserData = nullptr;
    CTrackUserData* m_pcTrackUserData = nullptr;
    engine::Sprite* m_pcBackground = nullptr;
};
