// One bead: its cell and target, its phase and bit chain, the flags the
// board layer's animations keep, and the links of a pending merge.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "board_model/BoardTypes.h"

struct SGoalBead;
struct SGoalBitChain;

struct SBeadEntity {
    engine::Node* pHolderSurfacerMain = nullptr;
    engine::Node* pHolderFrameGlow = nullptr;
    engine::Node* pHolderFrameMain = nullptr;
    engine::Node* pHolderBodyGlow = nullptr;
    engine::Node* pHolderBodyMain = nullptr;  // carries every action; the others follow it
    int32_t nX = 0;                           // the cell it was last moved to
    int32_t nY = 0;
    int32_t nTargetX = 0;  // the cell it is registered in
    int32_t nTargetY = 0;
    std::vector<SIntPoint> vecMoveQueue;
    int32_t nPhase = 0;
    int32_t nBitChain = 0;
    uint8_t nActionCount = 0;
    bool bMoving = false;
    bool bLocked = false;
    bool bBouncing = false;
    float fSettleTime = -1.f;
    int32_t nMoveCount = 0;
    int32_t nMoveDistance = 0;
    bool bCreating = false;
    int32_t nCreationKind = -1;
    bool bDragged = false;
    SBoardPosition vecRestPosition = {0.f, 0.f};
    std::vector<SBoardPosition> vecSlidePath;
    float fSlideTime = 0.f;
    SBeadEntity* pLockNext = nullptr;  // scratch while pre-linking a chain
    SBeadEntity* pLinkPrev = nullptr;  // merges into this bead
    SBeadEntity* pLinkNext = nullptr;  // this bead merges into it
    SGoalBead* pGoalBead = nullptr;
    SGoalBitChain* pGoalBitChain = nullptr;

    // The clocks of the animations the board layer plays on the bead, kept
    // by the board rules (CTrackBoardRules) so the rules time themselves
    // without the screen: seconds left, negative when none runs.
    float fMoveTimeLeft = -1.f;
    float fBounceTimeLeft = -1.f;
    float fCreationTimeLeft = -1.f;
    float fEliminationTimeLeft = -1.f;
    float fPokeGoalTimeLeft = -1.f;
    SIntPoint ptHolderCell = {0, 0};  // where the picture rests once its running move ends

    bool CanBeEliminated() const { return nActionCount == 0 && !bMoving && !bLocked; }
};

// A bead taken again from the model's pool: a new bead's values, with the
// room its two lists had grown.
inline void Renew(SBeadEntity& bead) {
    SBeadEntity fresh;
    fresh.vecMoveQueue.swap(bead.vecMoveQueue);
    fresh.vecSlidePath.swap(bead.vecSlidePath);
    fresh.vecMoveQueue.clear();
    fresh.vecSlidePath.clear();
    bead = std::move(fresh);
}
