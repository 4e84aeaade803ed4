// One cell of the board matrix.
#pragma once

#include <cstdint>

#include "board_model/BoardTypes.h"

struct SBeadEntity;
struct SReplenishEntity;
class CNavigationMesh;

struct SBoardGrid {
    int32_t nX = 0;
    int32_t nY = 0;
    int32_t nType = BOARD_GRID_NORMAL;
    engine::Node* pGridNode = nullptr;
    SBeadEntity* pBeadEntity = nullptr;  // resting there or moving there
    float fFallCooldown = -1.f;
    float fFillCooldown = -1.f;
    SReplenishEntity* pReplenishEntity = nullptr;
    int32_t nPhase = -1;  // copy of the registered bead's phase, read by the refill rule
    int32_t nDepth = -1;  // scratch of the sorted link scan
    CNavigationMesh* pNavigationMesh = nullptr;

    bool IsVacantForBeadToPass() const {
        return nType == BOARD_GRID_NORMAL && pBeadEntity == nullptr && pReplenishEntity == nullptr;
    }
};
