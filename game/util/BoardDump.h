// The board inspector: the model of a round written as versioned JSON (the
// layout is in docs/dumps.md): mode and board state, every cell, bead and
// spawner, the queues, the pre-creation list and refill bag, goals, round
// and the running values. Beads are named by their index in the model's
// bead list, so links and registrations read as numbers.
#pragma once

#include <string>

class CTrackUserData;
class CTrackBoardRules;

constexpr int BOARD_DUMP_VERSION = 1;

// "board" is null without a board (no matrix); rules may be null (no
// board layer yet), and then the state fields are null.
std::string DumpBoardAsJson(const CTrackUserData* pModel, const CTrackBoardRules* pRules);
