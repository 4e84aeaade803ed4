// A mode's best finished games, best first, as the settings file keeps them
// and the stats view lists them: the score with the highest bead phase of
// that game. They rank as the mode's best does (Relax: fewer moves first);
// of two equal scores the earlier game stays ahead.
#pragma once

#include <cstdint>
#include <vector>

#include "board_model/GameMode.h"
#include "engine/base/Value.h"

struct STopGame {
    int32_t nScore = 0;
    int32_t nHighestPhase = 0;
};

constexpr int TOP_GAMES_COUNT = 5;

// Puts the game in its place; false, and the list unchanged, when it ranks
// below all of a full list or is no game to list (no score, a phase out of range).
bool InsertTopGame(K_GAME_MODE nMode, std::vector<STopGame>& vecGames, const STopGame& game);

// The list a stored value holds, ranked and at most TOP_GAMES_COUNT long.
// Entries that are no game (damaged, out of range) and those beyond the
// count are left out; the return is how many were.
int ReadTopGames(K_GAME_MODE nMode, const engine::Value& stored, std::vector<STopGame>& vecGames);

// The list as the settings file stores it.
engine::Value TopGamesValue(const std::vector<STopGame>& vecGames);
