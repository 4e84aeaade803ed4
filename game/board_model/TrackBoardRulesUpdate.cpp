// The per-frame state machine of the play modes: the clock, the timers, the
// drag's slides, the merge and settle states, goal waits and new rounds,
// the refill, and the end of the game. Both settle forms run it: stepped
// frames of a fixed dt, or instant frames in which nothing takes time.
#include <cstddef>

#include "board_model/TrackBoardRules.h"

namespace {

// Longer than any timer the rules arm: an instant frame lets every one run out.
constexpr float INSTANT_FRAME_TIME = 1000.f;
// More frames than any settle takes: a board still busy after them is stuck.
constexpr int INSTANT_FRAME_LIMIT = 10000;

}  // namespace

// Builds the event only when someone listens, so the rules run the same on a board without a
// listener. The meaning of nValue and nFlag depends on the kind: a round event, for one, carries
// the round number and a final-round flag.
void CTrackBoardRules::Emit(K_BOARD_EVENT nKind, SBeadEntity* pBead, int32_t nValue, int32_t nFlag) {
    if (m_pListener == nullptr) {
        return;
    }
    SBoardEvent event{nKind};
    event.pBead = pBead;
    event.nValue = nValue;
    event.nFlag = nFlag;
    m_pListener->OnBoardEvent(event);
}

void CTrackBoardRules::Emit(const SBoardEvent& event) {
    if (m_pListener != nullptr) {
        m_pListener->OnBoardEvent(event);
    }
}

// These two modes are the ones in which Update runs the clock and WAIT_INPUT ends the game when
// the time is up.
bool CTrackBoardRules::IsTimedMode() const {
    return m_model.m_nGameMode == GAME_MODE_01 || m_model.m_nGameMode == GAME_MODE_03;
}

// Resets by restoring a default snapshot, so the defaults of SBoardRulesState are the reset
// values. The pending goal time is not part of that snapshot and has to be cleared by hand.
void CTrackBoardRules::DestroyContent() {
    RestoreState(SBoardRulesState());
    m_nPendingTimePhase = -1;
    m_fPendingTimeTimer = -1.f;
}

// The copy must stay in step with RestoreState: a field added to the snapshot has to be handled in
// both, and its default also becomes what DestroyContent resets to.
SBoardRulesState CTrackBoardRules::TakeState() const {
    SBoardRulesState state;
    state.nBoardState = m_nBoardState;
    state.bPlaying = m_bPlaying;
    state.bPlayTimeUp = m_bPlayTimeUp;
    state.bGameOverTriggered = m_bGameOverTriggered;
    state.bSortedFirstScan = m_bSortedFirstScan;
    state.bTutorialLinkerDemo = m_bTutorialLinkerDemo;
    state.ptReleased = m_ptReleased;
    state.fStateTimer = m_fStateTimer;
    state.fClockFreezeTimer = m_fClockFreezeTimer;
    state.fGoalWaitTimer = m_fGoalWaitTimer;
    state.fSecondAccumulator = m_fSecondAccumulator;
    state.nAnimationCount = m_nAnimationCount;
    return state;
}

void CTrackBoardRules::RestoreState(const SBoardRulesState& state) {
    m_nBoardState = state.nBoardState;
    m_bPlaying = state.bPlaying;
    m_bPlayTimeUp = state.bPlayTimeUp;
    m_bGameOverTriggered = state.bGameOverTriggered;
    m_bSortedFirstScan = state.bSortedFirstScan;
    m_bTutorialLinkerDemo = state.bTutorialLinkerDemo;
    m_ptReleased = state.ptReleased;
    m_fStateTimer = state.fStateTimer;
    m_fClockFreezeTimer = state.fClockFreezeTimer;
    m_fGoalWaitTimer = state.fGoalWaitTimer;
    m_fSecondAccumulator = state.fSecondAccumulator;
    m_nAnimationCount = state.nAnimationCount;
}

