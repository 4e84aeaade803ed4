// CTrackBoardRules: the board layer's rules without its pictures. The drag
// (swaps along a searched path, the Relax move count, the link preview),
// the bead motion timings (falls, jumps, bounces, appearances, merge slides,
// goal deliveries), the clock, and the per-frame state machine that merges,
// settles, starts rounds and refills until the board waits for a drag.
//
// The board layer drives it once a frame with Update(dt) and plays the
// pictures of the events it reports (BoardEvents.h); the rules keep every
// flag, counter and timer, so the same frames run without a screen. Two
// ways to bring a lifted drag to rest without one: SettleStepped (frames of
// a fixed dt, with every timing) and SettleInstantly (the same states with
// every animation ending as it starts and every timer taken as run out; for
// a player that searches ahead). Files: TrackBoardRulesDrag.cpp (the drag),
// TrackBoardRulesMotion.cpp (timed bead work), TrackBoardRulesUpdate.cpp
// (the state machine and both settle forms).
#pragma once

#include <cstdint>
#include <vector>

#include "board_model/BoardEvents.h"
#include "board_model/TrackUserData.h"

enum K_BOARD_STATE : int32_t {
    BOARD_STATE_NONE = -1,
    BOARD_STATE_WAIT_INPUT = 0,
    BOARD_STATE_PROCESS_TOUCHES_INPUT = 1,
    BOARD_STATE_MERGE = 2,
    BOARD_STATE_SETTLE = 3,
    BOARD_STATE_GOAL_WAIT = 4,
    BOARD_STATE_GOAL_UPDATE = 5,
    BOARD_STATE_REPLENISH = 6,
    BOARD_STATE_GAME_END_EFFECT = 7,
    BOARD_STATE_TIME_BONUS = 8,
    BOARD_STATE_GAME_OVER = 9,
};

// Where the board sits on the layer: slide paths and rest positions are in
// its pixels. One cell per unit until the layer says otherwise.
struct SBoardGeometry {
    float fCellWidth = 1.f;
    float fCellHeight = 1.f;
    float fLeft = 0.f;
    float fBottom = 0.f;
};

// The state machine's whole state: what a saved round keeps and gives back.
struct SBoardRulesState {
    int32_t nBoardState = BOARD_STATE_NONE;
    bool bPlaying = false;
    bool bPlayTimeUp = false;
    bool bGameOverTriggered = false;
    bool bSortedFirstScan = false;
    bool bTutorialLinkerDemo = false;
    SIntPoint ptReleased = {-1, -1};
    float fStateTimer = -1.f;
    float fClockFreezeTimer = -1.f;
    float fGoalWaitTimer = -1.f;
    float fSecondAccumulator = 0.f;
    int32_t nAnimationCount = 0;
};

constexpr float FIXED_FRAME_TIME = 1.f / 60.f;
// A swap slide: four positions, one a frame.
constexpr float BEAD_SLIDE_TIME = 0.066668f;
constexpr float BEAD_SLIDE_FRAME_TIME = 0.016667f;
constexpr int32_t BEAD_SLIDE_POINTS = 4;
constexpr float BEAD_BOUNCE_TIME = 0.1f;  // up and back, 0.05 s each
constexpr float BEAD_SETTLE_AFTER_BOUNCE = 0.33f;
constexpr float BEAD_SETTLE_AFTER_UP_PHASE = 0.1f;
constexpr float BEAD_POKE_GOAL_TIME = 0.1667f;
constexpr float BEAD_JUMP_FALL_COOLDOWN = 0.1f;
constexpr float GOAL_BEAD_WAIT_TIME = 0.83f;
constexpr float GOAL_CHAIN_WAIT_PER_PHASE = 0.1667f;
constexpr float GOAL_CHAIN_WAIT_TIME = 0.66f;
constexpr float ROUND_START_TIME = 1.4f;
constexpr float GAME_END_EFFECT_TIME = 1.4f;
constexpr float TIME_BONUS_TIME = 1.f;
constexpr float CLOCK_FROZEN_FOR_GOOD = 3600.f;
constexpr int32_t TIME_BONUS_PER_SECOND = 100;

