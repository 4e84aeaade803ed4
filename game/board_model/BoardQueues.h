// The plain records of queued board work: creations, merge slides and
// up-phases, the pre-creation queue, and the sorted scan's depth records.
#pragma once

#include <cstdint>

#include "board_model/BoardTypes.h"

struct SBeadEntity;

struct SBeadCreationQueue {
    SIntPoint ptFrom;  // where the bead appears, above the board
    SIntPoint ptTo;    // the cell it is registered in
    int32_t nKind;     // 0 for spawner creations
    int32_t nPhase;
};

// The consumed bead's slide into the survivor's cell.
struct SBeadEliminationQueue {
    float fDelay;
    SBeadEntity* pBeadEntity;  // null once the bead is gone
    int32_t nKind;             // only kind 1 slides
    int32_t nReserved;
    int32_t nTargetX;
    int32_t nTargetY;
};

// The survivor's rise to its new phase.
struct SBeadClusterEliminationQueue {
    float fDelay;
    int32_t nKind;
    SBeadEntity* pBeadEntity;  // null once the bead is gone
    int32_t nPhase;
    int32_t nBitChain;
};

struct SBeadPreCreationQueue {
    int32_t nPhase;
};

struct SBoardGridDepth {
    int32_t x;
    int32_t y;
    int32_t depth;
};

inline bool BoardGridDepthSortPredicate(const SBoardGridDepth& a, const SBoardGridDepth& b) {
    return a.depth > b.depth;
}
