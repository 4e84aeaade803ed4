// Timed bead work: appearances, falls and sideways jumps with the
// accelerating fall curve, landing bounces, merge slides, up-phases and
// deliveries to goals. Each piece of work starts here and ends when its
// clock on the bead runs out (RunBeadAnimations), or at once while the
// board settles instantly. The animation counter counts what the state
// machine must wait for: appearances, moves, merge slides and deliveries.
#include <algorithm>
#include <cmath>  // sinf, for the fall cooldown curve
#include <cstdlib>

#include "board_model/TrackBoardRules.h"

namespace {

// Seconds to travel n cells from rest, before the move time scale.
constexpr float MOVE_DURATION[18] = {0.275f,    0.4125f,   0.543125f, 0.667219f, 0.785108f, 0.897102f,
                                     1.003497f, 1.104573f, 1.200594f, 1.291814f, 1.378474f, 1.4608f,
                                     1.53901f,  1.613309f, 1.683894f, 1.750949f, 1.818004f, 1.88506f};
// The first cell takes 0.275 s and the second 0.1375 s more; each later addition is 5% smaller
// than the one before, until it is no longer above the floor. MOVE_DURATION holds the sums for 1
// to 18 cells, so these constants and the table must change together.
constexpr float MOVE_DURATION_FIRST = 0.275f;
constexpr float MOVE_DURATION_STEP = 0.1375f;
constexpr float MOVE_DURATION_STEP_FLOOR = 0.06875f;
constexpr float MOVE_DURATION_STEP_DECAY = 0.95f;
constexpr float HALF_PI = 1.57079633f;

// The length of a step is its longer side: (0, -3) counts 3 cells, and a diagonal (1, -1) counts
// 1, the same as a straight drop of one row.
float StepCells(const SIntPoint& step) {
    return static_cast<float>(std::abs(step.x) > std::abs(step.y) ? std::abs(step.x) : std::abs(step.y));
}

}  // namespace

void CTrackBoardRules::AssignBeadMoveTimeDuration(int n, float& out) const {
    if (n <= 0) {
        out = 0.f;
        return;
    }
    // Entry n - 1 belongs to n cells, so 3 cells take 0.543125 s before scaling. The bound must
    // stay equal to the table's length.
    if (n <= 18) {
        out = MOVE_DURATION[n - 1] * m_model.m_fMoveTimeScale;
        return;
    }
    // The rule that made the table, for longer falls.
    float fDuration = MOVE_DURATION_FIRST;
    float fStep = MOVE_DURATION_STEP;
    // The floor is tested before the step shrinks, so the step comes to rest slightly below it, at
    // about 0.06705. For n = 19 the sum is about 1.9521 s, one such step past the table's last
    // entry.
    for (int i = 1; i < n; ++i) {
        fDuration += fStep;
        if (fStep > MOVE_DURATION_STEP_FLOOR) {
            fStep *= MOVE_DURATION_STEP_DECAY;
        }
    }
    out = fDuration * m_model.m_fMoveTimeScale;
}

// The sine shares out the time of the whole fall: 0 at the starting cell, all of it at the last.
// In a fall of 4 cells (0.667219 s unscaled), cell 2 gets sin(45 degrees) of that, about 0.472 s.
void CTrackBoardRules::AssignBeadMoveTimeCooldown(int i, int n, float& out) const {
    float fDuration = 0.f;
    AssignBeadMoveTimeDuration(n, fDuration);
    // Avoids a division by zero; with no cells to fall the duration is 0 too, so the result is 0.
    // The ratio is then held within 0 to 1 for an i outside the fall.
    float fRatio = n > 0 ? static_cast<float>(i) / static_cast<float>(n) : 1.f;
    fRatio = fRatio < 0.f ? 0.f : (fRatio > 1.f ? 1.f : fRatio);
    out = fDuration * sinf(HALF_PI * fRatio);
}

