/*
 * Turns a live round into plain records and builds a live round back from them. Pointers between
 * beads, goals and queue entries become list indexes on the way out, with -1 for none, and
 * pointers again on the way in. A snapshot read from disk has to pass CheckRoundSnapshot before
 * ApplyRoundSnapshot sees it, because applying indexes the lists without checking bounds itself.
 * Both directions also touch the process-wide generator behind lrand48: taking a snapshot reads
 * its state and puts it back, applying one replaces it.
 */
#include "resume/RoundSnapshot.h"

#include <algorithm>
#include <cmath>    // isfinite
#include <cstdlib>  // seed48
#include <set>
#include <utility>

#include "board_model/BoardTables.h"

namespace {

// A linear search, so the cost grows with the list. A pointer that is not in the list gives -1
// just as null does; the third item gives 2.
template <class T>
int32_t IndexOf(const std::vector<T*>& list, const T* pItem) {
    if (pItem == nullptr) return -1;
    const auto it = std::find(list.begin(), list.end(), pItem);
    return it == list.end() ? -1 : static_cast<int32_t>(it - list.begin());
}

// The reverse of IndexOf. There is no upper bound check here: an index past the end must have been
// refused by InRange beforehand.
template <class T>
T* AtIndex(const std::vector<T*>& list, int32_t nIndex) {
    return nIndex < 0 ? nullptr : list[static_cast<size_t>(nIndex)];
}

// Accepts -1 as "none" besides the real indexes: for 20 beads -1 to 19 pass and 20 fails, and for
// an empty list only -1 passes.
bool InRange(int32_t nIndex, size_t nCount) { return nIndex >= -1 && nIndex < static_cast<int32_t>(nCount); }

// Both ends are included.
bool Between(int32_t n, int32_t nLow, int32_t nHigh) { return n >= nLow && n <= nHigh; }
bool IsPhase(int32_t n) { return Between(n, PHASE_MIN, PHASE_MAX); }
// A bit chain holds phase bits only.
bool IsBitChain(int32_t n) { return Between(n, 0, (1 << (PHASE_MAX + 1)) - 1); }

// Every clock of the rules runs for seconds and keeps falling once it is
// off (only its sign is read); none is set to more than an hour.
constexpr float MAX_TIMER_SECONDS = 3600.f;
// There is no lower limit, since a clock that has run out goes on below zero. Negative infinity is
// the value that only isfinite catches; NaN and positive infinity would fail the comparison too.
bool IsTimer(float f) { return std::isfinite(f) && f <= MAX_TIMER_SECONDS; }

// Scores and clocks stay far from where an added chain could overflow.
constexpr int32_t MAX_RUNNING_VALUE = 1 << 30;
// A goal asks for a few beads; a round of Relay for nine.
constexpr int32_t MAX_GOAL_COUNT = 64;
constexpr int32_t MAX_ROUND = 64;
constexpr float MAX_POINTS = 100000.f;

// What a bead at rest can hold; "" when it does, else what is wrong.
std::string CheckBeadAtRest(const SBeadEntity& bead, int32_t nWidth, int32_t nHeight) {
    const auto within = [nWidth, nHeight](int32_t x, int32_t y) {
        return x >= 0 && y >= 0 && x < nWidth && y < nHeight;
    };
    // Slides are in the board layer's points: a screen's worth, never more.
    const auto near = [](const SBoardPosition& pos) {
        return std::isfinite(pos.x) && std::isfinite(pos.y) && std::fabs(pos.x) <= MAX_POINTS &&
               std::fabs(pos.y) <= MAX_POINTS;
    };
    // These are the cells the bead came from and was held in. The cell it rests in, nTargetX and
    // nTargetY, is checked by CheckRoundSnapshot, which also needs it to be unique.
    if (!within(bead.nX, bead.nY) || !within(bead.ptHolderCell.x, bead.ptHolderCell.y)) {
        return "a bead's last cell off the board";
    }
    if (bead.nActionCount != 0 || bead.bMoving || bead.bCreating) return "a bead still moving";
    // The queue may hold at most as many moves as the board has cells: 20 on a 4 x 5 board. The
    // size is tested before the walk through the moves.
    if (bead.vecMoveQueue.size() > static_cast<size_t>(nWidth * nHeight)) return "a bead's moves off the board";
    for (const SIntPoint& pt : bead.vecMoveQueue) {
        if (!within(pt.x, pt.y)) return "a bead's moves off the board";
    }
    // The path has a fixed limit of BEAD_SLIDE_POINTS; the rest position must be finite and near
    // even when the path is empty.
    if (bead.vecSlidePath.size() > static_cast<size_t>(BEAD_SLIDE_POINTS) || !near(bead.vecRestPosition)) {
        return "a bead's slide off the board";
    }
    for (const SBoardPosition& pos : bead.vecSlidePath) {
        if (!near(pos)) return "a bead's slide off the board";
    }
    if (!IsBitChain(bead.nBitChain)) return "a bead's chain of no phases";
    if (!Between(bead.nMoveCount, 0, MAX_RUNNING_VALUE) || !Between(bead.nMoveDistance, 0, MAX_RUNNING_VALUE) ||
        !Between(bead.nCreationKind, -1, 1)) {
        return "a bead's counts out of range";
    }
    // Each of these clocks may be negative at rest, so IsTimer refuses only values that are too
    // high or not finite.
    for (const float f : {bead.fSettleTime, bead.fSlideTime, bead.fMoveTimeLeft, bead.fBounceTimeLeft,
                          bead.fCreationTimeLeft, bead.fEliminationTimeLeft, bead.fPokeGoalTimeLeft}) {
        if (!IsTimer(f)) return "a bead's clock out of range";
    }
    return "";
}

// Returns the first fault found, or "" when the goals are sound or there are none.
std::string CheckGoals(const SRoundSnapshot& s) {
    for (const SGoalBead& goal : s.vecGoalBeads) {
        if (!IsPhase(goal.nPhase) || !Between(goal.nRemaining, 0, MAX_GOAL_COUNT) ||
            !Between(goal.nPending, 0, MAX_GOAL_COUNT)) {
            return "a goal out of range";
        }
    }
    for (const SGoalBitChain& goal : s.vecGoalBitChains) {
        // A chain of a single phase, start equal to last, is allowed; one that runs backwards is
        // not.
        if (!IsPhase(goal.nStartPhase) || !IsPhase(goal.nLastPhase) || goal.nStartPhase > goal.nLastPhase ||
            !Between(goal.nSlotCount, 0, PHASE_COUNT) || !IsBitChain(goal.nBitChain) ||
            !Between(goal.nRemaining, 0, MAX_GOAL_COUNT) || !Between(goal.nPending, 0, MAX_GOAL_COUNT)) {
            return "a goal chain out of range";
        }
    }
    return "";
}

// The round's running values, the clocks of the cells and the rules.
std::string CheckRunningValues(const SRoundSnapshot& s) {
    if (!Between(s.nTableRow, 0, BOARD_TABLE_ROWS - 1)) return "an unknown table row";
    // A NaN is neither <= 0 nor > 100, so without isfinite it would pass both comparisons. Zero is
    // refused and exactly 100 is accepted.
    for (const float fScale : {s.fMoveTimeScale, s.fMergeTimeScale}) {
        if (!std::isfinite(fScale) || fScale <= 0.f || fScale > 100.f) return "a time scale out of range";
    }
    if (!Between(s.nCurrentRound, 0, MAX_ROUND) || !Between(s.nTargetRound, 0, MAX_ROUND) ||
        !Between(s.nRoundVariant, 0, 3)) {
        return "a round out of range";
    }
    // Bonus points may reach one level's worth beyond the full level, that value included, while
    // the level itself stops at BONUS_LEVEL_FULL.
    if (!Between(s.nScore, 0, MAX_RUNNING_VALUE) || !Between(s.nTime, 0, MAX_RUNNING_VALUE) ||
        !Between(s.nBonusPoints, 0, BONUS_POINTS_PER_LEVEL * (BONUS_LEVEL_FULL + 1)) ||
        !Between(s.nBonusLevel, 0, BONUS_LEVEL_FULL)) {
        return "a score or clock out of range";
    }
    // A depth of -1 is valid, and the upper limit is the number of cells, so 20 still passes on a
    // 4 x 5 board.
    for (const SCellRecord& cell : s.vecCells) {
        if (!IsTimer(cell.fFallCooldown) || !IsTimer(cell.fFillCooldown) ||
            !Between(cell.nDepth, -1, s.nBoardWidth * s.nBoardHeight)) {
            return "a cell's clock out of range";
        }
    }
    for (const SReplenishEntity& spawner : s.vecSpawners) {
        if (!IsTimer(spawner.fCooldown)) return "a spawner's clock out of range";
    }
    const SBoardRulesState& r = s.sRules;
    for (const float f : {r.fStateTimer, r.fClockFreezeTimer, r.fGoalWaitTimer, r.fSecondAccumulator}) {
        if (!IsTimer(f)) return "a clock of the rules out of range";
    }
    // The released cell is either on the board or exactly (-1, -1). A half-set pair such as (-1,
    // 2) is refused by the next test.
    const bool bReleasedOnBoard =
        Between(r.ptReleased.x, 0, s.nBoardWidth - 1) && Between(r.ptReleased.y, 0, s.nBoardHeight - 1);
    if (!bReleasedOnBoard && (r.ptReleased.x != -1 || r.ptReleased.y != -1)) return "a release off the board";
    for (const int32_t nPhase : s.vecPreCreation) {
        if (!IsPhase(nPhase)) return "a refill of no phase";
    }
    for (const int32_t nPhase : s.vecRefillBag) {
        if (!IsPhase(nPhase)) return "a refill of no phase";
    }
    // A column can wait for no more beads than it has rows. That there is one count per column is
    // checked by CheckRoundSnapshot before this runs.
    for (const int32_t nCount : s.vecPendingSpawnCount) {
        if (!Between(nCount, 0, s.nBoardHeight)) return "a spawn count out of range";
    }
    if (!Between(s.nHighestPhase, 0, PHASE_MAX) || !Between(s.nTimeBonus, 0, MAX_RUNNING_VALUE)) {
        return "a summary out of range";
    }
    return "";
}

// seed48 hands back the state it replaces: put it straight back.
void ReadRandomState(uint16_t (&anState)[3]) {
    // The zeros are only a placeholder: seed48 cannot report the state without setting another, so
    // they stand in the generator until the second call.
    unsigned short anProbe[3] = {0, 0, 0};
    const unsigned short* pOld = seed48(anProbe);
    // The returned pointer leads to a buffer inside the library that the next seed48 call
    // overwrites, so the three words are copied out first.
    unsigned short anOld[3] = {pOld[0], pOld[1], pOld[2]};
    seed48(anOld);
    std::copy(anOld, anOld + 3, anState);
}

}  // namespace

