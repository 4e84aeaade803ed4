// CSearchBoard: the board the built-in player thinks on. A view is laid
// out as a board at rest, a drag is played and the board is settled at
// once, and the board after it is read back as a view. It holds the 16
// cells as plain arrays and plays the game's rules on them directly: the
// link preview, the claims at drag end, the merges with their scores, the
// x2 bar and the goal claims, the falls, the sideways fills and the refill,
// in the order the board's state machine carries them out when no time
// passes. A test plays many seeded boards and drags on it and on the board
// model and finds the same boards. It allocates nothing, and a copy is a
// board of its own.
//
// What the player cannot see is set so that thinking changes nothing
// outside: the refill bag holds one number (the case being averaged), and
// the round being played is the last one, so a round finished in thought
// ends the game there instead of drawing the next round's goals.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "autoplay/BoardView.h"

// Every play mode refills from this row of the refill table.
constexpr int32_t PLAY_TABLE_ROW = 1;

// The refills a drag brings: the spawners' neighbour rule is in plain
// sight, but whether a small new number is lifted to the 3 or 4 the refill
// bag holds next is hidden. One case per lift (0: none).
struct SRefillCase {
    int32_t nLift;
    float fWeight;
};

// Weighted by how often each number stands in the refill table, which
// anyone who plays long enough can count.
const std::array<SRefillCase, 3>& RefillCases();

class CSearchBoard {
public:
    // The view as a board waiting for a drag; refills lift to nLift.
    void Load(const SBoardView& view, int32_t nLift);
    // The drag from one cell to another, lifted over the target and settled
    // at once; false, changing nothing, when it makes no swap or the round
    // is over. Drags may follow one another without a Load.
    bool PlayDrag(const SIntPoint& from, const SIntPoint& to);
    // The cells a drag passes, from its bead's cell to the target: the same
    // on every board, since beads are no obstacle.
    static void PathCells(const SIntPoint& from, const SIntPoint& to, std::vector<SIntPoint>& vecCells);

    const SBoardView& View() const { return m_sView; }
    // The goals of the round were all met (the search ends the game there).
    bool RoundOver() const { return m_bRoundOver; }
    // New beads came in since the Load: the refill cases differ.
    bool Refilled() const { return m_nCreations > 0; }

    int64_t m_nPositions = 0;  // drags played, the player's thinking budget

private:
    struct SMerge {
        int32_t nConsumed;
        int32_t nSurvivor;
        int32_t nPhase;  // the survivor's new phase
        int32_t nBitChain;
    };
    struct SGoalBead {
        int32_t nPhase;
        int32_t nRemaining;
    };
    struct SGoalBitChain {
        int32_t nStartPhase;
        int32_t nLastPhase;
        int32_t nBitChain;
        int32_t nRemaining;
    };

    // --- the rules (SearchBoardRules.cpp)
    // One link scan; the pairs found are in m_asMerge. With bLink the
    // links are made and the pairs only previewed.
    int32_t ScanForMerges(bool bSorted, bool bLink);
    // A bit per cell whose bead has an equal neighbour it could merge with.
    uint32_t PairableCells() const;
    uint32_t OccupiedCells() const;
    int32_t PhaseDepth(int32_t nCell, int32_t nWantedPhase) const;
    int32_t LockRun(int32_t nCell, int8_t (&anLockNext)[VIEW_CELLS]) const;
    void CarryOutMerges(int32_t nMerges);
    // The bar takes a merge's points; true when it fills and fires the x2.
    bool BonusBarFills(int32_t nPoints);
    void DoubleEveryNumber(int32_t nQueued);
    void ClaimSurvivor(int32_t nCell);
    void ClaimBeadsAtDragEnd();
    void ClearLinksAfter(int32_t nCell);
    void RemoveBead(int32_t nCell);
    void MoveBead(int32_t nFrom, int32_t nTo);
    bool Fall();
    bool FillSideways();
    void Refill();
    int32_t SpawnPhase(int32_t nCell);
    void TakeFromBag(int32_t nPhase);

    // --- a drag and what follows it (SearchBoard.cpp)
    void Settle();
    void AddScore(int32_t nPoints);
    void WriteView();

    SBoardView m_sView;
    K_GAME_MODE m_nMode = GAME_MODE_NONE;
    int8_t m_anPhase[VIEW_CELLS] = {};  // VIEW_EMPTY where no bead is
    int32_t m_anBitChain[VIEW_CELLS] = {};
    int8_t m_anLinkNext[VIEW_CELLS] = {};  // the cell this bead merges into, or -1
    int8_t m_anLinkPrev[VIEW_CELLS] = {};  // the cell that merges into this bead, or -1
    int32_t m_anOrder[VIEW_CELLS] = {};    // when the bead came: the order goals claim in
    int32_t m_nNextOrder = 0;
    uint32_t m_nLocked = 0;  // a bit per cell: in a pair of the scan under way
    SMerge m_asMerge[VIEW_CELLS / 2] = {};
    SGoalBead m_asGoalBead[VIEW_GOALS_MAX] = {};
    int32_t m_nGoalBeadCount = 0;
    SGoalBitChain m_asGoalBitChain[VIEW_GOALS_MAX] = {};
    int32_t m_nGoalBitChainCount = 0;
    int8_t m_anBag[REFILL_BAG_SIZE] = {};
    int32_t m_nBagSize = 0;
    int32_t m_nScore = 0;
    int32_t m_nBonusPoints = 0;
    int32_t m_nBonusLevel = 0;
    bool m_bRoundOver = false;
    int32_t m_nCreations = 0;
};