void CTrackBoardRules::ProcessBeadCreationQueue(SBeadCreationQueue& record) {
    float fDuration = 0.f;
    AssignBeadMoveTimeDuration(
        static_cast<int>(StepCells({record.ptTo.x - record.ptFrom.x, record.ptTo.y - record.ptFrom.y})), fDuration);
    SBeadEntity* pBead = m_model.CreateBeadEntity(record.ptFrom, record.ptTo, record.nPhase);
    // No bead was made, so nothing has been counted or announced yet; the column's pending spawn
    // is the one thing to take back, and only for kind 0, as in FinishBeadCreation.
    if (pBead == nullptr) {
        // A dropped spawn must not keep its column's next spawns one row higher.
        if (record.nKind == 0 && static_cast<size_t>(record.ptTo.x) < m_model.m_vecPendingSpawnCount.size()) {
            --m_model.m_vecPendingSpawnCount[record.ptTo.x];
        }
        return;
    }
    pBead->nCreationKind = record.nKind;
    // The bead is held at the cell it appears in, not the one it is bound for; StartBeadMove
    // counts its steps from here.
    pBead->ptHolderCell = record.ptFrom;
    pBead->bCreating = true;
    ++m_nAnimationCount;
    SBoardEvent event{BOARD_EVENT_BEAD_CREATION};
    event.pBead = pBead;
    event.nX = record.ptFrom.x;
    event.nY = record.ptFrom.y;
    event.fDuration = fDuration;
    Emit(event);
    // The timer is set before the instant finish, which puts it back to -1. The other way round it
    // would stay armed, and the creation would finish twice and lower the counter twice. The other
    // timed work below keeps the same order.
    pBead->fCreationTimeLeft = fDuration;
    if (m_bInstant) {
        FinishBeadCreation(pBead);
    }
}

void CTrackBoardRules::FinishBeadCreation(SBeadEntity* pBead) {
    pBead->fCreationTimeLeft = -1.f;
    pBead->bCreating = false;
    // The cast turns a negative column into a huge number, so one comparison rejects columns off
    // either side.
    if (pBead->nCreationKind == 0 && static_cast<size_t>(pBead->nTargetX) < m_model.m_vecPendingSpawnCount.size()) {
        --m_model.m_vecPendingSpawnCount[pBead->nTargetX];
    }
    --m_nAnimationCount;
    Emit(BOARD_EVENT_BEAD_CREATION_FINISH, pBead);
}

// Arms fFallCooldown on the cells of a column from the given cell down (or
// up) dy rows, both ends included, counting only cells that exist.
void CTrackBoardRules::MarkFallCooldown(const SIntPoint& cell, int dy, bool bCurve, int n) {
    // From row 4 with dy = -2 the loop visits rows 4, 3 and 2 as i = 0, 1, 2. With the curve and n
    // = 2 they get 0, about 0.292 and 0.4125 s unscaled; without it, the time from rest for i
    // cells: 0, 0.275 and 0.4125 s.
    const int nStep = dy < 0 ? -1 : 1;
    int i = 0;
    for (int y = cell.y;; y += nStep) {
        SBoardGrid* pCell = m_model.GetBoardGridMatrix(cell.x, y);
        // A row without a cell is passed over and does not advance i.
        if (pCell != nullptr) {
            if (bCurve) {
                AssignBeadMoveTimeCooldown(i, n, pCell->fFallCooldown);
            } else {
                AssignBeadMoveTimeDuration(i, pCell->fFallCooldown);
            }
            ++i;
        }
        // Tested after the cell is marked, so the far end is included and dy = 0 still marks the
        // one cell.
        if (y == cell.y + dy) {
            break;
        }
    }
}

void CTrackBoardRules::StartBeadMove(SBeadEntity* pBead, const SIntPoint& step, float fDuration, bool bContinued) {
    ++pBead->nActionCount;
    pBead->bMoving = true;
    ++pBead->nMoveCount;
    ++m_nAnimationCount;
    // Kept before the holder cell moves on, since the event reports the cell the step leaves
    // together with its offset.
    const SIntPoint from = pBead->ptHolderCell;
    pBead->ptHolderCell = {from.x + step.x, from.y + step.y};
    SBoardEvent event{BOARD_EVENT_BEAD_MOVE};
    event.pBead = pBead;
    event.nX = from.x;
    event.nY = from.y;
    event.nDX = step.x;
    event.nDY = step.y;
    event.nValue = bContinued ? 1 : 0;
    event.fDuration = fDuration;
    Emit(event);
    pBead->fMoveTimeLeft = fDuration;
    // While settling instantly, FinishBeadMove starts the next queued step from within this call,
    // so the calls nest until the bead's queue is empty.
    if (m_bInstant) {
        FinishBeadMove(pBead);
    }
}

