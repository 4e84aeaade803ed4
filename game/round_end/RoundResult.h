// SRoundResult: what a finished round came to, as the end of the round
// decided it. The game-over panel shows it; the settings keep a new best
// and the mode's stats (CCommonUserData::RecordFinishedGame).
#pragma once

#include <cstdint>

#include "board_model/GameMode.h"

// What the board saw of a finished round beside its score.
struct SRoundPlay {
    int32_t nHighestPhase = 0;
    int32_t nRoundsCleared = 0;
    int32_t nTimeBonus = 0;  // Relay: the seconds its goals gave back
};

struct SRoundResult {
    K_GAME_MODE nMode = GAME_MODE_NONE;
    int32_t nScore = 0;
    // The mode's best as it stood before the round (0: none yet).
    int32_t nPreviousBest = 0;
    bool bNewBest = false;
    // A new best is in the settings file (false without a new best).
    bool bBestSaved = false;
    // The round's file is gone for good; it stays when a new best did not save.
    bool bRoundEnded = false;
    // What the round came to beside the score: the highest bead's value,
    // the rounds cleared and (Relay) the seconds its goals gave back.
    int32_t nHighestBead = 0;
    int32_t nRoundsCleared = 0;
    int32_t nTimeBonus = 0;
};