// Does not test for rest itself; the saving functions do that with IsRoundAtRest before they call
// it. A board taken while busy still gives a snapshot, but CheckRoundSnapshot would refuse it on
// loading.
SRoundSnapshot TakeRoundSnapshot(const CTrackUserData& model, const CTrackBoardRules& rules) {
    SRoundSnapshot s;
    s.nGameMode = model.m_nGameMode;
    s.bTutorial = model.m_bTutorial;
    s.nTableRow = model.m_nTableRow;
    s.fMoveTimeScale = model.m_fMoveTimeScale;
    s.fMergeTimeScale = model.m_fMergeTimeScale;
    s.nBoardWidth = model.m_nBoardWidth;
    s.nBoardHeight = model.m_nBoardHeight;
    // Cells go row by row, x + y * width. Without a grid the list stays empty, and such a snapshot
    // does not pass CheckRoundSnapshot.
    for (int i = 0; model.m_pBoardGridMatrix != nullptr && i < model.m_nBoardWidth * model.m_nBoardHeight; ++i) {
        const SBoardGrid& cell = model.m_pBoardGridMatrix[i];
        s.vecCells.push_back({cell.nType, cell.fFallCooldown, cell.fFillCooldown, cell.nDepth});
    }
    for (const SReplenishEntity* pSpawner : model.m_vecReplenishEntity) s.vecSpawners.push_back(*pSpawner);
    for (const SBeadEntity* pBead : model.m_vecBeadEntity) {
        SBeadRecord record;
        record.sBead = *pBead;
        SBeadEntity& bead = record.sBead;
        // The copied bead still points at the live round's objects, which a snapshot may outlive,
        // as the keeper's last rest does. Links and goals are kept as indexes below; the holders
        // and pLockNext are not kept and come back null.
        bead.pHolderSurfacerMain = bead.pHolderFrameGlow = bead.pHolderFrameMain = nullptr;
        bead.pHolderBodyGlow = bead.pHolderBodyMain = nullptr;
        bead.pLockNext = bead.pLinkPrev = bead.pLinkNext = nullptr;
        bead.pGoalBead = nullptr;
        bead.pGoalBitChain = nullptr;
        // Searched with the live bead's pointers, as the copy's are already cleared. Each bead
        // adds one record in list order, so an index into m_vecBeadEntity is also one into
        // vecBeads: if bead 0 is followed by bead 1, record 0 gets nLinkNext 1 and record 1 gets
        // nLinkPrev 0.
        record.nLinkPrev = IndexOf(model.m_vecBeadEntity, pBead->pLinkPrev);
        record.nLinkNext = IndexOf(model.m_vecBeadEntity, pBead->pLinkNext);
        record.nGoalBead = IndexOf(model.m_vecGoalBead, pBead->pGoalBead);
        record.nGoalBitChain = IndexOf(model.m_vecGoalBitChain, pBead->pGoalBitChain);
        s.vecBeads.push_back(std::move(record));
    }
    s.vecCreations = model.m_vecBeadCreationQueue;
    // The entry is stored with its bead's index, then the pointer in the stored copy is cleared;
    // the model's own queue is untouched.
    for (const SBeadEliminationQueue& entry : model.m_vecBeadEliminationQueue) {
        s.vecEliminations.push_back({entry, IndexOf(model.m_vecBeadEntity, entry.pBeadEntity)});
        s.vecEliminations.back().sEntry.pBeadEntity = nullptr;
    }
    for (const SBeadClusterEliminationQueue& entry : model.m_vecBeadClusterEliminationQueue) {
        s.vecClusterEliminations.push_back({entry, IndexOf(model.m_vecBeadEntity, entry.pBeadEntity)});
        s.vecClusterEliminations.back().sEntry.pBeadEntity = nullptr;
    }
    for (const SBeadPreCreationQueue& entry : model.m_vecBeadPreCreationQueue) s.vecPreCreation.push_back(entry.nPhase);
    s.vecRefillBag = model.m_vecRefillBag;
    s.vecPendingSpawnCount = model.m_vecPendingSpawnCount;
    // The node belongs to this run's screen, so the copy drops it and is marked as not shown. Goal
    // order must be kept, because the bead records refer to goals by position.
    for (const SGoalBead* pGoal : model.m_vecGoalBead) {
        s.vecGoalBeads.push_back(*pGoal);
        s.vecGoalBeads.back().pGoalNode = nullptr;
        s.vecGoalBeads.back().bShown = false;
    }
    for (const SGoalBitChain* pGoal : model.m_vecGoalBitChain) {
        s.vecGoalBitChains.push_back(*pGoal);
        s.vecGoalBitChains.back().pGoalNode = nullptr;
        s.vecGoalBitChains.back().bShown = false;
    }
    s.nCurrentRound = model.m_nCurrentRound;
    s.nTargetRound = model.m_nTargetRound;
    s.nRoundVariant = model.m_nRoundVariant;
    s.nScore = model.m_sActiveData.GetScore();
    s.nTime = model.m_sActiveData.GetTime();
    s.nBonusPoints = model.m_sActiveData.GetBonusPoints();
    s.nBonusLevel = model.m_sActiveData.GetBonusLevel();
    // Leaves the generator where it was, so saving does not change which numbers the round draws
    // next.
    ReadRandomState(s.anRandomState);
    s.sRules = rules.TakeState();
    s.nHighestPhase = model.m_nHighestPhase;
    s.nTimeBonus = model.m_nTimeBonus;
    return s;
}