// Starts the first step of a bead at rest, timed from standstill. Steps queued behind it are taken
// up by FinishBeadMove through TryToMoveBeadEntityAgain. Returns false for a bead already moving
// or with nothing queued.
bool CTrackBoardRules::TryToMoveBeadEntity(SBeadEntity* pBeadEntity) {
    if (pBeadEntity->bMoving || pBeadEntity->vecMoveQueue.empty()) {
        return false;
    }
    const SIntPoint step = pBeadEntity->vecMoveQueue.front();
    // The step leaves the queue before the move starts, because an instant move looks for the next
    // step before StartBeadMove returns.
    pBeadEntity->vecMoveQueue.erase(pBeadEntity->vecMoveQueue.begin());
    const int n = static_cast<int>(StepCells(step));
    float fDuration = 0.f;
    AssignBeadMoveTimeDuration(n, fDuration);
    // The distance adds up over the steps of one fall, so that a continued step knows how far
    // along the curve the bead already is.
    pBeadEntity->nMoveDistance += n;
    // Cooldowns hold cells back for a time; when no time passes they are not set.
    if (!m_bInstant) {
        const SIntPoint from = pBeadEntity->ptHolderCell;
        if (step.x != 0) {
            // A sideways jump: its own cell soon, the landing cell for the whole jump.
            SBoardGrid* pFrom = m_model.GetBoardGridMatrix(from.x, from.y);
            SBoardGrid* pTo = m_model.GetBoardGridMatrix(from.x + step.x, from.y + step.y);
            if (pFrom != nullptr) {
                pFrom->fFallCooldown = BEAD_JUMP_FALL_COOLDOWN;
            }
            if (pTo != nullptr) {
                pTo->fFallCooldown = fDuration;
            }
        } else {
            MarkFallCooldown(from, step.y, true, std::abs(step.y));
        }
    }
    StartBeadMove(pBeadEntity, step, fDuration, false);
    return true;
}

bool CTrackBoardRules::TryToMoveBeadEntityAgain(SBeadEntity* pBeadEntity) {
    if (pBeadEntity->bMoving || pBeadEntity->vecMoveQueue.empty()) {
        return false;
    }
    const SIntPoint step = pBeadEntity->vecMoveQueue.front();
    pBeadEntity->vecMoveQueue.erase(pBeadEntity->vecMoveQueue.begin());
    const int n = static_cast<int>(StepCells(step));
    // The fall keeps accelerating along the same curve.
    float fDone = 0.f;
    float fTotal = 0.f;
    AssignBeadMoveTimeDuration(pBeadEntity->nMoveDistance, fDone);
    AssignBeadMoveTimeDuration(pBeadEntity->nMoveDistance + n, fTotal);
    pBeadEntity->nMoveDistance += n;
    if (!m_bInstant) {
        MarkFallCooldown(pBeadEntity->ptHolderCell, step.y, false, 0);
    }
    // The step takes the difference between two times from rest. After 2 cells, one more takes
    // 0.543125 - 0.4125 = 0.130625 s unscaled, not the 0.275 s of a fresh start.
    StartBeadMove(pBeadEntity, step, fTotal - fDone, true);
    return true;
}

// Ends one step, then either goes on with the next or lands. The moving flag must be cleared
// first, since TryToMoveBeadEntityAgain refuses a moving bead; StartBeadMove sets it and raises
// the counters again.
void CTrackBoardRules::FinishBeadMove(SBeadEntity* pBead) {
    pBead->fMoveTimeLeft = -1.f;
    --pBead->nActionCount;
    pBead->bMoving = false;
    --m_nAnimationCount;
    if (TryToMoveBeadEntityAgain(pBead)) {
        return;
    }
    // The queue is empty, so the fall is over. With the distance back at 0, the bead's next fall
    // accelerates from rest again.
    pBead->nMoveCount = 0;
    pBead->nMoveDistance = 0;
    pBead->bBouncing = true;
    Emit(BOARD_EVENT_BEAD_BOUNCE, pBead);
    // The bounce has its own timer but does not raise the animation counter, so that counter can
    // reach 0 while beads still bounce.
    pBead->fBounceTimeLeft = BEAD_BOUNCE_TIME;
    if (m_bInstant) {
        FinishBeadBounce(pBead);
    }
}