void CTrackBoardRules::PlayFromRest() {
    m_bPlaying = true;
    m_nBoardState = BOARD_STATE_WAIT_INPUT;
}

// Playing is on but the state is NONE, for which RunState does nothing: the timers and bead
// animations run while the board waits to be put into another state.
void CTrackBoardRules::PrepareTutorial() {
    m_nBoardState = BOARD_STATE_NONE;
    m_bPlaying = true;
    m_bTutorialLinkerDemo = false;
}

void CTrackBoardRules::EnterGameEndEffect() {
    m_nBoardState = BOARD_STATE_GAME_END_EFFECT;
    m_fStateTimer = GAME_END_EFFECT_TIME;
}

// Starting in MERGE rather than WAIT_INPUT sends the board through settling and refill before the
// first drag. The comparison relies on the order of the K_GAME_MODE values; modes above
// GAME_MODE_04 keep the state they had.
void CTrackBoardRules::PerformPlaying() {
    m_bPlaying = true;
    if (m_model.m_nGameMode <= GAME_MODE_04) {
        m_nBoardState = BOARD_STATE_MERGE;
    }
}

// The flag makes the event go out once per round however often this is called. It travels with the
// saved state, so a restored round that had already ended does not announce its end again.
void CTrackBoardRules::TriggerGameOver() {
    if (m_bGameOverTriggered) {
        return;
    }
    m_bGameOverTriggered = true;
    Emit(BOARD_EVENT_GAME_OVER, nullptr, m_model.m_sActiveData.GetScore());
}

// The state changes before the event goes out, so a listener that looks at the rules already finds
// them in the end effect.
void CTrackBoardRules::SetBoardStateGameEnd(K_BOARD_EVENT nEffect) {
    EnterGameEndEffect();
    Emit(nEffect);
}

void CTrackBoardRules::RunClock(float dt) {
    // Freeze timers count as run out only below zero, so exactly 0 still holds the clock.
    if (m_bPlayTimeUp || !(m_fClockFreezeTimer < 0.f)) {
        return;
    }
    m_fSecondAccumulator += dt;
    // Whole seconds are taken one by one and the fraction is kept: 0.3 carried over plus a dt of
    // 2.5 gives 2.8, which is two ticks and 0.8 left. The loop stops at the tick that ends the
    // time, so a long frame cannot take further seconds.
    while (m_fSecondAccumulator >= 1.f && !m_bPlayTimeUp) {
        m_fSecondAccumulator -= 1.f;
        m_model.m_sActiveData.ModifyTime(-1);
        if (m_model.m_sActiveData.GetTime() < 1) {
            m_bPlayTimeUp = true;
        }
    }
    // Every running frame, not only on a tick: the last seconds' icon pulses
    // on each showing.
    const int32_t nTime = m_model.m_sActiveData.GetTime();
    Emit(BOARD_EVENT_TIME, nullptr, nTime < 0 ? 0 : nTime);
}

void CTrackBoardRules::Update(float dt) {
    const K_GAME_MODE nMode = m_model.m_nGameMode;
    if (!m_bPlaying || nMode == GAME_MODE_04 || nMode == GAME_MODE_NONE) {
        return;  // no rules run without a board
    }
    if (IsTimedMode()) {
        // An instant frame lasts 1000 seconds by dt and would drain the clock at once, so settling
        // instantly costs the player no time.
        if (!m_bInstant) {
            RunClock(dt);
        }
        m_fClockFreezeTimer -= dt;
        RunPendingGoalTime(dt);
    }
    // The timers fall before RunState looks at them, so one armed inside RunState loses its first
    // dt on the next frame. They keep falling below zero, and negative is what "run out" means
    // throughout.
    m_fGoalWaitTimer -= dt;
    m_model.PAD_UpdateCooldown(dt);
    m_fStateTimer -= dt;
    RunBeadAnimations(dt);
    RunState(dt);
}

