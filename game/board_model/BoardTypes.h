// Small value types of the board: cell points and rectangles, cell and
// spawner kinds, the phase range. Shared by every board record.
#pragma once

#include <cstdint>

namespace engine {
class Node;  // pictures are owned by the board layer; the model only carries the pointers
}

struct SIntPoint {
    int32_t x;
    int32_t y;
};

struct SIntRect {
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
};

// A position on the board layer, in pixels.
struct SBoardPosition {
    float x;
    float y;
};

enum K_BOARD_GRID_TYPE : int32_t {
    BOARD_GRID_NORMAL = 0,
    BOARD_GRID_BLOCKED = 1,
};

enum K_REPLENISH_TYPE : int32_t {
    REPLENISH_TYPE_NORMAL = 0,
};

constexpr int32_t PHASE_MIN = 0;
constexpr int32_t PHASE_MAX = 17;
constexpr int32_t PHASE_COUNT = 18;

inline int32_t ClampPhase(int32_t nPhase) {
    return nPhase < PHASE_MIN ? PHASE_MIN : (nPhase > PHASE_MAX ? PHASE_MAX : nPhase);
}
