/*
 * Holds the constant data that boards and refills are built from. The first four tables are
 * indexed by phase, 0 to 17, and PhaseBit clamps its argument before reading; the three-row tables
 * take a row first. Plain arrays check no index, so other readers must stay in range themselves.
 */
#include "board_model/BoardTables.h"

// Phase n from 1 up holds 1 << (n - 1), so phase 5 gives 16. The nonzero entries must stay
// distinct single bits, since PhaseBit hands them out as masks.
const int32_t anPhaseValue[PHASE_COUNT] = {
    0, 1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096, 8192, 16384, 32768, 65536,
};

// Phases 6 to 16 each double the entry before, from 3 at phase 5 to 6144 at phase 16; phase 17 has
// 9999, not 12288.
const int32_t anPhaseAddTime[PHASE_COUNT] = {
    0, 1, 1, 2, 2, 3, 6, 12, 24, 48, 96, 192, 384, 768, 1536, 3072, 6144, 9999,
};

const char* const BEAD_BODY_MAIN_PHASE_PNG_ARR[PHASE_COUNT] = {
    "tex_bead_body_main_phase_00.png", "tex_bead_body_main_phase_01.png", "tex_bead_body_main_phase_02.png",
    "tex_bead_body_main_phase_03.png", "tex_bead_body_main_phase_04.png", "tex_bead_body_main_phase_05.png",
    "tex_bead_body_main_phase_06.png", "tex_bead_body_main_phase_07.png", "tex_bead_body_main_phase_08.png",
    "tex_bead_body_main_phase_09.png", "tex_bead_body_main_phase_10.png", "tex_bead_body_main_phase_11.png",
    "tex_bead_body_main_phase_12.png", "tex_bead_body_main_phase_13.png", "tex_bead_body_main_phase_14.png",
    "tex_bead_body_main_phase_15.png", "tex_bead_body_main_phase_16.png", "tex_bead_body_main_phase_17.png",
};

const char* const BEAD_BODY_GLOW_PHASE_PNG_ARR[PHASE_COUNT] = {
    "tex_bead_body_glow_phase_00.png", "tex_bead_body_glow_phase_01.png", "tex_bead_body_glow_phase_02.png",
    "tex_bead_body_glow_phase_03.png", "tex_bead_body_glow_phase_04.png", "tex_bead_body_glow_phase_05.png",
    "tex_bead_body_glow_phase_06.png", "tex_bead_body_glow_phase_07.png", "tex_bead_body_glow_phase_08.png",
    "tex_bead_body_glow_phase_09.png", "tex_bead_body_glow_phase_10.png", "tex_bead_body_glow_phase_11.png",
    "tex_bead_body_glow_phase_12.png", "tex_bead_body_glow_phase_13.png", "tex_bead_body_glow_phase_14.png",
    "tex_bead_body_glow_phase_15.png", "tex_bead_body_glow_phase_16.png", "tex_bead_body_glow_phase_17.png",
};

// In each of the three boards, no two cells that share an edge hold the same phase.
const int32_t aaanBoardPhaseInitial[BOARD_TABLE_ROWS][BOARD_TABLE_SIDE][BOARD_TABLE_SIDE] = {
    {{4, 1, 2, 1}, {1, 2, 1, 2}, {2, 1, 3, 1}, {1, 2, 1, 2}},
    {{4, 3, 2, 1}, {3, 2, 1, 2}, {2, 1, 4, 3}, {1, 2, 3, 2}},
    {{4, 3, 2, 1}, {3, 4, 1, 2}, {2, 1, 4, 3}, {1, 2, 3, 4}},
};

// Rows differ in their mix: row 0 holds eight 1s, six 2s, one 3 and one 4, while row 2 holds four
// of each.
const int32_t aanPhaseRefresh[BOARD_TABLE_ROWS][REFILL_BAG_SIZE] = {
    {1, 2, 1, 2, 2, 1, 3, 1, 1, 2, 1, 2, 4, 1, 2, 1},
    {1, 2, 3, 2, 2, 1, 4, 3, 3, 2, 1, 2, 4, 3, 2, 1},
    {1, 2, 3, 4, 2, 1, 4, 3, 3, 4, 1, 2, 4, 3, 2, 1},
};

// Equal to aanPhaseRefresh value for value, but a separate copy: a change there does not reach
// this one.
const int32_t aanTutorialPhaseRefresh[BOARD_TABLE_ROWS][REFILL_BAG_SIZE] = {
    {1, 2, 1, 2, 2, 1, 3, 1, 1, 2, 1, 2, 4, 1, 2, 1},
    {1, 2, 3, 2, 2, 1, 4, 3, 3, 2, 1, 2, 4, 3, 2, 1},
    {1, 2, 3, 4, 2, 1, 4, 3, 3, 4, 1, 2, 4, 3, 2, 1},
};

const int32_t aanTutorialBoardPhaseInitial[BOARD_TABLE_SIDE][BOARD_TABLE_SIDE] = {
    {5, 3, 4, 2},
    {4, 1, 5, 1},
    {2, 4, 2, 6},
    {1, 2, 1, 2},
};

// Outer columns first, bottom up, then the middle pair row by row.
const SIntPoint anGridTransverse[GRID_TRANSVERSE_COUNT] = {
    {0, 0}, {0, 1}, {0, 2}, {0, 3}, {3, 0}, {3, 1}, {3, 2}, {3, 3},
    {1, 0}, {2, 0}, {1, 1}, {2, 1}, {1, 2}, {2, 2}, {1, 3}, {2, 3},
};