// Beads that swapped play their four-frame slides; true while any runs.
bool CTrackBoardRules::RunSlides(float dt) {
    bool bSlid = false;
    for (SBeadEntity* pBead : m_model.m_vecBeadEntity) {
        if (pBead->vecSlidePath.empty()) {
            continue;
        }
        // Set before the path is trimmed, so the frame that ends the last slide still reports
        // sliding and the drag can end on the next frame at the earliest.
        bSlid = true;
        pBead->fSlideTime -= dt;
        const float fLeft = pBead->fSlideTime / BEAD_SLIDE_FRAME_TIME;
        // The time left decides how many path entries stay, and the oldest go first. With 2.5
        // frames left of a four-entry path, two entries are kept and the front two erased; below
        // one frame the path empties and the slide finishes.
        const size_t nKeep = fLeft > 0.f ? static_cast<size_t>(fLeft) : 0u;
        if (pBead->vecSlidePath.size() > nKeep) {
            pBead->vecSlidePath.erase(pBead->vecSlidePath.begin(),
                                      pBead->vecSlidePath.end() - static_cast<std::ptrdiff_t>(nKeep));
        }
        if (pBead->vecSlidePath.empty()) {
            Emit(BOARD_EVENT_SLIDE_FINISH, pBead);
        }
    }
    return bSlid;
}

// Turns the targets set by the scans into motion. The bead takes its new cell at once and only the
// offset is queued for the animation: from (1, 3) to (1, 1) it queues (0, -2). Because cell and
// target then agree, a second call does not start the same move twice.
bool CTrackBoardRules::PAD_StartMoves() {
    bool bMoved = false;
    for (SBeadEntity* pBead : m_model.m_vecBeadEntity) {
        if (pBead->nX == pBead->nTargetX && pBead->nY == pBead->nTargetY) {
            continue;
        }
        pBead->vecMoveQueue.push_back({pBead->nTargetX - pBead->nX, pBead->nTargetY - pBead->nY});
        pBead->nX = pBead->nTargetX;
        pBead->nY = pBead->nTargetY;
        TryToMoveBeadEntity(pBead);
        bMoved = true;
    }
    return bMoved;
}

// One frame of merging and falling, shared by MERGE and SETTLE; sideways fills happen only in
// SETTLE. Returns true when nothing was queued and no bead began to move. The caller still has to
// check running animations and the state timer.
bool CTrackBoardRules::PAD_SettleStep(float dt, bool bSideways) {
    // A released point with x of 0 or more doubles as the switch that allows scanning. A scan that
    // queues a merge sets it to -1, and RunState switches it on again at the end of the frame.
    if (m_ptReleased.x >= 0) {
        // The sorted scan is used once, for the first MERGE scan after a drag; the flag is spent
        // whether or not that scan finds a merge.
        const bool bSorted = !bSideways && m_bSortedFirstScan;
        if (!bSideways) {
            m_bSortedFirstScan = false;
        }
        if (m_model.PAD_ScanForBeadElimination(bSorted, false)) {
            m_ptReleased = {-1, -1};
        }
    }
    bool bBusy = false;
    std::vector<SBeadEliminationQueue>& vecSlide = m_model.m_vecBeadEliminationQueue;
    // Read before the loop empties the queue, so the frame that processes the last record still
    // counts as busy.
    bBusy |= !vecSlide.empty();
    // Walking from the back lets a record be erased without shifting those still to be visited.
    // The record is copied out first, since erasing would leave a reference to it pointing at
    // another element or past the end.
    for (size_t i = vecSlide.size(); i-- > 0;) {
        vecSlide[i].fDelay -= dt;
        if (vecSlide[i].fDelay < 0.f) {
            SBeadEliminationQueue record = vecSlide[i];
            vecSlide.erase(vecSlide.begin() + static_cast<std::ptrdiff_t>(i));
            ProcessBeadEliminationQueue(record);
        }
    }
    std::vector<SBeadClusterEliminationQueue>& vecUp = m_model.m_vecBeadClusterEliminationQueue;
    bBusy |= !vecUp.empty();
    for (size_t i = vecUp.size(); i-- > 0;) {
        vecUp[i].fDelay -= dt;
        if (!(vecUp[i].fDelay < 0.f)) {
            continue;
        }
        // Scored while still queued: an x2 it sets off raises this record too.
        switch (m_model.m_nGameMode) {
            case GAME_MODE_01:
                ProcessBeadBitChain(vecUp[i], true, false, 1.f);
                break;
            case GAME_MODE_03:
                ProcessBeadBitChain(vecUp[i], true, true, 2.f);
                break;
            case GAME_MODE_TUTORIAL:
                if (m_bTutorialLinkerDemo) {
                    ProcessBeadBitChain(vecUp[i], false, true, 1.f);
                }
                break;
            default:
                break;
        }
        SBeadClusterEliminationQueue record = vecUp[i];
        vecUp.erase(vecUp.begin() + static_cast<std::ptrdiff_t>(i));
        ProcessBeadClusterEliminationQueue(record);
        Emit(BOARD_EVENT_MERGE_TICK);
        // The tutorial may hold the board at a tick: the rest of the queue waits with it.
        if (m_nBoardState != BOARD_STATE_MERGE && m_nBoardState != BOARD_STATE_SETTLE) {
            return false;
        }
    }
    m_model.PAD_ScanForBeadVerticalDefragmentation();
    // The |= always makes the call; a short-circuiting || would leave beads unmoved on a busy
    // frame.
    bBusy |= PAD_StartMoves();
    // The sideways scan runs after the falls have taken their cells, and the targets it sets need
    // a second pass to start moving.
    if (bSideways && m_model.PAD_ScanForBeadHorizontalDefragmentation()) {
        bBusy |= PAD_StartMoves();
    }
    return !bBusy;
}