// Returns "" for a sound snapshot, else the first fault. The order of the tests matters: sizes and
// ranges are settled before anything is used as an index, so a new test that indexes a list
// belongs after the one that bounds it.
std::string CheckRoundSnapshot(const SRoundSnapshot& s) {
    if (s.nGameMode < GAME_MODE_01 || s.nGameMode > GAME_MODE_NONE) return "an unknown mode";
    if (s.sRules.nBoardState < BOARD_STATE_NONE || s.sRules.nBoardState > BOARD_STATE_GAME_OVER) {
        return "an unknown board state";
    }
    if (s.sRules.nBoardState != BOARD_STATE_WAIT_INPUT || s.sRules.nAnimationCount != 0 || !s.vecCreations.empty() ||
        !s.vecEliminations.empty() || !s.vecClusterEliminations.empty()) {
        return "a board that was not at rest";
    }
    // Every board the rules build is the standard one.
    if (s.nBoardWidth != BOARD_MATRIX_WIDTH || s.nBoardHeight != BOARD_MATRIX_HEIGHT) return "no board";
    const auto within = [&s](int32_t x, int32_t y) {
        return x >= 0 && y >= 0 && x < s.nBoardWidth && y < s.nBoardHeight;
    };
    // Has to hold before the bead loop looks cells up by x + y * width. On a board 4 wide, cell
    // (3, 2) is item 11.
    if (s.vecCells.size() != static_cast<size_t>(s.nBoardWidth * s.nBoardHeight)) return "a cell count off the board";
    for (const SCellRecord& cell : s.vecCells) {
        if (cell.nType != BOARD_GRID_NORMAL && cell.nType != BOARD_GRID_BLOCKED) return "an unknown cell kind";
    }
    std::set<int32_t> setCells;
    for (const SReplenishEntity& spawner : s.vecSpawners) {
        // The bounds test comes first because a cell off the board can share a number with one on
        // it: 4 wide, (4, 0) and (0, 1) both give 4. The insert reports false when the cell is
        // already taken.
        if (!within(spawner.nX, spawner.nY) || !setCells.insert(spawner.nX + spawner.nY * s.nBoardWidth).second) {
            return "a spawner off the board or on another";
        }
        if (spawner.nType != REPLENISH_TYPE_NORMAL) return "an unknown spawner kind";
    }
    // Emptied for the beads, since a bead may rest in a spawner's cell; only two beads, or two
    // spawners, may not share one.
    setCells.clear();
    const size_t nBeads = s.vecBeads.size();
    for (size_t i = 0; i < nBeads; ++i) {
        const SBeadRecord& record = s.vecBeads[i];
        const SBeadEntity& bead = record.sBead;
        if (!within(bead.nTargetX, bead.nTargetY) ||
            !setCells.insert(bead.nTargetX + bead.nTargetY * s.nBoardWidth).second) {
            return "a bead off the board or on another";
        }
        if (s.vecCells[static_cast<size_t>(bead.nTargetX + bead.nTargetY * s.nBoardWidth)].nType != BOARD_GRID_NORMAL) {
            return "a bead in a blocked cell";
        }
        if (bead.nPhase < PHASE_MIN || bead.nPhase > PHASE_MAX) return "a bead of no phase";
        const std::string strBead = CheckBeadAtRest(bead, s.nBoardWidth, s.nBoardHeight);
        if (!strBead.empty()) return strBead;
        // -1 passes for a bead without that link or goal. This must come before the link tests
        // below, which use these numbers as indexes.
        if (!InRange(record.nLinkPrev, nBeads) || !InRange(record.nLinkNext, nBeads) ||
            !InRange(record.nGoalBead, s.vecGoalBeads.size()) ||
            !InRange(record.nGoalBitChain, s.vecGoalBitChains.size())) {
            return "a bead names what is not there";
        }
        const int32_t self = static_cast<int32_t>(i);
        // Both neighbours must agree: if bead 0 names bead 1 as next, bead 1 must name bead 0 as
        // previous. The neighbour's own index may not have been range checked yet, but here it is
        // only compared, not followed.
        if (record.nLinkNext >= 0 && s.vecBeads[static_cast<size_t>(record.nLinkNext)].nLinkPrev != self) {
            return "a one-sided link";
        }
        if (record.nLinkPrev >= 0 && s.vecBeads[static_cast<size_t>(record.nLinkPrev)].nLinkNext != self) {
            return "a one-sided link";
        }
    }
    for (const SBeadCreationQueue& entry : s.vecCreations) {
        if (!within(entry.ptTo.x, entry.ptTo.y)) return "a creation off the board";
    }
    for (const SEliminationRecord& entry : s.vecEliminations) {
        if (!InRange(entry.nBead, nBeads)) return "a merge names what is not there";
    }
    for (const SClusterRecord& entry : s.vecClusterEliminations) {
        if (!InRange(entry.nBead, nBeads)) return "a merge names what is not there";
    }
    if (s.vecPendingSpawnCount.size() != static_cast<size_t>(s.nBoardWidth)) return "a spawn count per column off";
    // CheckRunningValues runs only when the goals are sound, so a fault in the goals is the one
    // reported.
    const std::string strGoals = CheckGoals(s);
    return strGoals.empty() ? CheckRunningValues(s) : strGoals;
}

