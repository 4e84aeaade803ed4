// CTrackHUDMainMenu: everything drawn in front of the board. The playing
// HUD (neon boxes of mode, score, best, moves; the goal panel frame; the
// Linker link bar; pause and exit), the goal panel's content and effects,
// the game-over layer with its counter and screen shot, and the title
// screen. The board tells it what happened through ITrackHUD; the buttons
// call back into the track scene.
//
// One class, one file per job:
//   TrackHUDMainMenu.cpp          creation, screen steps, pause, the frame
//   TrackHUDNeonBox.cpp           the neon boxes every panel is built from
//   TrackHUDPlaying.cpp           the playing layer and its Poke displays
//   TrackHUDGoalPanel.cpp         goals sliding in, flying up and bursting
//   TrackHUDGameOver.cpp          the result panel, counter, shot and share
//   TrackHUDTitleScreen.cpp       the title screen and its mode buttons
#pragma once

#include <cstdint>
#include <string>

#include "board_layer/TrackHUDInterface.h"
#include "board_model/GameMode.h"
#include "engine/scene/Layer.h"
#include "ui/ExitPopUpHUD.h"

namespace engine {
class BitmapLabel;
class ClippingNode;
class LayerColor;
class Node;
class ParticleBatchNode;
class Ref;
class Sprite;
class SpriteBatchNode;
}  // namespace engine
class CCMenuItemSpriteBounce;
class CCommonUserData;
class CTrackBoardLayer;
class CTrackScene;
class CTitleSocialStrips;
class CTitleSoundSwitches;
class CTrackUserData;
struct SGoalBead;
struct SGoalBitChain;

class CTrackHUDMainMenu : public engine::Layer, public ITrackHUD, public IExitPopUpHUD {
public:
    static constexpr int ARROW_COUNT = 14;
    static constexpr int GOAL_SLOT_COUNT = 4;
    static constexpr int BOINK_TAG = 400;
    static constexpr int GOAL_SLIDE_TAG = 403;
    static constexpr float GAME_OVER_TICK = 1.f / 30.f;
    // Children of the HUD.
    static constexpr int PLAYING_LAYER_Z = 0;
    static constexpr int GAME_OVER_LAYER_Z = 1;
    static constexpr int TITLE_ROOT_Z = 2;
    static constexpr int HUD_OVERLAY_Z = 3;

    // rect.origin is the HUD's centre, rect.size its size; null without the
    // data holders or the HUD's pictures.
    static CTrackHUDMainMenu* createHUD(const engine::Rect& rect);

    void SetTrackBoardLayer(CTrackBoardLayer* pcBoard) { m_pcTrackBoardLayer = pcBoard; }
    void SetHUDOverlay(engine::Node* pcOverlay) { m_pcHUDOverlay = pcOverlay; }

    // --- screen steps (called by the track scene)
    void PrepareToPlay();
    void PerformToPlay() {}
    void PerformPlaying();
    // After PrepareToPlay, for a reopened saved round: its values, link bar
    // and goals shown at once, as a round in play shows them.
    void DisplayResumedRound();
    void DisplayGameOver();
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

    // A flight landed (node is the flying bead, or null): the goal's
    // pictures burst once its last claimed bead is in.
    void ACB_PokeGoalBeadFinish(engine::Node* node, SGoalBead* goal);
    void ACB_PokeGoalBitChainFinish(engine::Node* node, SGoalBitChain* goal);

    // --- the tutorial's displays (TrackHUDTutorial.cpp)
    void TutorialActionDisplayRelaxMode1();
    void TutorialActionDisplayRelaxMode2();
    void TutorialActionDisplayLinkerMode();

    // --- pause and exit
    void MCB_PlayPause(engine::Ref* sender);
    // The pause button's two states; a quiet pause shows no interstitial.
    void SetButtonPause(bool bPaused, bool bQuiet);
    void MCB_PlayExit(engine::Ref* sender) override;
    // The desktop's pause key presses the pause button.
    void OnKeyPause();
    void BroadcastPause();
    void BroadcastResume();
    void BroadcastPauseIfNeeded() override;
    void BroadcastResumeIfNeeded() override;