// Collects the beads that a goal claims into a member list, then sends them off in a second pass.
void CTrackBoardRules::PAD_ClaimBeadsAtDragEnd() {
    m_vecClaimed.clear();
    for (SBeadEntity* pBead : m_model.m_vecBeadEntity) {
        if (m_model.TryToClaimBeadForGoalBead(pBead)) {
            m_vecClaimed.push_back(pBead);
        }
    }
    // Started apart from the walk: an instant delivery frees its bead.
    for (SBeadEntity* pBead : m_vecClaimed) {
        StartBeadPokeGoal(pBead);
    }
}

// Runs on every frame spent in GOAL_UPDATE, and leaves for the refill only once the state timer
// has run out. A new round arms that timer, so the board stays here for ROUND_START_TIME.
void CTrackBoardRules::PAD_RunGoalUpdate() {
    Emit(BOARD_EVENT_GOAL_PANEL_DEFRAG);
    const K_GAME_MODE nMode = m_model.m_nGameMode;
    if (nMode == GAME_MODE_TUTORIAL) {
        // The refill comes first: the script's answer to the goal may hold the board.
        if (m_fStateTimer < 0.f) {
            m_nBoardState = BOARD_STATE_REPLENISH;
        }
        if (m_model.IsGoalAchieved()) {
            Emit(BOARD_EVENT_GOAL_ACHIEVED);
        }
        return;
    }
    if (nMode == GAME_MODE_01 || nMode == GAME_MODE_02) {
        const bool bNewRound =
            nMode == GAME_MODE_01 ? m_model.Mode01_ScanForGoalCreation() : m_model.Mode02_ScanForGoalCreation();
        // With FINAL_ROUND at 8, moving on to round 9 means all rounds are done, and the game ends
        // instead of announcing a round.
        if (bNewRound && m_model.m_nCurrentRound > FINAL_ROUND) {
            if (nMode == GAME_MODE_01) {
                // Keeps the remaining seconds from ticking away during the end effect, because
                // they are turned into score afterwards.
                m_fClockFreezeTimer = CLOCK_FROZEN_FOR_GOOD;
            }
            SetBoardStateGameEnd(BOARD_EVENT_GAME_END_FINISH);
            return;
        }
        if (bNewRound) {
            Emit(BOARD_EVENT_ROUND, nullptr, m_model.m_nCurrentRound, m_model.m_nCurrentRound == FINAL_ROUND ? 1 : 0);
            m_fStateTimer = ROUND_START_TIME;
            if (nMode == GAME_MODE_01) {
                m_fClockFreezeTimer = ROUND_START_TIME;
            }
        }
        Emit(BOARD_EVENT_GOAL_PANEL_REFRESH);
    }
    if (m_fStateTimer < 0.f) {
        m_nBoardState = BOARD_STATE_REPLENISH;
    }
}

