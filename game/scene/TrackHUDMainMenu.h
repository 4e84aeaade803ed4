// CTrackHUDMainMenu: everything drawn in front of the board, as four
// screens: the playing HUD (CTrackHUDPlaying) with its goal panel
// (CTrackHUDGoalPanel), the game-over layer (CTrackHUDGameOver) and the
// title screen (CTrackHUDTitleScreen). The board tells it what happened
// through ITrackHUD, the track scene walks it through the screen steps,
// and this front hands each call to the screen it is about.
#pragma once

#include "board_layer/TrackHUDInterface.h"
#include "engine/scene/Layer.h"
#include "ui/ExitPopUpHUD.h"

namespace engine {
class Node;
class Ref;
}  // namespace engine
class CTrackBoardLayer;
class CTrackHUDGameOver;
class CTrackHUDGoalPanel;
class CTrackHUDPlaying;
class CTrackHUDTitleScreen;
class CTrackUserData;
struct SRoundResult;

class CTrackHUDMainMenu : public engine::Layer, public ITrackHUD, public IExitPopUpHUD {
public:
    // Children of the HUD.
    static constexpr int PLAYING_LAYER_Z = 0;
    static constexpr int GAME_OVER_LAYER_Z = 1;
    static constexpr int TITLE_ROOT_Z = 2;
    static constexpr int HUD_OVERLAY_Z = 3;

    // rect.origin is the HUD's centre, rect.size its size; null without the
    // data holders or the HUD's pictures.
    static CTrackHUDMainMenu* createHUD(const engine::Rect& rect);

    void SetTrackBoardLayer(CTrackBoardLayer* pcBoard);
    void SetHUDOverlay(engine::Node* pcOverlay) { m_pcHUDOverlay = pcOverlay; }

    // --- screen steps (called by the track scene)
    void PrepareToPlay();
    void PerformToPlay() {}
    void PerformPlaying();
    // After PrepareToPlay, for a reopened saved round: its values, link bar
    // and goals shown at once, as a round in play shows them.
    void DisplayResumedRound();
    void DisplayGameOver(const SRoundResult& result);
    void DisplayTitleScreen();

    // --- ITrackHUD
    void DestroyContent() override;
    void PokeScoreDisplay(int score) override;
    void PokeMoveDisplay(int moves) override;
    void PokeGoalTimeDisplay(int seconds) override;
    void PokeGoalTimeFlash() override;
    void PokeGoalAddTime(const engine::Vec2& position, int seconds, float scale) override;
    void PokeGoalBonus(int points) override;
    void PokeGoalBonusDouble() override;
    bool PokeGoalOrder(SBeadEntity* bead, CTrackBoardLayer* board) override;
    void GoalContentPokeRound(int round, bool final) override;
    void GoalContentPanelRefresh(bool immediate) override;
    void GoalContentPanelDefrag() override;
    void GoalContentPokeGameFinish() override;
    void GoalContentPokeGameTimeUp() override;
    void GoalContentAssignMoveTimeDuration(int slots, float& out) override;
    void GoalContentPokeText(const char* mainPicture, const char* glowPicture, float y, float highlightScale,
                             const engine::Color3B& colour) override;
    void GoalContentRefreshSfx() override;

    // --- the tutorial's displays
    void TutorialActionDisplayRelaxMode1();
    void TutorialActionDisplayRelaxMode2();
    void TutorialActionDisplayLinkerMode();

    // --- pause and exit
    // The pause button's two states; a quiet pause shows no interstitial.
    void SetButtonPause(bool bPaused, bool bQuiet);
    void MCB_PlayExit(engine::Ref* sender) override;
    // The desktop's pause key presses the pause button, on the playing screen only.
    void OnKeyPause();
    void BroadcastPause();
    void BroadcastResume();
    void BroadcastPauseIfNeeded() override;
    void BroadcastResumeIfNeeded() override;
    bool IsPaused() const;

    // --- the screens, read by the scene, the tutorial and tests
    CTrackHUDPlaying* GetPlayingLayer() const { return m_pcPlaying; }
    CTrackHUDGoalPanel* GetGoalPanel() const;
    CTrackHUDGameOver* GetGameOverLayer() const { return m_pcGameOver; }
    CTrackHUDTitleScreen* GetTitleRoot() const { return m_pcTitle; }
    engine::Node* GetHUDOverlay() const { return m_pcHUDOverlay; }

private:
    CTrackHUDMainMenu() = default;
    bool initHUD(const engine::Rect& rect);

    CTrackUserData* m_pcTrackUserData = nullptr;
    CTrackHUDPlaying* m_pcPlaying = nullptr;
    CTrackHUDGameOver* m_pcGameOver = nullptr;
    CTrackHUDTitleScreen* m_pcTitle = nullptr;
    engine::Node* m_pcHUDOverlay = nullptr;
};