    // --- game over
    void UpdateGameOverLayer(float dt);
    void TakeScreenShotPanelScore();
    // A free copy of the result panel for the screen shot.
    engine::Node* CreateDummyGameOverPanel(int best, int score);
    void MCB_GameOverShareScore(engine::Ref* sender);
    void MCB_GameOverRetry(engine::Ref* sender);
    void MCB_GameOverExit(engine::Ref* sender);
    static std::string GetScreenShotPanelScorePath();
    static std::string GetShareScoreText();

    // --- title screen
    void MCB_TitlePlayRelax(engine::Ref* sender);
    void MCB_TitlePlayLinker(engine::Ref* sender);
    void MCB_TitlePlayTutorial(engine::Ref* sender);
    void MCB_TitlePlayRelay(engine::Ref* sender);
    void MCB_TitleGameCenterLeaderboard(engine::Ref* sender);
    void MCB_TitleGameCenterAchievement(engine::Ref* sender);

    void update(float dt) override;

    // --- read by the scene and by tests
    engine::Node* GetPlayingLayer() const { return m_pcPlayingLayer; }
    engine::Node* GetGameOverLayer() const { return m_pcGameOverLayer; }
    engine::Node* GetTitleRoot() const { return m_pcTitleRoot; }
    engine::LayerColor* GetDarkenUnderlay() const { return m_pcDarkenUnderlay; }
    engine::Node* GetHUDOverlay() const { return m_pcHUDOverlay; }
    engine::Node* GetModeBox() const { return m_pcModeBox; }
    engine::Node* GetScoreBox() const { return m_pcScoreBox; }
    engine::Node* GetBestBox() const { return m_pcBestBox; }
    engine::Node* GetMovesBox() const { return m_pcMovesBox; }
    engine::Node* GetBestMovesBox() const { return m_pcBestMovesBox; }
    engine::Node* GetGoalPanel() const { return m_pcGoalPanel; }
    engine::Node* GetLinkBar() const { return m_pcLinkBar; }
    engine::Node* GetGoalEffectsHolder() const { return m_pcGoalEffects; }
    engine::Node* GetReadyPrompt() const { return m_pcReadyPrompt; }
    engine::Node* GetTapPrompt() const { return m_pcTapPrompt; }
    engine::Sprite* GetTimeIconGlow() const { return m_pcTimeIconGlow; }
    engine::Sprite* GetArrowMain(int k) const { return m_apcArrowMain[k]; }
    engine::Sprite* GetArrowGlow(int k) const { return m_apcArrowGlow[k]; }
    const std::string& GetScoreText() const;
    const std::string& GetBestText() const;
    const std::string& GetMovesText() const;
    const std::string& GetBestMovesText() const;
    const std::string& GetTimeText() const;
    CCMenuItemSpriteBounce* GetPauseButton() const { return m_pcPauseButton; }
    CCMenuItemSpriteBounce* GetExitButton() const { return m_pcExitButton; }
    engine::Node* GetResultPanel() const { return m_pcResultPanel; }
    engine::Node* GetNewBestMark() const { return m_pcNewBestMark; }
    const std::string& GetResultScoreText() const;
    const std::string& GetResultBestText() const;
    CCMenuItemSpriteBounce* GetRetryButton() const { return m_pcRetryButton; }
    CCMenuItemSpriteBounce* GetGameOverExitButton() const { return m_pcGameOverExitButton; }
    CCMenuItemSpriteBounce* GetShareButton() const { return m_pcShareButton; }
    CCMenuItemSpriteBounce* GetRelaxButton() const { return m_pcRelaxButton; }
    CCMenuItemSpriteBounce* GetLinkerButton() const { return m_pcLinkerButton; }
    CCMenuItemSpriteBounce* GetRelayButton() const { return m_pcRelayButton; }
    CCMenuItemSpriteBounce* GetHelpButton() const { return m_pcHelpButton; }
    CCMenuItemSpriteBounce* GetLeaderboardButton() const { return m_pcLeaderboardButton; }
    CCMenuItemSpriteBounce* GetAchievementButton() const { return m_pcAchievementButton; }
    CTitleSocialStrips* GetSocialStrips() const { return m_pcSocialStrips; }
    CTitleSoundSwitches* GetSoundSwitches() const { return m_pcSoundSwitches; }
    engine::Node* GetGoalSlot(int k) const { return m_apcGoalSlot[k]; }
    bool IsCounting() const { return m_bCounting; }
    int GetShownValue() const { return m_nShownValue; }
    bool IsPaused() const { return m_bPaused; }
    bool IsButtonPaused() const { return m_bButtonPause; }
    int GetLitArrowCount() const { return m_nLitArrows; }

private:
    CTrackHUDMainMenu() = default;
    bool initHUD(const engine::Rect& rect);

