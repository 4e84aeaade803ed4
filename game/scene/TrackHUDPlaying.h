// CTrackHUDPlaying: the playing HUD. The boxes along the top (mode, score
// and best, or moves and best moves), the goal panel (CTrackHUDGoalPanel),
// the ready and tap prompts, Relay's first-round banner, and pause and exit
// with the darkening underlay a pause lays over the board.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board_model/GameMode.h"
#include "engine/scene/Layer.h"

namespace engine {
class BitmapLabel;
class LayerColor;
class Ref;
class Sprite;
}  // namespace engine
class CCMenuItemSpriteBounce;
class CCommonUserData;
class CRelayBanner;
class CTrackHUDGoalPanel;
class CTrackUserData;

class CTrackHUDPlaying : public engine::Layer {
public:
    // Null without its pictures.
    static CTrackHUDPlaying* create(CCommonUserData* pcCommonUserData, CTrackUserData* pcTrackUserData,
                                    const engine::Size& size);

    // --- screen steps
    void PrepareToPlay(K_GAME_MODE mode);
    void PerformPlaying(K_GAME_MODE mode);
    // A reopened saved round: its values shown at once, as a round in play shows them.
    void DisplayResumedRound(K_GAME_MODE mode);
    // A round began: Relay's first opens with its banner.
    void PokeRound(K_GAME_MODE mode, int round);
    // The title screen: no pause and no underlay left over.
    void DisplayTitleScreen();
    // The game-over screen takes the playing HUD away.
    void HideForGameOver();

    // --- value displays
    void PokeScoreDisplay(int score);
    void PokeMoveDisplay(int moves);

    // --- pause and exit
    void MCB_PlayPause(engine::Ref* sender);
    // The pause button's two states; a quiet pause shows no interstitial.
    void SetButtonPause(bool bPaused, bool bQuiet);
    void MCB_PlayExit(engine::Ref* sender);
    // The desktop's pause key presses the pause button, when it is there to press.
    void OnKeyPause();
    void BroadcastPauseIfNeeded();
    void BroadcastResumeIfNeeded();
    // The underlay's fade runs while everything else stands still.
    void KeepUnderlayRunning();

    // --- read by the scene and by tests
    // The boxes' and the goal panel's dark surfacers, which hide the
    // background under them while they show.
    void CollectOpaqueCover(std::vector<const engine::Node*>& out) const;
    CTrackHUDGoalPanel* GetGoalPanel() const { return m_pcGoalPanel; }
    engine::LayerColor* GetDarkenUnderlay() const { return m_pcDarkenUnderlay; }
    engine::Node* GetModeBox() const { return m_pcModeBox; }
    engine::Node* GetScoreBox() const { return m_pcScoreBox; }
    engine::Node* GetBestBox() const { return m_pcBestBox; }
    engine::Node* GetMovesBox() const { return m_pcMovesBox; }
    engine::Node* GetBestMovesBox() const { return m_pcBestMovesBox; }
    engine::Node* GetReadyPrompt() const { return m_pcReadyPrompt; }
    engine::Node* GetTapPrompt() const { return m_pcTapPrompt; }
    CRelayBanner* GetRelayBanner() const { return m_pcRelayBanner; }
    const std::string& GetScoreText() const;
    const std::string& GetBestText() const;
    const std::string& GetMovesText() const;
    const std::string& GetBestMovesText() const;
    CCMenuItemSpriteBounce* GetPauseButton() const { return m_pcPauseButton; }
    CCMenuItemSpriteBounce* GetExitButton() const { return m_pcExitButton; }
    bool IsPaused() const { return m_bPaused; }
    bool IsButtonPaused() const { return m_bButtonPause; }

private:
    CTrackHUDPlaying() = default;
    bool initPlaying(CCommonUserData* pcCommonUserData, CTrackUserData* pcTrackUserData, const engine::Size& size);

    // The best box follows a score past it; true when it rose.
    bool RaiseBestShown(int score);
    void SetModeText(const char* picture);

    CCommonUserData* m_pcCommonUserData = nullptr;
    CTrackUserData* m_pcTrackUserData = nullptr;

    bool m_bButtonPause = false;
    bool m_bPaused = false;

    engine::LayerColor* m_pcDarkenUnderlay = nullptr;
    std::vector<const engine::Node*> m_vecBoxSurfacers;
    engine::Node* m_pcModeBox = nullptr;
    engine::Sprite* m_pcModeText = nullptr;
    engine::Node* m_pcScoreBox = nullptr;
    engine::Node* m_pcScoreSurfacer = nullptr;
    engine::BitmapLabel* m_pcScoreLabel = nullptr;
    engine::Node* m_pcBestBox = nullptr;
    engine::Node* m_pcBestSurfacer = nullptr;
    engine::BitmapLabel* m_pcBestLabel = nullptr;
    engine::Node* m_pcMovesBox = nullptr;
    engine::BitmapLabel* m_pcMovesLabel = nullptr;
    engine::Node* m_pcBestMovesBox = nullptr;
    engine::BitmapLabel* m_pcBestMovesLabel = nullptr;
    CTrackHUDGoalPanel* m_pcGoalPanel = nullptr;
    engine::Node* m_pcReadyPrompt = nullptr;
    engine::Node* m_pcTapPrompt = nullptr;
    CRelayBanner* m_pcRelayBanner = nullptr;
    CCMenuItemSpriteBounce* m_pcPauseButton = nullptr;
    CCMenuItemSpriteBounce* m_pcExitButton = nullptr;
    int32_t m_nBestScoreShown = 0;
    int32_t m_nBestMovesShown = 0;
};
