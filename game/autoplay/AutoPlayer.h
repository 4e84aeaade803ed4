// CAutoPlayer: the built-in player. Given what a person sees (SBoardView)
// it chooses a drag: a bead, a target cell and the cells the finger passes.
// It plays every drag of the board on a search board (the game's rules on
// 16 cells, settled at once), averages the refills over the numbers that can
// appear, then looks one drag further after the most promising ones.
//
// Its thinking is counted in positions searched (drags played on the
// search board), never in time, so a seeded game is the same on any
// machine. A look-ahead of 1 is the greedy player: the best immediate result.
#pragma once

#include <cstdint>
#include <vector>

#include "autoplay/BoardView.h"
#include "autoplay/SearchBoard.h"

struct SPlayerDrag {
    SIntPoint ptFrom = {0, 0};
    SIntPoint ptTo = {0, 0};
    std::vector<SIntPoint> vecCells;  // from ptFrom to ptTo, each step one cell across, up or diagonally
};

// What chooses the drags of a round: the built-in player, or a yardstick.
class IBoardPlayer {
public:
    virtual ~IBoardPlayer() = default;
    // False when the board offers no drag.
    virtual bool ChooseDrag(const SBoardView& view, SPlayerDrag& drag) = 0;
};

struct SAutoPlayerSettings {
    // About 10 ms a move on one core of the machine this game is built on.
    int64_t nPositionBudget = 12000;
    int32_t nLookAhead = 2;  // drags looked at: 1 is the greedy player
};

class CAutoPlayer : public IBoardPlayer {
public:
    explicit CAutoPlayer(const SAutoPlayerSettings& settings = SAutoPlayerSettings()) : m_sSettings(settings) {
        m_vecCandidate.reserve(VIEW_CELLS * VIEW_CELLS);
    }

    bool ChooseDrag(const SBoardView& view, SPlayerDrag& drag) override;
    // Positions searched for the last choice.
    int64_t LastPositions() const { return m_nLastPositions; }
    // What the last choice is worth by the player's own evaluation: the
    // gain averaged over the refills, with the best drag after it.
    float LastValue() const { return m_fLastValue; }
    // The same worth for any drag of the view (the coach's measure of a
    // person's drag); false when the drag makes no swap.
    bool ValueOfDrag(const SBoardView& view, const SIntPoint& from, const SIntPoint& to, float& fValue);

private:
    struct SCandidate {
        SIntPoint ptFrom;
        SIntPoint ptTo;
        float fValue;
        int32_t nOrder;  // equal values keep the order they were found in
    };

    // The gain of a drag averaged over the refill cases; with bLookAhead,
    // each case adds the best gain of the drag after it.
    bool ExpectedGain(const SBoardView& view, const SCandidate& candidate, bool bLookAhead, float& fGain);
    float BestNextGain(const SBoardView& view);

    SAutoPlayerSettings m_sSettings;
    CSearchBoard m_acBoard[2];  // the drag, and the one after it
    std::vector<SCandidate> m_vecCandidate;
    int64_t m_nLastPositions = 0;
    float m_fLastValue = 0.f;
};
