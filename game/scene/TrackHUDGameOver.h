// CTrackHUDGameOver: the game-over layer. The playing HUD leaves, a neon
// result panel pops in, the score counts towards the result at 30 ticks a
// second (in Relax the move count from the old best towards the new
// result), a new best is marked, a picture of the panel is saved for
// sharing, and retry, exit and share come in.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "board_model/GameMode.h"
#include "engine/scene/Layer.h"
#include "round_end/RoundResult.h"

namespace engine {
class BitmapLabel;
class Label;
class Ref;
class Sprite;
}  // namespace engine
class CCMenuItemSpriteBounce;
class CTrackUserData;

class CTrackHUDGameOver : public engine::Layer {
public:
    static constexpr float GAME_OVER_TICK = 1.f / 30.f;

    // hideUI takes the playing HUD away as the layer comes in. Null without
    // its pictures.
    static CTrackHUDGameOver* create(CTrackUserData* pcTrackUserData, const engine::Size& size,
                                     std::function<void()> hideUI);

    // The panel names the mode about to be played, and shows its kind of score.
    void PrepareToPlay(K_GAME_MODE mode);
    // The round that ended, as the round's end decided it.
    void DisplayGameOver(const SRoundResult& result);

    // The per-frame step: the counter steps 30 times a second whatever the frame rate.
    void update(float dt) override;
    void UpdateGameOverLayer(float dt);
    void TakeScreenShotPanelScore();
    // A free copy of the result panel for the screen shot.
    engine::Node* CreateDummyGameOverPanel(int best, int score);
    void MCB_GameOverShareScore(engine::Ref* sender);
    void MCB_GameOverRetry(engine::Ref* sender);
    void MCB_GameOverExit(engine::Ref* sender);
    static std::string GetScreenShotPanelScorePath();
    static std::string GetShareScoreText();

    // --- read by tests
    engine::Node* GetResultPanel() const { return m_pcResultPanel; }
    engine::Node* GetNewBestMark() const { return m_pcNewBestMark; }
    const std::string& GetResultScoreText() const;
    const std::string& GetResultBestText() const;
    const std::string& GetResultSummaryText() const;
    engine::Node* GetResultSummary() const;
    CCMenuItemSpriteBounce* GetRetryButton() const { return m_pcRetryButton; }
    CCMenuItemSpriteBounce* GetGameOverExitButton() const { return m_pcGameOverExitButton; }
    CCMenuItemSpriteBounce* GetShareButton() const { return m_pcShareButton; }
    bool IsCounting() const { return m_bCounting; }
    int GetShownValue() const { return m_nShownValue; }

private:
    CTrackHUDGameOver() = default;
    bool initGameOver(CTrackUserData* pcTrackUserData, const engine::Size& size);
    // The result panel, in the layer or as the screen shot's free copy.
    engine::Node* BuildResultPanel(bool bForShot, int best, int score);

    void ACB_DisplayGameOverHideUI();
    void ACB_DisplayGameOverScorePanel();
    void ACB_DisplayGameOverScoreUpdate() { m_bCounting = true; }
    void ACB_DisplayGameOverNewBestScore();
    void ACB_DisplayGameOverShareBestScore();
    void ACB_DisplayGameOverComplete();
    void ACB_DisplayGameOverButtons();
    void RunClosingSteps();
    static std::string SummaryText(const SRoundResult& result);

    CTrackUserData* m_pcTrackUserData = nullptr;
    std::function<void()> m_fnHideUI;
    SRoundResult m_sResult;

    engine::Node* m_pcResultPanel = nullptr;
    engine::BitmapLabel* m_pcResultScoreLabel = nullptr;
    engine::BitmapLabel* m_pcResultBestLabel = nullptr;
    engine::Sprite* m_apcResultScoreTitle[2] = {};  // main, glow
    engine::Sprite* m_apcResultMoveTitle[2] = {};
    engine::Sprite* m_pcResultModeText = nullptr;
    engine::Node* m_pcNewBestMark = nullptr;
    engine::Label* m_pcResultSummary = nullptr;  // highest bead, rounds, time bonus
    CCMenuItemSpriteBounce* m_pcRetryButton = nullptr;
    CCMenuItemSpriteBounce* m_pcGameOverExitButton = nullptr;
    CCMenuItemSpriteBounce* m_pcShareButton = nullptr;
    float m_fGameOverTicker = 0.f;
    bool m_bCounting = false;
    bool m_bHigherIsBetter = true;
    int32_t m_nShownValue = 0;
    int32_t m_nTargetValue = 0;
    int32_t m_nBestShown = 0;
};