    // neon boxes (TrackHUDNeonBox.cpp)
    engine::Node* CreateNeonBoxHolder(engine::Node* parent, engine::Node*& surfacer, const engine::Color3B& colour);
    void CreateNeonBoxDetailInfo(engine::Node* holder, const char* mainPicture, const char* glowPicture,
                                 const engine::Color3B& colour, engine::Sprite** mainOut = nullptr,
                                 engine::Sprite** glowOut = nullptr);
    engine::BitmapLabel* CreateNeonBoxDetailBMFont(engine::Node* holder, const engine::Color3B& colour);
    engine::Sprite* CreateNeonBoxDetailSprite(engine::Node* holder);
    // A three-layer neon frame of the size at the position, scaled by scale;
    // the surfacer it returns is added only with bSurfacer.
    static engine::Node* AddNeonFrame(engine::Node* parent, const engine::Size& size, const engine::Vec2& position,
                                      float scale, const engine::Color3B& glow, bool bSurfacer = true);
    // The result panel, in the HUD or as the screen shot's free copy.
    engine::Node* BuildResultPanel(bool bForShot, int best, int score);

    // building (one per layer)
    bool CreatePlayingLayer();
    void CreateGoalPanel();
    void CreateLinkBar();
    void CreateGoalEffectsHolder();
    bool CreateGameOverLayer();
    bool CreateTitleScreenLayer();

    // playing helpers
    void ShowValue(engine::BitmapLabel* label, int value);
    // The best box follows a score past it; true when it rose.
    bool RaiseBestShown(int score);
    static void Boink(engine::Node* node);
    static void FlashSurfacer(engine::Node* surfacer);
    void SetModeText(const char* picture);
    void ShowTimeLabel(int seconds, float left);
    void LightArrows(int from, int to);
    void EmptyArrows(int from);

    // goal panel helpers
    engine::Node* BuildGoalBeadNode(const SGoalBead* goal);
    engine::Node* BuildGoalBitChainNode(const SGoalBitChain* goal);
    void SlideGoalTo(engine::Node* node, int slot, int movedSlots, float wait);
    // Every goal in its slot now, slides cut short.
    void PlaceGoalsInSlots();
    void FreeSlotsOf(const engine::Node* node);
    void BurstGoal(engine::Node* node, const engine::Vec2& position, bool bRemove);
    void BurstParticles(const engine::Vec2& position);
    engine::Node* BuildBanner(bool bWaitFirst);
    void FadeOutGoalContent();
    bool IsGoalAddingTime() const;

    // game over
    void ACB_DisplayGameOverHideUI();
    void ACB_DisplayGameOverScorePanel();
    void ACB_DisplayGameOverScoreUpdate() { m_bCounting = true; }
    void ACB_DisplayGameOverNewBestScore();
    void ACB_DisplayGameOverShareBestScore();
    void ACB_DisplayGameOverComplete();
    void ACB_DisplayGameOverButtons();
    void RunClosingSteps();

    // the screen
    CTrackScene* GetCurrentTrackScene() const;
    void PlaySfx(const char* szName) const;