void CTrackBoardRules::FinishBeadBounce(SBeadEntity* pBead) {
    pBead->fBounceTimeLeft = -1.f;
    pBead->bBouncing = false;
    // The settle time is only ever lengthened here, so a longer wait already running is kept.
    if (!m_bInstant && pBead->fSettleTime < BEAD_SETTLE_AFTER_BOUNCE) {
        pBead->fSettleTime = BEAD_SETTLE_AFTER_BOUNCE;
    }
}

// Each bead of a merge gets the merge step's time to settle, but only kind 1 slides to the target
// cell and is then destroyed. Records of another kind end after the settle time is set.
void CTrackBoardRules::ProcessBeadEliminationQueue(SBeadEliminationQueue& record) {
    SBeadEntity* pBead = record.pBeadEntity;
    if (pBead == nullptr) {
        return;
    }
    const float fTime = m_model.m_fMergeTimeScale * BEAD_MERGE_STEP_TIME;
    pBead->fSettleTime = fTime;
    if (record.nKind != 1) {
        return;
    }
    ++pBead->nActionCount;
    ++m_nAnimationCount;
    SBoardEvent event{BOARD_EVENT_BEAD_ELIMINATION};
    event.pBead = pBead;
    event.nX = record.nTargetX;
    event.nY = record.nTargetY;
    event.fDuration = fTime;
    Emit(event);
    pBead->fEliminationTimeLeft = fTime;
    if (m_bInstant) {
        FinishBeadElimination(pBead);
    }
}

void CTrackBoardRules::FinishBeadElimination(SBeadEntity* pBead) {
    pBead->fEliminationTimeLeft = -1.f;
    // The bead's own counter must be lowered before ForgetBeadEntity, after which the pointer may
    // no longer be used.
    --pBead->nActionCount;
    --m_nAnimationCount;
    ForgetBeadEntity(pBead);
}

// Unregisters a bead from its cell and frees it, pictures first.
void CTrackBoardRules::ForgetBeadEntity(SBeadEntity* pBead) {
    // Sent while the bead still exists, so that the listener can read it and let go of its
    // picture.
    Emit(BOARD_EVENT_BEAD_DESTROY, pBead);
    SBoardGrid* pCell = m_model.GetBoardGridMatrix(pBead->nTargetX, pBead->nTargetY);
    // The cell may by now hold another bead, which must stay registered; the cell is emptied only
    // if it still points to this one.
    if (pCell != nullptr && pCell->pBeadEntity == pBead) {
        m_model.SetBoardGridMatrixBeadEntity(pBead->nTargetX, pBead->nTargetY, nullptr);
    }
    m_model.DestroyBeadEntity(pBead);
}

// Pays for a chain in two independent parts. Score events carry the new total, while the bonus
// event carries the points of this chain, with the flag telling whether they brought a double.
void CTrackBoardRules::ProcessBeadBitChain(SBeadClusterEliminationQueue& record, bool bScore, bool bBonus,
                                           float fBonusFactor) {
    if (bScore) {
        m_model.m_sActiveData.AddScore(CTrackUserData::GetBitChainScore(record.nPhase, record.nBitChain));
        Emit(BOARD_EVENT_SCORE, nullptr, m_model.m_sActiveData.GetScore());
    }
    if (bBonus) {
        const int nPoints = CTrackUserData::GetBitChainBonusPoints(record.nPhase, record.nBitChain, fBonusFactor);
        const bool bDouble = m_model.ApplyBonusPoints(nPoints);
        if (bDouble) {
            m_model.PerformBonusDouble();
        }
        Emit(BOARD_EVENT_BONUS, nullptr, nPoints, bDouble ? 1 : 0);
        // The double is carried out before either event, so this second score event reports the
        // total as it stands afterwards.
        if (bDouble) {
            Emit(BOARD_EVENT_SCORE, nullptr, m_model.m_sActiveData.GetScore());
        }
    }
}