// Expects a snapshot that CheckRoundSnapshot has passed. The former round is gone from the first
// two calls on, so a false return leaves a model whose content was destroyed, not the round it had
// before.
bool ApplyRoundSnapshot(const SRoundSnapshot& s, CTrackUserData& model, CTrackBoardRules& rules) {
    model.DestroyContent();
    rules.DestroyContent();
    model.m_nGameMode = static_cast<K_GAME_MODE>(s.nGameMode);
    model.m_bTutorial = s.bTutorial;
    model.m_nTableRow = s.nTableRow;
    model.m_fMoveTimeScale = s.fMoveTimeScale;
    model.m_fMergeTimeScale = s.fMergeTimeScale;
    // The grid has to exist before the cells are written through m_pBoardGridMatrix further down.
    if (!model.CreateBoardGridMatrix(s.nBoardWidth, s.nBoardHeight)) {
        model.DestroyContent();
        return false;
    }
    for (const SReplenishEntity& spawner : s.vecSpawners) {
        // Only the position, kind and cooldown are taken from the snapshot; the rest of the
        // spawner stays as CreateReplenishEntity made it.
        SReplenishEntity* pSpawner =
            model.CreateReplenishEntity({spawner.nX, spawner.nY}, spawner.nType, -1, -1, -1, -1);
        if (pSpawner == nullptr) {
            model.DestroyContent();
            return false;
        }
        pSpawner->fCooldown = spawner.fCooldown;
    }
    // The loop is bounded by the snapshot's list, not the grid; the two match because the cell
    // count was checked against the board's size.
    for (size_t i = 0; i < s.vecCells.size(); ++i) {
        SBoardGrid& cell = model.m_pBoardGridMatrix[i];
        cell.nType = s.vecCells[i].nType;
        cell.fFallCooldown = s.vecCells[i].fFallCooldown;
        cell.fFillCooldown = s.vecCells[i].fFillCooldown;
        cell.nDepth = s.vecCells[i].nDepth;
    }
    // The mesh follows the cell kinds, as a fresh board's does.
    model.GenerateNavigationMesh();

    // Goals are built before beads, whose goal indexes are looked up in these lists. The indexes
    // stay right only while creating a goal adds it at the end of its list, in the order of these
    // calls.
    for (const SGoalBead& goal : s.vecGoalBeads) {
        SGoalBead* pGoal = model.CreateGoalBead(goal.nPhase);
        if (pGoal == nullptr) {
            model.DestroyContent();
            return false;
        }
        *pGoal = goal;
    }
    for (const SGoalBitChain& goal : s.vecGoalBitChains) {
        SGoalBitChain* pGoal = model.CreateGoalBitChain(goal.nStartPhase, goal.nLastPhase);
        if (pGoal == nullptr) {
            model.DestroyContent();
            return false;
        }
        *pGoal = goal;
    }
    for (const SBeadRecord& record : s.vecBeads) {
        SIntPoint from = {record.sBead.nX, record.sBead.nY};
        SIntPoint to = {record.sBead.nTargetX, record.sBead.nTargetY};
        int nPhase = record.sBead.nPhase;
        // Creating the bead puts it into the model's list; the whole record is then copied over
        // it, so the values of the saved bead replace those of a new one.
        SBeadEntity* pBead = model.CreateBeadEntity(from, to, nPhase);
        if (pBead == nullptr) {
            model.DestroyContent();
            return false;
        }
        *pBead = record.sBead;
        // Set after the record was copied over the bead, because that copy carries no goal
        // pointers and would wipe them.
        pBead->pGoalBead = AtIndex(model.m_vecGoalBead, record.nGoalBead);
        pBead->pGoalBitChain = AtIndex(model.m_vecGoalBitChain, record.nGoalBitChain);
    }
    // Links need a second pass, since a bead can be linked to one built after it: while bead 0 is
    // being made, index 1 would lie past the end of the list.
    for (size_t i = 0; i < s.vecBeads.size(); ++i) {
        model.m_vecBeadEntity[i]->pLinkPrev = AtIndex(model.m_vecBeadEntity, s.vecBeads[i].nLinkPrev);
        model.m_vecBeadEntity[i]->pLinkNext = AtIndex(model.m_vecBeadEntity, s.vecBeads[i].nLinkNext);
    }

    model.m_vecBeadCreationQueue = s.vecCreations;
    // Queue entries get their bead pointers back here, once the beads exist.
    for (const SEliminationRecord& entry : s.vecEliminations) {
        model.m_vecBeadEliminationQueue.push_back(entry.sEntry);
        model.m_vecBeadEliminationQueue.back().pBeadEntity = AtIndex(model.m_vecBeadEntity, entry.nBead);
    }
    for (const SClusterRecord& entry : s.vecClusterEliminations) {
        model.m_vecBeadClusterEliminationQueue.push_back(entry.sEntry);
        model.m_vecBeadClusterEliminationQueue.back().pBeadEntity = AtIndex(model.m_vecBeadEntity, entry.nBead);
    }
    for (int32_t nPhase : s.vecPreCreation) model.m_vecBeadPreCreationQueue.push_back({nPhase});
    model.m_vecRefillBag = s.vecRefillBag;
    model.m_vecPendingSpawnCount = s.vecPendingSpawnCount;
    model.m_nCurrentRound = s.nCurrentRound;
    model.m_nTargetRound = s.nTargetRound;
    model.m_nRoundVariant = s.nRoundVariant;
    // AddScore adds to what is there, so the reset has to come first for the total to equal the
    // saved score.
    model.m_sActiveData.Reset();
    model.m_sActiveData.AddScore(s.nScore);
    model.m_sActiveData.SetTime(s.nTime);
    model.m_sActiveData.SetBonusPoints(s.nBonusPoints);
    model.m_sActiveData.SetBonusLevel(s.nBonusLevel);
    // The beads built above noted their own phases.
    model.m_nHighestPhase = std::max(model.m_nHighestPhase, s.nHighestPhase);
    model.m_nTimeBonus = s.nTimeBonus;

    // Restored after all the building, so that a number drawn while objects are created cannot
    // shift the sequence the saved round would have gone on with. A build that failed has returned
    // before this and leaves the generator unseeded by the snapshot.
    unsigned short anState[3] = {s.anRandomState[0], s.anRandomState[1], s.anRandomState[2]};
    seed48(anState);
    rules.RestoreState(s.sRules);
    return true;
}
