// The one thing play tells the online record: a new best score of a mode,
// with the best phase so far. The record is saved to the server when it
// changed, without a progress toast. Nothing happens with no online record.
#pragma once

#include <cstdint>

#include "board_model/GameMode.h"

void RecordOnlineBest(K_GAME_MODE nMode, int32_t nScore, int32_t nBestPhase);
