// CTrackHUDGoalPanel: the goal panel of the playing HUD. Its frame holds
// the time (or Relax's infinity sign) and the Linker link bar; its content
// is the goals sliding into four slots, claimed beads flying up from the
// board into them, bursts, and the round, finish and time-up banners.
//
// One class, one file per job:
//   TrackHUDGoalPanel.cpp    the frame, the time, the link bar and its x2
//   TrackHUDGoalContent.cpp  goals sliding in, flying up and bursting
//   TrackHUDTutorial.cpp     the tutorial's displays of the panel
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "board_model/GameMode.h"
#include "engine/scene/Node.h"

namespace engine {
class BitmapLabel;
class Label;
class ParticleBatchNode;
class Sprite;
class SpriteBatchNode;
}  // namespace engine
class CTrackBoardLayer;
class CTrackUserData;
struct SBeadEntity;
struct SGoalBead;
struct SGoalBitChain;

class CTrackHUDGoalPanel : public engine::Node {
public:
    static constexpr int ARROW_COUNT = 14;
    static constexpr int GOAL_SLOT_COUNT = 4;
    static constexpr int GOAL_SLIDE_TAG = 403;

    // The panel's dark surfacers, which hide the background under them.
    void CollectOpaqueCover(std::vector<const engine::Node*>& out) const {
        for (const engine::Node* surfacer : {m_pcFrameSurfacer, m_pcLinkSurfacer}) {
            if (surfacer) out.push_back(surfacer);
        }
    }

    // Null without its pictures; hudSize is the HUD's, which the panel sits in.
    static CTrackHUDGoalPanel* create(CTrackUserData* pcTrackUserData, const engine::Size& hudSize);

    void SetTrackBoardLayer(CTrackBoardLayer* pcBoard) { m_pcTrackBoardLayer = pcBoard; }

    // --- screen steps
    void PrepareToPlay(K_GAME_MODE mode);
    void PerformPlaying(K_GAME_MODE mode);
    // A reopened saved round: its link bar and goals shown at once.
    void DisplayResumedRound(K_GAME_MODE mode);
    void DestroyContent();

    // --- the time and the link bar
    void PokeGoalTimeDisplay(int seconds);
    void PokeGoalTimeFlash();
    void PokeGoalAddTime(const engine::Vec2& position, int seconds, float scale);
    void PokeGoalBonus(int points);
    // The bar's part of the x2 event; the score is the playing screen's.
    void PokeGoalBonusDouble();

    // --- the goals (TrackHUDGoalContent.cpp)
    bool PokeGoalOrder(SBeadEntity* bead, CTrackBoardLayer* board);
    void GoalContentPokeRound(int round, bool final);
    void GoalContentPanelRefresh(bool immediate);
    void GoalContentPanelDefrag();
    void GoalContentPokeGameFinish();
    void GoalContentPokeGameTimeUp();
    void GoalContentAssignMoveTimeDuration(int slots, float& out);
    void GoalContentPokeText(const char* mainPicture, const char* glowPicture, float y, float highlightScale,
                             const engine::Color3B& colour);
    void GoalContentRefreshSfx();
    // A flight landed (node is the flying bead, or null): the goal's
    // pictures burst once its last claimed bead is in.
    void ACB_PokeGoalBeadFinish(engine::Node* node, SGoalBead* goal);
    void ACB_PokeGoalBitChainFinish(engine::Node* node, SGoalBitChain* goal);
    // The game-over screen takes the goals away with the panel.
    void FadeOutGoalsForGameOver();

    // --- the tutorial's displays (TrackHUDTutorial.cpp)
    void TutorialActionDisplayRelaxMode1();
    void TutorialActionDisplayRelaxMode2();
    void TutorialActionDisplayLinkerMode();

    // The effects' batches stop and go with the HUD.
    void PauseEffects();
    void ResumeEffects();