// Turns the survivor of a merge into the merged bead. Phase and bit chain are written first
// because the goal claim below is given nothing but the bead.
void CTrackBoardRules::ProcessBeadClusterEliminationQueue(SBeadClusterEliminationQueue& record) {
    SBeadEntity* pSurvivor = record.pBeadEntity;
    if (pSurvivor == nullptr) {
        return;
    }
    pSurvivor->nPhase = record.nPhase;
    m_model.NoteBeadPhase(record.nPhase);
    pSurvivor->nBitChain = record.nBitChain;
    m_model.SetBoardGridMatrixBeadEntity(pSurvivor->nTargetX, pSurvivor->nTargetY, pSurvivor);
    Emit(BOARD_EVENT_UP_PHASE, pSurvivor, pSurvivor->nPhase);
    pSurvivor->pLinkPrev = nullptr;
    if (!m_bInstant) {
        pSurvivor->fSettleTime = BEAD_SETTLE_AFTER_UP_PHASE;
    }
    // A claimed survivor stays locked and is on its way to being destroyed in FinishBeadPokeGoal;
    // one that no goal takes is unlocked and stays on the board.
    if (m_model.TryToClaimSurvivorForGoal(pSurvivor)) {
        StartBeadPokeGoal(pSurvivor);
    } else {
        pSurvivor->bLocked = false;
    }
}

void CTrackBoardRules::StartBeadPokeGoal(SBeadEntity* pBead) {
    pBead->bLocked = true;
    ++m_nAnimationCount;
    Emit(BOARD_EVENT_POKE_GOAL, pBead);
    pBead->fPokeGoalTimeLeft = BEAD_POKE_GOAL_TIME;
    if (m_bInstant) {
        FinishBeadPokeGoal(pBead);
    }
}

void CTrackBoardRules::FinishBeadPokeGoal(SBeadEntity* pBead) {
    pBead->fPokeGoalTimeLeft = -1.f;
    // The event keeps copies of the cell, phase and goal pointers, because the bead is freed
    // before the goals are told.
    SBoardEvent event{BOARD_EVENT_POKE_GOAL_FINISH};
    event.pBead = pBead;
    event.nX = pBead->nTargetX;
    event.nY = pBead->nTargetY;
    event.nValue = pBead->nPhase;
    event.pGoalBead = pBead->pGoalBead;
    event.pGoalBitChain = pBead->pGoalBitChain;
    Emit(event);
    // A listener that returns true takes over the delivery, and the arrival is then reported
    // later. Without a listener, or when it declines, the goals are credited at once below. The
    // bead goes either way.
    const bool bFlown = m_pListener != nullptr && m_pListener->TakeGoalFlight(event);
    ForgetBeadEntity(pBead);
    --m_nAnimationCount;
    if (!bFlown) {
        // Both are called whatever kind of goal claimed the bead; a null pointer makes the call
        // return without effect.
        GoalBeadArrived(event.pGoalBead);
        GoalBitChainArrived(event.pGoalBitChain);
    }
}

void CTrackBoardRules::GoalBeadArrived(SGoalBead* pGoal) {
    // The goal may have been destroyed while its bead was in flight. Only the pointer's value is
    // compared here, and nothing is read through it until it is found in the list.
    const auto it = std::find(m_model.m_vecGoalBead.begin(), m_model.m_vecGoalBead.end(), pGoal);
    // The order of the tests matters: the arrival is counted only for a goal that still exists. A
    // goal with nPending = 3 passes over two arrivals and completes on the third.
    if (pGoal == nullptr || it == m_model.m_vecGoalBead.end() || --pGoal->nPending > 0) {
        return;
    }
    int32_t nAdded = 0;
    // Only this mode gains seconds, and not in its final round; elsewhere the goal completes with
    // 0 added.
    if (m_model.m_nGameMode == GAME_MODE_01 && !m_model.Mode01_IsFinalRound()) {
        nAdded = anPhaseAddTime[ClampPhase(pGoal->nPhase)];
    }
    m_fGoalWaitTimer = GOAL_BEAD_WAIT_TIME;
    m_model.DestroyGoalBead(pGoal);
    AddGoalTime(nAdded);
    Emit(BOARD_EVENT_GOAL_COMPLETE, nullptr, nAdded);
}

