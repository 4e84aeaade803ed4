/*
 * Keeps a mode's finished games ranked and cut to length, and converts the list to and from the
 * value that the settings store. InsertTopGame finds its place by a linear search, so it relies on
 * a list already in order, which ReadTopGames establishes by sorting. Both filter through IsGame
 * and order through RanksAbove, while TopGamesValue writes entries under the same two keys that
 * ReadTopGames looks up.
 */
#include "persistence/TopGames.h"

#include <algorithm>

#include "board_model/BoardTypes.h"
#include "board_model/TrackUserData.h"
#include "config/PersistenceKeys.h"

namespace {

// A finished game always has a score and made some bead.
bool IsGame(const STopGame& game) {
    return game.nScore > 0 && game.nHighestPhase > 0 && game.nHighestPhase < PHASE_COUNT;
}

// Has to be false for equal scores: stable_sort needs a strict order, and InsertTopGame would
// otherwise put a tie ahead of the earlier game.
bool RanksAbove(K_GAME_MODE nMode, const STopGame& a, const STopGame& b) {
    return CTrackUserData::IsNewBestScore(nMode, a.nScore, b.nScore);
}

// A missing key or a value of another type is refused, not converted, and out then keeps what it
// held.
bool ReadInt(const engine::ValueMap& entry, const char* key, int32_t& out) {
    const auto it = entry.find(key);
    if (it == entry.end() || it->second.getType() != engine::Value::Type::INTEGER) return false;
    out = it->second.asInt();
    return true;
}

}  // namespace

bool InsertTopGame(K_GAME_MODE nMode, std::vector<STopGame>& vecGames, const STopGame& game) {
    if (!IsGame(game)) return false;
    auto at = std::find_if(vecGames.begin(), vecGames.end(),
                           [&](const STopGame& listed) { return RanksAbove(nMode, game, listed); });
    // With nothing outranked, at is the end: a list of 3 takes the game at index 3, while a full
    // list of 5 gives index 5 and refuses it.
    if (at - vecGames.begin() >= TOP_GAMES_COUNT) return false;
    vecGames.insert(at, game);
    if (vecGames.size() > TOP_GAMES_COUNT) vecGames.resize(TOP_GAMES_COUNT);
    return true;
}

int ReadTopGames(K_GAME_MODE nMode, const engine::Value& stored, std::vector<STopGame>& vecGames) {
    vecGames.clear();
    // Null means no list was stored, so nothing was lost; any other type counts as one entry left
    // out.
    if (stored.getType() != engine::Value::Type::VECTOR) return stored.isNull() ? 0 : 1;
    int nLeftOut = 0;
    for (const engine::Value& item : stored.asValueVector()) {
        STopGame game;
        // The type test comes first, so asValueMap is only asked of a map.
        const bool read = item.getType() == engine::Value::Type::MAP &&
                          ReadInt(item.asValueMap(), SETTINGS_TOP_GAME_SCORE_KEY, game.nScore) &&
                          ReadInt(item.asValueMap(), SETTINGS_TOP_GAME_PHASE_KEY, game.nHighestPhase);
        if (read && IsGame(game)) {
            vecGames.push_back(game);
        } else {
            ++nLeftOut;
        }
    }
    // A list out of order ranks again; equal scores keep the stored order.
    std::stable_sort(vecGames.begin(), vecGames.end(),
                     [&](const STopGame& a, const STopGame& b) { return RanksAbove(nMode, a, b); });
    // Cutting after the sort drops the lowest ranked. With 7 good entries and 1 damaged one, the
    // result is 1 + (7 - 5) = 3.
    if (vecGames.size() > TOP_GAMES_COUNT) {
        nLeftOut += static_cast<int>(vecGames.size()) - TOP_GAMES_COUNT;
        vecGames.resize(TOP_GAMES_COUNT);
    }
    return nLeftOut;
}

engine::Value TopGamesValue(const std::vector<STopGame>& vecGames) {
    engine::ValueVector items;
    for (const STopGame& game : vecGames) {
        items.emplace_back(
            engine::ValueMap{{SETTINGS_TOP_GAME_SCORE_KEY, engine::Value(static_cast<int>(game.nScore))},
                             {SETTINGS_TOP_GAME_PHASE_KEY, engine::Value(static_cast<int>(game.nHighestPhase))}});
    }
    return engine::Value(std::move(items));
}