// Returns true only on a frame that created no bead and started no move, so a refill takes at
// least one more frame to be seen as finished. Records are taken from the back, each removed
// before it is processed.
bool CTrackBoardRules::PAD_RunReplenish() {
    m_model.PAD_ScanForBeadCreation();
    std::vector<SBeadCreationQueue>& vecCreation = m_model.m_vecBeadCreationQueue;
    bool bBusy = !vecCreation.empty();
    while (!vecCreation.empty()) {
        SBeadCreationQueue record = vecCreation.back();
        vecCreation.pop_back();
        ProcessBeadCreationQueue(record);
    }
    bBusy |= PAD_StartMoves();
    return !bBusy;
}

// The usual path is PROCESS_TOUCHES_INPUT, MERGE, SETTLE, GOAL_WAIT, GOAL_UPDATE, REPLENISH and
// back to WAIT_INPUT. At most one step is taken per call, because the switch is not run again
// after a change of state.
void CTrackBoardRules::RunState(float dt) {
    const K_GAME_MODE nMode = m_model.m_nGameMode;
    switch (m_nBoardState) {
        case BOARD_STATE_WAIT_INPUT:
            if (IsTimedMode() && m_bPlayTimeUp) {
                Emit(BOARD_EVENT_FORCE_END_TOUCHES);
                SetBoardStateGameEnd(nMode == GAME_MODE_01 ? BOARD_EVENT_GAME_END_TIME_UP
                                                           : BOARD_EVENT_GAME_END_FINISH);
            }
            break;
        case BOARD_STATE_PROCESS_TOUCHES_INPUT: {
            const bool bSlid = RunSlides(dt);
            if (m_bPlayTimeUp) {
                Emit(BOARD_EVENT_FORCE_END_TOUCHES);
            }
            // The finger may be up while beads are still sliding; merging waits until every slide
            // has been played.
            if (m_ptReleased.x >= 0 && !bSlid) {
                m_nBoardState = BOARD_STATE_MERGE;
                m_model.ClearBeadBitChain();
                m_bSortedFirstScan = true;
                Emit(BOARD_EVENT_DRAG_END);
                if (nMode != GAME_MODE_TUTORIAL) {
                    PAD_ClaimBeadsAtDragEnd();
                }
            }
            break;
        }
        case BOARD_STATE_MERGE:
        case BOARD_STATE_SETTLE: {
            const bool bSideways = m_nBoardState == BOARD_STATE_SETTLE;
            const bool bQuiet = PAD_SettleStep(dt, bSideways);
            if (bQuiet && m_nAnimationCount == 0 && m_fStateTimer < 0.f) {
                if (!bSideways) {
                    m_nBoardState = BOARD_STATE_SETTLE;
                } else if (nMode == GAME_MODE_03) {
                    m_nBoardState = BOARD_STATE_REPLENISH;
                } else {
                    m_nBoardState = BOARD_STATE_GOAL_WAIT;
                    if (nMode == GAME_MODE_TUTORIAL) {
                        Emit(BOARD_EVENT_MERGE_DONE);
                    }
                }
            } else if (m_ptReleased.x < 0) {
                // The scan pauses only until the end of the frame that queued a merge.
                m_ptReleased = {m_model.m_nVisibleWidth / 2, m_model.m_nVisibleHeight / 2};
            }
            break;
        }
        case BOARD_STATE_GOAL_WAIT:
            if (!m_model.IsGoalInFlight() && m_fGoalWaitTimer < 0.f) {
                m_nBoardState = BOARD_STATE_GOAL_UPDATE;
            }
            break;
        case BOARD_STATE_GOAL_UPDATE:
            PAD_RunGoalUpdate();
            break;
        case BOARD_STATE_REPLENISH:
            if (PAD_RunReplenish() && m_nAnimationCount == 0 && m_fStateTimer < 0.f) {
                m_nBoardState = BOARD_STATE_WAIT_INPUT;
                Emit(BOARD_EVENT_WAIT_TOUCH_INPUT);
            }
            break;
        case BOARD_STATE_GAME_END_EFFECT:
            if (!(m_fStateTimer < 0.f)) {
                break;
            }
            if (nMode != GAME_MODE_01) {
                TriggerGameOver();
                m_nBoardState = BOARD_STATE_GAME_OVER;
                break;
            }
            m_nBoardState = BOARD_STATE_TIME_BONUS;
            // Without seconds to pay out, the timer starts at 0 and the next frame takes it below
            // zero, so the game ends then. With seconds left it is raised to TIME_BONUS_TIME
            // below.
            m_fStateTimer = 0.f;
            if (m_model.m_sActiveData.GetTime() > 0) {
                const int32_t nSeconds = m_model.m_sActiveData.GetTime();
                // Marks the time as used up before it is paid out, so RunClock neither ticks nor
                // sends time events from here on. With 12 seconds left, the score gains 12 times
                // TIME_BONUS_PER_SECOND and the clock shows 0.
                m_bPlayTimeUp = true;
                m_model.m_sActiveData.ModifyTime(-nSeconds);
                m_model.m_sActiveData.AddScore(nSeconds * TIME_BONUS_PER_SECOND);
                Emit(BOARD_EVENT_TIME_BONUS, nullptr, nSeconds);
                Emit(BOARD_EVENT_SCORE, nullptr, m_model.m_sActiveData.GetScore());
                Emit(BOARD_EVENT_TIME, nullptr, 0);
                m_fStateTimer = TIME_BONUS_TIME;
            }
            break;
        case BOARD_STATE_TIME_BONUS:
            if (m_fStateTimer < 0.f) {
                TriggerGameOver();
                m_nBoardState = BOARD_STATE_GAME_OVER;
            }
            break;
        default:
            break;
    }
}