    // data holders and partners
    CCommonUserData* m_pcCommonUserData = nullptr;
    CTrackUserData* m_pcTrackUserData = nullptr;
    CTrackBoardLayer* m_pcTrackBoardLayer = nullptr;
    engine::Node* m_pcHUDOverlay = nullptr;

    // pause and the fixed-rate counter
    float m_fGameOverTicker = 0.f;
    bool m_bButtonPause = false;
    bool m_bPaused = false;

    // the playing layer
    engine::Node* m_pcPlayingLayer = nullptr;
    engine::LayerColor* m_pcDarkenUnderlay = nullptr;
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
    engine::Node* m_pcReadyPrompt = nullptr;
    engine::Node* m_pcTapPrompt = nullptr;
    CCMenuItemSpriteBounce* m_pcPauseButton = nullptr;
    CCMenuItemSpriteBounce* m_pcExitButton = nullptr;
    int32_t m_nBestScoreShown = 0;
    int32_t m_nBestMovesShown = 0;

    // the goal panel frame and the link bar
    engine::Node* m_pcGoalPanel = nullptr;
    engine::Sprite* m_pcTimeIconMain = nullptr;
    engine::Sprite* m_pcTimeIconGlow = nullptr;
    engine::Node* m_pcInfiniteIconMain = nullptr;
    engine::Node* m_pcInfiniteIconGlow = nullptr;
    engine::BitmapLabel* m_pcTimeLabel = nullptr;
    engine::Node* m_pcLinkBar = nullptr;
    engine::Node* m_pcLinkSurfacer = nullptr;
    engine::Sprite* m_apcArrowMain[ARROW_COUNT] = {};
    engine::Sprite* m_apcArrowGlow[ARROW_COUNT] = {};
    engine::Node* m_pcX2Bead = nullptr;
    engine::Sprite* m_pcX2Number = nullptr;
    int32_t m_nLitArrows = 0;

    // the goal effects
    engine::Node* m_pcGoalEffects = nullptr;
    engine::SpriteBatchNode* m_pcGoalBeadBatch = nullptr;
    engine::ParticleBatchNode* m_pcGoalParticleBatch = nullptr;
    engine::Node* m_apcGoalSlot[GOAL_SLOT_COUNT] = {};
    int32_t m_nPendingAddTime = 0;

    // the game-over layer
    engine::Node* m_pcGameOverLayer = nullptr;
    engine::Node* m_pcResultPanel = nullptr;
    engine::BitmapLabel* m_pcResultScoreLabel = nullptr;
    engine::BitmapLabel* m_pcResultBestLabel = nullptr;
    engine::Sprite* m_apcResultScoreTitle[2] = {};  // main, glow
    engine::Sprite* m_apcResultMoveTitle[2] = {};
    engine::Sprite* m_pcResultModeText = nullptr;
    engine::Node* m_pcNewBestMark = nullptr;
    CCMenuItemSpriteBounce* m_pcRetryButton = nullptr;
    CCMenuItemSpriteBounce* m_pcGameOverExitButton = nullptr;
    CCMenuItemSpriteBounce* m_pcShareButton = nullptr;
    bool m_bCounting = false;
    bool m_bHigherIsBetter = true;
    int32_t m_nShownValue = 0;
    int32_t m_nTargetValue = 0;
    int32_t m_nBestShown = 0;

    // the title screen
    engine::Node* m_pcTitleRoot = nullptr;
    CCMenuItemSpriteBounce* m_pcRelaxButton = nullptr;
    CCMenuItemSpriteBounce* m_pcLinkerButton = nullptr;
    CCMenuItemSpriteBounce* m_pcRelayButton = nullptr;
    CCMenuItemSpriteBounce* m_pcHelpButton = nullptr;
    CCMenuItemSpriteBounce* m_pcLeaderboardButton = nullptr;
    CCMenuItemSpriteBounce* m_pcAchievementButton = nullptr;
    // the music and effects switches
    CTitleSoundSwitches* m_pcSoundSwitches = nullptr;
    // the friend strip and the promotions; null without the online data
    CTitleSocialStrips* m_pcSocialStrips = nullptr;
};
