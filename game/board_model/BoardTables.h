// The fixed tables of the rules: phase values and added seconds, bead
// picture names, starting boards, refill bags and the link scan order.
#pragma once

#include <cstdint>

#include "board_model/BoardTypes.h"

extern const int32_t anPhaseValue[PHASE_COUNT];
extern const int32_t anPhaseAddTime[PHASE_COUNT];

extern const char* const BEAD_BODY_MAIN_PHASE_PNG_ARR[PHASE_COUNT];
extern const char* const BEAD_BODY_GLOW_PHASE_PNG_ARR[PHASE_COUNT];

constexpr int32_t BOARD_TABLE_ROWS = 3;
constexpr int32_t BOARD_TABLE_SIDE = 4;
constexpr int32_t REFILL_BAG_SIZE = 16;

extern const int32_t aaanBoardPhaseInitial[BOARD_TABLE_ROWS][BOARD_TABLE_SIDE][BOARD_TABLE_SIDE];
extern const int32_t aanPhaseRefresh[BOARD_TABLE_ROWS][REFILL_BAG_SIZE];
extern const int32_t aanTutorialPhaseRefresh[BOARD_TABLE_ROWS][REFILL_BAG_SIZE];
// Written from the top visible row down.
extern const int32_t aanTutorialBoardPhaseInitial[BOARD_TABLE_SIDE][BOARD_TABLE_SIDE];

constexpr int32_t GRID_TRANSVERSE_COUNT = 16;
extern const SIntPoint anGridTransverse[GRID_TRANSVERSE_COUNT];

// The bit a phase owns in a bead's bit chain (phase 0 owns none).
inline int32_t PhaseBit(int32_t nPhase) { return anPhaseValue[ClampPhase(nPhase)]; }
