// A spawner in the hidden top row that feeds its column.
#pragma once

#include <cstdint>

#include "board_model/BoardTypes.h"

struct SReplenishEntity {
    int32_t nX = 0;
    int32_t nY = 0;
    K_REPLENISH_TYPE nType = REPLENISH_TYPE_NORMAL;
    float fCooldown = -1.f;  // works while negative
};