void CTrackBoardRules::GoalBitChainArrived(SGoalBitChain* pGoal) {
    const auto it = std::find(m_model.m_vecGoalBitChain.begin(), m_model.m_vecGoalBitChain.end(), pGoal);
    if (pGoal == nullptr || it == m_model.m_vecGoalBitChain.end() || --pGoal->nPending > 0) {
        return;
    }
    int32_t nAdded = 0;
    if (m_model.m_nGameMode == GAME_MODE_01 && !m_model.Mode01_IsFinalRound()) {
        // The top bead's seconds now, each lower bead's as its burst lands.
        nAdded = anPhaseAddTime[ClampPhase(pGoal->nLastPhase)];
        // For a goal from phase 3 to 5, phase 5 pays now, phase 4 after 0.1667 s and phase 3 after
        // another 0.1667 s. When first and last phase are equal, the range is empty and nothing
        // more is paid.
        m_nPendingTimePhase = pGoal->nLastPhase - 1;
        m_nPendingTimeStop = pGoal->nStartPhase;
        m_fPendingTimeTimer = GOAL_CHAIN_WAIT_PER_PHASE;
    }
    // Leaves time for each lower phase's burst and then a closing pause: phases 3 to 5 give 2 *
    // 0.1667 + 0.66 = 0.9934 s. It is worked out before the goal is destroyed, as it reads the
    // goal's phases.
    m_fGoalWaitTimer =
        static_cast<float>(pGoal->nLastPhase - pGoal->nStartPhase) * GOAL_CHAIN_WAIT_PER_PHASE + GOAL_CHAIN_WAIT_TIME;
    m_model.DestroyGoalBitChain(pGoal);
    AddGoalTime(nAdded);
    Emit(BOARD_EVENT_GOAL_COMPLETE, nullptr, nAdded);
    // No frames will pass to pay the lower phases, so one large time step pays them all. At most
    // 17 phases can lie below the top one, and 18 intervals cover them.
    if (m_bInstant) {
        RunPendingGoalTime(GOAL_CHAIN_WAIT_PER_PHASE * PHASE_COUNT);
    }
}

// Seconds that arrive after the clock ran out also clear the time-up flag, so the round can go on;
// a gain of 0 leaves it set.
void CTrackBoardRules::AddGoalTime(int32_t nSeconds) {
    if (nSeconds > 0) {
        m_model.m_nTimeBonus += nSeconds;
        m_model.m_sActiveData.ModifyTime(nSeconds);
        ResetPlayTimeUp();
    }
}

void CTrackBoardRules::RunPendingGoalTime(float dt) {
    // The phase counts down past the stop once all is paid, and the starting values -1 and 0 also
    // mean that nothing is pending.
    if (m_nPendingTimePhase < m_nPendingTimeStop) {
        return;
    }
    m_fPendingTimeTimer -= dt;
    // A long frame can pay several phases. With the timer at 0.1667 and dt = 0.4 it pays two, and
    // adding the interval instead of resetting the timer carries the remaining time over.
    while (m_fPendingTimeTimer <= 0.f && m_nPendingTimePhase >= m_nPendingTimeStop) {
        AddGoalTime(anPhaseAddTime[ClampPhase(m_nPendingTimePhase)]);
        --m_nPendingTimePhase;
        m_fPendingTimeTimer += GOAL_CHAIN_WAIT_PER_PHASE;
    }
}

// Runs every bead's clocks for one frame. A clock below 0 is off; each finishing method switches
// its own off, so a piece of work ends once.
void CTrackBoardRules::RunBeadAnimations(float dt) {
    std::vector<SBeadEntity*>& vecBead = m_model.m_vecBeadEntity;
    for (size_t i = 0; i < vecBead.size();) {
        SBeadEntity* pBead = vecBead[i];
        if (pBead->fSettleTime > 0.f) {
            pBead->fSettleTime -= dt;
        }
        if (pBead->fCreationTimeLeft >= 0.f && (pBead->fCreationTimeLeft -= dt) <= 0.f) {
            FinishBeadCreation(pBead);
        }
        // A bounce started by this finish is not reached until the next frame, because of the
        // else, and so keeps its full time.
        if (pBead->fMoveTimeLeft >= 0.f && (pBead->fMoveTimeLeft -= dt) <= 0.f) {
            FinishBeadMove(pBead);
        } else if (pBead->fBounceTimeLeft >= 0.f && (pBead->fBounceTimeLeft -= dt) <= 0.f) {
            FinishBeadBounce(pBead);
        }
        // Both of these free the bead: the next one moves into slot i.
        if (pBead->fEliminationTimeLeft >= 0.f && (pBead->fEliminationTimeLeft -= dt) <= 0.f) {
            FinishBeadElimination(pBead);
            continue;
        }
        if (pBead->fPokeGoalTimeLeft >= 0.f && (pBead->fPokeGoalTimeLeft -= dt) <= 0.f) {
            FinishBeadPokeGoal(pBead);
            continue;
        }
        ++i;
    }
}
