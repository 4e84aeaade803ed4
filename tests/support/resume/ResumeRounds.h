// Rounds for the resume tests: a model with the board model's own driver,
// started in a mode on the standard board, and a drag chooser that finds a
// swap from a cell that moves with the move number.
#pragma once

#include <string>

#include "board_model/TrackBoardRules.h"
#include "support/board_model/BoardDriver.h"

namespace resume_test {

struct SRound {
    CTrackUserData model;
    CBoardDriver driver{model};
    std::string Dump();
    bool Resting();
};

// The board built and prepared for the mode, its first touch given.
void StartGame(SRound& round, K_GAME_MODE nMode);
// One finger step of the first swap found; false when none moves a bead.
bool DragSomething(SRound& round, int nMove);

}  // namespace resume_test