class CTrackBoardRules {
public:
    explicit CTrackBoardRules(CTrackUserData& model) : m_model(model) {
        m_vecClaimed.reserve(BOARD_MATRIX_WIDTH * BOARD_MATRIX_HEIGHT);
    }
    CTrackBoardRules(const CTrackBoardRules&) = delete;
    CTrackBoardRules& operator=(const CTrackBoardRules&) = delete;

    void SetListener(IBoardListener* pListener) { m_pListener = pListener; }
    void SetGeometry(const SBoardGeometry& geometry) { m_sGeometry = geometry; }
    SBoardPosition GetCellCentre(int x, int y) const;
    // The board state, flags, timers and counters back to a fresh board.
    void DestroyContent();
    // The first touch of a board: play starts, and the board first settles,
    // makes its first goals and fills itself.
    void PerformPlaying();

    // --- the drag (TrackBoardRulesDrag.cpp)
    // One finger step: swaps along the path from a bead's cell to the
    // target. When any swap happened, the board enters the drag state
    // (a Relax move is counted on the first swap) and the links are
    // previewed. Only while the board waits for input or is in a drag.
    bool PAD_DragBead(int fromX, int fromY, int toX, int toY);
    bool TryToSlideBead(int fromX, int fromY, int toX, int toY, unsigned char layer);
    void SwapBead(int x1, int y1, int x2, int y2);
    void SlideBead(SBeadEntity* pBeadEntity, int dx, int dy, bool);
    void PAD_SetBoardStateProcessTouchesInput();
    // Clears every link, runs the link-mode scan and undoes what it queued
    // and locked: only the links stay, for the arrows and the first merges.
    void PAD_PreviewBeadLinks();
    // The last finger lifted over cell (x, y): the drag hands over to the
    // merge states once its slides end.
    void PAD_ReleaseDrag(int x, int y);

    // --- frames (TrackBoardRulesUpdate.cpp)
    // One frame of the mode's update routine.
    void Update(float dt);
    // Frames of dt until the board waits for input, the game ends or the
    // board stops (state -1); a drag in progress counts as lifted. The
    // frames run, or -1 when the board was still busy after nMaxFrames.
    int SettleStepped(float dt, int nMaxFrames);
    // The same states with no time passing: every animation ends as it
    // starts, every delay and timer is taken as run out, and the clock
    // stands still. Allocates only when the board makes new beads.
    void SettleInstantly();
    void ResetPlayTimeUp() { m_bPlayTimeUp = false; }
    void TriggerGameOver();

    // --- goal arrivals: at once, or later from the goal panel's flight
    void GoalBeadArrived(SGoalBead* pGoal);
    void GoalBitChainArrived(SGoalBitChain* pGoal);

    // --- timed bead work (TrackBoardRulesMotion.cpp)
    // Seconds to travel n cells from rest, times the move time scale.
    void AssignBeadMoveTimeDuration(int n, float& out) const;
    // When a bead falling n cells passes the i-th cell of its fall.
    void AssignBeadMoveTimeCooldown(int i, int n, float& out) const;
    void ProcessBeadCreationQueue(SBeadCreationQueue& record);
    void ProcessBeadEliminationQueue(SBeadEliminationQueue& record);
    void ProcessBeadClusterEliminationQueue(SBeadClusterEliminationQueue& record);
    void ProcessBeadBitChain(SBeadClusterEliminationQueue& record, bool bScore, bool bBonus, float fBonusFactor);
    bool TryToMoveBeadEntity(SBeadEntity* pBeadEntity);
    bool TryToMoveBeadEntityAgain(SBeadEntity* pBeadEntity);

    // --- the board state, read by the layer, the HUD and the saved round
    int32_t GetBoardState() const { return m_nBoardState; }
    bool IsPlaying() const { return m_bPlaying; }
    bool IsPlayTimeUp() const { return m_bPlayTimeUp; }
    bool IsGameOverTriggered() const { return m_bGameOverTriggered; }
    SIntPoint GetReleased() const { return m_ptReleased; }
    int32_t GetAnimationCount() const { return m_nAnimationCount; }
    // A finger may pick or move a bead: the board waits for one or a drag runs.
    bool CanDrag() const {
        return m_nBoardState == BOARD_STATE_WAIT_INPUT || m_nBoardState == BOARD_STATE_PROCESS_TOUCHES_INPUT;
    }
    SBoardRulesState TakeState() const;
    // The saved round's state back, as it was taken.
    void RestoreState(const SBoardRulesState& state);

