// The goals of a round: beads of one phase, or a phase made through a link
// that passed through every phase of a range. A goal claims beads only once
// it is shown; its picture is the goal panel's, carried and never read here.
#pragma once

#include <cstdint>

#include "board_model/BoardTypes.h"

struct SGoalBead {
    engine::Node* pGoalNode = nullptr;  // the goal panel's picture
    bool bShown = false;
    int32_t nPhase = 0;
    int32_t nRemaining = 1;  // beads still to be claimed
    int32_t nPending = 1;    // claimed beads still to arrive
};

struct SGoalBitChain {
    engine::Node* pGoalNode = nullptr;
    bool bShown = false;
    int32_t nStartPhase = 0;
    int32_t nLastPhase = 0;
    int32_t nSlotCount = 0;
    int32_t nBitChain = 0;
    int32_t nRemaining = 1;
    int32_t nPending = 1;
};
