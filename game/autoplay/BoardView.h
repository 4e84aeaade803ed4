// What a person at the board sees, and all the built-in player is told: the
// numbers in the 16 cells, the goals the panel shows, the score, the clock,
// the x2 bar's lit segments and the round. Never the random generator, the
// refill bag or anything else the screen does not show. A plain record with
// fixed room, so reading one allocates nothing.
#pragma once

#include <cstdint>

#include "board_model/TrackUserData.h"

constexpr int32_t VIEW_SIDE = 4;
constexpr int32_t VIEW_CELLS = VIEW_SIDE * VIEW_SIDE;
constexpr int32_t VIEW_EMPTY = -1;
constexpr int32_t VIEW_GOALS_MAX = 8;

// Cell i of a view, i = x + y * 4.
inline SIntPoint ViewCell(int32_t i) { return {i % VIEW_SIDE, i / VIEW_SIDE}; }

struct SViewGoalBead {
    int32_t nPhase;
    int32_t nRemaining;
};

struct SViewGoalBitChain {
    int32_t nStartPhase;
    int32_t nLastPhase;
    int32_t nRemaining;
};

struct SBoardView {
    K_GAME_MODE nMode = GAME_MODE_NONE;
    int32_t anPhase[VIEW_CELLS];  // cell (x, y) at x + y * 4, row 0 at the bottom; VIEW_EMPTY for none
    SViewGoalBead asGoalBead[VIEW_GOALS_MAX];
    int32_t nGoalBeadCount = 0;
    SViewGoalBitChain asGoalBitChain[VIEW_GOALS_MAX];
    int32_t nGoalBitChainCount = 0;
    int32_t nScore = 0;
    int32_t nTime = 0;
    int32_t nBonusLevel = 0;
    // The bar's points as far as they can be told: whole segments on a
    // board being played, the exact points on one being thought about.
    int32_t nBonusPoints = 0;
    int32_t nRound = 0;

    int32_t PhaseAt(int x, int y) const { return anPhase[x + y * VIEW_SIDE]; }
    // Goal beads still to be claimed, chain goals included.
    int32_t RemainingGoals() const;
};

// The view of a 4 x 4 board: only goals already shown in the panel count,
// since a goal claims nothing before it is shown.
SBoardView ReadBoardView(const CTrackUserData& model);