    // --- what the screens do to the state machine
    // A board set up by hand plays from rest: it waits for a drag.
    void PlayFromRest();
    // Play stops where it is (the title screen takes over).
    void StopPlaying() { m_bPlaying = false; }
    // The finger left the board some other way: the drag is lifted over
    // cell (x, y) whatever the state.
    void ForceReleaseDrag(int x, int y);
    // The game-end effect and its timer (the rules enter it themselves when
    // a game ends; the layer's own entry points start it directly).
    void EnterGameEndEffect();
    // The tutorial: the lesson plays with the board held still, and its
    // script starts merges, refills and the Linker demonstration itself.
    void PrepareTutorial();
    void HoldBoard() { m_nBoardState = BOARD_STATE_NONE; }
    void StartMerge() { m_nBoardState = BOARD_STATE_MERGE; }
    void StartReplenish() { m_nBoardState = BOARD_STATE_REPLENISH; }
    void StartTutorialLinkerDemo() { m_bTutorialLinkerDemo = true; }

private:
    void Emit(K_BOARD_EVENT nKind, SBeadEntity* pBead = nullptr, int32_t nValue = 0, int32_t nFlag = 0);
    void Emit(const SBoardEvent& event);
    bool IsTimedMode() const;

    // frames
    void RunClock(float dt);
    void RunPendingGoalTime(float dt);
    void AddGoalTime(int32_t nSeconds);
    void RunBeadAnimations(float dt);
    void RunState(float dt);
    void LiftFingerIfDragging();
    bool RunSlides(float dt);
    // The settle step of states 2 and 3; true when nothing happened.
    bool PAD_SettleStep(float dt, bool bSideways);
    bool PAD_StartMoves();
    void PAD_ClaimBeadsAtDragEnd();
    void PAD_RunGoalUpdate();
    bool PAD_RunReplenish();
    void SetBoardStateGameEnd(K_BOARD_EVENT nEffect);

    // timed bead work
    void FinishBeadCreation(SBeadEntity* pBead);
    void FinishBeadMove(SBeadEntity* pBead);
    void StartBeadMove(SBeadEntity* pBead, const SIntPoint& step, float fDuration, bool bContinued);
    void FinishBeadBounce(SBeadEntity* pBead);
    void FinishBeadElimination(SBeadEntity* pBead);
    void StartBeadPokeGoal(SBeadEntity* pBead);
    void FinishBeadPokeGoal(SBeadEntity* pBead);
    void ForgetBeadEntity(SBeadEntity* pBead);
    void MarkFallCooldown(const SIntPoint& cell, int dy, bool bCurve, int n);

    int32_t m_nBoardState = BOARD_STATE_NONE;
    bool m_bPlaying = false;
    bool m_bPlayTimeUp = false;
    bool m_bGameOverTriggered = false;
    bool m_bSortedFirstScan = false;
    bool m_bTutorialLinkerDemo = false;
    SIntPoint m_ptReleased = {-1, -1};
    float m_fStateTimer = -1.f;
    float m_fClockFreezeTimer = -1.f;
    float m_fGoalWaitTimer = -1.f;
    // A finished chain goal's lower phases add their seconds one by one, a
    // burst apart, from m_nPendingTimePhase down to m_nPendingTimeStop.
    int32_t m_nPendingTimePhase = -1;
    int32_t m_nPendingTimeStop = 0;
    float m_fPendingTimeTimer = -1.f;
    float m_fSecondAccumulator = 0.f;
    int32_t m_nAnimationCount = 0;

    CTrackUserData& m_model;
    IBoardListener* m_pListener = nullptr;
    SBoardGeometry m_sGeometry;
    bool m_bInstant = false;
    std::vector<SBeadEntity*> m_vecClaimed;  // scratch of the claims at drag end
};
