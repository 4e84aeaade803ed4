// CTrackScene: the game's only play screen, the scene layer the scene
// switcher creates for SCENE_TRACK. It holds the tiled background, the
// board layer and the HUD, and runs the screen flow: title screen, prepare,
// play, game over, and back to the title or straight into another round.
// Each change is a Trigger step (guarded against double taps, fades to
// black) and a Prepare step 0.2 s later under the black cover. It also fans
// pause and resume out to the board and the HUD, opens the exit pop-up for
// the back and menu keys, and plays the white flash and shake of a round's
// end. Its round keeper saves the round in play and reopens one that a
// killed run left.
#pragma once

#include "app/GameLayer.h"
#include "board_layer/TrackHUDInterface.h"
#include "board_model/GameMode.h"
#include "resume/RoundKeeper.h"
#include "round_end/RoundResult.h"

namespace engine {
class LayerColor;
class Node;
class Backdrop;
class Sprite;
}  // namespace engine
class CCommonUserData;
class CTrackBoardLayer;
class CTrackHUDMainMenu;
class CTrackUserData;

class CTrackScene : public CGameLayer, public ITrackScene {
public:
    static constexpr int BACKGROUND_Z = 0;
    static constexpr int BACKGROUND_TAG = 0;
    static constexpr int BOARD_Z = 1;
    static constexpr int BOARD_TAG = 1;
    static constexpr int HUD_Z = 2;
    static constexpr int HUD_TAG = 2;
    static constexpr int TRANSITION_COVER_Z = 3;
    static constexpr int TRANSITION_COVER_TAG = 3;
    static constexpr int FLASH_COVER_Z = 4;
    static constexpr int FLASH_COVER_TAG = 4;
    static constexpr int EXIT_POPUP_Z = 5;
    static constexpr float STEP_DELAY = 0.2f;
    static constexpr const char* BACKGROUND_TEXTURE = "tex_bg.pvr.ccz";

    // Null when the layer cannot be initialised.
    static CTrackScene* create();
    // Music 0 and the scene's ten effects.
    static void loadResources();
    static void releaseResources();

    // Every build step does nothing when its object exists already.
    void BuildLayers();
    void BuildBackground();
    void BuildMainMenu();
    void BuildBoard();

    // --- the screen flow
    void TriggerTitleScreen();
    void PrepareTitleScreen();
    void ACB_PerformTitleScreen();
    void TriggerToPlay(K_GAME_MODE nMode);
    void PrepareToPlay();
    void PerformToPlay();
    void PerformPlaying() override;
    void TriggerGameOver(const SRoundResult& result) override;
    void PerformGameOver();
    // A round saved by a run that never left it reopens as it was, paused;
    // false (nothing shown) when there is none or it is refused.
    bool ResumeSavedRound();

    // --- pause, keys, effects
    void BroadcastPause(bool bQuiet, bool bWithAds);
    void BroadcastResume(bool bQuiet, bool bWithAds);
    // Both open the exit pop-up on the current screen layer.
    void OnKeyBack() override;
    void OnKeyMenu() override;
    void OnEnterBackground() override;
    void PokeScreenFlash() override;

    CTrackBoardLayer* GetTrackBoardLayer() const { return m_pcTrackBoardLayer; }
    CTrackHUDMainMenu* GetTrackHUDMainMenu() const { return m_pcTrackHUDMainMenu; }
    engine::LayerColor* GetTransitionCover() const { return m_pcTransitionCover; }
    engine::LayerColor* GetFlashCover() const { return m_pcFlashCover; }

private:
    CTrackScene() = default;
    bool init();
    void OpenExitPopUp(bool bFromBackKey);
    // A step 0.2 s later, run on the scene so that pausing holds it.
    void RunLater(void (CTrackScene::*step)());

    CCommonUserData* m_pcCommonUserData = nullptr;
    CTrackUserData* m_pcTrackUserData = nullptr;
    engine::Rect m_sHUDRect;
    engine::Rect m_sBoardRect;
    engine::LayerColor* m_pcTransitionCover = nullptr;
    engine::LayerColor* m_pcFlashCover = nullptr;
    engine::Backdrop* m_pcBackground = nullptr;
    CTrackHUDMainMenu* m_pcTrackHUDMainMenu = nullptr;
    CTrackBoardLayer* m_pcTrackBoardLayer = nullptr;
    engine::Node* m_pcHUDOverlay = nullptr;
    bool m_bTitleGuard = false;
    bool m_bPlayGuard = false;
    CRoundKeeper m_cRoundKeeper{GetRoundFilePath()};
    // The round that ended, for the game-over screen its next step shows.
    SRoundResult m_sRoundResult;
};