// The drag state is left only after a release, so settling in the middle of a drag would otherwise
// never get past it.
void CTrackBoardRules::LiftFingerIfDragging() {
    if (m_nBoardState == BOARD_STATE_PROCESS_TOUCHES_INPUT && m_ptReleased.x < 0) {
        PAD_ReleaseDrag(0, 0);
    }
}

namespace {

// A range test on the enum: the states from the drag to the refill must stay next to each other in
// value, with no resting or end state between them.
bool IsSettling(int32_t nState) {
    return nState >= BOARD_STATE_PROCESS_TOUCHES_INPUT && nState <= BOARD_STATE_REPLENISH;
}

}  // namespace

// Returns the number of frames it ran, 0 if the board was already at rest, or -1 if it is still
// busy after nMaxFrames. Finishing on the very last allowed frame gives nMaxFrames, not -1.
int CTrackBoardRules::SettleStepped(float dt, int nMaxFrames) {
    LiftFingerIfDragging();
    for (int nFrame = 0; nFrame < nMaxFrames; ++nFrame) {
        if (!IsSettling(m_nBoardState)) {
            return nFrame;
        }
        Update(dt);
    }
    return IsSettling(m_nBoardState) ? -1 : nMaxFrames;
}

void CTrackBoardRules::SettleInstantly() {
    LiftFingerIfDragging();
    // Must be cleared again after the loop, or later normal frames would leave the clock standing.
    m_bInstant = true;
    for (int nFrame = 0; nFrame < INSTANT_FRAME_LIMIT && IsSettling(m_nBoardState); ++nFrame) {
        Update(INSTANT_FRAME_TIME);
    }
    m_bInstant = false;
}