    // --- read by tests and the tutorial
    engine::Node* GetLinkBar() const { return m_pcLinkBar; }
    engine::Node* GetGoalEffectsHolder() const { return m_pcGoalEffects; }
    engine::Sprite* GetTimeIconGlow() const { return m_pcTimeIconGlow; }
    engine::Sprite* GetArrowMain(int k) const { return m_apcArrowMain[k]; }
    engine::Sprite* GetArrowGlow(int k) const { return m_apcArrowGlow[k]; }
    const std::string& GetTimeText() const;
    engine::Node* GetGoalSlot(int k) const { return m_apcGoalSlot[k]; }
    int GetLitArrowCount() const { return m_nLitArrows; }
    engine::Label* GetRelaxRoundLabel() const { return m_pcRelaxRound; }

private:
    CTrackHUDGoalPanel() = default;
    bool initGoalPanel(CTrackUserData* pcTrackUserData, const engine::Size& hudSize);
    void CreateLinkBar();
    void CreateGoalEffectsHolder();
    // The goal effects' three picture batches: goal beads, beads above them, flares.
    std::array<engine::SpriteBatchNode*, 3> GoalPictureBatches() const {
        return {m_pcGoalBeadBatch, m_pcGoalBeadUpperBatch, m_pcGoalEffectBatch};
    }

    void ShowTimeLabel(int seconds, float left);
    // Relax's "round N of 8" over the panel's top right corner.
    void ShowRelaxRound(int round);
    void LightArrows(int from, int to);
    void EmptyArrows(int from);

    // goal content helpers
    engine::Node* BuildGoalBeadNode(const SGoalBead* goal);
    engine::Node* BuildGoalBitChainNode(const SGoalBitChain* goal);
    void SlideGoalTo(engine::Node* node, int slot, int movedSlots, float wait);
    // Every goal in its slot now, slides cut short.
    void PlaceGoalsInSlots();
    void FreeSlotsOf(const engine::Node* node);
    void BurstGoal(engine::Node* node, const engine::Vec2& position, bool bRemove);
    void BurstParticles(const engine::Vec2& position);
    void BurstAtEverySlot();
    engine::Node* BuildBanner(bool bWaitFirst);
    void FadeOutGoalContent();
    bool IsGoalAddingTime() const;

    CTrackUserData* m_pcTrackUserData = nullptr;
    CTrackBoardLayer* m_pcTrackBoardLayer = nullptr;
    float m_fHUDHeight = 0.f;

    // the frame: the time and the link bar
    engine::Sprite* m_pcTimeIconMain = nullptr;
    engine::Sprite* m_pcTimeIconGlow = nullptr;
    engine::Node* m_pcInfiniteIconMain = nullptr;
    engine::Node* m_pcInfiniteIconGlow = nullptr;
    engine::BitmapLabel* m_pcTimeLabel = nullptr;
    engine::Label* m_pcRelaxRound = nullptr;
    engine::Node* m_pcLinkBar = nullptr;
    engine::Node* m_pcLinkSurfacer = nullptr;
    engine::Node* m_pcFrameSurfacer = nullptr;
    engine::Sprite* m_apcArrowMain[ARROW_COUNT] = {};
    engine::Sprite* m_apcArrowGlow[ARROW_COUNT] = {};
    engine::Node* m_pcX2Bead = nullptr;
    engine::Sprite* m_pcX2Number = nullptr;
    int32_t m_nLitArrows = 0;

    // the goal effects
    engine::Node* m_pcGoalEffects = nullptr;
    engine::SpriteBatchNode* m_pcGoalBeadBatch = nullptr;
    engine::SpriteBatchNode* m_pcGoalBeadUpperBatch = nullptr;
    engine::SpriteBatchNode* m_pcGoalEffectBatch = nullptr;
    engine::ParticleBatchNode* m_pcGoalParticleBatch = nullptr;
    engine::Node* m_apcGoalSlot[GOAL_SLOT_COUNT] = {};
    int32_t m_nPendingAddTime = 0;
};
